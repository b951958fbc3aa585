// The lines of a block after the listing in the cam file: "Key=value" up to the end of the
// file, a blank line or the next section's header.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Archive;
}

// Blanks and tabs off both ends (and the CR of a CRLF line).
std::string_view TrimmedBlockText(std::string_view s);

// Hands each line's key and value, trimmed, to `take`, which returns false for a value it
// cannot use. Leaves in `next` the header that ended the block ("" at a blank line or the
// end). False when a line has no '=' or `take` refused one; the block is read to its end all
// the same.
bool ReadBlockLines(platform::Archive& ar, std::string& next,
                    const std::function<bool(std::string_view key, std::string_view value)>& take);
