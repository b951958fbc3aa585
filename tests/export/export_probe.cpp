// Writes the DXF and SVG of every export test cam into a folder, with a reference file that
// the reader script checks them against: for each layer the angle of every vertex and of
// every chord's midpoint, with the exact geometry there, computed here afresh.
#include "export_cases.h"

#include "export/camshape.h"
#include "export/exportfile.h"
#include "model/analysis.h"
#include "platform/archive.h"

#include <cstdio>
#include <string>

namespace {

// Step of the central difference the script uses for the contour normal under the cutter.
constexpr double kNormalStepDeg = 1e-3;

void Line(std::FILE* f, const char* tag, double t, const CurvePoint& p) {
    std::fprintf(f, "%s %.17g %.17g %.17g\n", tag, t, p.x, p.y);
}

template <class F>
void WriteLayer(std::FILE* f, const char* name, const cam_export::Polyline& p, F exact) {
    std::fprintf(f, "layer %s %zu\n", name, p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double a = p[i].theta;
        const double b = i + 1 < p.size() ? p[i + 1].theta : 360.0;
        exact("v", a);
        exact("m", 0.5 * (a + b));
    }
}

bool WriteCase(const export_test::ExportCase& k, const std::string& dir) {
    const CLobrix cam = export_test::MakeCam(k);
    cam_export::ExportOptions options;
    options.CutterRadius = k.cutter;
    // The chord polyline, whose every vertex the reader holds to the exact curve.
    options.Entities = cam_export::DxfEntities::Chords;
    for (const auto& [ext, format] :
         {std::pair{".dxf", cam_export::Format::Dxf}, std::pair{".svg", cam_export::Format::Svg}}) {
        platform::Archive ar(dir + "/" + k.name + ext, platform::Archive::Mode::Store);
        const cam_export::ShapeError e = cam_export::Export(cam, format, options, ar);
        if (e.kind != cam_export::ShapeError::None || !ar.Close()) {
            std::fprintf(stderr, "%s%s: %s\n", k.name, ext, cam_export::DescribeError(e).c_str());
            return false;
        }
    }
    cam_export::CamShape shape;
    cam_export::BuildCamShape(cam, options, shape);

    std::FILE* f = std::fopen((dir + "/" + k.name + ".ref").c_str(), "w");
    if (!f) return false;
    const char* kind = k.follower == FollowerKind::FlatFaced ? "flat"
                       : k.Rr > 0                            ? "roller"
                                                             : "knife";
    std::fprintf(f, "case %s %s %.17g %.17g %.17g %d\n", k.name, kind, options.Tolerance, k.cutter,
                 k.Rg, static_cast<int>(Sign(k.direction)));
    WriteLayer(f, "CONTOUR", shape.Contour,
               [&](const char* tag, double t) { Line(f, tag, t, ContourPointAt(cam, t)); });
    if (!shape.Pitch.empty())
        WriteLayer(f, "PITCH", shape.Pitch,
                   [&](const char* tag, double t) { Line(f, tag, t, PitchPointAt(cam, t)); });
    if (!shape.Cutter.empty())
        // The contour one and two steps to either side as well, for the normal the cutter
        // runs along.
        WriteLayer(f, "CUTTER", shape.Cutter, [&](const char* tag, double t) {
            Line(f, tag, t, ContourPointAt(cam, t));
            for (const char* side : {"-", "--", "+", "++"}) {
                const double step = (side[0] == '-' ? -1 : 1) * kNormalStepDeg *
                                    static_cast<double>(std::char_traits<char>::length(side));
                Line(f, (std::string(tag) + side).c_str(), t + step, ContourPointAt(cam, t + step));
            }
        });
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_probe DIR\n");
        return 2;
    }
    for (const export_test::ExportCase& k : export_test::Cases())
        if (!WriteCase(k, argv[1])) return 1;
    return 0;
}
