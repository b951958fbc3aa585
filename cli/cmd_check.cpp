// lobrix-cli check: the whole-turn design check of a cam as text or as one JSON object;
// exit status 3 when any warning stands.
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "base/cnumbers.h"
#include "base/units.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "model/check.h"
#include "model/dynamics.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// What the command line gave, filled in while the options are parsed and read afterwards by the
// action that AddCheckCommand returns. The dynamics values are optionals so that a value of 0
// typed by the user differs from one not given: the first overrides the file, the second leaves it
// alone.
struct CheckOptions {
    Input in;
    bool json = false;
    // The default comes from the model's own settings, while the help text of --pressure-limit
    // spells it out as 30, so a change of one needs a change of the other.
    double limit = CheckSettings{}.PressureLimit;
    // Set or override the file's dynamics, value by value.
    std::optional<double> mass, spring, preload, damping, load;
    std::optional<double> inertia; // an arm's, in place of the mass
};

// A real option for which `ok` holds, with `rule` saying what it must be.
CLI::Validator RealWhere(std::function<bool(double)> ok, std::string rule) {
    // CLI11 takes an empty string from a validator as acceptance and any other as the error to
    // show. The lambda holds copies of the predicate and the rule because it runs at parse time,
    // long after this call has returned.
    return CLI::Validator(
        [ok, rule](std::string& text) -> std::string {
            double v = 0;
            cnum::Scanner s(text);
            // The whole text has to be one number: with "12mm" characters remain after the 12,
            // AtEnd fails and the option is refused.
            if (!s.Real(v) || !s.AtEnd()) return "'" + text + "' is not a number";
            // Finiteness is tested before the predicate, so the predicates passed in need only
            // state their range; the one for --load accepts everything and relies on this test
            // alone.
            if (!std::isfinite(v) || !ok(v)) return "'" + text + "' is not " + rule;
            return {};
        },
        std::string());
}

// The file's dynamics with the options laid over them. False when values are given but no
// mass (an arm: no inertia), neither in the file nor on the command line, or the other
// family's.
bool ApplyDynamicsOptions(const CheckOptions& o, CLobrix& m) {
    // With none of these options the file's dynamics stay as read, whether present, absent or
    // marked as damaged.
    if (!o.mass && !o.inertia && !o.spring && !o.preload && !o.damping && !o.load) return true;
    const bool arm = IsOscillating(m.Follower);
    // The other family's option is refused even when the right one is given too: --mass 2
    // --inertia 0.01 fails for either kind of follower.
    if (arm ? o.mass.has_value() : o.inertia.has_value()) {
        std::fputs(arm ? "lobrix-cli: check: an oscillating follower's dynamics take --inertia "
                         "KG_M2, not --mass\n"
                       : "lobrix-cli: check: a translating follower's dynamics take --mass KG, "
                         "not --inertia\n",
                   stderr);
        return false;
    }
    // The options are laid over the file's block one by one: a file with mass 0.4 and spring 8
    // under --spring 10 gives mass 0.4 and spring 10. Without a block they are laid over the
    // default values.
    FollowerDynamics d = m.Dynamics.value_or(FollowerDynamics{});
    if (arm) {
        if (o.inertia) d.Inertia = *o.inertia;
        // The test is on the merged value, so an inertia from the file serves as well as one from
        // the command line. Written as a negated comparison, it refuses NaN along with zero and
        // negatives.
        if (!(d.Inertia > 0)) {
            std::fputs("lobrix-cli: check: the arm's dynamics need --inertia KG_M2\n", stderr);
            return false;
        }
    }
    // For an arm this never applies, since a given mass has already been refused above.
    if (o.mass) d.Mass = *o.mass;
    if (o.spring) d.Spring = *o.spring;
    if (o.preload) d.Preload = *o.preload;
    if (o.damping) d.Damping = *o.damping;
    if (o.load) d.Load = *o.load;
    if (!arm && !(d.Mass > 0)) {
        std::fputs("lobrix-cli: check: the follower's dynamics need --mass KG\n", stderr);
        return false;
    }
    // The model is changed only here, after every check has passed, so a false return leaves it as
    // it was loaded.
    m.Dynamics = d;
    m.DynamicsDamaged = false; // the command line's values stand for the damaged block
    return true;
}

