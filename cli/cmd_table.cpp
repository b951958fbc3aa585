// lobrix-cli table: the computed profile, one row per angle, as CSV (or JSON) with units in
// the column names.
#include <cmath>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "doc/profilecsv.h"

namespace cli {
namespace {

struct TableOptions {
    Input in;
    bool json = false;
    std::string output = "-";
};

// JSON has no infinity: an infinite acceleration is the string "inf" or "-inf".
nlohmann::ordered_json JsonNumber(double v) {
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return v;
}

std::string TableJson(const CLobrix& m, const Input& in) {
    nlohmann::ordered_json j;
    j["file"] = DisplayName(in.file);
    j["step_deg"] = in.step;
    auto& rows = j["rows"] = nlohmann::ordered_json::array();
    for (const ProfilePoint& p : m.ProfileTable) {
        nlohmann::ordered_json row;
        for (const ProfileColumn& c : ProfileTableColumns())
            row[c.name] = JsonNumber(c.value(m, p));
        rows.push_back(std::move(row));
    }
    return j.dump(1) + "\n";
}

} // namespace

Command AddTableCommand(CLI::App& app) {
    auto opt = std::make_shared<TableOptions>();
    CLI::App* sub = app.add_subcommand(
        "table", "The computed profile as CSV, one row per angle: theta_deg, lift_mm, "
                 "velocity_mm_per_deg, acceleration_mm_per_deg2, x_mm, y_mm, pressure_deg "
                 "(an infinite acceleration is written inf or -inf)");
    AddInputOptions(*sub, opt->in);
    sub->add_flag("--json", opt->json,
                  "Write JSON instead of CSV (an infinite acceleration is the string inf or -inf)");
    sub->add_option("-o,--output", opt->output,
                    "Write to this file instead of standard output (default: -, standard "
                    "output)")
        ->type_name("FILE");
    return {sub, [opt] {
                CLobrix m;
                if (!LoadCam(opt->in, m)) return kExitFile;
                const std::string out = opt->json ? TableJson(m, opt->in)
                                                 : ProfileCsv(m, ProfileTableColumns());
                return WriteOutput(opt->output, out) ? kExitOk : kExitFile;
            }};
}

} // namespace cli
