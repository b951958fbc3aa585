// The Key=value lines of a block after the cam file's listing, shared by the block readers.
#pragma once

#include <string>
#include <string_view>

#include "platform/archive.h"

// The line end of every line the program writes into a cam file.
inline constexpr const char* kCrLf = "\r\n";

namespace camblock {

inline std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Hands each line of the block to `entry(key, value)` (both trimmed; `entry` returns false for
// a line it cannot take) up to the end of the file, a blank line or another section, whose
// line is left in `line`. A line without '=' is damage. Returns whether a line is left (false
// at the end of the file) and sets `damaged` when a line was refused.
template <class Entry>
bool ReadBlockLines(platform::Archive& ar, std::string& line, bool& damaged, Entry entry) {
    while (ar.ReadString(line)) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '[') return true;
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            damaged = true;
            continue;
        }
        if (!entry(Trimmed(text.substr(0, eq)), Trimmed(text.substr(eq + 1)))) damaged = true;
    }
    return false;
}

} // namespace camblock
