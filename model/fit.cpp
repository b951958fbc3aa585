// Fitting the drawing to the window: its extent as a function of the cam scale, the
// largest scale that fits, and the centre that puts it in the middle.
#include "model/lobrix.h"

#include <algorithm>
#include <cmath>

namespace {

// The centre mark's cross reaches 10 pixels left and up, 11 right and down.
constexpr double kMarkArm = 11.0;
// Scales between which the fit is sought.
constexpr double kSmallestScale = 1e-3;
constexpr double kLargestScale = 1e4;

} // namespace

CLobrix::Extent CLobrix::DrawingExtent(double scale, bool strip) const {
    double maxLift = 0.0, camRadius = 0.0;
    for (const ProfilePoint& row : ProfileTable) {
        if (std::isfinite(row.Lift)) maxLift = std::max(maxLift, row.Lift);
        const double r = std::hypot(row.X, row.Y);
        if (std::isfinite(r)) camRadius = std::max(camRadius, r);
    }
    const double s = scale;
    // The cam turns about the centre: a disc of its contour's largest radius, and the
    // base circle and cross of the centre mark.
    const double disc = std::max({camRadius, Rg, 0.0}) * s;
    Extent e{-std::max(disc, kMarkArm), -std::max(disc, kMarkArm), std::max(disc, kMarkArm),
             std::max(disc, kMarkArm)};
    // The follower's foot (roller or flat face) on its line x = c.
    const double foot = (Follower == RollerOrKnife ? std::max(Rr, 0.0) : MaxRadius) * s;
    e.left = std::min(e.left, c * s - foot);
    e.right = std::max(e.right, c * s + foot);
    // Stem top at the largest lift, which is also the strip's top; the strip's base is the
    // stem's top at zero lift. LinkLen and the strip's width are pixels at any cam scale.
    const double follower = -(maxLift + Y0) * s;
    e.top = std::min({e.top, follower - LinkLen, follower - foot});
    e.bottom = std::max(e.bottom, -Y0 * s + foot);
    if (!strip) return e;
    const double stripLeft = c * s - Theta * CurveScale;
    e.left = std::min(e.left, stripLeft);
    e.right = std::max(e.right, stripLeft + 360.0 * CurveScale);
    return e;
}

std::optional<double> CLobrix::FitScale(int width, int height, int margin) const {
    if (ProfileTable.empty()) return std::nullopt;
    const double roomX = static_cast<double>(width) - 2.0 * margin;
    const double roomY = static_cast<double>(height) - 2.0 * margin;
    if (roomX <= 0.0 || roomY <= 0.0) return std::nullopt;
    const double stripWidth = 360.0 * CurveScale;
    const bool stripFits = stripWidth <= roomX;
    auto fits = [&](double s) {
        const Extent e = DrawingExtent(s, stripFits);
        return e.right - e.left <= roomX && e.bottom - e.top <= roomY;
    };
    if (!fits(kSmallestScale)) return std::nullopt;
    if (fits(kLargestScale)) return kLargestScale;
    // Every part grows with the scale, so the extent does too: bisect on it.
    double lo = kSmallestScale, hi = kLargestScale;
    for (int i = 0; i < 100 && hi - lo > 1e-9 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

void CLobrix::CentreDrawing(int width, int height) {
    const Extent e = DrawingExtent(CamScale);
    CentreX = static_cast<int>(std::lround(0.5 * width - 0.5 * (e.left + e.right)));
    CentreY = static_cast<int>(std::lround(0.5 * height - 0.5 * (e.top + e.bottom)));
}
