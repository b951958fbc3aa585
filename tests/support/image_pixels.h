// Test helpers for pixel checks on Qt images: a pixel as a colour value, and an image as a
// plain picture for the reference comparison.
#pragma once

#include "support/pixels.h"
#include "support/png.h"

#include <QImage>

#include <cstdint>

namespace testsupport {

// A pixel of an image (a window's backing image, a copy of one) as 0x00BBGGRR.
inline platform::ColorRef PixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return platform::RGB(qRed(p), qGreen(p), qBlue(p));
}

inline Picture PictureOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Picture p;
    p.width = rgb.width();
    p.height = rgb.height();
    p.pixels.reserve(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        p.pixels.insert(p.pixels.end(), line, line + p.width);
    }
    return p;
}

} // namespace testsupport
