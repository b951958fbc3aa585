// lobrix-cli size: the smallest base circle (and, with --vary rg,c, the offset; with --vary
// rg,pivot an arm's pivot distance) that meets the limits, the limit that binds there and the
// trade-off chart's data; --apply writes the sized design. Exit status 3 when no design in the
// range meets the limits.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "base/cnumbers.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "model/check.h"
#include "model/follower.h"
#include "model/sizing.h"
#include "platform/archive.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// What the parser fills in before RunSize reads it. Defaults come from the model's own
// CheckSettings, SizingLimits and SizingRange, so a run without options sizes against the model's
// values. The optional fields stay empty when the option is not given, and RunSize tells "not
// given" from a number that way.
struct SizeOptions {
    Input in;
    bool json = false;
    double limit = CheckSettings{}.PressureLimit;
    // Left empty, the return stroke takes `limit`: --pressure-limit 35 alone gives 35 both ways,
    // and adding --return-pressure-limit 45 gives 35 on the rise and 45 on the return.
    std::optional<double> returnLimit;
    double ratio = SizingLimits{}.minRadiusRatio;
    std::optional<double> faceWidth;
    SizingRange range;
    // The offset and pivot bounds are kept apart because their options accept different values: an
    // offset may be negative, a pivot distance may not. RunSize copies one of the two pairs into
    // range.paramMin and range.paramMax.
    std::optional<double> paramMin, paramMax;
    std::optional<double> pivotMin, pivotMax;
    std::string vary = "rg";
    std::string apply;
};

// The parameter --vary names beside rg; nothing when the text names none.
std::optional<SizingParameter> VariedParameter(const std::string& text) {
    // SizingParameter::None is a valid answer, "Rg alone", and differs from the empty optional
    // that means the text was not understood. Callers must test the optional before using the
    // value.
    if (text == "rg") return SizingParameter::None;
    // The accepted words are built from the tokens of InfoOf, the same ones that label the chart
    // rows. The match is exact, so "rg, c" or "c,rg" is refused.
    for (SizingParameter p : {SizingParameter::Offset, SizingParameter::PivotDistance})
        if (text == std::string("rg,") + InfoOf(p).token) return p;
    return std::nullopt;
}

// The follower's second parameter: an arm's pivot distance, a translating follower's offset.
SizingParameter Placement(const CLobrix& m) {
    // It looks at the follower alone, not at --vary, so a report for plain rg can still show the
    // distance or offset that the cam already has.
    return IsOscillating(m.Follower) ? SizingParameter::PivotDistance : SizingParameter::Offset;
}

// The key of the second parameter's value: the varied one's, else the follower's.
const char* ParamKey(SizingParameter vary, const CLobrix& m) {
    // The JSON report, the chart rows and the text chart's heading take the key from here, which
    // keeps the three in agreement. With --vary rg, an oscillating follower gets the pivot
    // distance's key.
    return InfoOf(vary == SizingParameter::None ? Placement(m) : vary).jsonKey;
}

// Whether the report names a second parameter at all (a translating flat face has none).
bool HasPlacement(const CLobrix& m) {
    return m.Follower != FollowerKind::FlatFaced;
}

// The design's pressure angle counts: every follower but the translating flat face.
bool HasPressure(const CLobrix& m) {
    return m.Follower != FollowerKind::FlatFaced;
}

// NaN (no radius anywhere) as null.
Json Value(double v) {
    // Infinity becomes null as well, since JSON has no text for it or for NaN. Fix prints "-" for
    // the same values in the text report.
    return std::isfinite(v) ? Json(v) : Json(nullptr);
}

// Both curves go into one flat array, and "against" tells them apart: "rg" for rows along Rg, the
// varied parameter's token for the others. Each row carries both coordinates, so a reader need not
// know what was held fixed.
Json ChartJson(const SizingChart& chart, SizingParameter vary, const CLobrix& m) {
    Json rows = Json::array();
    // A flat face has no pitch curve radius to report, so p.radiusMin goes under the contour's
    // name there. TextReport picks its heading by the same test; change the two together.
    const char* radius = IsFlatFace(m.Follower) ? "contour_radius_min_mm" : "pitch_radius_min_mm";
    auto add = [&](const SizingChartPoint& p, const char* against) {
        rows.push_back({{"against", against},
                        {"rg_mm", p.rg},
                        {ParamKey(vary, m), p.param},
                        {"pressure_rise_deg", Value(p.riseDeg)},
                        {"pressure_return_deg", Value(p.returnDeg)},
                        {radius, Value(p.radiusMin)}});
    };
    for (const SizingChartPoint& p : chart.byRg)
        add(p, "rg");
    for (const SizingChartPoint& p : chart.byParam)
        add(p, InfoOf(vary).token);
    return rows;
}

