// Messages, numbers and option checks shared by the subcommands.
#include "cli/common.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "base/cnumbers.h"
#include "model/lobrix.h"

namespace cli {

// "-" stands for standard input here, so an output name should not be passed in as it is; the wav
// command goes through OutputName first.
std::string DisplayName(std::string_view file) {
    return file == "-" ? std::string("standard input") : std::string(file);
}

// The line is put together first and written with one call. It goes to standard error, which keeps
// it out of a report or table on standard output.
void Report(std::string_view file, std::string_view what) {
    std::string line = "lobrix-cli: ";
    line += DisplayName(file);
    line += ": ";
    line += what;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

// The shortest form that reads back as the same number, with a negative zero shown as 0.
std::string Num(double v) {
    return cnum::Shortest(cnum::UnsignedZero(v));
}

// For text already rounded, where the number itself need not be zero: "-0.000" becomes "0.000",
// while "-0.001", "-inf" and a lone "-" stay as they are.
std::string WithoutSignOfZero(std::string text) {
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

namespace {

// Walks arrays and objects to any depth and changes them in place. Integers and strings are left
// alone.
void UnsignZeros(nlohmann::ordered_json& j) {
    if (j.is_number_float()) {
        j = cnum::UnsignedZero(j.get<double>());
    } else if (j.is_structured()) {
        for (auto& item : j)
            UnsignZeros(item);
    }
}

} // namespace

// The value is taken as a copy, so clearing the zeros' signs does not reach the caller's object.
std::string JsonText(nlohmann::ordered_json j, int indent) {
    UnsignZeros(j);
    return j.dump(indent) + "\n";
}

namespace {

// `value` as dump writes it `depth` levels deep: every line after the first indented
// further (a string's own line ends are escaped, so each raw line end is the layout's).
void AppendAtDepth(std::string& out, nlohmann::ordered_json value, int depth, int indent) {
    // With depth 1 and indent 2, each line after the first gets two more spaces. The first gets
    // none, because the caller has already written the key or the padding before it.
    UnsignZeros(value);
    const std::string text = value.dump(indent);
    const std::size_t pad = static_cast<std::size_t>(depth * indent);
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
        out.append(text, from, nl + 1 - from);
        out.append(pad, ' ');
    }
    out.append(text, from, std::string::npos);
}

} // namespace

// The opening brace is held back until the first key, so End can still write "{}" for an object
// without members. A false result means the sink refused the text, and the caller should stop.
bool JsonObjectStream::Key(std::string_view key) {
    std::string t = first_ ? "{\n" : ",\n";
    first_ = false;
    t.append(static_cast<std::size_t>(indent_), ' ');
    t += nlohmann::ordered_json(key).dump();
    t += ": ";
    return sink_(t);
}

bool JsonObjectStream::Member(std::string_view key, nlohmann::ordered_json value) {
    if (!Key(key)) return false;
    std::string t;
    AppendAtDepth(t, std::move(value), 1, indent_);
    return sink_(t);
}

bool JsonObjectStream::BeginArray(std::string_view key) {
    return Key(key) && sink_("[");
}

// An empty array closes on the same line as "[]"; otherwise the bracket goes on its own line under
// the key. The caller has to say which, as the stream does not count elements.
bool JsonObjectStream::EndArray(bool empty) {
    if (empty) return sink_("]");
    return sink_("\n" + std::string(static_cast<std::size_t>(indent_), ' ') + "]");
}

bool JsonObjectStream::End() {
    return sink_(first_ ? "{}\n" : "\n}\n");
}

// The line break and comma come before the element, so no trailing comma has to be removed after
// the last one. Elements sit two levels deep, inside the array inside the object.
void AppendJsonElement(std::string& out, nlohmann::ordered_json value, bool first, int indent) {
    out += first ? "\n" : ",\n";
    out.append(static_cast<std::size_t>(2 * indent), ' ');
    AppendAtDepth(out, std::move(value), 2, indent);
}

// The flat face is tested before Rr, so its roller radius plays no part in the name. A roller
// radius of exactly 0 is a knife edge.
const char* FollowerName(const CLobrix& m) {
    if (IsOscillating(m.Follower)) {
        if (IsFlatFace(m.Follower)) return "oscillating-flat";
        return m.Rr == 0.0 ? "oscillating-knife" : "oscillating-roller";
    }
    if (IsFlatFace(m.Follower)) return "flat";
    return m.Rr == 0.0 ? "knife" : "roller";
}

// An arm's lift is an angle, so its rates are in degrees and its preload is a moment in N m. The
// values are given by position and must follow the field order of LiftUnits.
LiftUnits UnitsOf(const CLobrix& m) {
    if (IsOscillating(m.Follower))
        return {true,    "deg",     "deg/deg", "deg/deg^2", "deg/deg^3",
                "deg/s", "deg/s^2", "deg/s^3", "N m"};
    return {false, "mm", "mm/deg", "mm/deg^2", "mm/deg^3", "mm/s", "mm/s^2", "mm/s^3", "N"};
}

nlohmann::ordered_json UnitsJson(const LiftUnits& u) {
    return {{"lift", u.lift},
            {"velocity", u.velocity},
            {"acceleration", u.acceleration},
            {"jerk", u.jerk},
            {"velocity_per_s", u.velocityPerSecond},
            {"acceleration_per_s2", u.accelerationPerSecond},
            {"jerk_per_s3", u.jerkPerSecond},
            {"preload", u.force}};
}

// Both ends are allowed. The bounds and their text are captured by value because the validator is
// used after this call returns. The empty description adds nothing to the help.
CLI::Validator RealRange(double lo, double hi) {
    const std::string range = Num(lo) + " to " + Num(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            double v = 0;
            cnum::Scanner s(text);
            // The whole text must be a number, so "12mm" is refused. An empty string returned at
            // the end is how CLI11 is told that the value is accepted.
            if (!s.Real(v) || !s.AtEnd()) return "'" + text + "' is not a number";
            if (!std::isfinite(v) || v < lo || v > hi) return "'" + text + "' is outside " + range;
            return {};
        },
        std::string());
}

} // namespace cli
