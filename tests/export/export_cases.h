// The cams the export tests write: offset rollers turning either way, a knife edge and a flat
// face, each with and without a cutter. Lengths in mm.
#pragma once

#include "model/computed_cam.h"
#include "model/lobrix.h"

#include <string>
#include <vector>

namespace export_test {

struct ExportCase {
    const char* name;
    int follower;
    double Rg, Rr, c;
    int direction;
    double cutter; // mm, 0 for none
};

inline const std::vector<ExportCase>& Cases() {
    static const std::vector<ExportCase> cases{
        {"roller_offset_cw", RollerOrKnife, 50, 10, 20, +1, 0},
        {"roller_offset_cw_cutter", RollerOrKnife, 50, 10, 20, +1, 6},
        {"roller_offset_ccw", RollerOrKnife, 50, 10, 20, -1, 0},
        {"roller_offset_ccw_cutter", RollerOrKnife, 50, 10, -15, -1, 6},
        {"knife_offset", RollerOrKnife, 40, 0, 10, +1, 0},
        {"knife_offset_cutter", RollerOrKnife, 40, 0, -10, -1, 5},
        {"flat", FlatFaced, 50, 0, 0, +1, 0},
        {"flat_cutter", FlatFaced, 50, 0, 0, -1, 8},
    };
    return cases;
}

// A cycloid rise of 20 over 90 degrees, a dwell, a simple-harmonic return and a dwell: convex
// and concave stretches, and table points where the laws change.
inline CLobrix MakeCam(const ExportCase& k) {
    CamDesign d;
    d.Rg = k.Rg;
    d.Rr = k.Rr;
    d.c = k.c;
    d.direction = k.direction;
    d.follower = k.follower;
    return ComputedCam({{90, 20, MotionLaw::Cycloid},
                        {180, 20, MotionLaw::SimpleHarmonic},
                        {270, 0, MotionLaw::SimpleHarmonic},
                        {360, 0, MotionLaw::SimpleHarmonic}},
                       d);
}

} // namespace export_test
