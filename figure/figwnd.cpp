// The cam curve diagram window: layout of the square plot, the per-column scales, the
// axes with their labels, the three curves and the angle cursor drawn by inversion.
#include "figure/figwnd.h"

#include "doc/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "model/lobrix.h"
#include "platform/qtapp.h"
#include "platform/qtdocument.h"
#include "platform/qtwindow.h"
#include "platform/translation.h"
#include "res/resource.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Colour slots of the lift, velocity and acceleration curves; slot 3 is the link.
constexpr int kCurveSlots[CFigWnd::Columns] = {0, 4, 5};
constexpr int kLinkSlot = 3;

// "%1.0f" of a value, without the C library's locale.
std::string FormatWhole(double value) {
    return cnum::Fixed(value, 0);
}

// The application's default font, as the window's own copy of it.
platform::Font SystemFont() {
    platform::Font font;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return font;
    const QFont q = QGuiApplication::font();
    font.face = q.family().toStdString();
    if (q.pointSize() > 0) font.pointSize = q.pointSize();
    font.bold = q.bold();
    return font;
}

} // namespace

CFigWnd::CFigWnd() : font_(SystemFont()) {
    AddCommand(ID_COLOR_SETTINGS, [this] { OnColorSettings(); });
    AddCommandRange(
        ID_FIGURE_LIFT, ID_FIGURE_ACCEL, [this](int id) { OnCurveKind(id); },
        [this](platform::CmdUI& ui) {
            ui.SetCheck(IsCurveShown(ui.GetID() - ID_FIGURE_LIFT) ? 1 : 0);
        });
}

CFigWnd::~CFigWnd() = default;

bool CFigWnd::PreCreateWindow(platform::CreateStruct& cs) {
    cs.x = 0;
    cs.y = 0;
    cs.cx = 300;
    cs.cy = 300;
    return platform::FrameWindow::PreCreateWindow(cs);
}

bool CFigWnd::CreateFigure() {
    return Create(platform::Tr("Window", "Lobrix - ｶﾑ曲線図"), IDR_FIGURE);
}

void CFigWnd::SetDocument(CLobrixDoc* doc) {
    document_ = doc;
    UpdateScales();
    InvalidateRect(true);
}

void CFigWnd::MarkAngle() {
    if (document_ == nullptr) return;
    platform::ClientSurface dc(*this);
    UpdateScales();
    DrawMarker(dc);
}

void CFigWnd::ToggleCurve(int column) {
    if (column < 0 || column >= Columns) return;
    shown_[column] = shown_[column] == 0 ? 1 : 0;
    UpdateScales();
    InvalidateRect(true);
}

bool CFigWnd::IsCurveShown(int column) const {
    return column >= 0 && column < Columns && shown_[column] != 0;
}

double CFigWnd::GetRange(int column) const {
    return column >= 0 && column < Columns ? ranges_[column] : 0.0;
}

double CFigWnd::GetYScale(int column) const {
    return column >= 0 && column < Columns ? yScales_[column] : 0.0;
}

void CFigWnd::OnSize(platform::SizeType type, int cx, int cy) {
    platform::FrameWindow::OnSize(type, cx, cy);
    if (cx == 0 || cy == 0) return;
    // The plot square needs only the client size, so it is kept up to date with or
    // without a document; the scales wait for one.
    left_ = 50;
    top_ = 15;
    right_ = cx - 10;
    bottom_ = cy - 50;
    const int w = right_ - left_, h = bottom_ - top_;
    if (w < h) {
        top_ = 15 + (h - w) / 2;
        bottom_ = top_ + w;
    } else {
        left_ = 50 + (w - h) / 2;
        right_ = left_ + h;
    }
    UpdateScales();
    InvalidateRect(true);
}

void CFigWnd::UpdateScales() {
    if (document_ == nullptr) return;
    const CLobrix& cam = document_->Lobrix;
    xScale_ = (right_ - left_) / xRange_;
    yTitle_.clear();
    for (int i = 0; i < Columns; ++i) {
        const Range range = cam.GetRange(i);
        double r = 100.0;
        if (!std::isnan(range.min) && !std::isnan(range.max)) {
            r = range.max >= -range.min ? range.max : -range.min;
            if (r == 0.0 || r >= 1e30) r = 100.0;
        }
        ranges_[i] = r;
        if (shown_[i] != 0) {
            if (!yTitle_.empty()) yTitle_ += ',';
            yTitle_ += letters_[static_cast<std::size_t>(i)];
            yScales_[i] = (bottom_ - top_) / (2.0 * r);
        }
    }
}

