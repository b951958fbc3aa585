// The cam curve diagram window: layout of the square plot, the per-curve scales, the
// axes with their labels, the curves with their peaks, the pressure-angle limit and the
// angle cursor drawn by inversion.
#include "figure/figwnd.h"

#include "base/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "model/analysis.h"
#include "model/check.h"
#include "model/dynamics.h"
#include "model/liftunits.h"
#include "model/lobrix.h"
#include "platform/qtapp.h"
#include "platform/qtdocument.h"
#include "platform/qtpicture.h"
#include "platform/qtwindow.h"
#include "platform/translation.h"
#include "res/resource.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Colour slots of the lift, velocity and acceleration curves; slot 3 is the link.
constexpr int kCurveSlots[CFigWnd::Columns] = {0, 4, 5};
constexpr int kLinkSlot = 3;
// The jerk and the pressure angle have no colour slot of their own (the slots are the
// profile's Option keys): fixed colours apart from the default slots.
constexpr platform::ColorRef kJerkColour = platform::RGB(170, 85, 0);
constexpr platform::ColorRef kPressureColour = platform::RGB(0, 128, 128);
constexpr platform::ColorRef kForceColour = platform::RGB(0, 64, 192);
constexpr platform::ColorRef kPeakTextColour = platform::RGB(80, 80, 80);

struct Peak {
    double value = 0.0; // the largest finite magnitude
    bool infinite = false;
};

// Largest magnitude of the finite values, and whether a marker was among them.
Peak FinitePeak(const std::vector<double>& values) {
    Peak peak;
    for (double v : values) {
        if (IsInfinite(v))
            peak.infinite = true;
        else if (std::fabs(v) > peak.value)
            peak.value = std::fabs(v);
    }
    return peak;
}

void Offer(Peak& peak, double magnitude) {
    if (IsInfinite(magnitude))
        peak.infinite = true;
    else
        peak.value = std::max(peak.value, std::fabs(magnitude));
}

// The lift, velocity, acceleration (mm/deg^2) and jerk (mm/deg^3) peaks as the design check
// found them: per interval from the laws, one-sided at the table points and refined between
// the grid angles. A velocity step at a table point makes the acceleration and the jerk
// infinite there, an acceleration step the jerk.
std::array<Peak, 4> CheckedPeaks(const CheckReport& r) {
    std::array<Peak, 4> peaks;
    for (const SegmentCheck& s : r.segments) {
        Offer(peaks[0], s.liftFrom); // every law runs monotonically between its ends
        Offer(peaks[0], s.liftTo);
        Offer(peaks[1], s.peakVelocity);
        Offer(peaks[2], s.peakAcceleration);
        Offer(peaks[CFigWnd::Jerk], s.peakJerk);
    }
    for (const JointCheck& j : r.joints) {
        if (j.infinite) peaks[2].infinite = true;
        if (j.infinite || j.accelerationJump != 0.0) peaks[CFigWnd::Jerk].infinite = true;
    }
    return peaks;
}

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
    AddCommand(ID_FILE_SAVE_IMAGE, [this] {
        platform::SaveWindowPicture(
            *this, [this](platform::Surface& dc) { OnPaint(dc); }, GetWidget());
    });
    // The plots window belongs to the main window, which this one's owner is.
    AddCommand(
        ID_PLOTS_WINDOW,
        [this] {
            if (auto* owner = dynamic_cast<platform::FrameWindow*>(GetOwner()))
                owner->RouteCommand(ID_PLOTS_WINDOW);
        },
        [this](platform::CmdUI& ui) {
            if (auto* owner = dynamic_cast<platform::FrameWindow*>(GetOwner()))
                owner->UpdateCommand(ui);
        });
    AddCommandRange(
        ID_FIGURE_LIFT, ID_FIGURE_ACCEL, [this](int id) { OnCurveKind(id); },
        [this](platform::CmdUI& ui) {
            ui.SetCheck(IsCurveShown(ui.GetID() - ID_FIGURE_LIFT) ? 1 : 0);
        });
    AddCommandRange(
        ID_FIGURE_JERK, ID_FIGURE_CONTACT_FORCE,
        [this](int id) { ToggleCurve(CurveOfCommand(id)); },
        [this](platform::CmdUI& ui) {
            ui.SetCheck(IsCurveShown(CurveOfCommand(ui.GetID())) ? 1 : 0);
        });
}

