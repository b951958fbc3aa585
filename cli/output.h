// Where a subcommand's result goes: a file, written by the program's safe save (a
// temporary file renamed over the target, so a failed run leaves no partial file and an
// existing one untouched), or standard output for "-".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Archive;
}

namespace cli {

// What an output holds: binary data (a WAV file) is not sent to a terminal.
enum class Content { Text, Binary };

// How an output path appears in messages: "-" is "standard output".
std::string OutputName(const std::string& path);

// Saves `path` through `write`, or hands standard output to `write` for "-"; false after
// saying on standard error why it was not written. `write` returns false when it could
// not write everything.
bool SaveFile(const std::string& path, const std::function<bool(platform::Archive&)>& write,
              Content content = Content::Text);

// Takes one piece of a text being written; false when it could not be written.
using Sink = std::function<bool(std::string_view)>;

// The text `produce` hands to its sink piece by piece, through SaveFile. `produce`
// returns false when a sink call failed.
bool WriteOutput(const std::string& path, const std::function<bool(const Sink&)>& produce);
// `text` as one piece.
bool WriteOutput(const std::string& path, std::string_view text);

// After text written to standard output by a library (the help, the version): false,
// having said why on standard error, when it could not all be written. The reason is
// errno as the failed write left it, so set errno to 0 before the library writes.
bool FlushStandardOutput();

} // namespace cli
