// The "Key=value" lines of a block after the listing.
#include "doc/block_lines.h"

#include "platform/archive.h"

// Splits the lines of a block into keys and values for a callback. ReadBlockLines trims the whole
// line, then both sides of its first '=', so "a = b=c" gives "a" and "b=c".
std::string_view TrimmedBlockText(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool ReadBlockLines(platform::Archive& ar, std::string& next,
                    const std::function<bool(std::string_view key, std::string_view value)>& take) {
    next.clear();
    bool ok = true;
    std::string line;
    while (ar.ReadString(line)) {
        const std::string_view text = TrimmedBlockText(line);
        if (text.empty()) break;
        if (text.front() == '[') {
            // The header's line is already taken from the archive, so the caller can learn of the
            // next section only through `next`.
            next = text;
            break;
        }
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            ok = false;
            continue;
        }
        if (!take(TrimmedBlockText(text.substr(0, eq)), TrimmedBlockText(text.substr(eq + 1))))
            ok = false;
    }
    return ok;
}
