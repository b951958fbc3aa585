// The drawing surface over a QImage: the raster's pixel rules draw into the image; wide pens
// and text go through QPainter.
#include "platform/qtsurface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

namespace platform {

namespace {

using ll = long long;

// QPainter's raster engine works in fixed point; keep what it gets well inside its range.
constexpr ll kPainterLimit = 1LL << 22;
// QPen::setWidth refuses 1 << 15 pixels and more (with a warning, leaving the pen 1 wide).
constexpr int kMaxPenWidth = (1 << 15) - 1;

// The width is at least 1 because Qt treats 0 as a special cosmetic pen. The mask keeps only the
// 24 colour bits.
QPen MakeQPen(const Pen& pen) {
    QPen qp(ToQColor(pen.color & 0xFFFFFF));
    qp.setWidth(std::clamp(pen.width, 1, kMaxPenWidth));
    qp.setStyle(Qt::SolidLine);
    qp.setCapStyle(Qt::RoundCap); // geometric pens end round and join round
    qp.setJoinStyle(Qt::RoundJoin);
    return qp;
}

// Aliased, outline only, with the surface's raster operation.
void PrepareWidePen(QPainter& p, const Pen& pen, RasterOp op) {
    p.setRenderHint(QPainter::Antialiasing, false);
    // Any other operation keeps QPainter's default mode, in which an opaque pen simply replaces
    // the pixels.
    if (op == RasterOp::XorPen) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(MakeQPen(pen));
    p.setBrush(Qt::NoBrush);
}

bool InPainterLimit(ll v) {
    return v >= -kPainterLimit && v <= kPainterLimit;
}

} // namespace

// The palette needs a QGuiApplication. With none, or with only a QCoreApplication, the cast gives
// null and the answer is white.
ColorRef GetSysColorWindow() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0xFFFFFF;
    return FromQColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
}

QColor ToQColor(ColorRef color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

ColorRef FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

QFont ToQFont(const Font& font) {
    QFont q =
        font.face.empty() ? QGuiApplication::font() : QFont(QString::fromStdString(font.face));
    // Points to pixels as a 96 dpi display does; nonsense sizes fall back to 9 points.
    const int points = (font.pointSize >= 1 && font.pointSize <= 1000) ? font.pointSize : 9;
    // Adding 36, half of 72, rounds to the nearest pixel: 9 points give 900 / 72 = 12, 10 give 13
    // and 11 give 1092 / 72 = 15.
    q.setPixelSize((points * 96 + 36) / 72);
    q.setBold(font.bold);
    q.setStyleStrategy(QFont::NoAntialias);
    q.setHintingPreference(QFont::PreferFullHinting); // whole-pixel advances, as GDI gives
    return q;
}

// The surface keeps a pointer, so the image must outlive it. Another format is converted in the
// caller's own image, because the pixel access below reads 32-bit words.
QtSurface::QtSurface(QImage& image) : image_(&image) {
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
}

// A size out of range leaves the image null instead of throwing. The area is computed in 64 bits
// so that the product cannot overflow an int.
QtSurface::QtSurface(int width, int height) : image_(&ownImage_) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide ||
        static_cast<ll>(width) * height > MaxArea)
        return;
    ownImage_ = QImage(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled with opaque black.
    if (!ownImage_.isNull()) ownImage_.fill(0xFF000000u);
}

QtSurface::~QtSurface() = default;

PixelBuffer QtSurface::Pixels() {
    if (image_->isNull()) return {};
    // bits() detaches an image that shares its data, so take it before anything else.
    auto* bits = reinterpret_cast<std::uint32_t*>(image_->bits());
    // The stride counts pixels, not bytes: a row of 400 bytes is a stride of 100.
    return {bits, image_->bytesPerLine() / 4, image_->width(), image_->height()};
}

// constBits() does not detach, so reading leaves an image that shares its data shared.
ConstPixelBuffer QtSurface::ConstPixels() const {
    if (image_->isNull()) return {};
    return {reinterpret_cast<const std::uint32_t*>(image_->constBits()), image_->bytesPerLine() / 4,
            image_->width(), image_->height()};
}

// WideEllipse and WideRectangle test neither this range nor a null image, so both must be settled
// before they are called.
bool QtSurface::WideFits(ll left, ll top, ll right, ll bottom) const {
    return InPainterLimit(left) && InPainterLimit(top) && InPainterLimit(right) &&
           InPainterLimit(bottom);
}

