// The pixel rules of the drawing surface over a 32-bit pixel buffer (0xFFRRGGBB per pixel,
// the layout of a Format_RGB32 image): thin lines without the end pixel, clipping, span
// fills, polygons and ellipses with exclusive right and bottom edges, and the restoring XOR.
// No toolkit here: where the pixels live, wide pens and text are left to a subclass.
#pragma once

#include "platform/surface.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

// A view of pixels owned elsewhere; bits == nullptr for an empty surface.
struct PixelBuffer {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0; // in pixels
    int width = 0, height = 0;
};
struct ConstPixelBuffer {
    const std::uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0; // in pixels
    int width = 0, height = 0;
};

// 0x00BBGGRR to the 0x00RRGGBB of a buffer pixel and back.
constexpr std::uint32_t ToPixel(ColorRef c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr ColorRef FromPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

// The part t0 <= t <= t1 of the segment (x0, y0) + t (dx, dy), 0 <= t <= 1, that lies in
// a box; nullopt when nothing of it does (Liang-Barsky).
struct ClipBox {
    long double left, top, right, bottom;
};
struct SegmentPart {
    long double t0 = 0, t1 = 1;
};
std::optional<SegmentPart> ClipSegment(long double x0, long double y0, long double dx,
                                       long double dy, const ClipBox& box);

class RasterSurface : public Surface {
  public:
    int Width() const override;
    int Height() const override;

    // Selection answers the previous object or mode.
    Pen SelectPen(const Pen& pen) override { return std::exchange(pen_, pen); }
    Brush SelectBrush(const Brush& brush) override { return std::exchange(brush_, brush); }
    Font SelectFont(const Font& font) override { return std::exchange(font_, font); }
    Pen GetPen() const override { return pen_; }
    Brush GetBrush() const override { return brush_; }
    Font GetFont() const override { return font_; }

    RasterOp SetROP2(RasterOp op) override { return std::exchange(rop_, op); }
    RasterOp GetROP2() const override { return rop_; }
    BkMode SetBkMode(BkMode mode) override { return std::exchange(bkMode_, mode); }
    BkMode GetBkMode() const override { return bkMode_; }
    ColorRef SetBkColor(ColorRef color) override {
        return std::exchange(bkColor_, color & 0xFFFFFF);
    }
    ColorRef GetBkColor() const override { return bkColor_; }
    ColorRef SetTextColor(ColorRef color) override {
        return std::exchange(textColor_, color & 0xFFFFFF);
    }
    ColorRef GetTextColor() const override { return textColor_; }

    Point MoveTo(int x, int y) override { return std::exchange(pos_, Point{x, y}); }
    void LineTo(int x, int y) override;
    Point GetCurrentPosition() const override { return pos_; }
    void Polygon(const Point* points, int count) override;
    void Polyline(const Point* points, int count) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void FillRect(const Rect& rect, const Brush& brush) override;
    void FillSolidRect(const Rect& rect, ColorRef color) override;

    ColorRef GetPixel(int x, int y) const override;
    void SetPixel(int x, int y, ColorRef color) override;

    // A block copy from another raster surface is a memory copy; from any other surface
    // it goes pixel by pixel.
    void BitBlt(int x, int y, int width, int height, const Surface& source, int sx,
                int sy) override;

  protected:
    RasterSurface() = default;

    // Where the pixels are. Pixels() is called before each drawing operation and may
    // move them (a shared image is detached); ConstPixels() never does.
    virtual PixelBuffer Pixels() = 0;
    virtual ConstPixelBuffer ConstPixels() const = 0;

    // Pens wider than one pixel. WideFits tells whether a figure with this box can be
    // drawn wide; when it cannot, ellipses and rectangles fall back to the thin outline.
    // Segments and outlines arrive unclipped, in the surface's coordinates.
    virtual bool WideFits(long long left, long long top, long long right,
                          long long bottom) const = 0;
    virtual void WideSegment(long long x0, long long y0, long long x1, long long y1) = 0;
    virtual void WideOutline(const Point* points, int count, bool closed) = 0;
    virtual void WideEllipse(long long left, long long top, long long right, long long bottom) = 0;
    virtual void WideRectangle(long long left, long long top, long long right,
                               long long bottom) = 0;

    // Fills the pixels left <= x < right, top <= y < bottom, clipped to the surface; with
    // useRop the raster operation applies.
    void FillSpanRect(long long left, long long top, long long right, long long bottom,
                      ColorRef color, bool useRop);
    bool ThinPen() const { return pen_.width <= 1; }

  private:
    Pen pen_;
    Brush brush_;
    Font font_;
    RasterOp rop_ = RasterOp::CopyPen;
    BkMode bkMode_ = BkMode::Opaque;
    ColorRef bkColor_ = 0xFFFFFF;
    ColorRef textColor_ = 0x000000;
    Point pos_{0, 0};
};

} // namespace platform