// These strings are output that scripts may match on, both as "code" in the JSON and in brackets
// in the text report, so renaming one changes the interface. The switch has no default, which lets
// a compiler warn when a new enumerator has no case.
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
    case CheckCode::Jump:
        return "jump";
    case CheckCode::DynamicsBlock:
        return "dynamics_block";
    case CheckCode::NoTable:
        return "no_table";
    case CheckCode::FollowerBlock:
        return "follower_block";
    }
    // Reached only by a value outside the cases above; the warning is then written with an empty
    // code.
    return "";
}

// Three decimals for the text report; markers and infinities as inf.
std::string Fix(double v) {
    // Two forms of infinity are caught: the model's marker value, which would otherwise be printed
    // as a plain number, and the floating-point infinity. The sign is kept.
    if (IsInfinite(v) || std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // The sign is dealt with after rounding, because a value such as -0.0004 becomes zero only
    // once it is cut to three decimals.
    return WithoutSignOfZero(cnum::Fixed(v, 3));
}

// Six significant digits, for peaks that span many decades.
std::string Sig(double v) {
    if (IsInfinite(v) || std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return WithoutSignOfZero(cnum::General(v, 6));
}

std::string Deg(double v) {
    return Fix(v) + " deg";
}

// Joins the ranges with commas and puts the unit once at the end: 10 to 10 and 20 to 35.5 give
// "10.000, 20.000-35.500 deg". An empty list gives the bare unit, so CheckText tests for that
// first and writes its own word.
std::string Ranges(const std::vector<AngleRange>& ranges) {
    std::string t;
    for (const AngleRange& r : ranges) {
        if (!t.empty()) t += ", ";
        // A range whose ends are equal is a single angle and is written once, without a dash.
        t += r.from == r.to ? Fix(r.from) : Fix(r.from) + "-" + Fix(r.to);
    }
    return t + " deg";
}

// Rows are counted from 0 in the findings and from 1 in the messages: row 0 is "table row 1".
std::string RowName(int row) {
    return "table row " + std::to_string(row + 1);
}

// The message of each finding, the same in the text report and in the JSON object.
struct Message {
    const char* lift; // the unit of the lift: mm, or deg of an arm's swing

    // std::visit needs a call operator for each alternative of the warning variant, so a new kind
    // of finding needs its overload here before this compiles.
    std::string operator()(const finding::Undercut& f) const {
        return "undercut at " + Ranges(f.ranges);
    }
    std::string operator()(const finding::PressureAngle& f) const {
        return "pressure angle beyond +-" + Num(f.limit) + " deg at " + Ranges(f.ranges);
    }
    std::string operator()(const finding::LiftStep& f) const {
        return RowName(f.row) + ": the interval " + Num(f.from) + "-" + Num(f.to) +
               " deg is shorter than 0.001 rad (0.0573 deg) and is computed as a dwell: a "
               "step of " +
               Num(f.step) + " " + lift + " in the lift and the contour at " + Num(f.to) + " deg";
    }
    std::string operator()(const finding::TurnEndStep& f) const {
        // The turn closes on itself, so the lift at 360 deg meets the lift at 0 deg. With 5 at the
        // end and 2 at the start the message gives both and a step of 3, without a sign.
        return "the lift at 360 deg (" + Num(f.liftAt360) + " " + lift +
               ") differs from the lift at 0 deg (" + Num(f.liftAt0) + " " + lift +
               "): a step of " + Num(std::fabs(f.liftAt360 - f.liftAt0)) + " " + lift +
               " in the contour";
    }
    std::string operator()(const finding::Unsorted& f) const {
        return RowName(f.row) + ": the angle " + Num(f.angle) +
               " deg does not increase (before it " + Num(f.before) + " deg)";
    }
    std::string operator()(const finding::UnknownLaw& f) const {
        return RowName(f.row) + ": unknown law code " + std::to_string(f.law) +
               " (computed as constant velocity)";
    }
    std::string operator()(const finding::NoContour& f) const {
        return "the offset |c| " + Num(f.offset) + " mm is at or beyond Rg + Rr = " + Num(f.reach) +
               " mm: no contour exists";
    }
    std::string operator()(const finding::ShortDwell& f) const {
        return "the dwell " + Num(f.from) + "-" + Num(f.to) + " deg (" + RowName(f.row) +
               ") is shorter than the calculation step " + Num(f.step) + " deg";
    }
    std::string operator()(const finding::Jump& f) const {
        std::string text = "the follower leaves the cam";
        // The finding may come without ranges; the "at" part is then left out, as Ranges would
        // give only a unit.
        if (!f.ranges.empty()) text += " at " + Ranges(f.ranges);
        // A missing jump speed is replaced by the infinity marker, which Fix writes as inf. The
        // dynamics section of the text report writes "none" for a missing value, and the JSON
        // writes null.
        return text + ": jump speed " + Fix(f.speedRpm.value_or(InfiniteMark)) +
               " rpm, cam speed " + Fix(f.camRpm) + " rpm";
    }
    std::string operator()(const finding::DynamicsBlock&) const {
        return "the file's [Dynamics] block is damaged: no dynamics computed";
    }
    std::string operator()(const finding::NoTable&) const {
        return "the displacement table is empty: there is no motion to check";
    }
    std::string operator()(const finding::FollowerBlock&) const {
        return "the file's [Follower] block cannot be used: the design is checked as a "
               "translating follower";
    }
};

// The unit is the only thing the messages take from the model, so one set of texts serves both
// translating and oscillating followers.
std::string MessageOf(const CheckWarning& w, const LiftUnits& u) {
    return std::visit(Message{u.lift}, w);
}

// A value that does not exist becomes null, so its key stays in the object and a reader can rely
// on finding it.
Json Value(const std::optional<AngleValue>& v) {
    if (!v) return nullptr;
    return Json{{"value", v->value}, {"at", v->at}};
}

Json RangesJson(const std::vector<AngleRange>& ranges) {
    // Starting from an explicit array makes an empty list come out as []; a default-constructed
    // Json would be null.
    Json a = Json::array();
    for (const AngleRange& r : ranges)
        a.push_back({{"from", r.from}, {"to", r.to}});
    return a;
}

// The report as one JSON object, the long lists (intervals, table points) element by
// element.
bool CheckJson(const CLobrix& m, const CheckReport& r, const Input& in, const Sink& sink) {
    constexpr int kIndent = 2;
    JsonObjectStream j(sink, kIndent);
    // Elements are handed on in runs of this many characters or so.
    constexpr std::size_t kRun = 1 << 16;
    // Writes one list as text gathered in runs, so a long list is never held whole as a JSON tree.
    // It stops with false at the first failed write.
    auto array = [&j](std::string_view key, const auto& items, auto element) {
        if (!j.BeginArray(key)) return false;
        std::string text;
        bool first = true;
        for (const auto& item : items) {
            AppendJsonElement(text, element(item), first, kIndent);
            // Cleared once per list and not per run: after a flush the next element still follows
            // an earlier one in the same array.
            first = false;
            // The size is tested after an element is appended, so a run goes over 65536 characters
            // by at most that last element.
            if (text.size() >= kRun) {
                if (!j.Elements(text)) return false;
                text.clear();
            }
        }
        // Hands on what remains after the last full run, which is nothing for an empty list;
        // EndArray is told about that case separately.
        return j.Elements(text) && j.EndArray(items.empty());
    };
    const LiftUnits u = UnitsOf(m);
    // The members are written in the order of this chain, and the first one that fails ends it.
    // "units" appears only for a swinging follower, so a reader has to treat that key as optional.
    if (!j.Member("file", DisplayName(in.file)) || !j.Member("follower", FollowerName(m)) ||
        (u.swing && !j.Member("units", UnitsJson(u))) || !j.Member("ok", r.ok()) ||
        !j.Member("step_deg", in.step) || !j.Member("speed_rpm", RpmFromDegPerSec(r.speed)) ||
        !j.Member("pressure_angle", {{"max", Value(r.pressureMax)},
                                     {"min", Value(r.pressureMin)},
                                     {"limit", r.pressureLimit},
                                     {"exceeded", RangesJson(r.pressureExceeded)}}) ||
        !j.Member("pitch_radius_min", Value(r.pitchRadiusMin)) ||
        !j.Member("contour_radius_min", Value(r.contourRadiusMin)) ||
        !j.Member("concave_radius_min", Value(r.concaveRadiusMin)) ||
        !j.Member("undercut", RangesJson(r.undercut)) ||
        !j.Member("face_width", r.faceWidth
                                    ? Json{{"min", r.faceWidth->min}, {"max", r.faceWidth->max}}
                                    : Json(nullptr)))
        return false;
    if (!array("segments", r.segments, [](const SegmentCheck& s) {
            return Json{{"from", s.from},
                        {"to", s.to},
                        {"law", s.law.Code()},
                        {"lift_from", s.liftFrom},
                        {"lift_to", s.liftTo},
                        {"peak_velocity", s.peakVelocity},
                        {"peak_acceleration", s.peakAcceleration},
                        {"peak_jerk", s.peakJerk},
                        {"peak_velocity_per_s", s.peakVelocityPerSec},
                        {"peak_acceleration_per_s2", s.peakAccelerationPerSec},
                        {"peak_jerk_per_s3", s.peakJerkPerSec}};
        }))
        return false;
    if (!array("joints", r.joints, [](const JointCheck& p) {
            Json joint{{"at", p.at},
                       {"velocity_jump", p.velocityJump},
                       {"acceleration_jump", p.accelerationJump},
                       {"infinite", p.infinite}};
            // Only where the lift steps, so the report of a cam without a step stays as it was.
            if (p.liftJump != 0.0) joint["lift_jump"] = p.liftJump;
            return joint;
        }))
        return false;
    // Stays null when the report has no dynamics, so the key is present either way.
    Json dynamics = nullptr;
    if (r.dynamics) {
        const DynamicsReport& d = *r.dynamics;
        dynamics = {{"natural_frequency_hz", d.naturalFrequency},
                    {"min_contact_force", Value(d.minContactForce)},
                    {"jump", RangesJson(d.jump)},
                    {"jump_speed_rpm", d.jumpSpeedRpm ? Json(*d.jumpSpeedRpm) : Json(nullptr)},
                    {"max_torque", Value(d.maxTorque)},
                    {"mean_torque", d.meanTorque},
                    {"preload_needed", d.preloadNeeded}};
    }
    if (!j.Member("dynamics", std::move(dynamics))) return false;
    // The stream is closed only when the last list was written in full; a failure in either makes
    // the whole report count as not written.
    return array("warnings", r.warnings,
                 [&u](const CheckWarning& w) {
                     return Json{{"code", CodeName(CodeOf(w))}, {"message", MessageOf(w, u)}};
                 }) &&
           j.End();
}

// Builds the entire report in memory before any of it is written, unlike CheckJson, which streams.
std::string CheckText(const CLobrix& m, const CheckReport& r, const Input& in) {
    std::string t;
    auto line = [&t](const std::string& name, const std::string& value) {
        t += name + ": " + value + "\n";
    };
    // Gives the value with its place, such as "12.346 deg at 90.000 deg", or "none" when there is
    // no such point on the turn.
    auto at = [](const std::optional<AngleValue>& v, const char* unit) {
        return v ? Fix(v->value) + " " + unit + " at " + Deg(v->at) : std::string("none");
    };
    const LiftUnits u = UnitsOf(m);
    line("file", DisplayName(in.file));
    line("follower", FollowerName(m));
    // The line is left out altogether unless both extremes exist; the JSON object has nulls in
    // that case.
    if (r.pressureMax && r.pressureMin)
        line("pressure angle", "max " + at(r.pressureMax, "deg") + ", min " +
                                   at(r.pressureMin, "deg") + ", limit +-" + Num(r.pressureLimit) +
                                   " deg");
    line("beyond the limit",
         r.pressureExceeded.empty() ? std::string("none") : Ranges(r.pressureExceeded));
    line("undercut", r.undercut.empty() ? std::string("none") : Ranges(r.undercut));
    // The text names only the radii that suit the follower's kind, whereas the JSON object carries
    // all three for either kind.
    if (IsRoller(m.Follower)) {
        line("smallest convex pitch radius", at(r.pitchRadiusMin, "mm"));
        line("smallest contour radius (convex pitch curve)", at(r.contourRadiusMin, "mm"));
        line("smallest concave contour radius", at(r.concaveRadiusMin, "mm"));
    } else {
        line("smallest contour radius", at(r.contourRadiusMin, "mm"));
        // The two families measure the face differently: an arm's contact is given as a distance
        // along the face from the pivot, a translating follower's as y'.
        if (r.faceWidth && u.swing)
            line("face width", "contact from " + Fix(r.faceWidth->min) + " to " +
                                   Fix(r.faceWidth->max) + " mm along the face from the pivot");
        else if (r.faceWidth)
            line("face width",
                 "y' from " + Fix(r.faceWidth->min) + " to " + Fix(r.faceWidth->max) + " mm");
    }
    // The report keeps the speed in degrees per second, and the header shows it in rpm: 1800 deg/s
    // is 300 rpm. The peaks per second hold for this speed only.
    t += "intervals (peaks per deg, deg^2, deg^3; per s, s^2, s^3 at " +
         Num(RpmFromDegPerSec(r.speed)) + " rpm):\n";
    for (const SegmentCheck& s : r.segments) {
        // IntervalLaw is given the end lift first and the start lift second, the reverse of the
        // order in which the line prints them.
        t += "  " + Fix(s.from) + "-" + Fix(s.to) + " deg " +
             IntervalLaw(s.law, s.liftTo, s.liftFrom).english + ", " +
             (u.swing ? "swing " : "lift ") + Fix(s.liftFrom) + " to " + Fix(s.liftTo) + " " +
             u.lift + ", v " + Sig(s.peakVelocity) + " " + u.velocity + ", a " +
             Sig(s.peakAcceleration) + " " + u.acceleration + ", j " + Sig(s.peakJerk) + " " +
             u.jerk + "; " + Sig(s.peakVelocityPerSec) + " " + u.velocityPerSecond + ", " +
             Sig(s.peakAccelerationPerSec) + " " + u.accelerationPerSecond + ", " +
             Sig(s.peakJerkPerSec) + " " + u.jerkPerSecond + "\n";
    }
    t += "table points (jumps, right minus left):\n";
    // A jump is the value after the point less the value before it: a velocity going from 0.5 to
    // 0.2 is shown as -0.3. The lift is mentioned only where it steps.
    for (const JointCheck& p : r.joints)
        t += "  " + Deg(p.at) + ": velocity " + Sig(p.velocityJump) + " " + u.velocity +
             ", acceleration " + Sig(p.accelerationJump) + " " + u.acceleration +
             (p.liftJump != 0.0 ? ", lift " + Sig(p.liftJump) + " " + u.lift : std::string()) +
             "\n";
    if (r.dynamics) {
        const DynamicsReport& d = *r.dynamics;
        t += "follower dynamics at " + Num(RpmFromDegPerSec(r.speed)) + " rpm:\n";
        t += "  natural frequency: " + Fix(d.naturalFrequency) + " Hz\n";
        t += "  smallest contact force: " + Fix(d.minContactForce.value) + " N at " +
             Deg(d.minContactForce.at) + "\n";
        t += "  follower leaves the cam: " +
             (d.jump.empty() ? std::string("nowhere") : Ranges(d.jump)) + "\n";
        t += "  jump speed: " + (d.jumpSpeedRpm ? Fix(*d.jumpSpeedRpm) + " rpm" : "none") + "\n";
        t += "  largest camshaft torque: " + Fix(d.maxTorque.value) + " N m at " +
             Deg(d.maxTorque.at) + ", mean " + Fix(d.meanTorque) + " N m\n";
        // The factor 1.5 is only wording here; the number comes ready from the report, so a
        // different factor in the model needs this text changed as well.
        t += "  preload " + std::string(u.swing ? "torque " : "") +
             "needed (safety factor 1.5): " + Fix(d.preloadNeeded) + " " + u.force + "\n";
    }
    for (const CheckWarning& w : r.warnings)
        t += "warning (" + std::string(CodeName(CodeOf(w))) + "): " + MessageOf(w, u) + "\n";
    // Ends the report with the same verdict that decides the exit status, and with the number of
    // warnings listed above it.
    t += r.ok() ? "result: ok\n"
                : "result: " + std::to_string(r.warnings.size()) + " warning" +
                      (r.warnings.size() == 1 ? "" : "s") + "\n";
    return t;
}

} // namespace

// Registers the subcommand and returns it with the action to run once parsing is done. The action
// does the work in a fixed order: load the cam, lay the options over it, check, write.
Command AddCheckCommand(CLI::App& app) {
    // CLI11 keeps references to the fields it fills, so the options must outlive this function.
    // The action's copy of the shared pointer keeps them alive until it has run.
    auto opt = std::make_shared<CheckOptions>();
    CLI::App* sub = app.add_subcommand(
        "check", "The design check over the whole turn, from the motion laws: pressure angle "
                 "and its limit, radii of curvature, undercut, face width, the peaks of each "
                 "interval, the jumps at the table points and the table's faults. Exit status "
                 "3 when a warning stands");
    AddInputOptions(*sub, opt->in);
    AddSpeedOption(*sub, opt->in);
    sub->add_flag("--json", opt->json, "Write one JSON object instead of text");
    sub->add_option("--pressure-limit", opt->limit,
                    "Largest pressure angle allowed, degrees, more than 0 and less than 90 "
                    "(default: 30)")
        ->type_name("DEG")
        ->check(RealWhere(ValidPressureLimit, "between 0 and 90"));
    // Binds one dynamics value to an option with its range check; the optional stays empty unless
    // the option is given, which is what ApplyDynamicsOptions goes by.
    auto real = [&](const char* name, std::optional<double>& value, const char* type,
                    const char* help, CLI::Validator check) {
        sub->add_option(name, value, help)->type_name(type)->check(check);
    };
    real("--mass", opt->mass, "KG", "Follower mass, kg, more than 0 (sets the dynamics)",
         RealWhere([](double v) { return v > 0; }, "more than 0"));
    real("--inertia", opt->inertia, "KG_M2",
         "An oscillating follower's moment of inertia about its pivot, kg m^2, more than 0 (sets "
         "the dynamics in place of --mass)",
         RealWhere([](double v) { return v > 0; }, "more than 0"));
    real("--spring", opt->spring, "N_PER_MM",
         "Spring rate, N/mm (an oscillating follower's torsion spring: N m/rad), 0 or more "
         "(default: 0)",
         RealWhere([](double v) { return v >= 0; }, "0 or more"));
    real("--preload", opt->preload, "N",
         "Spring preload at lift 0, N (an oscillating follower: torque at swing 0, N m), 0 or "
         "more (default: 0)",
         RealWhere([](double v) { return v >= 0; }, "0 or more"));
    // The upper end is excluded: 0.99 is accepted and 1 is refused.
    real("--damping", opt->damping, "Z", "Damping ratio, at least 0 and less than 1 (default: 0)",
         RealWhere([](double v) { return v >= 0 && v < 1; }, "at least 0 and less than 1"));
    // A negative load is accepted, unlike a negative spring rate or preload; only text that is no
    // finite number is refused.
    real("--load", opt->load, "N",
         "Constant external load on the follower, N (an oscillating follower: torque, N m) "
         "(default: 0)",
         RealWhere([](double) { return true; }, "a finite number"));
    return {sub, [opt] {
                CLobrix m;
                if (!LoadCam(opt->in, m)) return kExitFile;
                // This has to follow the loading, since the options override what the file brought
                // in and the follower's kind decides which of them are valid.
                if (!ApplyDynamicsOptions(*opt, m)) return kExitUsage;
                // The check runs once and both output forms are made from the same report, so they
                // cannot disagree.
                const CheckReport r = RunCheck(m, opt->limit);
                const bool written =
                    opt->json
                        ? WriteOutput(
                              "-", [&](const Sink& sink) { return CheckJson(m, r, opt->in, sink); })
                        : WriteOutput("-", CheckText(m, r, opt->in));
                // A report that could not be written counts before the verdict: a cam with
                // warnings then ends with the file status and not with the check status.
                if (!written) return kExitFile;
                return r.ok() ? kExitOk : kExitCheck;
            }};
}

} // namespace cli
