// Slash-separated paths as the program shows and stores them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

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

// The running program's own file (/proc/self/exe); empty when it cannot be read.
inline std::string ExecutablePath() {
    // The link's target may be longer than any fixed buffer: grow until it fits.
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<std::size_t>(n));
        if (buf.size() >= (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
}

} // namespace platform