void CFigWnd::OnPaint(platform::Surface& dc) {
    const platform::Rect client = GetClientRect();
    dc.FillRect(client, platform::Brush::Solid(GetWindowColor()));
    if (document_ == nullptr) return;
    DrawAxes(dc);
    DrawCurves(dc);
    DrawMarker(dc);
}

void CFigWnd::DrawAxes(platform::Surface& dc) const {
    platform::SurfaceStateGuard guard(dc);
    dc.SetBkMode(platform::BkMode::Transparent);
    dc.SelectPen(platform::Pen::Black());
    dc.SelectBrush(platform::Brush::None());
    dc.SelectFont(font_);

    const int t = std::min({std::abs((bottom_ - top_) / 20), std::abs((right_ - left_) / 20), 10});

    dc.Rectangle(left_, top_, right_ + 1, bottom_ + 1);

    // Angle ticks every 90 degrees, the one at 0 drawn over the whole height; the small
    // allowance keeps the 360 tick whatever the sum's rounding.
    int labelHeight = 0;
    for (double x = 0.0; x <= xRange_ + 0.1 * xTick_; x += xTick_) {
        const int px = left_ + RoundInt(x * xScale_);
        dc.MoveTo(px, x == 0.0 ? top_ : bottom_ - t);
        dc.LineTo(px, bottom_);
        const std::string label = FormatWhole(x);
        const platform::Size size = dc.GetTextExtent(label);
        dc.TextOut(px - size.cx / 2, bottom_ + size.cy / 2, label);
        labelHeight = size.cy;
    }

    const platform::Size xt = dc.GetTextExtent(xTitle_);
    dc.TextOut(left_ + 5 * (right_ - left_) / 8 - xt.cx / 2, bottom_ + labelHeight / 2 + xt.cy,
               xTitle_);

    const int y0 = (top_ + bottom_) / 2;
    dc.MoveTo(left_, y0);
    dc.LineTo(right_, y0);

    const std::string zero = FormatWhole(0.0);
    const platform::Size z = dc.GetTextExtent(zero);
    const int h0 = z.cy / 2;
    dc.TextOut(left_ - z.cx - h0, y0 - h0, zero);

    const platform::Size yt = dc.GetTextExtent(yTitle_);
    dc.TextOut(left_ - yt.cx - z.cx - h0 - h0 / 2, bottom_ + 3 * (top_ - bottom_) / 4 - yt.cy / 2,
               yTitle_);
}

void CFigWnd::DrawCurves(platform::Surface& dc) const {
    const CLobrix& cam = document_->Lobrix;
    const int y0 = (top_ + bottom_) / 2;
    for (int i = 0; i < Columns; ++i)
        if (shown_[i] != 0)
            cam.DrawCurve(dc, i, kCurveSlots[i], left_, y0, xScale_, yScales_[i], false, false);
}

void CFigWnd::DrawMarker(platform::Surface& dc) const {
    const CLobrix& cam = document_->Lobrix;
    platform::SurfaceStateGuard guard(dc);
    // The inverse of the link colour, so that over the white background the line shows
    // in the link colour itself.
    const platform::ColorRef link =
        static_cast<platform::ColorRef>(cam.Color[kLinkSlot]) & 0xFFFFFF;
    dc.SelectPen(platform::Pen::Solid(1, 0xFFFFFF ^ link));
    dc.SetROP2(platform::RasterOp::XorPen);
    const int x = left_ + RoundInt(xScale_ * cam.Theta);
    dc.MoveTo(x, top_);
    dc.LineTo(x, bottom_);
}

void CFigWnd::OnClose() {
    ShowWindow(platform::ShowCmd::Hide);
}

void CFigWnd::OnColorSettings() {
    platform::Application* app = platform::Application::Get();
    platform::FrameWindow* main = app != nullptr ? app->GetMainWnd() : nullptr;
    if (main == nullptr || main == this) return;
    if (platform::View* view = main->GetActiveView()) view->SendCommand(ID_COLOR_SETTINGS);
}

void CFigWnd::OnCurveKind(int id) {
    ToggleCurve(id - ID_FIGURE_LIFT);
}
