// Drawing calls as QPainter shapes. Integer pixels are drawn through their centres (+0.5), so
// a one-pixel line covers the pixel the raster surface would set.
#include "platform/qtpicture.h"

#include "platform/archive.h"
#include "platform/paths.h"
#include "platform/qtdialog.h"
#include "platform/qtsurface.h"
#include "platform/qtwindow.h"
#include "platform/translation.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRegularExpression>
#include <QString>
#include <QSvgGenerator>

#include <utility>
#include <vector>

namespace platform {

namespace {

QPointF Centre(int x, int y) {
    return QPointF(x + 0.5, y + 0.5);
}

QPolygonF Centres(const Point* points, int count) {
    QPolygonF p;
    p.reserve(count);
    for (int i = 0; i < count; ++i)
        p << Centre(points[i].x, points[i].y);
    return p;
}

} // namespace

// The painter is borrowed: it must stay active for as long as the surface draws, and the
// destructor does not end it. Applying pen and brush at once replaces whatever the caller had set
// on it with this surface's defaults.
PainterSurface::PainterSurface(QPainter& painter, int width, int height, ColorRef windowColor)
    : painter_(&painter), width_(width), height_(height), windowColor_(windowColor) {
    ApplyPen();
    ApplyBrush();
}

// Records into a picture of its own instead of drawing to a device. The calls are kept as shapes,
// so BitBlt can replay them into another surface without turning them into pixels.
PainterSurface::PainterSurface(int width, int height, ColorRef windowColor)
    : picture_(std::make_unique<QPicture>()), width_(width), height_(height),
      windowColor_(windowColor) {
    ownPainter_ = std::make_unique<QPainter>(picture_.get());
    painter_ = ownPainter_.get();
    ApplyPen();
    ApplyBrush();
}

PainterSurface::~PainterSurface() {
    // The painter must finish before the picture it records into is destroyed. BitBlt may already
    // have ended it, hence the check.
    if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

ColorRef PainterSurface::Shown(ColorRef color) const {
    // Works out the colour an XOR pen would leave on an empty background, as a vector picture has
    // no pixels to combine with. On a white window, 0xFFFFFF, the colour 0x0000FF becomes
    // 0xFFFF00, and 0 becomes white and vanishes. The mask keeps the 24 colour bits.
    return rop_ == RasterOp::XorPen ? (color ^ windowColor_) & 0xFFFFFF : color;
}

void PainterSurface::ApplyPen() {
    if (pen_.style == Pen::Style::Null) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(Shown(pen_.color)));
    // Widths of 0 and 1 both become 1.0. Qt treats a width of 0 as one device pixel at any scale,
    // which would not grow with an enlarged picture.
    pen.setWidthF(pen_.width > 1 ? pen_.width : 1.0);
    // A flat cap ends the line at the centre of its last pixel; Qt's default square cap would make
    // each line half a pen width longer at both ends.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
}

void PainterSurface::ApplyBrush() {
    if (brush_.style == Brush::Style::Null)
        painter_->setBrush(Qt::NoBrush);
    else
        painter_->setBrush(ToQColor(Shown(brush_.color)));
}

// Returns the previous pen so that the caller can select it back. The painter is brought into step
// at once, as the shape calls do not look at pen_ themselves.
Pen PainterSurface::SelectPen(const Pen& pen) {
    Pen old = std::exchange(pen_, pen);
    ApplyPen();
    return old;
}

Brush PainterSurface::SelectBrush(const Brush& brush) {
    Brush old = std::exchange(brush_, brush);
    ApplyBrush();
    return old;
}

Font PainterSurface::SelectFont(const Font& font) {
    Font old = std::exchange(font_, font);
    painter_->setFont(ToQFont(font_));
    return old;
}

RasterOp PainterSurface::SetROP2(RasterOp op) {
    RasterOp old = std::exchange(rop_, op);
    // The raster operation changes the result of Shown, so the pen and brush already selected must
    // be converted again.
    ApplyPen();
    ApplyBrush();
    return old;
}

// The background mode, background colour and text colour are only stored here; TextOut reads them
// when it draws, so the painter needs no change.
BkMode PainterSurface::SetBkMode(BkMode mode) {
    return std::exchange(bkMode_, mode);
}
ColorRef PainterSurface::SetBkColor(ColorRef color) {
    return std::exchange(bkColor_, color);
}
ColorRef PainterSurface::SetTextColor(ColorRef color) {
    return std::exchange(textColor_, color);
}

Point PainterSurface::MoveTo(int x, int y) {
    return std::exchange(pos_, Point{x, y});
}

// The end point becomes the current position, so successive calls draw a connected line.
void PainterSurface::LineTo(int x, int y) {
    painter_->drawLine(Centre(pos_.x, pos_.y), Centre(x, y));
    pos_ = {x, y};
}

void PainterSurface::Polygon(const Point* points, int count) {
    // Fewer than two points draw nothing. Unlike Polyline, the shape is closed back to its first
    // point and filled with the current brush.
    if (points == nullptr || count < 2) return;
    painter_->drawPolygon(Centres(points, count));
}

void PainterSurface::Polyline(const Point* points, int count) {
    if (points == nullptr || count < 2) return;
    painter_->drawPolyline(Centres(points, count));
}

void PainterSurface::Ellipse(int left, int top, int right, int bottom) {
    // right and bottom lie outside the shape. With left 10 and right 20 the outline runs from 10.5
    // to 19.5, so a one-pixel pen covers pixels 10 to 19.
    painter_->drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1.0, bottom - top - 1.0));
}

