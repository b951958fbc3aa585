// lobrix-cli export: the exact contour as DXF, SVG or CSV, the same bytes as the program's
// export of the same cam with the same tolerance and cutter radius.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "export/exportfile.h"
#include "platform/archive.h"

namespace cli {
namespace {

struct ExportOptions {
    Input in;
    std::vector<std::string> dxf, svg, csv;
    cam_export::ExportOptions shape;
};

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
    return {sub, [opt] {
                if (opt->dxf.empty() && opt->svg.empty() && opt->csv.empty()) {
                    Report("export", "give at least one of --dxf, --svg, --csv\nRun with --help "
                                     "for more information.");
                    return kExitUsage;
                }
                if (std::count(opt->dxf.begin(), opt->dxf.end(), "-") +
                        std::count(opt->svg.begin(), opt->svg.end(), "-") +
                        std::count(opt->csv.begin(), opt->csv.end(), "-") >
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
                const cam_export::Format shapeFor = opt->dxf.empty() && opt->svg.empty()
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
                return ok ? kExitOk : kExitFile;
            }};
}

} // namespace cli
