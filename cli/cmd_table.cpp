// lobrix-cli table: the computed profile, one row per angle, as CSV (or JSON) with units in
// the column names.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sched.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "base/cnumbers.h"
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

// Appends the text of the rows [first, last); `reserve` is how much room that text takes
// at most (0: not known).
struct RowFormat {
    std::function<void(std::string& out, const ProfilePoint* first, const ProfilePoint* last)>
        append;
    std::function<std::size_t(std::size_t rows)> reserve;
};

// The rows' text, handed to `sink` in order. The shortest round-trip text of a double is
// the slow part of a long table, so large tables are formatted in eight slices on as many
// threads (more threads than processors still finished sooner than one per processor when
// measured on two); on a single processor, in short runs of rows through one buffer, which
// keeps the memory touched (each new page costs microseconds) small.
bool TableRows(const CLobrix& m, const RowFormat& format, const Sink& sink) {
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
            format.append(text, rows + i, rows + std::min(n, i + kRowsPerRun));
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
        if (format.reserve) out.reserve(format.reserve(static_cast<std::size_t>(last - first)));
        auto work = [&out, &format, first, last] { format.append(out, first, last); };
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

bool TableCsv(const CLobrix& m, const Sink& sink) {
    const std::vector<ProfileColumn>& columns = ProfileTableColumns(m);
    if (!sink(ProfileCsvHeader(columns))) return false;
    const RowFormat csv{
        [&m, &columns](std::string& out, const ProfilePoint* first, const ProfilePoint* last) {
            AppendProfileCsvRows(out, m, columns, first, last);
        },
        [&columns](std::size_t rows) { return MaxProfileCsvChars(columns, rows); }};
    return TableRows(m, csv, sink);
}

// One row as the element of "rows" that nlohmann's dump(1) writes, made in place: the
// number text is the library's own (its shortest round-trip form, NaN as null), and JSON
// has no infinity, so an infinite acceleration is the string "inf" or "-inf".
class JsonRows {
  public:
    explicit JsonRows(const std::vector<ProfileColumn>& columns) {
        for (const ProfileColumn& c : columns)
            keys_.push_back("   " + nlohmann::ordered_json(c.name).dump() + ": ");
        for (const std::string& k : keys_)
            rowChars_ += k.size() + kNumberChars + 2;
        rowChars_ += 16;
    }
    std::size_t MaxChars(std::size_t rows) const { return rows * rowChars_; }
    void Append(std::string& out, const double* values, bool first) const {
        const std::size_t start = out.size();
        out.resize(start + rowChars_);
        char* t = out.data() + start;
        t = Put(t, first ? "\n  {\n" : ",\n  {\n");
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            t = Put(t, keys_[i]);
            t = PutNumber(t, cnum::UnsignedZero(values[i]));
            t = Put(t, i + 1 == keys_.size() ? "\n" : ",\n");
        }
        t = Put(t, "  }");
        out.resize(static_cast<std::size_t>(t - out.data()));
    }

  private:
    // nlohmann's serializer formats a number in a buffer of 64 characters.
    static constexpr std::size_t kNumberChars = 64;
    static char* Put(char* t, std::string_view text) {
        return std::copy(text.begin(), text.end(), t);
    }
    static char* PutNumber(char* t, double v) {
        if (std::isnan(v)) return Put(t, "null");
        if (std::isinf(v)) return Put(t, v > 0 ? "\"inf\"" : "\"-inf\"");
        return nlohmann::detail::to_chars(t, t + kNumberChars, v);
    }
    std::vector<std::string> keys_;
    std::size_t rowChars_ = 0;
};

// The object {file, step_deg, rows: [one object per row]}, written row by row.
bool TableJson(const CLobrix& m, const Input& in, const Sink& sink) {
    constexpr int kIndent = 1;
    JsonObjectStream j(sink, kIndent);
    // An arm's kind and its swing's units; a translating follower's object as it always was.
    const LiftUnits u = UnitsOf(m);
    if (!j.Member("file", DisplayName(in.file)) ||
        (u.swing && (!j.Member("follower", FollowerName(m)) || !j.Member("units", UnitsJson(u)))) ||
        !j.Member("step_deg", in.step) || !j.BeginArray("rows"))
        return false;
    const std::vector<ProfileColumn>& columns = ProfileTableColumns(m);
    const JsonRows rows(columns);
    const ProfilePoint* front = m.Profile.ProfileTable.data();
    const RowFormat json{[&m, &columns, &rows, front](std::string& out, const ProfilePoint* first,
                                                      const ProfilePoint* last) {
                             std::vector<double> values(columns.size());
                             for (const ProfilePoint* p = first; p != last; ++p) {
                                 ProfileRowValues(m, columns, *p, values.data());
                                 rows.Append(out, values.data(), p == front);
                             }
                         },
                         [&rows](std::size_t n) { return rows.MaxChars(n); }};
    return TableRows(m, json, [&j](std::string_view text) { return j.Elements(text); }) &&
           j.EndArray(m.Profile.ProfileTable.empty()) && j.End();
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
                const bool written = WriteOutput(opt->output, [&m, &opt](const Sink& sink) {
                    return opt->json ? TableJson(m, opt->in, sink) : TableCsv(m, sink);
                });
                return written ? kExitOk : kExitFile;
            }};
}

} // namespace cli