void PainterSurface::Rectangle(int left, int top, int right, int bottom) {
    painter_->drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1.0, bottom - top - 1.0));
}

// Uses whole pixel edges without the half-pixel shift, since a fill has no outline: left 0 and
// width 5 cover pixels 0 to 4. The brush's colour is taken as it is, unaffected by XorPen, and the
// selected brush stays.
void PainterSurface::FillRect(const Rect& rect, const Brush& brush) {
    if (brush.style == Brush::Style::Null) return;
    painter_->fillRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()),
                       ToQColor(brush.color));
}

void PainterSurface::FillSolidRect(const Rect& rect, ColorRef color) {
    FillRect(rect, Brush::Solid(color));
}

void PainterSurface::TextOut(int x, int y, std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(painter_->font());
    if (bkMode_ == BkMode::Opaque)
        painter_->fillRect(QRectF(x, y, metrics.horizontalAdvance(s), metrics.height()),
                           ToQColor(bkColor_));
    // The painter draws text with its pen, which holds the selected line pen at this point. Saving
    // and restoring keeps the text colour from leaking into later lines.
    painter_->save();
    painter_->setPen(ToQColor(textColor_));
    // y is the top of the text, while drawText expects the baseline, which lies lower by the
    // ascent.
    painter_->drawText(QPointF(x, y + metrics.ascent()), s);
    painter_->restore();
}

Size PainterSurface::GetTextExtent(std::string_view text) const {
    const QFontMetrics metrics(ToQFont(font_));
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {metrics.horizontalAdvance(s), metrics.height()};
}

ColorRef PainterSurface::GetPixel(int, int) const {
    // Recorded shapes have no pixels to read back, so every position gives InvalidColor.
    return InvalidColor;
}

void PainterSurface::SetPixel(int x, int y, ColorRef color) {
    painter_->fillRect(QRectF(x, y, 1, 1), ToQColor(color));
}

// The new surface takes over the window colour, so XOR colours come out the same in both. A width
// or height below 1 gives nullptr, which the caller must check.
std::unique_ptr<Surface> PainterSurface::CreateCompatibleSurface(int width, int height) const {
    if (width < 1 || height < 1) return nullptr;
    return std::unique_ptr<Surface>(new PainterSurface(width, height, windowColor_));
}

void PainterSurface::BitBlt(int x, int y, int width, int height, const Surface& source, int sx,
                            int sy) {
    const auto* recorded = dynamic_cast<const PainterSurface*>(&source);
    // Only another surface with a recorded picture can be copied. Raster surfaces, surfaces on a
    // borrowed painter and the surface itself are ignored without a message.
    if (recorded == nullptr || !recorded->picture_ || recorded == this) return;
    // A picture can be replayed only after its painter has ended. From then on the source takes no
    // more drawing, but it can be copied again.
    if (recorded->ownPainter_->isActive()) recorded->ownPainter_->end(); // complete once copied
    painter_->save();
    painter_->setClipRect(QRectF(x, y, width, height), Qt::IntersectClip);
    // Shifts the whole picture so that source point (sx, sy) lands on (x, y): with x = 100 and sx
    // = 30 its origin goes to 70. The clip then cuts it down to the requested rectangle, within
    // any clip already set.
    painter_->drawPicture(QPointF(x - sx, y - sy), *recorded->picture_);
    painter_->restore();
}

// ---- window pictures ---------------------------------------------------------------

namespace {

enum class PictureKind { Png, Svg, Other };

PictureKind KindOf(const std::string& path) {
    // The extension is compared in lower case, so a name ending in .PNG counts as png.
    const std::string ext = LowerExtensionOf(path);
    if (ext == "png") return PictureKind::Png;
    if (ext == "svg") return PictureKind::Svg;
    return PictureKind::Other;
}

void Report(const std::string& text, QWidget* owner) {
    MessageBox(text, owner);
}

} // namespace

