// Fitting the drawing to the window: its extent as a function of the cam scale, the
// largest scale that fits, and the centre that puts it in the middle.
#include "model/armpicture.h"
#include "model/lobrix.h"

#include <algorithm>
#include <cmath>

namespace {

// The centre mark's cross reaches 10 pixels left and up, 11 right and down.
constexpr double kMarkArm = 11.0;
// The pivot's circle reaches 4 pixels and one more right and down.
constexpr double kPivotArm = 5.0;
// Scales between which the fit is sought.
constexpr double kSmallestScale = 1e-3;
constexpr double kLargestScale = 1e4;

// The profile's largest lift and contour radius, which every scale shares.
struct ProfileReach {
    double maxLift = 0.0, camRadius = 0.0;
};

ProfileReach ReachOf(const CLobrix& cam) {
    ProfileReach reach;
    for (const ProfilePoint& row : cam.Profile.ProfileTable) {
        if (std::isfinite(row.Lift)) reach.maxLift = std::max(reach.maxLift, row.Lift);
        const double r = std::hypot(row.X, row.Y);
        if (std::isfinite(r)) reach.camRadius = std::max(reach.camRadius, r);
    }
    return reach;
}

// An arm: its pivot's circle, the arm, roller and face at no swing and at the largest, and the
// strip above the cam centre.
CLobrix::Extent ArmExtent(const CLobrix& cam, const ProfileReach& reach, double s, bool strip,
                          CLobrix::Extent e) {
    const double roller = IsRoller(cam.Follower) ? std::max(cam.Rr, 0.0) * s : 0.0;
    const auto take = [&](ArmVector v, double r) {
        e.left = std::min(e.left, v.x * s - r);
        e.right = std::max(e.right, v.x * s + r);
        e.top = std::min(e.top, -v.y * s - r);
        e.bottom = std::max(e.bottom, -v.y * s + r);
    };
    const ArmPicture rest = ArmPictureFor(cam, {0.0, 0.0, 0.0});
    for (const ArmPicture& p : {rest, ArmPictureFor(cam, {reach.maxLift, 0.0, 0.0})}) {
        take(p.pivot, kPivotArm);
        take(p.centre, roller);
        take(p.faceEnd, 0.0);
    }
    const double base = -ArmStripBase(cam, rest) * s - cam.LinkLen;
    e.top = std::min(e.top, base - reach.maxLift * s);
    if (!strip) return e;
    const double stripLeft = -cam.Display.Theta * cam.Display.CurveScale;
    e.left = std::min(e.left, stripLeft);
    e.right = std::max(e.right, stripLeft + 360.0 * cam.Display.CurveScale);
    return e;
}

CLobrix::Extent ExtentAt(const CLobrix& cam, const ProfileReach& reach, double s, bool strip) {
    // The cam turns about the centre: a disc of its contour's largest radius, and the
    // base circle and cross of the centre mark.
    const double disc = std::max({reach.camRadius, cam.Rg, 0.0}) * s;
    CLobrix::Extent e{-std::max(disc, kMarkArm), -std::max(disc, kMarkArm),
                      std::max(disc, kMarkArm), std::max(disc, kMarkArm)};
    if (IsOscillating(cam.Follower)) return ArmExtent(cam, reach, s, strip, e);
    // The follower's foot (roller or flat face) on its line x = c.
    const bool roller = IsRoller(cam.Follower);
    const double foot = (roller ? std::max(cam.Rr, 0.0) : cam.Profile.MaxRadius) * s;
    e.left = std::min(e.left, cam.c * s - foot);
    e.right = std::max(e.right, cam.c * s + foot);
    // Stem top at the largest lift, which is also the strip's top; the strip's base is the
    // stem's top at zero lift. LinkLen and the strip's width are pixels at any cam scale.
    const double follower = -(reach.maxLift + cam.Profile.Y0) * s;
    e.top = std::min({e.top, follower - cam.LinkLen, follower - foot});
    e.bottom = std::max(e.bottom, -cam.Profile.Y0 * s + foot);
    if (!strip) return e;
    const double stripLeft = cam.c * s - cam.Display.Theta * cam.Display.CurveScale;
    e.left = std::min(e.left, stripLeft);
    e.right = std::max(e.right, stripLeft + 360.0 * cam.Display.CurveScale);
    return e;
}

} // namespace

CLobrix::Extent CLobrix::DrawingExtent(double scale, bool strip) const {
    return ExtentAt(*this, ReachOf(*this), scale, strip);
}

namespace {

// The largest scale for which `fits` holds, which grows false with the scale; nothing when
// even the smallest scale does not fit.
template <class Fits> std::optional<double> LargestFitting(const Fits& fits) {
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

} // namespace

std::optional<double> CLobrix::FitScale(int width, int height, int margin) const {
    if (Profile.ProfileTable.empty()) return std::nullopt;
    const double roomX = static_cast<double>(width) - 2.0 * margin;
    const double roomY = static_cast<double>(height) - 2.0 * margin;
    if (roomX <= 0.0 || roomY <= 0.0) return std::nullopt;
    const double stripWidth = 360.0 * Display.CurveScale;
    const bool stripFits = stripWidth <= roomX;
    const ProfileReach reach = ReachOf(*this); // one pass over the rows for the whole search
    return LargestFitting([&](double s) {
        const Extent e = ExtentAt(*this, reach, s, stripFits);
        return e.right - e.left <= roomX && e.bottom - e.top <= roomY;
    });
}

std::optional<double> CLobrix::FitScaleAbout(int width, int height, int margin, int centreX,
                                             int centreY) const {
    if (Profile.ProfileTable.empty()) return std::nullopt;
    const double left = margin - centreX, right = width - margin - centreX;
    const double top = margin - centreY, bottom = height - margin - centreY;
    if (!(left < 0.0 && right > 0.0 && top < 0.0 && bottom > 0.0)) return std::nullopt;
    const ProfileReach reach = ReachOf(*this);
    auto fitsWith = [&](bool strip) {
        return [&, strip](double s) {
            const Extent e = ExtentAt(*this, reach, s, strip);
            return e.left >= left && e.right <= right && e.top >= top && e.bottom <= bottom;
        };
    };
    // The strip's reach, which the cam scale does not change, counts only where it can fit.
    if (std::optional<double> s = LargestFitting(fitsWith(true))) return s;
    return LargestFitting(fitsWith(false));
}

void CLobrix::CentreDrawing(int width, int height) {
    const Extent e = DrawingExtent(Display.CamScale);
    Display.CentreX = static_cast<int>(std::lround(0.5 * width - 0.5 * (e.left + e.right)));
    Display.CentreY = static_cast<int>(std::lround(0.5 * height - 0.5 * (e.top + e.bottom)));
}
