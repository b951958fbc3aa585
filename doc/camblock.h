// What the blocks after the cam file's listing share: a block is a "[Name]" header line and
// Key=value lines up to a blank line, the next header or the end of the file.
#pragma once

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
