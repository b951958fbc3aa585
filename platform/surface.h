// The 2-D drawing surface the model draws on: integer pixels, y down, colours 0x00BBGGRR.
// Pens, brushes and fonts are small values; selecting one returns the one it replaces.
// No toolkit type appears here; the Qt implementation lives in qtsurface.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

using ColorRef = std::uint32_t; // 0x00BBGGRR

constexpr ColorRef RGB(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(ColorRef c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(ColorRef c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(ColorRef c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
// What GetPixel answers for a pixel outside the surface.
inline constexpr ColorRef InvalidColor = 0xFFFFFFFF;

struct Point {
    int x, y;
};
struct Size {
    int cx, cy;
};
struct Rect {
    int left, top, right, bottom; // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct Pen {
    enum class Style { Solid, Null };
    Style style = Style::Solid;
    int width = 0; // 0 draws the thinnest line (one pixel)
    ColorRef color = 0;

    static Pen Solid(int width, ColorRef color) { return {Style::Solid, width, color}; }
    static Pen White() { return {Style::Solid, 0, 0xFFFFFF}; } // stock WHITE_PEN
    static Pen Black() { return {Style::Solid, 0, 0x000000}; } // stock BLACK_PEN
    static Pen None() { return {Style::Null, 0, 0}; }
    bool operator==(const Pen&) const = default;
};

struct Brush {
    enum class Style { Solid, Null };
    Style style = Style::Solid;
    ColorRef color = 0xFFFFFF;

    static Brush Solid(ColorRef color) { return {Style::Solid, color}; }
    static Brush None() { return {Style::Null, 0}; } // stock NULL_BRUSH
    bool operator==(const Brush&) const = default;
};

struct Font {
    std::string face;  // empty: the surface's default font
    int pointSize = 9; // points
    bool bold = false;
    bool operator==(const Font&) const = default;
};

enum class RasterOp { CopyPen, XorPen }; // R2_COPYPEN, R2_XORPEN
enum class BkMode { Opaque, Transparent };

class Surface {
  public:
    virtual ~Surface() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Selection returns the previously selected object.
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual Font SelectFont(const Font& font) = 0;
    virtual Pen GetPen() const = 0;
    virtual Brush GetBrush() const = 0;
    virtual Font GetFont() const = 0;

    virtual RasterOp SetROP2(RasterOp op) = 0; // returns the previous one
    virtual RasterOp GetROP2() const = 0;
    virtual BkMode SetBkMode(BkMode mode) = 0;
    virtual BkMode GetBkMode() const = 0;
    virtual ColorRef SetBkColor(ColorRef color) = 0;
    virtual ColorRef GetBkColor() const = 0;
    virtual ColorRef SetTextColor(ColorRef color) = 0;
    virtual ColorRef GetTextColor() const = 0;

    // Lines leave out their end pixel.
    virtual Point MoveTo(int x, int y) = 0; // returns the previous position
    virtual void LineTo(int x, int y) = 0;
    virtual Point GetCurrentPosition() const = 0;
    // Closed figure outlined with the pen and filled with the brush.
    virtual void Polygon(const Point* points, int count) = 0;
    // Open outline only.
    virtual void Polyline(const Point* points, int count) = 0;
    // Boxes have exclusive right and bottom edges.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void FillRect(const Rect& rect, const Brush& brush) = 0;
    virtual void FillSolidRect(const Rect& rect, ColorRef color) = 0;

    // UTF-8 text with its top-left corner at (x, y), in the text colour and the
    // selected font; the background behind it is filled unless the mode is transparent.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual Size GetTextExtent(std::string_view text) const = 0;

    // Pixel access ignores the raster operation; outside the surface GetPixel answers
    // InvalidColor and SetPixel does nothing.
    virtual ColorRef GetPixel(int x, int y) const = 0;
    virtual void SetPixel(int x, int y, ColorRef color) = 0;

    // Off-screen painting: a memory surface of the given size compatible with this
    // one (nullptr when its bitmap cannot be had), and a block copy (SRCCOPY) from
    // another surface, clipped to both.
    virtual std::unique_ptr<Surface> CreateCompatibleSurface(int width, int height) const = 0;
    virtual void BitBlt(int x, int y, int width, int height, const Surface& source, int sx,
                        int sy) = 0;
};

// Restores pen, brush, font, raster operation and background mode at scope end.
class SurfaceStateGuard {
  public:
    explicit SurfaceStateGuard(Surface& dc)
        : dc_(dc), pen_(dc.GetPen()), brush_(dc.GetBrush()), font_(dc.GetFont()),
          rop_(dc.GetROP2()), bkMode_(dc.GetBkMode()) {}
    ~SurfaceStateGuard() {
        dc_.SelectPen(pen_);
        dc_.SelectBrush(brush_);
        dc_.SelectFont(font_);
        dc_.SetROP2(rop_);
        dc_.SetBkMode(bkMode_);
    }
    SurfaceStateGuard(const SurfaceStateGuard&) = delete;
    SurfaceStateGuard& operator=(const SurfaceStateGuard&) = delete;

  private:
    Surface& dc_;
    Pen pen_;
    Brush brush_;
    Font font_;
    RasterOp rop_;
    BkMode bkMode_;
};

} // namespace platform