int CFigWnd::CurveOfCommand(int id) {
    if (id >= ID_FIGURE_LIFT && id <= ID_FIGURE_ACCEL) return id - ID_FIGURE_LIFT;
    if (id == ID_FIGURE_JERK) return Jerk;
    if (id == ID_FIGURE_PRESSURE) return Pressure;
    if (id == ID_FIGURE_CONTACT_FORCE) return ContactForce;
    return -1;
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
    UpdateSeries();
    UpdateScales();
    InvalidateRect(true);
}

void CFigWnd::MarkAngle() {
    // Hidden, the marker is drawn by the paint that shows the window. The scales are the
    // ones the last design change, resize or curve toggle set (SetDocument, OnSize,
    // ToggleCurve): the angle alone changes none of them, and the ranges take a pass over
    // the whole table.
    if (document_ == nullptr || !IsCreated() || !IsWindowVisible()) return;
    platform::ClientSurface dc(*this);
    DrawMarker(dc);
}

void CFigWnd::ToggleCurve(int column) {
    if (column < 0 || column >= Curves) return;
    shown_[column] = shown_[column] == 0 ? 1 : 0;
    UpdateScales();
    InvalidateRect(true);
}

bool CFigWnd::IsCurveShown(int column) const {
    return column >= 0 && column < Curves && shown_[column] != 0;
}

double CFigWnd::GetRange(int column) const {
    return column >= 0 && column < Curves ? ranges_[column] : 0.0;
}

double CFigWnd::GetYScale(int column) const {
    return column >= 0 && column < Curves ? yScales_[column] : 0.0;
}

const std::vector<double>& CFigWnd::GetSeries(int curve) const {
    static const std::vector<double> none;
    return curve >= Columns && curve < Curves ? series_[curve] : none;
}

double CFigWnd::PressureLimit() const {
    return document_ != nullptr ? document_->CheckLimits.PressureLimit
                                : CheckSettings{}.PressureLimit;
}

// The jerk and the contact force come from the laws at each row's angle; the pressure
// angle is the row's own. Without dynamics the force has no rows.
void CFigWnd::UpdateSeries() {
    series_[Jerk].clear();
    series_[Pressure].clear();
    series_[ContactForce].clear();
    if (document_ == nullptr) return;
    const CLobrix& cam = document_->Lobrix;
    const bool force = cam.Dynamics && ValidDynamics(*cam.Dynamics, cam.Follower);
    const double omega = AngularSpeed(cam.Speed);
    series_[Jerk].reserve(cam.Profile.ProfileTable.size());
    series_[Pressure].reserve(cam.Profile.ProfileTable.size());
    if (force) series_[ContactForce].reserve(cam.Profile.ProfileTable.size());
    for (const ProfilePoint& row : cam.Profile.ProfileTable) {
        const MotionJerk law = MotionJerkAt(cam, row.Theta); // once for jerk and force
        series_[Jerk].push_back(JerkPerDeg3(law));
        series_[Pressure].push_back(row.Pressure);
        if (force)
            series_[ContactForce].push_back(
                ContactForceAt(cam, *cam.Dynamics, {law.y, law.v, law.a}, omega));
    }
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
    if (series_[Jerk].size() != cam.Profile.ProfileTable.size() ||
        series_[ContactForce].empty() != !cam.Dynamics)
        UpdateSeries();
    xScale_ = (right_ - left_) / xRange_;
    yTitle_.clear();
    for (int i = 0; i < Curves; ++i) {
        double r = 100.0;
        if (i < Columns) {
            const Range range = cam.GetRange(i);
            if (!std::isnan(range.min) && !std::isnan(range.max)) {
                r = range.max >= -range.min ? range.max : -range.min;
                if (r == 0.0 || r >= 1e30) r = 100.0;
            }
        } else {
            const double peak = FinitePeak(series_[i]).value;
            if (peak > 0.0) r = peak;
            // The limit lines stay inside the plot.
            if (i == Pressure && !(r >= PressureLimit())) r = PressureLimit();
        }
        ranges_[i] = r;
        if (shown_[i] != 0) {
            if (!yTitle_.empty()) yTitle_ += ',';
            yTitle_ += letters_[i];
            yScales_[i] = (bottom_ - top_) / (2.0 * r);
        }
    }
}

