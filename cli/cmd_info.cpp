// lobrix-cli info: the cam's parameters, its displacement table and the extent of the
// computed profile, as text or JSON.
#include <memory>
#include <string>
#include <utility>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "base/units.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "export/profilecsv.h"

namespace cli {
namespace {

struct InfoOptions {
    Input in;
    bool json = false;
};

// Any value other than CounterClockwise reads as CW.
const char* DirectionName(const CLobrix& m) {
    return m.Direction == Rotation::CounterClockwise ? "CCW" : "CW";
}

// GetRange of the profile's acceleration column, per degree squared.
Range AccelerationRange(const CLobrix& m) {
    // Column 2 is acceleration, after lift in 0 and velocity in 1. InfoJson and InfoText both take
    // the converted range from here, so their figures agree.
    const Range r = m.GetRange(2);
    return {AccelerationPerDeg2(r.min), AccelerationPerDeg2(r.max)};
}

// An ordered_json keeps the keys in the order they are added, so the order of the statements is
// the order in the output. A swinging follower changes key names as well as values, such as
// swing_deg for lift_mm.
std::string InfoJson(const CLobrix& m, const Input& in) {
    nlohmann::ordered_json j;
    const LiftUnits u = UnitsOf(m);
    j["file"] = DisplayName(in.file);
    j["follower"] = FollowerName(m);
    // Present for a swinging follower only, so a reader must not expect the key in each result.
    if (u.swing) j["units"] = UnitsJson(u);
    j["Rg_mm"] = m.Rg;
    // A flat face has no roller; the file keeps 1 in its place.
    j["Rr_mm"] = IsRoller(m.Follower) ? nlohmann::ordered_json(m.Rr) : nullptr;
    if (u.swing) {
        // An arm has no offset: its pivot takes the offset's place.
        j["pivot_distance_mm"] = m.Arm.PivotDistance;
        if (IsFlatFace(m.Follower))
            j["face_offset_mm"] = m.Arm.FaceOffset;
        else
            j["arm_length_mm"] = m.Arm.ArmLength;
        j["pivot_side"] = m.Arm.PivotSide;
    } else {
        j["c_mm"] = m.c;
    }
    j["direction"] = DirectionName(m);
    // The model holds the speed in degrees per second: 360 becomes 60 rpm.
    j["speed_rpm"] = RpmFromDegPerSec(m.Speed);
    j["table_rows"] = m.LiftTable.size();
    // A reference into j, good only until the next key is added to it: ordered_json stores its
    // members in a vector, which may move them. All rows are therefore added before step_deg.
    auto& rows = j["table"] = nlohmann::ordered_json::array();
    // The lift where the interval begins, 0 for the first row. IntervalLaw needs both ends to name
    // the law: lifts 10, 10, 0 are passed with 0, 10, 10 as their previous values.
    double previous = 0.0;
    for (const LiftPoint& p : m.LiftTable) {
        rows.push_back({{"angle_deg", p.Angle},
                        {u.swing ? "swing_deg" : "lift_mm", p.Lift},
                        {"law", IntervalLaw(p.Kind, p.Lift, previous).english},
                        {"law_code", p.Kind.Code()}});
        previous = p.Lift;
    }
    j["step_deg"] = in.step;
    j["rows_computed"] = m.Profile.ProfileTable.size();
    j[u.swing ? "max_swing_deg" : "max_lift_mm"] = m.Profile.MaxLift;
    auto range = [](Range r) { return nlohmann::ordered_json{{"min", r.min}, {"max", r.max}}; };
    // The columns are 0 for lift or swing and 1 for velocity; acceleration goes through
    // AccelerationRange for its unit.
    j[u.swing ? "swing_deg" : "lift_mm"] = range(m.GetRange(0));
    j[u.swing ? "velocity_deg_per_deg" : "velocity_mm_per_deg"] = range(m.GetRange(1));
    j[u.swing ? "acceleration_deg_per_deg2" : "acceleration_mm_per_deg2"] =
        range(AccelerationRange(m));
    return JsonText(std::move(j), 2);
}

// The same facts as InfoJson in nearly the same order; a value added to one usually belongs in the
// other too. Units come from UnitsOf, so the labels follow the kind of follower.
std::string InfoText(const CLobrix& m, const Input& in) {
    std::string t;
    auto line = [&t](const std::string& name, const std::string& value) {
        t += name;
        t += ": ";
        t += value;
        t += '\n';
    };
    auto range = [](Range r, const char* unit) {
        return Num(r.min) + " to " + Num(r.max) + " " + unit;
    };
    const LiftUnits u = UnitsOf(m);
    line("file", DisplayName(in.file));
    line("follower", FollowerName(m));
    line("Rg", Num(m.Rg) + " mm");
    line("Rr", IsRoller(m.Follower) ? Num(m.Rr) + " mm" : "none (flat face)");
    if (u.swing) {
        line("pivot distance a", Num(m.Arm.PivotDistance) + " mm");
        if (IsFlatFace(m.Follower))
            line("face offset e", Num(m.Arm.FaceOffset) + " mm");
        else
            line("arm length L", Num(m.Arm.ArmLength) + " mm");
        // The sign is spelled out here, while the JSON gives the bare number.
        line("pivot side", m.Arm.PivotSide > 0 ? "+1 (the cam's surface runs toward the pivot)"
                                               : "-1 (the cam's surface runs away from the pivot)");
    } else {
        line("c", Num(m.c) + " mm");
    }
    line("direction", DirectionName(m));
    line("speed", Num(RpmFromDegPerSec(m.Speed)) + " rpm");
    line("table rows", std::to_string(m.LiftTable.size()));
    // Carried from row to row as in InfoJson, so both forms name the same law for an interval.
    double previous = 0.0;
    for (const LiftPoint& p : m.LiftTable) {
        // Added to t directly, since a row has no "name: value" form; the indent sets the rows
        // under their count.
        t += "  " + Num(p.Angle) + " deg, " + Num(p.Lift) + " " + u.lift + ", " +
             IntervalLaw(p.Kind, p.Lift, previous).english + " (" + std::to_string(p.Kind.Code()) +
             ")\n";
        previous = p.Lift;
    }
    line("step", Num(in.step) + " deg");
    line("rows computed", std::to_string(m.Profile.ProfileTable.size()));
    line(u.swing ? "max swing" : "max lift", Num(m.Profile.MaxLift) + " " + u.lift);
    line(u.swing ? "swing" : "lift", range(m.GetRange(0), u.lift));
    line("velocity", range(m.GetRange(1), u.velocity));
    line("acceleration", range(AccelerationRange(m), u.acceleration));
    return t;
}

} // namespace

// The action shares ownership of opt, because the parser writes into its fields after this
// function has returned.
Command AddInfoCommand(CLI::App& app) {
    auto opt = std::make_shared<InfoOptions>();
    CLI::App* sub = app.add_subcommand(
        "info", "Follower, sizes, direction, speed, the displacement table, rows computed, "
                "maximum lift and the ranges of lift, velocity and acceleration");
    AddInputOptions(*sub, opt->in);
    sub->add_flag("--json", opt->json, "Write JSON instead of text");
    return {sub, [opt] {
                CLobrix m;
                if (!LoadCam(opt->in, m)) return kExitFile;
                // The whole text is built before anything is written, so a design that fails to
                // load leaves standard output empty.
                const std::string out = opt->json ? InfoJson(m, opt->in) : InfoText(m, opt->in);
                // The path - is standard output; a failed write gives the file error status.
                return WriteOutput("-", out) ? kExitOk : kExitFile;
            }};
}

} // namespace cli
