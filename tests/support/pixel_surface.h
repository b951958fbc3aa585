// Test helper: a drawing surface over plain memory, for the pixel tests of the core. It has
// the raster's pixel rules and nothing else: wide pens and text need QtSurface, and a test
// that reaches them here fails.
#pragma once

#include "platform/raster.h"
#include "support/png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

class PixelSurface final : public platform::RasterSurface {
  public:
    // White at first, as a window's backing image.
    PixelSurface(int width, int height, platform::ColorRef fill = 0xFFFFFF)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                  0xFF000000u | platform::ToPixel(fill)) {}

    const std::vector<std::uint32_t>& Data() const { return pixels_; }
    Picture ToPicture() const { return {width_, height_, pixels_}; }

    void TextOut(int, int, std::string_view) override { ADD_FAILURE() << "text needs QtSurface"; }
    platform::Size GetTextExtent(std::string_view) const override {
        ADD_FAILURE() << "text needs QtSurface";
        return {0, 0};
    }
    std::unique_ptr<platform::Surface> CreateCompatibleSurface(int width,
                                                               int height) const override {
        return std::make_unique<PixelSurface>(width, height, 0x000000);
    }

  private:
    platform::PixelBuffer Pixels() override { return {pixels_.data(), width_, width_, height_}; }
    platform::ConstPixelBuffer ConstPixels() const override {
        return {pixels_.data(), width_, width_, height_};
    }
    bool WideFits(long long, long long, long long, long long) const override { return true; }
    void WideSegment(long long, long long, long long, long long) override { WideFails(); }
    void WideOutline(const platform::Point*, int, bool) override { WideFails(); }
    void WideEllipse(long long, long long, long long, long long) override { WideFails(); }
    void WideRectangle(long long, long long, long long, long long) override { WideFails(); }
    static void WideFails() { ADD_FAILURE() << "a wide pen needs QtSurface"; }

    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace testsupport