// The numbers are the design check's, so that both windows agree; only the contact force's
// largest value, which the check does not seek, comes from the rows.
std::vector<std::string> CFigWnd::PeakLines() const {
    std::vector<std::string> lines;
    if (document_ == nullptr || document_->Lobrix.Profile.ProfileTable.empty()) return lines;
    const CheckReport& check = document_->DesignCheck;
    const std::array<Peak, 4> checked = CheckedPeaks(check);
    const ShownLiftUnits units = ShownUnitsOf(document_->Lobrix.Follower);
    const auto unit = [](const char* u) { return std::string(" ") + u; };
    for (int i = 0; i < Curves; ++i) {
        if (shown_[i] == 0) continue;
        Peak peak = i <= Jerk ? checked[static_cast<std::size_t>(i)] : FinitePeak(series_[i]);
        std::string line = std::string(letters_[i]) + " ";
        switch (i) {
        case 0:
            line += cnum::Fixed(peak.value, 3) + unit(units.lift);
            break;
        case 1:
            line += cnum::General(peak.value, 4) + unit(units.velocity);
            break;
        case 2:
            line += cnum::General(peak.value, 4) + unit(units.acceleration);
            break;
        case Jerk:
            line += cnum::General(peak.value, 4) + unit(units.jerk);
            break;
        case ContactForce:
            if (series_[ContactForce].empty()) {
                line += platform::Tr("Figure", "なし (動力学設定なし)");
            } else {
                const double lowest = check.dynamics
                                          ? check.dynamics->minContactForce.value
                                          : *std::min_element(series_[ContactForce].begin(),
                                                              series_[ContactForce].end());
                Offer(peak, lowest);
                line += platform::Format(
                    platform::Tr("Figure", "%1 N、最小 %2 N"),
                    {cnum::General(peak.value, 4),
                     IsInfinite(lowest) ? std::string("-∞") : cnum::General(lowest, 4)});
            }
            break;
        case Pressure:
            if (check.pressureMax && check.pressureMin)
                peak.value = std::max(std::fabs(check.pressureMax->value),
                                      std::fabs(check.pressureMin->value));
            line +=
                platform::Format(platform::Tr("Figure", "%1° (上限 ±%2°)"),
                                 {cnum::Fixed(peak.value, 1), cnum::General(PressureLimit(), 4)});
            break;
        }
        if (peak.infinite) line = platform::Format(platform::Tr("Figure", "%1、∞あり"), {line});
        lines.push_back(line);
    }
    return lines;
}

void CFigWnd::OnPaint(platform::Surface& dc) {
    const platform::Rect client = GetClientRect();
    dc.FillRect(client, platform::Brush::Solid(GetWindowColor()));
    if (document_ == nullptr) return;
    DrawAxes(dc);
    DrawPeaks(dc);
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

    // Right-aligned before the zero label; a title wider than the margin breaks after its
    // commas into lines, centred on the same height.
    const int right = left_ - z.cx - h0 - h0 / 2;
    const std::vector<std::string> lines = YTitleLines(dc, right);
    int height = 0;
    for (const std::string& line : lines)
        height += dc.GetTextExtent(line).cy;
    int y = bottom_ + 3 * (top_ - bottom_) / 4 - height / 2;
    for (const std::string& line : lines) {
        const platform::Size size = dc.GetTextExtent(line);
        dc.TextOut(std::max(0, right - size.cx), y, line);
        y += size.cy;
    }
}

std::vector<std::string> CFigWnd::YTitleLines(const platform::Surface& dc, int width) const {
    std::vector<std::string> lines;
    if (yTitle_.empty()) return lines;
    std::string line;
    std::size_t from = 0;
    while (from <= yTitle_.size()) {
        const std::size_t comma = yTitle_.find(',', from);
        const std::size_t end = comma == std::string::npos ? yTitle_.size() : comma + 1;
        const std::string letter = yTitle_.substr(from, end - from);
        if (!line.empty() && dc.GetTextExtent(line + letter).cx > width) {
            lines.push_back(line);
            line.clear();
        }
        line += letter;
        from = end;
        if (comma == std::string::npos) break;
    }
    lines.push_back(line);
    return lines;
}

