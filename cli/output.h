// Where a subcommand's result goes: a file, written by the program's safe save (a
// temporary file renamed over the target, so a failed run leaves no partial file and an
// existing one untouched), or standard output for "-".
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Archive;
}

namespace cli {

// Saves `path` through `write`; false after saying on standard error why nothing was
// written. `write` returns false when it could not write everything.
bool SaveFile(const std::string& path, const std::function<bool(platform::Archive&)>& write);

// `text` to standard output for "-", otherwise SaveFile.
bool WriteOutput(const std::string& path, std::string_view text);
// The pieces one after the other, as one text.
bool WriteOutput(const std::string& path, std::span<const std::string> pieces);
bool WriteOutput(const std::string& path, std::span<const std::string_view> pieces);

} // namespace cli