// Three decimals for the chart and the angles. A value such as -0.0004 rounds to "-0.000" and is
// printed as "0.000"; a value that is not finite gives "-", so that a row keeps its number of
// columns.
std::string Fix(double v) {
    return std::isfinite(v) ? WithoutSignOfZero(cnum::Fixed(v, 3)) : "-";
}

// Builds the report in a fixed order: follower, limits, result, then the chart with its heading.
// The chart follows even when nothing was found. Sizes and limits go through Num at full
// precision, chart values through Fix.
std::string TextReport(const CLobrix& m, const SizingResult& r, const SizingChart& chart,
                       SizingParameter vary, const SizingLimits& limits, const SizingRange& range) {
    const bool flat = IsFlatFace(m.Follower);
    std::string t = std::string("follower: ") + FollowerName(m) + "\n";
    std::string lim;
    // The limits line lists what applies to this kind of follower. An oscillating flat face gets
    // the pressure angles and "no cusp"; a translating flat face with --face-width 20 gets "no
    // cusp; face width 20 mm"; a roller gets the pressure angles and the pitch radius.
    if (HasPressure(m))
        lim = "pressure angle " + Num(limits.pressureRise) + " deg rise, " +
              Num(limits.pressureReturn) + " deg return; ";
    if (!flat)
        lim += "pitch radius at least " + Num(limits.minRadiusRatio) + " x Rr";
    else if (limits.faceWidth)
        lim += "no cusp; face width " + Num(*limits.faceWidth) + " mm";
    else
        lim += "no cusp";
    t += "limits: " + lim + "\n";
    // The cam angle where the limit binds is optional. Without one the text is empty, and the
    // sentences below end cleanly without " at ... deg".
    const std::string at = r.at ? " at " + Fix(*r.at) + " deg" : std::string();
    if (!r.found) {
        t += "no design with Rg up to " + Num(range.rgMax) +
             " mm meets the limits: " + LimitKey(r.binding) + " cannot be met" + at + "\n";
    } else {
        t += "Rg: " + Num(r.rg) + " mm\n";
        // When Rg alone was sized, the second parameter was not searched for, so the cam's own
        // value is printed; otherwise it is the one found with Rg.
        const double placement =
            vary == SizingParameter::None ? ParameterOf(m, Placement(m)) : r.param;
        if (IsOscillating(m.Follower))
            t += "pivot distance a: " + Num(placement) + " mm\n";
        else if (HasPlacement(m))
            t += "c: " + Num(placement) + " mm\n";
        t += std::string("binding: ") + LimitKey(r.binding) + at + "\n";
    }
    // The heading names the columns in the order `row` writes them: the curve, Rg, the parameter,
    // the two pressure angles, the radius. A column added to one must be added to the other.
    t += std::string("chart: against rg_mm ") + ParamKey(vary, m) +
         " pressure_rise_deg pressure_return_deg " +
         (flat ? "contour_radius_min_mm" : "pitch_radius_min_mm") + "\n";
    auto row = [&](const SizingChartPoint& p, const char* against) {
        t += std::string(against) + " " + Fix(p.rg) + " " + Fix(p.param) + " " + Fix(p.riseDeg) +
             " " + Fix(p.returnDeg) + " " + Fix(p.radiusMin) + "\n";
    };
    for (const SizingChartPoint& p : chart.byRg)
        row(p, "rg");
    for (const SizingChartPoint& p : chart.byParam)
        row(p, InfoOf(vary).token);
    return t;
}

