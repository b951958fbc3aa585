// The contour coloured by the contact stress and its legend. Window pixels, y down; the cam
// frame turned and scaled as CLobrix::DrawCam turns it.
#include "view/stressoverlay.h"
#include "view/stresslines.h"

#include "base/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "model/analysis.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "view/lobrixview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::ColorRef;
using platform::Pen;
using platform::Point;
using platform::Surface;

namespace {

constexpr int kPenWidth = 4;       // pixels, wide enough to see over the cam's own pen
constexpr std::size_t kGroup = 25; // samples of 0.01 degrees per drawn segment
constexpr int kBuckets = 40;       // colours along the scale
constexpr double kScaleTop = 1.25; // the legend's top, as a share of the allowable

ColorRef Rgb(int r, int g, int b) {
    return static_cast<ColorRef>(r | (g << 8) | (b << 16));
}

int Mix(int a, int b, double t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
}

} // namespace

ColorRef StressColour(double share) {
    if (!(share >= 0)) return Rgb(128, 128, 128);
    if (share > 1) return Rgb(200, 0, 200);
    // blue -> green -> yellow -> red at 0, 1/3, 2/3, 1.
    const double t = share * 3;
    if (t < 1) return Rgb(0, Mix(0, 170, t), Mix(255, 0, t));
    if (t < 2) return Rgb(Mix(0, 230, t - 1), Mix(170, 210, t - 1), 0);
    return Rgb(Mix(230, 220, t - 2), Mix(210, 0, t - 2), 0);
}

void CStressOverlay::Register(CLobrixView& view) {
    view.AddCommand(
        ID_VIEW_STRESS_COLOURS,
        [this, &view] {
            on_ = !on_;
            view.InvalidateRect(false);
        },
        [this, &view](platform::CmdUI& ui) {
            ui.Enable(Computed(view.GetDocument()));
            ui.SetCheck(on_ ? 1 : 0);
        });
}

bool CStressOverlay::Computed(const CLobrixDoc* doc) {
    return doc != nullptr && doc->DesignCheck.stress &&
           doc->DesignCheck.stress->status == StressStatus::Computed;
}

void CStressOverlay::Follow(const CLobrixDoc& doc) {
    const CLobrix& cam = doc.Lobrix;
    StoredDesign now = StoredDesign::Of(cam);
    if (design_ && *design_ == now) return;
    design_ = std::move(now);
    curve_ = StressCurve(cam, *cam.Dynamics, *cam.Stress.Inputs);
}

void CStressOverlay::Draw(Surface& dc, const CLobrixDoc& doc) {
    if (!on_ || !Computed(&doc)) return;
    Follow(doc);
    const CLobrix& cam = doc.Lobrix;
    const StressReport& report = *doc.DesignCheck.stress;
    if (curve_.empty() || !(report.allowable > 0)) return;

    // As DrawCam: as Theta grows a clockwise cam turns clockwise on screen.
    const CamDisplay& d = cam.Display;
    double a = (d.Theta * DegToRad - cam.Profile.Alpha0) * Sign(cam.Direction);
    if (cam.Direction == Rotation::CounterClockwise) a += std::numbers::pi;
    const double S = std::sin(a), C = std::cos(a);
    auto onScreen = [&](double theta) -> std::optional<Point> {
        const CurvePoint p = ContourPointAt(cam, theta);
        if (!IsFinite(p)) return std::nullopt;
        return Point{d.CentreX + RoundInt((p.x * C + p.y * S) * d.CamScale),
                     d.CentreY + RoundInt((p.x * S - p.y * C) * d.CamScale)};
    };

    platform::SurfaceStateGuard guard(dc);
    std::vector<Point> run;
    int bucket = -1;
    auto flush = [&] {
        if (run.size() >= 2) {
            const double share = (bucket + 0.5) / kBuckets * kScaleTop;
            dc.SelectPen(Pen::Solid(kPenWidth, StressColour(share)));
            dc.Polyline(run.data(), static_cast<int>(run.size()));
        }
        run.clear();
    };
    // Each segment in the colour of the largest stress over its samples.
    for (std::size_t i = 0; i < curve_.size(); i += kGroup) {
        const std::size_t end = std::min(curve_.size(), i + kGroup + 1);
        double most = 0;
        for (std::size_t k = i; k < end; ++k)
            if (!std::isnan(curve_[k].sigma)) most = std::max(most, curve_[k].sigma);
        const double share = std::min(most / report.allowable, kScaleTop);
        const int b = std::min(kBuckets - 1, static_cast<int>(share / kScaleTop * kBuckets));
        const std::optional<Point> from = onScreen(curve_[i].theta);
        const std::optional<Point> to = onScreen(curve_[end - 1].theta);
        if (!from || !to) {
            flush();
            continue;
        }
        if (b != bucket) {
            const std::optional<Point> last =
                run.empty() ? std::nullopt : std::optional<Point>(run.back());
            flush();
            if (last) run.push_back(*last);
            bucket = b;
        }
        if (run.empty()) run.push_back(*from);
        run.push_back(*to);
    }
    flush();

    // The legend: a bar from 0 to 1.25 times the allowable, marked at 0, the allowable and
    // the largest stress.
    const int x = 10, top = 28, height = 150, width = 14;
    dc.SetBkMode(platform::BkMode::Transparent);
    dc.SetTextColor(0x000000);
    dc.TextOut(x, 8, platform::Tr("Stress", "接触応力"));
    for (int px = 0; px < height; ++px) {
        const double share = (height - 1 - px) / static_cast<double>(height - 1) * kScaleTop;
        dc.FillRect({x, top + px, x + width, top + px + 1},
                    platform::Brush::Solid(StressColour(share)));
    }
    auto mark = [&](double share, const std::string& text) {
        const int y = top + RoundInt((1 - share / kScaleTop) * (height - 1));
        dc.SelectPen(Pen::Solid(1, 0x000000));
        dc.MoveTo(x + width, y);
        dc.LineTo(x + width + 5, y);
        const platform::Size size = dc.GetTextExtent(text);
        dc.TextOut(x + width + 8, y - size.cy / 2, text);
    };
    mark(0, MpaText(0));
    mark(1, platform::Format(platform::Tr("Stress", "許容 %1"), {MpaText(report.allowable)}));
    // The largest stress, at the bar's top when beyond it; never over the allowable's mark.
    const double peak = report.maxStress.value;
    const double at = std::min(peak / report.allowable, kScaleTop);
    if (!IsInfinite(peak) && std::fabs(at - 1) > 0.08)
        mark(at, platform::Format(platform::Tr("Stress", "最大 %1"), {MpaText(peak)}));
}
