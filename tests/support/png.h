// Test helper: PNG files to and from a plain picture of 0xFFRRGGBB pixels (the layout of a
// Format_RGB32 image), through libpng, so the pixel tests of the core need no toolkit.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // row by row, 0xFFRRGGBB
    bool operator==(const Picture&) const = default;
};

// An empty picture when the file cannot be read.
inline Picture ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    image.format = PNG_FORMAT_BGRA; // one little-endian 0xAARRGGBB word per pixel
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    if (png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    for (std::uint32_t& px : p.pixels)
        px |= 0xFF000000u;
    return p;
}

// Writes 8-bit RGB, as the reference images are stored.
inline bool WritePng(const std::string& path, const Picture& p) {
    std::vector<unsigned char> rgb;
    rgb.reserve(p.pixels.size() * 3);
    for (std::uint32_t px : p.pixels) {
        rgb.push_back(static_cast<unsigned char>(px >> 16));
        rgb.push_back(static_cast<unsigned char>(px >> 8));
        rgb.push_back(static_cast<unsigned char>(px));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

} // namespace testsupport
