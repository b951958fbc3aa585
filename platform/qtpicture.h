// Pictures of a window for reports: PNG of what the screen shows, SVG of the same drawing.
// PainterSurface is a drawing surface over any QPainter, for the vector picture (an SVG
// through QSvgGenerator) rather than pixels: the same drawing calls, painted as shapes. Pixel reads
// answer InvalidColor; an XOR pen paints its colour XOR the window colour, which is what
// it shows over the window's background. Off-screen surfaces record into a QPicture that a
// block copy replays.
#pragma once

#include "platform/surface.h"

#include <QImage>
#include <QPicture>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;
class QWidget;

namespace platform {

class Archive;

class PainterSurface final : public Surface {
  public:
    // The painter must outlive the surface; width and height are the picture's size.
    PainterSurface(QPainter& painter, int width, int height, ColorRef windowColor);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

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
    std::unique_ptr<Surface> CreateCompatibleSurface(int width, int height) const override;
    void BitBlt(int x, int y, int width, int height, const Surface& source, int sx,
                int sy) override;

  private:
    // An off-screen surface: records into its own picture.
    PainterSurface(int width, int height, ColorRef windowColor);
    ColorRef Shown(ColorRef color) const;
    void ApplyPen();
    void ApplyBrush();

    std::unique_ptr<QPicture> picture_;    // off-screen surfaces only
    std::unique_ptr<QPainter> ownPainter_; // paints into picture_
    QPainter* painter_;
    int width_, height_;
    ColorRef windowColor_;
    Pen pen_ = Pen::Black();
    Brush brush_ = Brush::Solid(0xFFFFFF);
    Font font_;
    RasterOp rop_ = RasterOp::CopyPen;
    BkMode bkMode_ = BkMode::Opaque;
    ColorRef bkColor_ = 0xFFFFFF;
    ColorRef textColor_ = 0x000000;
    Point pos_{0, 0};
};

class Window;

// The save dialog for PNG or SVG (the type follows the typed extension), then the window's
// picture at its size on screen through the safe save: PNG from its backing image, SVG
// from `paint` drawing the same picture on a PainterSurface. Failures are reported in a
// message; the old file then stays as it was. The path written, nothing otherwise.
std::optional<std::string>
SaveWindowPicture(const Window& window, const std::function<void(Surface&)>& paint, QWidget* owner);

// The same dialog, checks and safe save around any writer (png: a .png name, else .svg).
std::optional<std::string> SavePictureAs(const std::function<bool(bool png, Archive& ar)>& write,
                                         QWidget* owner);

// The two writers, for tests and other callers; false when nothing was written.
bool WritePng(const QImage& image, Archive& ar);
bool WriteSvgPicture(int width, int height, ColorRef windowColor,
                     const std::function<void(Surface&)>& paint, Archive& ar);
// An SVG of `width` x `height` pixels of whatever `paint` paints.
bool WriteSvgPainted(int width, int height, const std::function<void(QPainter&)>& paint,
                     Archive& ar);

} // namespace platform