void CFigWnd::DrawCurves(platform::Surface& dc) const {
    const CLobrix& cam = document_->Lobrix;
    const int y0 = (top_ + bottom_) / 2;
    // An infinite value's spike ends on the frame, clear of the labels and the menu.
    const SpikeEnds spikes{top_, bottom_};
    for (int i = 0; i < Columns; ++i)
        if (shown_[i] != 0)
            cam.DrawCurve(dc, i, kCurveSlots[i], left_, y0, xScale_, yScales_[i], false, false,
                          spikes);
    if (shown_[Jerk] != 0)
        cam.DrawValues(dc, series_[Jerk], kJerkColour, left_, y0, xScale_, yScales_[Jerk], spikes);
    if (shown_[Pressure] != 0) {
        DrawLimitLines(dc);
        cam.DrawValues(dc, series_[Pressure], kPressureColour, left_, y0, xScale_,
                       yScales_[Pressure], spikes);
    }
    if (shown_[ContactForce] != 0 && !series_[ContactForce].empty()) {
        // Where the curve falls below its zero line the follower leaves the cam.
        DrawDottedLine(dc, y0, kForceColour);
        cam.DrawValues(dc, series_[ContactForce], kForceColour, left_, y0, xScale_,
                       yScales_[ContactForce], spikes);
    }
}

void CFigWnd::DrawDottedLine(platform::Surface& dc, int y, platform::ColorRef colour) const {
    if (y < top_ || y > bottom_) return;
    platform::SurfaceStateGuard guard(dc);
    dc.SelectPen(platform::Pen::Solid(1, colour));
    for (int x = left_; x < right_; x += 6) {
        dc.MoveTo(x, y);
        dc.LineTo(std::min(x + 3, right_), y);
    }
}

// +limit and -limit as dotted lines across the plot, in the pressure curve's colour.
void CFigWnd::DrawLimitLines(platform::Surface& dc) const {
    const int y0 = (top_ + bottom_) / 2;
    const int dy = RoundInt(PressureLimit() * yScales_[Pressure]);
    for (int y : {y0 - dy, y0 + dy})
        DrawDottedLine(dc, y, kPressureColour);
}

// Beside the plot where the window leaves room for them, else inside the corner of the plot
// that the shown curves cross least; under the curves and in a grey of their own, so that
// no curve loses a pixel to them.
void CFigWnd::DrawPeaks(platform::Surface& dc) const {
    const std::vector<std::string> lines = PeakLines();
    if (lines.empty()) return;
    platform::SurfaceStateGuard guard(dc);
    dc.SelectFont(font_);
    dc.SetBkMode(platform::BkMode::Transparent);
    const platform::ColorRef oldText = dc.SetTextColor(kPeakTextColour);
    int width = 0, height = 0;
    for (const std::string& line : lines) {
        const platform::Size size = dc.GetTextExtent(line);
        width = std::max(width, size.cx);
        height = std::max(height, size.cy);
    }
    const int boxHeight = height * static_cast<int>(lines.size());
    int x = right_ + 8, y = top_ + 2;
    if (right_ + 8 + width > GetClientRect().Width()) {
        const platform::Point corners[4] = {{left_ + 4, top_ + 2},
                                            {right_ - 4 - width, top_ + 2},
                                            {left_ + 4, bottom_ - 2 - boxHeight},
                                            {right_ - 4 - width, bottom_ - 2 - boxHeight}};
        int best = -1;
        for (const platform::Point& c : corners) {
            const int ink = CurvePointsIn({c.x, c.y, c.x + width, c.y + boxHeight});
            if (best < 0 || ink < best) {
                best = ink;
                x = c.x;
                y = c.y;
            }
        }
    }
    for (const std::string& line : lines) {
        dc.TextOut(x, y, line);
        y += height;
    }
    dc.SetTextColor(oldText);
}

// How many row points of the shown curves the plot puts inside the box.
int CFigWnd::CurvePointsIn(const platform::Rect& box) const {
    const std::vector<ProfilePoint>& rows = document_->Lobrix.Profile.ProfileTable;
    const int y0 = (top_ + bottom_) / 2;
    int count = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int x = left_ + RoundInt(rows[r].Theta * xScale_);
        if (x < box.left || x >= box.right) continue;
        for (int i = 0; i < Curves; ++i) {
            if (shown_[i] == 0 || (i >= Columns && r >= series_[i].size())) continue;
            const double v = i == 0   ? rows[r].Lift
                             : i == 1 ? rows[r].Vel
                             : i == 2 ? rows[r].Acc
                                      : series_[i][r];
            if (IsInfinite(v) || std::isnan(v)) continue;
            const int y = y0 - RoundInt(v * yScales_[i]);
            if (y >= box.top && y < box.bottom) ++count;
        }
    }
    return count;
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
    const int x = left_ + RoundInt(xScale_ * cam.Display.Theta);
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
