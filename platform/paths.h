// Slash-separated paths as the program shows and stores them.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The part after the last slash ("/home/a/cam.txt" -> "cam.txt"); the whole path when it
// has none.
inline std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace platform
