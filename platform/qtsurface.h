// The drawing surface over a QImage (Format_RGB32): thin pens, figures and fills are
// rasterised here with exact pixel rules; wide pens and text go through QPainter.
#pragma once

#include "platform/surface.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <memory>

namespace platform {

// Maps the font names of the dialog templates to the installed IPA fonts. Call once
// after the application object exists; calling it again does no harm.
void InstallFontSubstitutions();

// The system window colour (the palette's Base role); white without an application.
ColorRef GetSysColorWindow();

QColor ToQColor(ColorRef color);
ColorRef FromQColor(const QColor& color);

// The Qt font a surface uses for a platform::Font: pixel height from points at 96 dpi,
// no antialiasing, so text pixels are exactly the text colour.
QFont ToQFont(const Font& font);

class QtSurface final : public Surface {
  public:
    // Draws into an image owned elsewhere (a window's backing image); the image must
    // outlive the surface. An image of another format is converted to Format_RGB32.
    explicit QtSurface(QImage& image);
    // Owns an image of its own, black at first. Sizes below 1 give an empty surface; an
    // image that cannot be had also gives an empty surface (see IsNull).
    QtSurface(int width, int height);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    // Largest memory surface made by CreateCompatibleSurface, in pixels.
    static constexpr int MaxSide = 32767;
    static constexpr long long MaxArea = 1LL << 26;

    QImage& Image() { return *image_; }
    const QImage& Image() const { return *image_; }
    bool IsNull() const { return image_->isNull(); }

    int Width() const override;
    int Height() const override;

    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    Font SelectFont(const Font& font) override;
    Pen GetPen() const override { return pen_; }
    Brush GetBrush() const override { return brush_; }
    Font GetFont() const override { return font_; }

    RasterOp SetROP2(RasterOp op) override;
    RasterOp GetROP2() const override { return rop_; }
    BkMode SetBkMode(BkMode mode) override;
    BkMode GetBkMode() const override { return bkMode_; }
    ColorRef SetBkColor(ColorRef color) override;
    ColorRef GetBkColor() const override { return bkColor_; }
    ColorRef SetTextColor(ColorRef color) override;
    ColorRef GetTextColor() const override { return textColor_; }

    Point MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    Point GetCurrentPosition() const override { return pos_; }
    void Polygon(const Point* points, int count) override;
    void Polyline(const Point* points, int count) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void FillRect(const Rect& rect, const Brush& brush) override;
    void FillSolidRect(const Rect& rect, ColorRef color) override;

    void TextOut(int x, int y, std::string_view text) override;
    Size GetTextExtent(std::string_view text) const override;

    ColorRef GetPixel(int x, int y) const override;
    void SetPixel(int x, int y, ColorRef color) override;

    // nullptr when the image cannot be had (too large, or out of memory).
    std::unique_ptr<Surface> CreateCompatibleSurface(int width, int height) const override;
    void BitBlt(int x, int y, int width, int height, const Surface& source, int sx,
                int sy) override;

  private:
    bool ThinPen() const;
    void WideSegment(long long x0, long long y0, long long x1, long long y1);
    void WideOutline(const Point* points, int count, bool closed);
    void FillSpanRect(long long left, long long top, long long right, long long bottom,
                      ColorRef color, bool useRop);
    const QFont& CurrentQFont() const;

    QImage ownImage_; // used when the surface owns its image
    QImage* image_;
    Pen pen_;
    Brush brush_;
    Font font_;
    RasterOp rop_ = RasterOp::CopyPen;
    BkMode bkMode_ = BkMode::Opaque;
    ColorRef bkColor_ = 0xFFFFFF;
    ColorRef textColor_ = 0x000000;
    Point pos_{0, 0};
    mutable std::unique_ptr<QFont> qfont_; // built on first use for font_
};

} // namespace platform
