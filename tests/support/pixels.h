// Test helpers for pixel checks: the pure colours the pictures use, the set of pixels of one
// colour on a surface and its bounding box.
#pragma once

#include "platform/surface.h"

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

namespace testsupport {

// 0x00BBGGRR, as the model names its colours.
inline constexpr platform::ColorRef kWhite = 0xFFFFFF;
inline constexpr platform::ColorRef kBlack = 0x000000;
inline constexpr platform::ColorRef kRed = platform::RGB(255, 0, 0);
inline constexpr platform::ColorRef kDarkGreen = platform::RGB(0, 128, 0);
inline constexpr platform::ColorRef kBlue = platform::RGB(0, 0, 255);
inline constexpr platform::ColorRef kCyan = platform::RGB(0, 255, 255);
inline constexpr platform::ColorRef kMagenta = platform::RGB(255, 0, 255);

using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet PixelsOf(const platform::Surface& s, platform::ColorRef c) {
    PixelSet out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.GetPixel(x, y) == c) out.insert({x, y});
    return out;
}

struct Bounds {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN; // inclusive
};

inline Bounds BoundsOf(const PixelSet& s) {
    Bounds b;
    for (auto [x, y] : s) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
    }
    return b;
}

} // namespace testsupport