void QtSurface::WideSegment(ll x0, ll y0, ll x1, ll y1) {
    if (image_->isNull() || (x0 == x1 && y0 == y1)) return;
    // Clip to the image grown by the pen, so QPainter only sees small coordinates.
    const ll margin = std::clamp(GetPen().width, 1, kMaxPenWidth) + 2;
    const ClipBox box{static_cast<long double>(-margin), static_cast<long double>(-margin),
                      static_cast<long double>(image_->width()) + margin,
                      static_cast<long double>(image_->height()) + margin};
    const long double fx0 = static_cast<long double>(x0), fy0 = static_cast<long double>(y0);
    const long double dx = static_cast<long double>(x1) - fx0;
    const long double dy = static_cast<long double>(y1) - fy0;
    // t0 and t1 are fractions of the way from the first point to the second. The visible ends are
    // computed from them below; no part means that nothing touches the box.
    const std::optional<SegmentPart> part = ClipSegment(fx0, fy0, dx, dy, box);
    if (!part) return;
    const long double t0 = part->t0, t1 = part->t1;
    QPainter p(image_);
    PrepareWidePen(p, GetPen(), GetROP2());
    // Pixel centres are at +0.5 in Qt's coordinates.
    p.drawLine(
        QPointF(static_cast<double>(fx0 + t0 * dx) + 0.5, static_cast<double>(fy0 + t0 * dy) + 0.5),
        QPointF(static_cast<double>(fx0 + t1 * dx) + 0.5,
                static_cast<double>(fy0 + t1 * dy) + 0.5));
}

void QtSurface::WideOutline(const Point* points, int count, bool closed) {
    if (image_->isNull()) return;
    bool small = true;
    for (int i = 0; i < count && small; ++i)
        small = InPainterLimit(points[i].x) && InPainterLimit(points[i].y);
    if (!small) {
        // Far-off vertices: segment by segment, each clipped (joins far off are lost).
        for (int i = 0; i + 1 < count; ++i)
            WideSegment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        // The list cannot be empty here: small turns false only after a point has been examined.
        if (closed) WideSegment(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y);
        return;
    }
    // Drawn as one path, the outline gets round joins, and a vertex shared by two sides is painted
    // once, which matters with the XOR pen.
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly.append(QPointF(points[i].x + 0.5, points[i].y + 0.5));
    QPainter p(image_);
    PrepareWidePen(p, GetPen(), GetROP2());
    if (closed)
        p.drawPolygon(poly);
    else
        p.drawPolyline(poly);
}

void QtSurface::WideEllipse(ll l, ll t, ll r, ll b) {
    QPainter p(image_);
    PrepareWidePen(p, GetPen(), GetROP2());
    // Right and bottom are exclusive. With l = 0 and r = 10 the outline runs from 0.5 to 9.5, the
    // centres of pixels 0 and 9.
    p.drawEllipse(QRectF(static_cast<double>(l) + 0.5, static_cast<double>(t) + 0.5,
                         static_cast<double>(r - l - 1), static_cast<double>(b - t - 1)));
}

void QtSurface::WideRectangle(ll l, ll t, ll r, ll b) {
    QPainter p(image_);
    PrepareWidePen(p, GetPen(), GetROP2());
    p.drawRect(QRectF(static_cast<double>(l) + 0.5, static_cast<double>(t) + 0.5,
                      static_cast<double>(r - l - 1), static_cast<double>(b - t - 1)));
}

// The QFont is rebuilt only when the selected font differs from the one it was made for. The
// returned reference is valid until that happens.
const QFont& QtSurface::CurrentQFont() const {
    if (!qfont_ || !(qfontFor_ == GetFont())) {
        qfontFor_ = GetFont();
        qfont_ = std::make_unique<QFont>(ToQFont(qfontFor_));
    }
    return *qfont_;
}

void QtSurface::TextOut(int x, int y, std::string_view text) {
    if (image_->isNull() || text.empty()) return;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFont& font = CurrentQFont();
    const QFontMetrics fm(font);
    // Held in 64 bits so that x + width and y + height below cannot overflow.
    const ll width = fm.horizontalAdvance(s), height = fm.height();
    // Text wholly outside the image is skipped; what is left is near enough for QPainter.
    if (x >= image_->width() || y >= image_->height() || x + width <= 0 || y + height <= 0) return;
    // The background box goes down before the glyphs, or it would cover them.
    if (GetBkMode() == BkMode::Opaque)
        FillSpanRect(x, y, static_cast<ll>(x) + width, static_cast<ll>(y) + height, GetBkColor(),
                     false);
    QPainter p(image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(ToQColor(GetTextColor()));
    // y is the top of the text, but drawText expects the baseline, hence the added ascent.
    p.drawText(QPointF(x, static_cast<double>(y) + fm.ascent()), s);
}

// Measures with the same font and metrics as TextOut, so the size matches the box filled there.
// Empty text has width 0 but still the full line height.
Size QtSurface::GetTextExtent(std::string_view text) const {
    const QFontMetrics fm(CurrentQFont());
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {fm.horizontalAdvance(s), fm.height()};
}

std::unique_ptr<Surface> QtSurface::CreateCompatibleSurface(int width, int height) const {
    std::unique_ptr<QtSurface> s(new (std::nothrow) QtSurface(width, height));
    // Null is returned when memory runs out or a positive size is beyond the limits. A zero or
    // negative size still gives a surface, one with a null image.
    if (!s || (width >= 1 && height >= 1 && s->IsNull())) return nullptr;
    return s;
}

} // namespace platform
