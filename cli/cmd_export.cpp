// lobrix-cli export: the exact contour as DXF, SVG or CSV, the same bytes as the program's
// export of the same cam with the same tolerance and cutter radius; and the cutter path as
// G-code.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "export/exportfile.h"
#include "export/gcodewriter.h"
#include "platform/archive.h"

namespace cli {
namespace {

struct ExportOptions {
    Input in;
    std::vector<std::string> dxf, svg, csv, gcode;
    cam_export::ExportOptions shape;
    cam_export::GcodeOptions cut;
    bool conventional = false;
};

// How the curves are drawn, and the bore on the MARK layer.
void AddArcOptions(CLI::App& sub, ExportOptions& opt) {
    const std::map<std::string, cam_export::DxfEntities> entities{
        {"polyline", cam_export::DxfEntities::Bulges},
        {"arcs", cam_export::DxfEntities::Arcs},
        {"chords", cam_export::DxfEntities::Chords}};
    sub.add_option("--dxf-entities", opt.shape.Entities,
                   "How the DXF carries the curves: polyline (one LWPOLYLINE of tangent arcs "
                   "within the tolerance, as bulges), arcs (separate ARC and LINE entities, for "
                   "controls that read no bulges) or chords (the polyline of chords, with no MARK "
                   "layer, the SVG likewise) (default: polyline)")
        ->type_name("KIND")
        ->transform(CLI::CheckedTransformer(entities, CLI::ignore_case).description(""));
    sub.add_option("--bore", opt.shape.BoreDiameter,
                   "Diameter of the shaft's bore in mm, 0 to " + Num(cam_export::MaxCamSize) +
                       ", drawn on the MARK layer (default: 0, none)")
        ->type_name("MM")
        ->check(RealRange(0.0, cam_export::MaxCamSize));
}

// The profile cut as G-code.
void AddGcodeOptions(CLI::App& sub, ExportOptions& opt) {
    sub.add_option("--gcode", opt.gcode,
                   "Write the cutter path as RS-274 G-code (needs --cutter-radius), or - for "
                   "standard output (may be given more than once)")
        ->type_name("OUT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    const std::map<std::string, cam_export::GcodeMachine> machines{
        {"mill", cam_export::GcodeMachine::Mill}, {"wire", cam_export::GcodeMachine::Wire}};
    sub.add_option("--gcode-machine", opt.cut.Machine,
                   "mill (3-axis, depth passes, spindle) or wire (wire EDM, one pass in the "
                   "plane) (default: mill)")
        ->type_name("KIND")
        ->transform(CLI::CheckedTransformer(machines, CLI::ignore_case).description(""));
    sub.add_option("--feed", opt.cut.Feed,
                   "Feed in mm/min, above 0 (default: " + Num(opt.cut.Feed) + ")")
        ->type_name("MM_PER_MIN")
        ->check(RealRange(1e-6, 1e6));
    sub.add_option("--depth", opt.cut.Depth,
                   "Depth of the cut in mm, above 0 (default: " + Num(opt.cut.Depth) + ")")
        ->type_name("MM")
        ->check(RealRange(1e-6, cam_export::MaxCamSize));
    sub.add_option("--step-down", opt.cut.StepDown,
                   "Depth of each pass in mm; 0 cuts the depth in one pass, at most " +
                       std::to_string(cam_export::MaxDepthPasses) + " passes (default: 0)")
        ->type_name("MM")
        ->check(RealRange(0.0, cam_export::MaxCamSize));
    sub.add_option("--spindle", opt.cut.Spindle,
                   "Spindle speed in rpm (default: " + Num(opt.cut.Spindle) + ")")
        ->type_name("RPM")
        ->check(RealRange(0.0, 1e6));
    sub.add_option("--safe-height", opt.cut.SafeHeight,
                   "Height above the top face for rapid moves in mm (default: " +
                       Num(opt.cut.SafeHeight) + ")")
        ->type_name("MM")
        ->check(RealRange(1e-6, cam_export::MaxCamSize));
    sub.add_flag("--conventional", opt.conventional,
                 "Conventional milling (counter-clockwise round the cam) instead of climb");
}

// The G-code's file name part, for its comments.
std::string DesignName(const std::string& file) {
    if (file == "-") return "standard input";
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

} // namespace

Command AddExportCommand(CLI::App& app) {
    auto opt = std::make_shared<ExportOptions>();
    CLI::App* sub = app.add_subcommand(
        "export", "The exact cam contour for manufacturing: DXF (layers CONTOUR, PITCH, BASE, "
                  "CENTER and, with a cutter radius, CUTTER; mm), SVG at 1:1 in mm, or CSV of "
                  "the profile with the exact contour point of each row");
    AddInputOptions(*sub, opt->in);
    sub->add_option("--dxf", opt->dxf,
                    "Write a DXF file, or - for standard output (may be given more than once)")
        ->type_name("OUT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    sub->add_option("--svg", opt->svg,
                    "Write an SVG file, or - for standard output (may be given more than once)")
        ->type_name("OUT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    sub->add_option("--csv", opt->csv,
                    "Write a CSV file, or - for standard output (may be given more than once)")
        ->type_name("OUT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    sub->add_option("--tolerance", opt->shape.Tolerance,
                    "Largest distance of a chord from the exact contour in mm, " +
                        Num(cam_export::MinTolerance) + " to " + Num(cam_export::MaxTolerance) +
                        " (default: " + Num(cam_export::DefaultTolerance) + ")")
        ->type_name("MM")
        ->check(RealRange(cam_export::MinTolerance, cam_export::MaxTolerance));
    sub->add_option("--cutter-radius", opt->shape.CutterRadius,
                    "Radius of the milling cutter in mm, 0 to " + Num(cam_export::MaxCutterRadius) +
                        "; adds the CUTTER layer, the path of its centre round the outside of "
                        "the contour (default: 0, no cutter path)")
        ->type_name("MM")
        ->check(RealRange(0.0, cam_export::MaxCutterRadius));
    sub->add_flag("--allow-undercut", opt->shape.AllowUndercut,
                  "Export a design with an undercut (refused otherwise, exit status 3): the "
                  "outlines are then the ones a cutter leaves, the inner envelope with its loops "
                  "removed, not the designed contour");
    AddArcOptions(*sub, *opt);
    AddGcodeOptions(*sub, *opt);
    return {sub, [opt] {
                if (opt->dxf.empty() && opt->svg.empty() && opt->csv.empty() &&
                    opt->gcode.empty()) {
                    Report("export", "give at least one of --dxf, --svg, --csv, --gcode\nRun "
                                     "with --help for more information.");
                    return kExitUsage;
                }
                if (!opt->gcode.empty() && !(opt->shape.CutterRadius > 0)) {
                    Report("export", "--gcode needs a --cutter-radius above 0 mm\nRun with "
                                     "--help for more information.");
                    return kExitUsage;
                }
                opt->cut.CutterRadius = opt->shape.CutterRadius;
                opt->cut.Tolerance = opt->shape.Tolerance;
                opt->cut.Climb = !opt->conventional;
                opt->cut.Design = DesignName(opt->in.file);
                if (std::count(opt->dxf.begin(), opt->dxf.end(), "-") +
                        std::count(opt->svg.begin(), opt->svg.end(), "-") +
                        std::count(opt->csv.begin(), opt->csv.end(), "-") +
                        std::count(opt->gcode.begin(), opt->gcode.end(), "-") >
                    1) {
                    Report("export", "standard output (-) takes one file only\nRun with --help "
                                     "for more information.");
                    return kExitUsage;
                }
                CLobrix m;
                if (!LoadCam(opt->in, m)) return kExitFile;
                // Refused designs are reported once, before any file is touched; the shape
                // serves every file, and is not sampled when only the CSV, which carries no
                // curve, is asked for.
                const cam_export::Format shapeFor =
                    opt->dxf.empty() && opt->svg.empty() && opt->gcode.empty()
                        ? cam_export::Format::Csv
                        : cam_export::Format::Dxf;
                cam_export::CamShape shape;
                const cam_export::ShapeError e =
                    cam_export::PrepareExport(m, shapeFor, opt->shape, shape);
                if (e.kind == cam_export::ShapeError::Undercut) {
                    Report(opt->in.file, cam_export::DescribeError(e) +
                                             "; give --allow-undercut to write the outline a "
                                             "cutter leaves; nothing was written");
                    return kExitCheck;
                }
                if (e.kind != cam_export::ShapeError::None) {
                    Report(opt->in.file, cam_export::DescribeError(e) + "; nothing was written");
                    return kExitFile;
                }
                if (!shape.Undercut.empty())
                    Report(opt->in.file, "warning: " + cam_export::DescribeUndercutWarning(shape));
                // The G-code is cut along arcs whatever the drawings carry.
                cam_export::CamShape arcs;
                if (!opt->gcode.empty() && shape.Entities == cam_export::DxfEntities::Chords) {
                    cam_export::ExportOptions withArcs = opt->shape;
                    withArcs.Entities = cam_export::DxfEntities::Bulges;
                    cam_export::PrepareExport(m, cam_export::Format::Dxf, withArcs, arcs);
                }
                const cam_export::CamShape& cut =
                    shape.Entities == cam_export::DxfEntities::Chords ? arcs : shape;
                if (!opt->gcode.empty())
                    if (const std::string problem = cam_export::GcodeProblem(cut, opt->cut);
                        !problem.empty()) {
                        Report(opt->in.file, problem + "; nothing was written");
                        return kExitUsage;
                    }
                bool ok = true;
                auto save = [&](const std::vector<std::string>& paths, cam_export::Format f) {
                    for (const std::string& path : paths)
                        ok = SaveFile(path,
                                      [&](platform::Archive& ar) {
                                          return cam_export::WriteShape(m, f, shape, ar);
                                      }) &&
                             ok;
                };
                save(opt->dxf, cam_export::Format::Dxf);
                save(opt->svg, cam_export::Format::Svg);
                save(opt->csv, cam_export::Format::Csv);
                for (const std::string& path : opt->gcode)
                    ok = SaveFile(path,
                                  [&](platform::Archive& ar) {
                                      return cam_export::WriteGcode(cut, opt->cut, ar);
                                  }) &&
                         ok;
                return ok ? kExitOk : kExitFile;
            }};
}

} // namespace cli
