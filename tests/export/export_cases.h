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
    FollowerKind follower;
    double Rg, Rr, c;
    Rotation direction;
    double cutter; // mm, 0 for none
};

inline const std::vector<ExportCase>& Cases() {
    static const std::vector<ExportCase> cases{
        {"roller_offset_cw", FollowerKind::RollerOrKnife, 50, 10, 20, Rotation::Clockwise, 0},
        {"roller_offset_cw_cutter", FollowerKind::RollerOrKnife, 50, 10, 20, Rotation::Clockwise,
         6},
        {"roller_offset_ccw", FollowerKind::RollerOrKnife, 50, 10, 20, Rotation::CounterClockwise,
         0},
        {"roller_offset_ccw_cutter", FollowerKind::RollerOrKnife, 50, 10, -15,
         Rotation::CounterClockwise, 6},
        {"knife_offset", FollowerKind::RollerOrKnife, 40, 0, 10, Rotation::Clockwise, 0},
        {"knife_offset_cutter", FollowerKind::RollerOrKnife, 40, 0, -10, Rotation::CounterClockwise,
         5},
        {"flat", FollowerKind::FlatFaced, 50, 0, 0, Rotation::Clockwise, 0},
        {"flat_cutter", FollowerKind::FlatFaced, 50, 0, 0, Rotation::CounterClockwise, 8},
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
