// Slash-separated paths as the program shows and stores them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace platform {

// The part after the last slash ("/home/a/cam.txt" -> "cam.txt"); the whole path when it
// has none.
inline std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The folder part: "/home/a/cam.txt" -> "/home/a", "/cam.txt" -> "/", "cam.txt" -> ".".
inline std::string DirectoryOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

// The text after the file name's last dot, in lower case: "a/cam.DXF" -> "dxf"; "" when the
// name has no dot.
inline std::string LowerExtensionOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string ext(path.substr(dot + 1));
    for (char& ch : ext)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext;
}

} // namespace platform