// Checks that need only the arguments come first, so a mistake there is reported without opening
// the cam file. Checks that depend on the follower wait until it is loaded. The report is printed
// before the outcome is judged, and the sized cam is written last.
int RunSize(const SizeOptions& o) {
    const std::optional<SizingParameter> vary = VariedParameter(o.vary);
    if (!vary) {
        Report("size", "--vary: '" + o.vary + "' is not rg, rg,c or rg,pivot");
        return kExitUsage;
    }
    // The bounds must differ, and a lone --rg-min is compared with the default maximum. Written as
    // a negated "less than", the test would also refuse NaN.
    if (!(o.range.rgMin < o.range.rgMax)) {
        Report("size", "--rg-min must be less than --rg-max");
        return kExitUsage;
    }
    // Equal bounds are allowed here, unlike for Rg: --c-min 5 --c-max 5 holds the offset at 5 mm.
    // With one bound given there is nothing to compare.
    if (o.paramMin && o.paramMax && !(*o.paramMin <= *o.paramMax)) {
        Report("size", "--c-min must not be more than --c-max");
        return kExitUsage;
    }
    if (o.pivotMin && o.pivotMax && !(*o.pivotMin <= *o.pivotMax)) {
        Report("size", "--pivot-min must not be more than --pivot-max");
        return kExitUsage;
    }
    if (o.apply == "-") {
        Report("size", "--apply: standard output carries the report; name a file");
        return kExitUsage;
    }
    CLobrix m;
    if (!LoadCam(o.in, m)) return kExitFile;
    // The file could be read, but its displacement table gives the search nothing to work on. This
    // has to come before SizeCam, and it counts as a file error rather than a usage error.
    if (!Sizable(m)) {
        Report(o.in.file, "the displacement table is empty, unsorted or names an unknown law: "
                          "there is nothing to size");
        return kExitFile;
    }
    // The cam is fine here and --vary does not suit it, hence the usage status. The three messages
    // each name the choices that do fit that follower.
    if (!ParameterApplies(m, *vary)) {
        if (*vary == SizingParameter::PivotDistance)
            Report(o.in.file, "only an oscillating follower has a pivot distance; use --vary rg "
                              "or rg,c");
        else if (IsOscillating(m.Follower))
            Report(o.in.file, "an oscillating follower has no offset c; use --vary rg or "
                              "rg,pivot");
        else
            Report(o.in.file, "the offset does not change a flat-faced cam; use --vary rg");
        return kExitUsage;
    }
    SizingLimits limits;
    limits.pressureRise = o.limit;
    limits.pressureReturn = o.returnLimit.value_or(o.limit);
    limits.minRadiusRatio = o.ratio;
    limits.faceWidth = o.faceWidth;
    SizingRange range = o.range;
    // SizingRange has one pair of bounds for whichever parameter is varied, so the pair is chosen
    // by --vary. A bound not given stays empty and is left to the sizing.
    range.paramMin = *vary == SizingParameter::PivotDistance ? o.pivotMin : o.paramMin;
    range.paramMax = *vary == SizingParameter::PivotDistance ? o.pivotMax : o.paramMax;

    const SizingResult r = SizeCam(m, limits, *vary, range);
    // The chart takes the result as an argument, so the sizing has to run first. It is made
    // whether or not a design was found.
    const SizingChart chart = ChartFor(m, *vary, range, r);
    std::string text;
    if (o.json) {
        Json j;
        j["follower"] = FollowerName(m);
        j["vary"] = o.vary;
        j["limits"] = {{"pressure_rise_deg", limits.pressureRise},
                       {"pressure_return_deg", limits.pressureReturn},
                       {"min_radius_ratio", limits.minRadiusRatio},
                       {"face_width_mm", limits.faceWidth ? Json(*limits.faceWidth) : Json()}};
        j["range"] = {{"rg_min_mm", range.rgMin}, {"rg_max_mm", range.rgMax}};
        j["found"] = r.found;
        // Without a design the key stays and its value is null, so a script can rely on the key
        // and test "found".
        j["rg_mm"] = r.found ? Json(r.rg) : Json();
        if (HasPlacement(m))
            j[ParamKey(*vary, m)] =
                *vary == SizingParameter::None ? ParameterOf(m, Placement(m)) : r.param;
        // Written in both outcomes: with a design it is the limit that binds there, without one
        // the limit that could not be met.
        j["binding"] = {{"limit", LimitKey(r.binding)}, {"at_deg", r.at ? Json(*r.at) : Json()}};
        j["chart"] = ChartJson(chart, *vary, m);
        text = JsonText(j, 2);
    } else {
        text = TextReport(m, r, chart, *vary, limits, range);
    }
    // If the report cannot be written the run ends here, before --apply has touched a file.
    if (!WriteOutput("-", text)) return kExitFile;
    // The report on standard output is already complete; this adds the reason on standard error
    // and sets the exit status. Returning here also keeps --apply from writing a design that
    // misses the limits.
    if (!r.found) {
        std::string why = LimitKey(r.binding);
        if (r.binding == SizingLimit::Arm) {
            // What the arm refuses at the range's largest Rg.
            if (const auto refusal = RefuseFollower(Sized(m, r.rg, *vary, r.param)))
                why += " (" + FollowerRefusalText(*refusal) + ")";
        }
        Report(o.in.file, "no design in the range meets the limits: " + why +
                              " cannot be met; nothing was written");
        return kExitCheck;
    }
    if (!o.apply.empty()) {
        // The design is built from the loaded cam with the found values put in, so `m` stays as
        // read. When Rg alone was sized, *vary is None and is passed on as such.
        CLobrix sized = Sized(m, r.rg, *vary, r.param);
        if (!SaveFile(o.apply, [&](platform::Archive& ar) {
                sized.WriteText(ar);
                return true;
            }))
            return kExitFile;
    }
    return kExitOk;
}

} // namespace

