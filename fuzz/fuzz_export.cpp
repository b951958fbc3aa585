// Fuzzes the check-and-export path with arbitrary cam files: the command line's reader, then
// the design check with the follower's dynamics and the export's shape at the finest and the
// coarsest tolerance, with and without a cutter. Whatever the file holds, the work is bounded
// (the fuzzer's timeout would say otherwise) and a shape made keeps within the budget.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/input.h"
#include "export/camshape.h"
#include "fuzz_scratch.h"
#include "model/check.h"

namespace {

bool Within(const cam_export::Polyline& p, std::size_t maxVertices) {
    if (p.size() > maxVertices) return false;
    for (const cam_export::Vertex& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cli::Input in;
    in.file = fuzzsupport::ScratchDir() + "/in.txt";
    fuzzsupport::WriteBytes(in.file, data, size);
    CLobrix m;
    if (!cli::LoadCam(in, m)) return 0;

    // A design without dynamics gets some, so that they are computed for every table.
    if (!m.Dynamics) m.Dynamics = FollowerDynamics{0.5, 10.0, 20.0, 0.1, 5.0};
    RunCheck(m, CheckSettings{}.PressureLimit);

    struct Case {
        double tolerance, cutter;
    };
    const Case cases[] = {{cam_export::MinTolerance, 0.0},
                          {cam_export::MinTolerance, 3.0},
                          {cam_export::MaxTolerance, 0.0}};
    for (const Case& k : cases) {
        cam_export::ExportOptions o;
        o.Tolerance = k.tolerance;
        o.CutterRadius = k.cutter;
        // The budget's logic with a tenth of the program's: each input stays fast under the
        // sanitizers, and more of them go over it.
        o.MaxVertices = 50000;
        cam_export::CamShape s;
        const cam_export::ShapeError e = cam_export::BuildCamShape(m, o, s);
        if (e.kind == cam_export::ShapeError::None) {
            if (s.Contour.empty() || !Within(s.Contour, o.MaxVertices) ||
                !Within(s.Pitch, o.MaxVertices) || !Within(s.Cutter, o.MaxVertices))
                std::abort();
        } else if (!s.Contour.empty() ||
                   (e.kind == cam_export::ShapeError::TooManyVertices &&
                    !(e.FitTolerance == 0 || (e.FitTolerance > k.tolerance &&
                                              e.FitTolerance <= cam_export::MaxTolerance)))) {
            std::abort();
        }
    }
    return 0;
}
