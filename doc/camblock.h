// What the blocks after the cam file's listing share: a block is a "[Name]" header line and
// Key=value lines up to a blank line, the next header or the end of the file.
#pragma once

#include "platform/archive.h"

#include <cstddef>
#include <string>
#include <string_view>

// Without the blanks, tabs and the CR of a CR LF around it.
inline std::string_view TrimmedBlockText(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Whether `text` (trimmed) ends the block it follows.
inline bool EndsBlock(std::string_view text) {
    return text.empty() || text.front() == '[';
}

// Reads a block's lines after its header up to the line that ends it, which is left in
// `line` (`more` false at the end of the file), handing each trimmed key and value to
// `take(std::string_view key, const std::string& value)`. False when a line had no "=".
template <class Take>
bool ReadBlockLines(platform::Archive& ar, std::string& line, bool& more, Take take) {
    bool wellFormed = true;
    while ((more = ar.ReadString(line))) {
        const std::string_view text = TrimmedBlockText(line);
        if (EndsBlock(text)) break;
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            wellFormed = false;
            continue;
        }
        take(TrimmedBlockText(text.substr(0, eq)),
             std::string(TrimmedBlockText(text.substr(eq + 1))));
    }
    return wellFormed;
}
