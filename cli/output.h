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

// Saves `path` through `write`; false after saying on standard error why nothing was
// written. `write` returns false when it could not write everything.
bool SaveFile(const std::string& path, const std::function<bool(platform::Archive&)>& write);

// Takes one piece of a text being written; false when it could not be written.
using Sink = std::function<bool(std::string_view)>;

// The text `produce` hands to its sink piece by piece, to standard output for "-",
// otherwise through SaveFile. `produce` returns false when a sink call failed.
bool WriteOutput(const std::string& path, const std::function<bool(const Sink&)>& produce);
// `text` as one piece.
bool WriteOutput(const std::string& path, std::string_view text);

} // namespace cli