// The parser keeps references to the fields of *opt and fills them after this function has
// returned. The returned function holds a share of `opt`, which keeps those fields alive, so the
// Command must be kept until parsing and running are done.
Command AddSizeCommand(CLI::App& app) {
    auto opt = std::make_shared<SizeOptions>();
    CLI::App* sub = app.add_subcommand(
        "size", "The smallest base circle Rg (and with --vary rg,c the offset c, both signs; "
                "for an oscillating follower with --vary rg,pivot the pivot distance a at the "
                "arm's length) that meets the pressure-angle, pitch-radius, undercut and cusp "
                "limits and that the arm can reach, checked by the design check to 0.001 mm on "
                "Rg and 0.01 mm on c or a; the limit that binds there, and the chart of the "
                "largest pressure angles and the smallest pitch radius against Rg and c or a. "
                "Exit status 3 when no design in the range meets them");
    AddInputOptions(*sub, opt->in);
    // The "30" here and the "2" of --min-radius-ratio are plain text, so a changed model default
    // needs a changed help text. The Rg options build theirs from SizingRange.
    sub->add_option("--pressure-limit", opt->limit,
                    "Largest pressure angle allowed, degrees, more than 0 and less than 90 "
                    "(default: 30)")
        ->type_name("DEG")
        ->check(RealWhere(ValidPressureLimit, "between 0 and 90"));
    sub->add_option("--return-pressure-limit", opt->returnLimit,
                    "Largest pressure angle allowed on the return (negative pressure angles), "
                    "degrees (default: --pressure-limit)")
        ->type_name("DEG")
        ->check(RealWhere(ValidPressureLimit, "between 0 and 90"));
    sub->add_option("--min-radius-ratio", opt->ratio,
                    "The smallest convex pitch radius is at least K times the roller radius, "
                    "K from 0 to 100 (default: 2)")
        ->type_name("K")
        ->check(RealRange(0.0, 100.0));
    sub->add_option("--face-width", opt->faceWidth,
                    "Flat face: the width of the face in mm; the contact must stay on it "
                    "(default: any)")
        ->type_name("MM")
        ->check(RealWhere([](double v) { return v > 0 && v <= 10000; }, "in (0, 10000]"));
    sub->add_option("--rg-min", opt->range.rgMin,
                    "Smallest Rg to consider, mm (default: " + Num(SizingRange{}.rgMin) + ")")
        ->type_name("MM")
        ->check(RealWhere([](double v) { return v > 0 && v <= 10000; }, "in (0, 10000]"));
    sub->add_option("--rg-max", opt->range.rgMax,
                    "Largest Rg to consider, mm (default: " + Num(SizingRange{}.rgMax) + ")")
        ->type_name("MM")
        ->check(RealWhere([](double v) { return v > 0 && v <= 10000; }, "in (0, 10000]"));
    sub->add_option("--c-min", opt->paramMin,
                    "With --vary rg,c: the smallest offset to consider, mm (default: both "
                    "signs, as far as an offset can give a smaller cam)")
        ->type_name("MM")
        ->check(RealRange(-10000.0, 10000.0));
    sub->add_option("--c-max", opt->paramMax,
                    "With --vary rg,c: the largest offset to consider, mm")
        ->type_name("MM")
        ->check(RealRange(-10000.0, 10000.0));
    sub->add_option("--pivot-min", opt->pivotMin,
                    "With --vary rg,pivot: the smallest pivot distance to consider, mm (default: "
                    "0.01)")
        ->type_name("MM")
        ->check(RealWhere([](double v) { return v > 0 && v <= 10000; }, "in (0, 10000]"));
    sub->add_option("--pivot-max", opt->pivotMax,
                    "With --vary rg,pivot: the largest pivot distance to consider, mm (default: "
                    "as far as the arm reaches a smaller cam)")
        ->type_name("MM")
        ->check(RealWhere([](double v) { return v > 0 && v <= 10000; }, "in (0, 10000]"));
    // No check is attached: the parser accepts any text, and RunSize turns it into a parameter or
    // reports it with the usage status.
    sub->add_option("--vary", opt->vary,
                    "What to size: rg, rg,c for Rg and the offset (translating roller), "
                    "rg,pivot for Rg and the pivot distance (oscillating follower)")
        ->type_name("rg|rg,c|rg,pivot");
    sub->add_flag("--json", opt->json, "Print one JSON object instead of text");
    sub->add_option(
           "--apply", opt->apply,
           "Write the sized design as a cam file (not written when no design meets the limits)")
        ->type_name("OUT");
    return {sub, [opt] { return RunSize(*opt); }};
}

} // namespace cli
