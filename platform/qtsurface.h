// The drawing surface over a QImage (Format_RGB32): the pixel rules of RasterSurface draw
// into the image's pixels; wide pens and text go through QPainter.
#pragma once

#include "platform/qtfonts.h"
#include "platform/raster.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <memory>

namespace platform {

// The system window colour (the palette's Base role); white without an application.
ColorRef GetSysColorWindow();

QColor ToQColor(ColorRef color);
ColorRef FromQColor(const QColor& color);

// The Qt font a surface uses for a platform::Font: pixel height from points at 96 dpi,
// no antialiasing, so text pixels are exactly the text colour.
QFont ToQFont(const Font& font);

class QtSurface final : public RasterSurface {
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

    void TextOut(int x, int y, std::string_view text) override;
    Size GetTextExtent(std::string_view text) const override;

    // nullptr when the image cannot be had (too large, or out of memory).
    std::unique_ptr<Surface> CreateCompatibleSurface(int width, int height) const override;

  private:
    PixelBuffer Pixels() override;
    ConstPixelBuffer ConstPixels() const override;
    bool WideFits(long long left, long long top, long long right, long long bottom) const override;
    void WideSegment(long long x0, long long y0, long long x1, long long y1) override;
    void WideOutline(const Point* points, int count, bool closed) override;
    void WideEllipse(long long left, long long top, long long right, long long bottom) override;
    void WideRectangle(long long left, long long top, long long right, long long bottom) override;
    const QFont& CurrentQFont() const;

    QImage ownImage_; // used when the surface owns its image
    QImage* image_;
    mutable std::unique_ptr<QFont> qfont_; // built on first use for qfontFor_
    mutable Font qfontFor_;
};

} // namespace platform