// The image is encoded in memory first, so nothing reaches the archive if encoding fails. A null
// image, a failed encoding or a failed write all end in Abandon.
bool WritePng(const QImage& image, Archive& ar) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") ||
        !ar.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        ar.Abandon();
        return false;
    }
    return true;
}

bool WriteSvgPicture(int width, int height, ColorRef windowColor,
                     const std::function<void(Surface&)>& paint, Archive& ar) {
    return WriteSvgPainted(
        width, height,
        [&](QPainter& painter) {
            PainterSurface surface(painter, width, height, windowColor);
            // An SVG has no background of its own, so the window colour is painted first; XOR
            // colours are worked out against the same colour.
            surface.FillSolidRect({0, 0, width, height}, windowColor);
            paint(surface);
        },
        ar);
}

bool WriteSvgPainted(int width, int height, const std::function<void(QPainter&)>& paint,
                     Archive& ar) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setResolution(96); // the screen's pixels as CSS pixels
    svg.setTitle(QStringLiteral("Lobrix"));
    {
        QPainter painter;
        // The size is tested before begin, so an empty picture fails without starting the
        // generator.
        if (width < 1 || height < 1 || !painter.begin(&svg)) {
            ar.Abandon();
            return false;
        }
        paint(painter);
        // The generator writes its finished document to the buffer when painting ends, so bytes
        // must not be read before this.
        painter.end();
    }
    // QSvgGenerator gives the size in millimetres to six digits, which a renderer at 96 dpi
    // rounds up a pixel for most heights (283 px is "74.8771mm", 283.0002 px): the size
    // in pixels, as the view box has it.
    static const QRegularExpression size(QStringLiteral("width=\"[^\"]*mm\" height=\"[^\"]*mm\""));
    QString text = QString::fromUtf8(bytes);
    // Replaces the first match, the size in the root element, and leaves the view box alone. For a
    // height of 283 the attribute becomes "283px". Without a match the generated bytes are written
    // unchanged.
    if (const QRegularExpressionMatch m = size.match(text); m.hasMatch()) {
        text.replace(m.capturedStart(), m.capturedLength(),
                     QStringLiteral("width=\"%1px\" height=\"%2px\"").arg(width).arg(height));
        bytes = text.toUtf8();
    }
    if (!ar.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        ar.Abandon();
        return false;
    }
    return true;
}

// Returns the path only when the file was written and closed successfully. Cancelling the file
// dialog returns nullopt silently; the other failures are reported to the user first.
std::optional<std::string> SavePictureAs(const std::function<bool(bool png, Archive& ar)>& write,
                                         QWidget* owner) {
    const std::optional<std::string> path = GetSaveFileName(
        Tr("Dialog", "画像として保存"),
        {{Tr("Dialog", "PNG ﾌｧｲﾙ (*.png)"), ".png"}, {Tr("Dialog", "SVG ﾌｧｲﾙ (*.svg)"), ".svg"}},
        "", FolderKind::Images, owner);
    if (!path) return std::nullopt;
    const PictureKind kind = KindOf(*path);
    // Checked before the archive is opened, so a wrong extension does not touch any file.
    if (kind == PictureKind::Other) {
        Report(Tr("Message",
                  "画像を保存できません: ファイル名の拡張子を .png か .svg にしてください。"),
               owner);
        return std::nullopt;
    }
    Archive ar(*path, Archive::Mode::Store);
    if (!ar.IsOpen()) {
        Report(Tr("Message", "ファイルを作成できません。") + "\n" + *path, owner);
        return std::nullopt;
    }
    // The result of write is not looked at: success is judged by Close below. A writer that fails
    // must therefore call Abandon on the archive, as WritePng and WriteSvgPainted do.
    write(kind == PictureKind::Png, ar);
    if (!ar.Close()) {
        Report(Tr("Message", "ファイルに書き込めません。元のファイルは変更されていません。") +
                   "\n" + *path,
               owner);
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> SaveWindowPicture(const Window& window,
                                             const std::function<void(Surface&)>& paint,
                                             QWidget* owner) {
    return SavePictureAs(
        [&](bool png, Archive& ar) {
            // PNG saves the backing image as it stands, while SVG runs paint again at the image's
            // size, so both formats have the same dimensions. For matching content, paint must
            // draw what the window shows.
            const QImage& image = window.GetBackingImage();
            if (png) return WritePng(image, ar);
            return WriteSvgPicture(image.width(), image.height(), window.GetWindowColor(), paint,
                                   ar);
        },
        owner);
}

} // namespace platform
