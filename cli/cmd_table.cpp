// lobrix-cli table: the computed profile, one row per angle, as CSV (or JSON) with units in
// the column names.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sched.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "export/profilecsv.h"

namespace cli {
namespace {

struct TableOptions {
    Input in;
    bool json = false;
    std::string output = "-";
};

// The processors this process may run on (a container or taskset can allow fewer than
// the machine has).
std::size_t UsableCpus() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The header and the rows, handed to `sink` in order. The shortest round-trip text of a
// double is the slow part of a long table, so large tables are formatted in eight slices
// on as many threads (more threads than processors still finished sooner than one per
// processor when measured on two); on a single processor, in short runs of rows through
// one buffer, which keeps the memory touched (each new page costs microseconds) small.
bool TableCsv(const CLobrix& m, const Sink& sink) {
    const std::vector<ProfileColumn>& columns = ProfileTableColumns();
    if (!sink(ProfileCsvHeader(columns))) return false;

    const ProfilePoint* rows = m.Profile.ProfileTable.data();
    const std::size_t n = m.Profile.ProfileTable.size();
    constexpr std::size_t kRowsPerSlice = 4096;
    const std::size_t threads =
        UsableCpus() == 1 ? 1 : std::clamp<std::size_t>(n / kRowsPerSlice + 1, 1, 8);
    if (threads == 1) {
        constexpr std::size_t kRowsPerRun = 1024;
        std::string text;
        for (std::size_t i = 0; i < n; i += kRowsPerRun) {
            text.clear();
            AppendProfileCsvRows(text, m, columns, rows + i, rows + std::min(n, i + kRowsPerRun));
            if (!sink(text)) return false;
        }
        return true;
    }
    std::vector<std::string> pieces(threads);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < threads; ++i) {
        const ProfilePoint* first = rows + n * i / threads;
        const ProfilePoint* last = rows + n * (i + 1) / threads;
        std::string& out = pieces[i];
        // Reserved here so that no worker allocates (or copies a grown buffer).
        out.reserve(MaxProfileCsvChars(columns, static_cast<std::size_t>(last - first)));
        auto work = [&out, &m, &columns, first, last] {
            AppendProfileCsvRows(out, m, columns, first, last);
        };
        // The last slice is this thread's; a thread that cannot be started leaves its
        // slice to this one too.
        if (i + 1 == threads) {
            work();
            break;
        }
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            work();
        }
    }
    for (std::thread& w : workers)
        w.join();
    for (const std::string& piece : pieces)
        if (!sink(piece)) return false;
    return true;
}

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
    const std::vector<ProfileColumn>& columns = ProfileTableColumns();
    std::vector<double> values(columns.size());
    for (const ProfilePoint& p : m.Profile.ProfileTable) {
        ProfileRowValues(m, columns, p, values.data());
        nlohmann::ordered_json row;
        for (std::size_t i = 0; i < columns.size(); ++i)
            row[columns[i].name] = JsonNumber(values[i]);
        rows.push_back(std::move(row));
    }
    return JsonText(std::move(j), 1);
}

} // namespace

Command AddTableCommand(CLI::App& app) {
    auto opt = std::make_shared<TableOptions>();
    CLI::App* sub = app.add_subcommand(
        "table", "The computed profile as CSV, one row per angle: theta_deg, lift_mm, "
                 "velocity_mm_per_deg, acceleration_mm_per_deg2, x_mm, y_mm, pressure_deg, "
                 "jerk_mm_per_deg3, pitch_radius_mm, contour_radius_mm (infinite values "
                 "are written inf or -inf; a flat face has no pitch radius: nan)");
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
                const bool written = opt->json ? WriteOutput(opt->output, TableJson(m, opt->in))
                                               : WriteOutput(opt->output, [&m](const Sink& sink) {
                                                     return TableCsv(m, sink);
                                                 });
                return written ? kExitOk : kExitFile;
            }};
}

} // namespace cli
