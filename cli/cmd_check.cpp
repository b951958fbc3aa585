// lobrix-cli check: the whole-turn design check of a cam as text or as one JSON object;
// exit status 3 when any warning stands.
#include <cmath>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "doc/cnumbers.h"
#include "model/check.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

struct CheckOptions {
    Input in;
    bool json = false;
    double limit = CheckSettings{}.PressureLimit;
};

const char* CodeName(CheckCode code) {
    switch (code) {
    case CheckCode::Undercut:
        return "undercut";
    case CheckCode::PressureAngle:
        return "pressure_angle";
    case CheckCode::LiftStep:
        return "lift_step";
    case CheckCode::Unsorted:
        return "unsorted";
    case CheckCode::UnknownLaw:
        return "unknown_law";
    case CheckCode::NoContour:
        return "no_contour";
    case CheckCode::ShortDwell:
        return "short_dwell";
    }
    return "";
}

// Three decimals for the text report; markers and infinities as inf.
std::string Fix(double v) {
    if (IsInfinite(v) || std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return cnum::Fixed(v, 3);
}

// Six significant digits, for peaks that span many decades.
std::string Sig(double v) {
    if (IsInfinite(v) || std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return cnum::General(v, 6);
}

std::string Deg(double v) {
    return Fix(v) + " deg";
}

std::string Ranges(const std::vector<AngleRange>& ranges) {
    std::string t;
    for (const AngleRange& r : ranges) {
        if (!t.empty()) t += ", ";
        t += r.from == r.to ? Fix(r.from) : Fix(r.from) + "-" + Fix(r.to);
    }
    return t + " deg";
}

std::string RowName(int row) {
    return "table row " + std::to_string(row + 1);
}

std::string Message(const CheckWarning& w, const CheckReport& r) {
    switch (w.code) {
    case CheckCode::Undercut:
        return "undercut at " + Ranges(r.undercut);
    case CheckCode::PressureAngle:
        return "pressure angle beyond +-" + Num(r.pressureLimit) + " deg at " +
               Ranges(r.pressureExceeded);
    case CheckCode::LiftStep:
        return "the lift at 360 deg (" + Num(w.to) + " mm) differs from the lift at 0 deg (" +
               Num(w.from) + " mm): a step of " + Num(std::fabs(w.to - w.from)) +
               " mm in the contour";
    case CheckCode::Unsorted:
        return RowName(w.row) + ": the angle " + Num(w.to) + " deg does not increase (before it " +
               Num(w.from) + " deg)";
    case CheckCode::UnknownLaw:
        return RowName(w.row) + ": unknown law code " + std::to_string(static_cast<int>(w.value)) +
               " (computed as constant velocity)";
    case CheckCode::NoContour:
        return "the offset |c| " + Num(w.value) + " mm is at or beyond Rg + Rr = " + Num(w.to) +
               " mm: no contour exists";
    case CheckCode::ShortDwell:
        return "the dwell " + Num(w.from) + "-" + Num(w.to) + " deg (" + RowName(w.row) +
               ") is shorter than the calculation step " + Num(w.value) + " deg";
    }
    return {};
}

Json Value(const std::optional<AngleValue>& v) {
    if (!v) return nullptr;
    return Json{{"value", v->value}, {"at", v->at}};
}

Json RangesJson(const std::vector<AngleRange>& ranges) {
    Json a = Json::array();
    for (const AngleRange& r : ranges)
        a.push_back({{"from", r.from}, {"to", r.to}});
    return a;
}

std::string CheckJson(const CLobrix& m, const CheckReport& r, const Input& in) {
    Json j;
    j["file"] = DisplayName(in.file);
    j["follower"] = FollowerName(m);
    j["ok"] = r.ok();
    j["step_deg"] = in.step;
    j["speed_rpm"] = r.speed / 6.0;
    j["pressure_angle"] = {{"max", Value(r.pressureMax)},
                           {"min", Value(r.pressureMin)},
                           {"limit", r.pressureLimit},
                           {"exceeded", RangesJson(r.pressureExceeded)}};
    j["pitch_radius_min"] = Value(r.pitchRadiusMin);
    j["contour_radius_min"] = Value(r.contourRadiusMin);
    j["concave_radius_min"] = Value(r.concaveRadiusMin);
    j["undercut"] = RangesJson(r.undercut);
    j["face_width"] =
        r.faceWidth ? Json{{"min", r.faceWidth->min}, {"max", r.faceWidth->max}} : Json(nullptr);
    Json& segments = j["segments"] = Json::array();
    for (const SegmentCheck& s : r.segments)
        segments.push_back({{"from", s.from},
                            {"to", s.to},
                            {"law", s.law},
                            {"lift_from", s.liftFrom},
                            {"lift_to", s.liftTo},
                            {"peak_velocity", s.peakVelocity},
                            {"peak_acceleration", s.peakAcceleration},
                            {"peak_jerk", s.peakJerk},
                            {"peak_velocity_per_s", s.peakVelocityPerSec},
                            {"peak_acceleration_per_s2", s.peakAccelerationPerSec},
                            {"peak_jerk_per_s3", s.peakJerkPerSec}});
    Json& joints = j["joints"] = Json::array();
    for (const JointCheck& p : r.joints)
        joints.push_back({{"at", p.at},
                          {"velocity_jump", p.velocityJump},
                          {"acceleration_jump", p.accelerationJump},
                          {"infinite", p.infinite}});
    Json& warnings = j["warnings"] = Json::array();
    for (const CheckWarning& w : r.warnings)
        warnings.push_back({{"code", CodeName(w.code)}, {"message", Message(w, r)}});
    return j.dump(2) + "\n";
}

std::string CheckText(const CLobrix& m, const CheckReport& r, const Input& in) {
    std::string t;
    auto line = [&t](const std::string& name, const std::string& value) {
        t += name + ": " + value + "\n";
    };
    auto at = [](const std::optional<AngleValue>& v, const char* unit) {
        return v ? Fix(v->value) + " " + unit + " at " + Deg(v->at) : std::string("none");
    };
    line("file", DisplayName(in.file));
    line("follower", FollowerName(m));
    if (r.pressureMax && r.pressureMin)
        line("pressure angle", "max " + at(r.pressureMax, "deg") + ", min " +
                                   at(r.pressureMin, "deg") + ", limit +-" + Num(r.pressureLimit) +
                                   " deg");
    line("beyond the limit",
         r.pressureExceeded.empty() ? std::string("none") : Ranges(r.pressureExceeded));
    line("undercut", r.undercut.empty() ? std::string("none") : Ranges(r.undercut));
    if (m.Follower == RollerOrKnife) {
        line("smallest convex pitch radius", at(r.pitchRadiusMin, "mm"));
        line("smallest contour radius (convex pitch curve)", at(r.contourRadiusMin, "mm"));
        line("smallest concave contour radius", at(r.concaveRadiusMin, "mm"));
    } else {
        line("smallest contour radius", at(r.contourRadiusMin, "mm"));
        if (r.faceWidth)
            line("face width",
                 "y' from " + Fix(r.faceWidth->min) + " to " + Fix(r.faceWidth->max) + " mm");
    }
    t += "intervals (peaks per deg, deg^2, deg^3; per s, s^2, s^3 at " + Num(r.speed / 6.0) +
         " rpm):\n";
    for (const SegmentCheck& s : r.segments) {
        const bool dwell = std::fabs(s.liftTo - s.liftFrom) < 0.001;
        t += "  " + Fix(s.from) + "-" + Fix(s.to) + " deg " +
             (dwell ? std::string("dwell") : std::string(LawName(s.law))) + ", lift " +
             Fix(s.liftFrom) + " to " + Fix(s.liftTo) + " mm, v " + Sig(s.peakVelocity) +
             " mm/deg, a " + Sig(s.peakAcceleration) + " mm/deg^2, j " + Sig(s.peakJerk) +
             " mm/deg^3; " + Sig(s.peakVelocityPerSec) + " mm/s, " + Sig(s.peakAccelerationPerSec) +
             " mm/s^2, " + Sig(s.peakJerkPerSec) + " mm/s^3\n";
    }
    t += "table points (jumps, right minus left):\n";
    for (const JointCheck& p : r.joints)
        t += "  " + Deg(p.at) + ": velocity " + Sig(p.velocityJump) + " mm/deg, acceleration " +
             Sig(p.accelerationJump) + " mm/deg^2\n";
    for (const CheckWarning& w : r.warnings)
        t += "warning (" + std::string(CodeName(w.code)) + "): " + Message(w, r) + "\n";
    t += r.ok() ? "result: ok\n"
                : "result: " + std::to_string(r.warnings.size()) + " warning" +
                      (r.warnings.size() == 1 ? "" : "s") + "\n";
    return t;
}

} // namespace

Command AddCheckCommand(CLI::App& app) {
    auto opt = std::make_shared<CheckOptions>();
    CLI::App* sub = app.add_subcommand(
        "check", "The design check over the whole turn, from the motion laws: pressure angle "
                 "and its limit, radii of curvature, undercut, face width, the peaks of each "
                 "interval, the jumps at the table points and the table's faults. Exit status "
                 "3 when a warning stands");
    AddInputOptions(*sub, opt->in);
    sub->add_flag("--json", opt->json, "Write one JSON object instead of text");
    sub->add_option("--pressure-limit", opt->limit,
                    "Largest pressure angle allowed, degrees, more than 0 and less than 90 "
                    "(default: 30)")
        ->type_name("DEG")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double v = 0;
                cnum::Scanner s(text);
                if (!s.Real(v) || !s.AtEnd()) return "'" + text + "' is not a number";
                if (!ValidPressureLimit(v)) return "'" + text + "' is not between 0 and 90";
                return {};
            },
            std::string()));
    return {sub, [opt] {
                CLobrix m;
                if (!LoadCam(opt->in, m)) return kExitFile;
                const CheckReport r = RunCheck(m, opt->limit);
                const std::string out =
                    opt->json ? CheckJson(m, r, opt->in) : CheckText(m, r, opt->in);
                if (!WriteOutput("-", out)) return kExitFile;
                return r.ok() ? kExitOk : kExitCheck;
            }};
}

} // namespace cli
