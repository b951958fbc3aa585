// What every subcommand of lobrix-cli shares: exit statuses, messages on standard error,
// numbers as text, and option checks.
#pragma once

#include <string>
#include <string_view>

#include <CLI/CLI.hpp>
#include <nlohmann/json_fwd.hpp>

#include "cli/output.h"

class CLobrix;

namespace cli {

// The exit statuses a script can rely on.
enum Exit : int {
    kExitOk = 0,
    kExitFile = 1,  // an input could not be read or is no cam file, or an output not written
    kExitUsage = 2, // the command line is wrong
    kExitCheck = 3, // the design check found a problem
};

// "lobrix-cli: FILE: WHAT" on standard error; `file` "-" is named "standard input".
void Report(std::string_view file, std::string_view what);
// How a file argument appears in messages.
std::string DisplayName(std::string_view file);

// The shortest text that reads back as the same number, in the C locale; 0 for -0.
std::string Num(double v);
// The text of a number without the sign of a zero: "-0.000" (a small negative value
// rounded) as "0.000".
std::string WithoutSignOfZero(std::string text);
// The JSON text, indented by `indent`, with a line end; every -0 in it written as 0.
std::string JsonText(nlohmann::ordered_json j, int indent);

// One JSON object written to a sink member by member, in the bytes JsonText of the whole
// object would have: a long array is handed over element by element, so the document is
// never held whole. Call Member or BeginArray, elements (AppendJsonElement) and EndArray,
// for each member in order, then End.
class JsonObjectStream {
  public:
    JsonObjectStream(const Sink& sink, int indent) : sink_(sink), indent_(indent) {}
    bool Member(std::string_view key, nlohmann::ordered_json value);
    bool BeginArray(std::string_view key);
    // Text made by AppendJsonElement, in order.
    bool Elements(std::string_view text) { return sink_(text); }
    bool EndArray(bool empty);
    bool End();
    int Indent() const { return indent_; }

  private:
    bool Key(std::string_view key);
    const Sink& sink_;
    int indent_;
    bool first_ = true;
};

// Appends one element of an array member of a JsonObjectStream with this indent; `first`
// for the array's first element.
void AppendJsonElement(std::string& out, nlohmann::ordered_json value, bool first, int indent);

// "roller", "knife" or "flat"; on an arm "oscillating-roller", "oscillating-knife" or
// "oscillating-flat".
const char* FollowerName(const CLobrix& m);

// The units of the lift and its derivatives: mm, or the degrees of an arm's swing.
struct LiftUnits {
    bool swing;
    const char* lift;                                                      // "mm" or "deg"
    const char* velocity;                                                  // "mm/deg" or "deg/deg"
    const char* acceleration;                                              // per deg^2
    const char* jerk;                                                      // per deg^3
    const char *velocityPerSecond, *accelerationPerSecond, *jerkPerSecond; // "mm/s", ...
    const char* force; // what the spring side is measured in: "N" or "N m" (a torque)
};
LiftUnits UnitsOf(const CLobrix& m);
// The JSON member "units" of an oscillating design: its lift units by name.
nlohmann::ordered_json UnitsJson(const LiftUnits& u);

// A real option in [lo, hi]; NaN and infinities are refused (CLI::Range lets NaN through).
CLI::Validator RealRange(double lo, double hi);

} // namespace cli
