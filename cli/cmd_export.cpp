// lobrix-cli export: the exact contour as DXF, SVG or CSV, the plate as a STEP or STL solid
// and the cutter path as G-code, the same bytes as the program's export of the same cam with
// the same tolerance, cutter radius and plate.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/cnumbers.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "export/exportfile.h"
#include "export/gcodewriter.h"
#include "export/solid.h"
#include "platform/archive.h"
#include "platform/paths.h"

namespace cli {
namespace {

// An output file option: OUT, or - for standard output, given once or more.
void AddOutputOption(CLI::App& sub, const std::string& name, std::vector<std::string>& paths,
                     const std::string& help) {
    // Each use of the option takes exactly one value, and TakeAll keeps them all in order: --dxf
    // a.dxf --dxf b.dxf gives two paths. Without allow_extra_args(false) an option bound to a
    // vector could also swallow the words after its value.
    sub.add_option(name, paths, help)
        ->type_name("OUT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// The plate's options as given; each one given replaces the design's [Plate] value.
struct PlateOptions {
    std::vector<std::string> stp, stl;
    // Empty means the option was not given, which differs from a given 0: --bore 0 removes the
    // design's bore, while no --bore keeps it.
    std::optional<double> thickness, bore;
    // Kept as text until PlateFromOptions splits them, so a malformed pair gets that function's
    // message with an example instead of the parser's own.
    std::optional<std::string> keyway, hub;
};

// CLI11 keeps references to the fields of p and fills them while parsing, so p must outlive this
// call.
void AddPlateOptions(CLI::App& sub, PlateOptions& p) {
    AddOutputOption(sub, "--stp", p.stp,
                    "Write the plate as a STEP (AP214) solid in mm, or - for standard output (may "
                    "be given more than once)");
    AddOutputOption(sub, "--stl", p.stl,
                    "Write the plate as a binary STL mesh in mm, within the tolerance, or - for "
                    "standard output (may be given more than once)");
    const std::string most = Num(MaxPlateSize);
    // The range is the same as the bore's. The rule that a thickness is above 0 is in the message
    // PlateFromOptions gives when ValidPlate refuses the merged plate.
    sub.add_option("--thickness", p.thickness,
                   "Plate thickness in mm, above 0 up to " + most +
                       " (default: the design's [Plate], else " + Num(CamPlate{}.Thickness) + ")")
        ->type_name("MM")
        ->check(RealRange(0.0, MaxPlateSize));
    sub.add_option("--bore", p.bore,
                   "Diameter of the bore for the shaft in mm, 0 (none) to " + most +
                       ", drawn on the MARK layer of the DXF and SVG too (default: the design's "
                       "[Plate], else none)")
        ->type_name("MM")
        ->check(RealRange(0.0, MaxPlateSize));
    sub.add_option("--keyway", p.keyway,
                   "Keyway on the theta = 0 reference: width and depth from the bore's edge in mm, "
                   "as W,D; 0,0 for none")
        ->type_name("W,D");
    sub.add_option("--hub", p.hub,
                   "Hub standing out of the plate's back face: diameter and length in mm, as D,L; "
                   "0,0 for none")
        ->type_name("D,L");
}

// "W,D" as two reals of at least 0.
bool ParsePair(const std::string& text, double& a, double& b) {
    // The tests run left to right and stop at the first failure: "6,2.8" gives 6 and 2.8, "6"
    // fails at the comma, and text left over after the second number fails at AtEnd. The first
    // value may already be stored when the second fails, so the caller must drop both on false.
    cnum::Scanner s(text);
    return s.Real(a) && s.Literal(',') && s.Real(b) && s.AtEnd() && std::isfinite(a) &&
           std::isfinite(b) && a >= 0 && b >= 0;
}

// The design's plate with the options given over it; false after saying what is wrong.
bool PlateFromOptions(const PlateOptions& p, const CLobrix& m, CamPlate& plate) {
    // Starts from the design's [Plate], or the defaults without one, and overwrites only what was
    // given: a design with thickness 10 and bore 20 run with --bore 25 ends as 10 and 25. The
    // plate may be half changed when false is returned.
    plate = m.Plate.value_or(CamPlate{});
    if (p.thickness) plate.Thickness = *p.thickness;
    if (p.bore) plate.Bore = *p.bore;
    // ParsePair writes straight into the plate's two fields, so 0,0 takes away a keyway the design
    // has.
    if (p.keyway && !ParsePair(*p.keyway, plate.KeywayWidth, plate.KeywayDepth)) {
        Report("export", "--keyway: give the width and depth in mm as W,D, e.g. 6,2.8");
        return false;
    }
    if (p.hub && !ParsePair(*p.hub, plate.HubDiameter, plate.HubLength)) {
        Report("export", "--hub: give the diameter and length in mm as D,L, e.g. 40,15");
        return false;
    }
    // Checked after merging, because values that must fit together can come from different places,
    // such as a bore from the options and a keyway from the design. It runs even when no solid is
    // asked for.
    if (!ValidPlate(plate)) {
        Report("export", "the plate's thickness must be above 0 mm, a keyway and a hub need both "
                         "of their values (or 0,0), and no value may exceed " +
                             Num(MaxPlateSize) + " mm");
        return false;
    }
    return true;
}

// Everything the command line fills for one run. It is a different type from
// cam_export::ExportOptions, which it holds as shape.
struct ExportOptions {
    Input in;
    std::vector<std::string> dxf, svg, csv, gcode;
    // Goes to PrepareExport, PrepareCut and PreparePlate alike, so drawings, cutter path and solid
    // share one tolerance and cutter radius.
    cam_export::ExportOptions shape;
    // Only partly filled by the parser: the cutter radius, tolerance, direction and design name
    // are copied in when the command runs.
    cam_export::GcodeOptions cut;
    // The opposite of cut.Climb, which is set from it when the command runs.
    bool conventional = false;
    PlateOptions plate;
};

// How the DXF and SVG carry the curves.
void AddArcOptions(CLI::App& sub, ExportOptions& opt) {
    // The keys are matched without regard to case, so ARCS is accepted. The empty description
    // keeps CLI11's own listing of the mapping out of the help, whose text already names the
    // kinds.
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
}

// The profile cut as G-code.
void AddGcodeOptions(CLI::App& sub, ExportOptions& opt) {
    AddOutputOption(sub, "--gcode", opt.gcode,
                    "Write the cutter path as RS-274 G-code (needs --cutter-radius), or - for "
                    "standard output (may be given more than once)");
    const std::map<std::string, cam_export::GcodeMachine> machines{
        {"mill", cam_export::GcodeMachine::Mill}, {"wire", cam_export::GcodeMachine::Wire}};
    sub.add_option("--gcode-machine", opt.cut.Machine,
                   "mill (3-axis, depth passes, spindle) or wire (wire EDM, one pass in the "
                   "plane) (default: mill)")
        ->type_name("KIND")
        ->transform(CLI::CheckedTransformer(machines, CLI::ignore_case).description(""));
    // The default in the help is read from the option's field now, before parsing has changed it,
    // so the text follows the struct's initial value. The depth, spindle and safe height do the
    // same.
    sub.add_option("--feed", opt.cut.Feed,
                   "Feed in mm/min, above 0 (default: " + Num(opt.cut.Feed) + ")")
        ->type_name("MM_PER_MIN")
        ->check(RealRange(cam_export::MinGcodeFeed, cam_export::MaxGcodeFeed));
    // "Above 0" is kept by a smallest length instead of 0 as the lower bound; the safe height uses
    // the same one.
    sub.add_option("--depth", opt.cut.Depth,
                   "Depth of the cut in mm, above 0 (default: " + Num(opt.cut.Depth) + ")")
        ->type_name("MM")
        ->check(RealRange(cam_export::MinGcodeLength, cam_export::MaxCamSize));
    // The number of passes depends on the depth and this step together, so the range check here
    // cannot enforce the limit that the help names.
    sub.add_option("--step-down", opt.cut.StepDown,
                   "Depth of each pass in mm; 0 cuts the depth in one pass, at most " +
                       std::to_string(cam_export::MaxDepthPasses) + " passes (default: 0)")
        ->type_name("MM")
        ->check(RealRange(0.0, cam_export::MaxCamSize));
    sub.add_option("--spindle", opt.cut.Spindle,
                   "Spindle speed in rpm (default: " + Num(opt.cut.Spindle) + ")")
        ->type_name("RPM")
        ->check(RealRange(0.0, cam_export::MaxGcodeSpindle));
    sub.add_option("--safe-height", opt.cut.SafeHeight,
                   "Height above the top face for rapid moves in mm (default: " +
                       Num(opt.cut.SafeHeight) + ")")
        ->type_name("MM")
        ->check(RealRange(cam_export::MinGcodeLength, cam_export::MaxCamSize));
    sub.add_flag("--conventional", opt.conventional,
                 "Conventional milling (counter-clockwise round the cam) instead of climb");
}

// The G-code's file name part, for its comments.
std::string DesignName(const std::string& file) {
    // "cams/a.txt" gives "a.txt": the folder goes and the extension stays, unlike in PlateName. A
    // name without a slash is returned whole.
    if (file == "-") return "standard input";
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// A refused contour: said once, with the status of its kind.
Exit RefuseShape(const std::string& file, const cam_export::ShapeError& e) {
    // An undercut has its own exit status and names the option that lets it through; other
    // refusals count as a file error. Both messages say nothing was written, so this may be called
    // only before the first SaveFile.
    if (e.kind == cam_export::ShapeError::Undercut) {
        Report(file, cam_export::DescribeError(e) +
                         "; give --allow-undercut to write the outline a cutter leaves; nothing "
                         "was written");
        return kExitCheck;
    }
    Report(file, cam_export::DescribeError(e) + "; nothing was written");
    return kExitFile;
}

// The STEP product's name: the design's file name without its folder and extension.
std::string PlateName(const std::string& file) {
    if (file == "-") return "cam";
    std::string name = platform::FileNameOf(file);
    // Only the last extension is cut: "a.b.txt" gives "a.b". A dot in first place does not count,
    // so ".cam" stays whole instead of becoming an empty name.
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace

// Registers the options and returns the subcommand with the action to run after parsing. The
// options bind to fields of opt, and the action holds a share of it, so the fields are still alive
// when parsing and running happen after this function has returned.
Command AddExportCommand(CLI::App& app) {
    auto opt = std::make_shared<ExportOptions>();
    CLI::App* sub = app.add_subcommand(
        "export", "The exact cam contour for manufacturing: DXF (layers CONTOUR, PITCH, BASE, "
                  "CENTER and, with a cutter radius, CUTTER; mm), SVG at 1:1 in mm, or CSV of "
                  "the profile with the exact contour point of each row");
    AddInputOptions(*sub, opt->in);
    AddOutputOption(*sub, "--dxf", opt->dxf,
                    "Write a DXF file, or - for standard output (may be given more than once)");
    AddOutputOption(*sub, "--svg", opt->svg,
                    "Write an SVG file, or - for standard output (may be given more than once)");
    AddOutputOption(*sub, "--csv", opt->csv,
                    "Write a CSV file, or - for standard output (may be given more than once)");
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
    AddPlateOptions(*sub, opt->plate);
    // The order matters: usage errors first, before the design is read; then everything that can
    // be refused; and only then the first file. A refusal therefore leaves no partial set of
    // files.
    return {sub, [opt] {
                const PlateOptions& po = opt->plate;
                const bool plates = !po.stp.empty() || !po.stl.empty();
                if (opt->dxf.empty() && opt->svg.empty() && opt->csv.empty() &&
                    opt->gcode.empty() && !plates) {
                    Report("export", "give at least one of --dxf, --svg, --csv, --gcode, --stp, "
                                     "--stl\nRun with --help for more information.");
                    return kExitUsage;
                }
                // Written as a negated comparison so that a NaN radius is refused along with 0.
                if (!opt->gcode.empty() && !(opt->shape.CutterRadius > 0)) {
                    Report("export", "--gcode needs a --cutter-radius above 0 mm\nRun with "
                                     "--help for more information.");
                    return kExitUsage;
                }
                // Copied here and not at registration, since the parser fills shape only later.
                // One --tolerance and one --cutter-radius thus serve both the drawings and the
                // G-code.
                opt->cut.CutterRadius = opt->shape.CutterRadius;
                opt->cut.Tolerance = opt->shape.Tolerance;
                opt->cut.Climb = !opt->conventional;
                opt->cut.Design = DesignName(opt->in.file);
                // Counted over all six lists, because two files sent to one stream would run
                // together: --dxf - --svg - counts 2 and is refused, and so is --dxf - given
                // twice.
                if (std::count(opt->dxf.begin(), opt->dxf.end(), "-") +
                        std::count(opt->svg.begin(), opt->svg.end(), "-") +
                        std::count(opt->csv.begin(), opt->csv.end(), "-") +
                        std::count(opt->gcode.begin(), opt->gcode.end(), "-") +
                        std::count(po.stp.begin(), po.stp.end(), "-") +
                        std::count(po.stl.begin(), po.stl.end(), "-") >
                    1) {
                    Report("export", "standard output (-) takes one file only\nRun with --help "
                                     "for more information.");
                    return kExitUsage;
                }
                CLobrix m;
                if (!LoadCam(opt->in, m)) return kExitFile;
                // The plate's bore is drawn on the MARK layer too.
                CamPlate plate;
                if (!PlateFromOptions(po, m, plate)) return kExitUsage;
                // Set before PrepareExport, which takes the bore from shape, so it applies even
                // when no STEP or STL is asked for.
                opt->shape.BoreDiameter = plate.Bore;
                // Refused designs are reported once, before any file is touched; the shape
                // serves every file, and is not sampled when only the CSV, which carries no
                // curve, is asked for.
                const cam_export::Format shapeFor =
                    opt->dxf.empty() && opt->svg.empty() && opt->gcode.empty()
                        ? cam_export::Format::Csv
                        : cam_export::Format::Dxf;
                cam_export::CamShape shape;
                // With only --stp or --stl the CSV format is passed as well, as the plate gets its
                // contour from PreparePlate below.
                const cam_export::ShapeError e =
                    cam_export::PrepareExport(m, shapeFor, opt->shape, shape);
                if (e.kind != cam_export::ShapeError::None) return RefuseShape(opt->in.file, e);
                cam_export::PlateSolid solid;
                // A starting value only; the plate's layout replaces it before the STL is written.
                double meshTolerance = opt->shape.Tolerance;
                if (plates) {
                    cam_export::PlateLayout layout;
                    // PreparePlate lays the plate out and BuildPlate makes the solid, the second
                    // only if the first succeeded. A contour error goes through RefuseShape, so an
                    // undercut ends with the same status as for a drawing; plate errors from
                    // either step share the report below.
                    cam_export::PlateError pe =
                        cam_export::PreparePlate(m, opt->shape, plate, layout);
                    if (pe.kind == cam_export::PlateError::Shape)
                        return RefuseShape(opt->in.file, pe.shape);
                    if (pe.kind == cam_export::PlateError::None)
                        pe = cam_export::BuildPlate(layout, solid);
                    if (pe.kind != cam_export::PlateError::None) {
                        Report(opt->in.file,
                               cam_export::DescribePlateError(pe) + "; nothing was written");
                        return kExitFile;
                    }
                    // The mesh is written with the tolerance the layout carries, not directly with
                    // the one from the option.
                    meshTolerance = layout.Tolerance;
                    // The plate's undercut is the drawings' when they found one: said once.
                    if (shape.Undercut.empty()) shape.Undercut = layout.Undercut;
                }
                // Reached with an undercut only when preparation did not refuse it, so it is a
                // warning and the export goes on.
                if (!shape.Undercut.empty())
                    Report(opt->in.file, "warning: " + cam_export::DescribeUndercutWarning(shape));
                // The G-code is not made from chords: when the drawings use them, PrepareCut
                // prepares a second shape for the cutter path. Otherwise the drawings' shape
                // serves both.
                cam_export::CamShape arcs;
                if (!opt->gcode.empty() && shape.Entities == cam_export::DxfEntities::Chords)
                    cam_export::PrepareCut(m, opt->shape, arcs);
                // With chords and no G-code this refers to an empty shape, which is then not used.
                const cam_export::CamShape& cut =
                    shape.Entities == cam_export::DxfEntities::Chords ? arcs : shape;
                // Asked before any file is saved, so a cut that cannot be made also stops the DXF,
                // SVG and CSV of the same run.
                if (!opt->gcode.empty())
                    if (const std::string problem = cam_export::GcodeProblem(cut, opt->cut);
                        !problem.empty()) {
                        Report(opt->in.file, problem + "; nothing was written");
                        return kExitUsage;
                    }
                bool ok = true;
                // SaveFile stands before && ok, so it runs even after an earlier failure: if the
                // DXF fails, the SVG is still tried and the result stays false. Swapping the
                // operands would skip the remaining files.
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
                // Separate from save because the writer takes the cut shape and the G-code options
                // in place of a format.
                for (const std::string& path : opt->gcode)
                    ok = SaveFile(path,
                                  [&](platform::Archive& ar) {
                                      return cam_export::WriteGcode(cut, opt->cut, ar);
                                  }) &&
                         ok;
                const std::string product = PlateName(opt->in.file);
                // STEP and STL come from the one solid built above; step picks the writer. The
                // product name goes into the STEP only and the mesh tolerance into the STL only.
                auto savePlate = [&](const std::vector<std::string>& paths, bool step) {
                    for (const std::string& path : paths)
                        ok = SaveFile(
                                 path,
                                 [&](platform::Archive& ar) {
                                     return step ? cam_export::WriteStep(solid, product, ar)
                                                 : cam_export::WriteStl(solid, meshTolerance, ar);
                                 },
                                 Content::Binary) &&
                             ok;
                };
                savePlate(po.stp, true);
                savePlate(po.stl, false);
                // One failed file is enough for the error status, though the others may have been
                // written.
                return ok ? kExitOk : kExitFile;
            }};
}

} // namespace cli
