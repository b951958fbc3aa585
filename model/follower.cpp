// The oscillating follower's arm: its validity and the kinds' names.
#include "model/follower.h"

#include "base/cnumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// psi0, the arm angle at zero swing in degrees (see FollowerArm), or NaN where the arm cannot
// reach the base circle.
double RestAngleDeg(const CLobrix& cam) {
    const FollowerArm& arm = cam.Arm;
    const double a = arm.PivotDistance;
    if (IsFlatFace(cam.Follower)) return std::asin((cam.Rg + arm.FaceOffset) / a) * RadToDeg;
    const double L = arm.ArmLength, r = cam.Rg + cam.Rr;
    return std::acos((a * a + L * L - r * r) / (2 * a * L)) * RadToDeg;
}

} // namespace

std::optional<FollowerRefusal> RefuseFollower(const CLobrix& cam) {
    using V = FollowerRefusal::Value;
    if (!IsOscillating(cam.Follower)) return std::nullopt;
    const FollowerArm& arm = cam.Arm;
    const bool flat = IsFlatFace(cam.Follower);
    const double a = arm.PivotDistance;
    if (!(std::isfinite(a) && a > 0)) return FollowerRefusal{V::PivotDistance, a, 0.0, HUGE_VAL};
    if (!flat && !(std::isfinite(arm.ArmLength) && arm.ArmLength > 0))
        return FollowerRefusal{V::ArmLength, arm.ArmLength, 0.0, HUGE_VAL};
    if (flat && !std::isfinite(arm.FaceOffset))
        return FollowerRefusal{V::FaceOffset, arm.FaceOffset, -HUGE_VAL, HUGE_VAL};
    if (arm.PivotSide != 1 && arm.PivotSide != -1)
        return FollowerRefusal{V::PivotSide, static_cast<double>(arm.PivotSide)};
    if (flat) {
        const double reach = cam.Rg + arm.FaceOffset;
        if (!(reach > 0 && reach < a)) return FollowerRefusal{V::Reach, reach, 0.0, a};
    } else {
        const double L = arm.ArmLength, reach = cam.Rg + cam.Rr;
        if (!(reach > std::fabs(a - L) && reach < a + L))
            return FollowerRefusal{V::Reach, reach, std::fabs(a - L), a + L};
    }
    const double psi0 = RestAngleDeg(cam);
    const double top = flat ? 90.0 : 180.0;
    // The laws move monotonically between table points, so the swing's extremes are among
    // them; a swing of 0 gives psi0, which the reach keeps inside.
    for (const LiftPoint& p : cam.LiftTable) {
        const double psi = psi0 + p.Lift;
        if (!(psi > 0 && psi < top)) return FollowerRefusal{V::Swing, psi, 0.0, top, p.Lift};
    }
    return std::nullopt;
}

std::string FollowerRefusalText(const FollowerRefusal& r) {
    using V = FollowerRefusal::Value;
    const auto num = [](double v) { return cnum::FormatReal(v); };
    switch (r.value) {
    case V::PivotDistance:
        return "the pivot distance a " + num(r.given) + " mm is not a length above 0 mm";
    case V::ArmLength:
        return "the arm length L " + num(r.given) + " mm is not a length above 0 mm";
    case V::FaceOffset:
        return "the face offset e " + num(r.given) + " mm is not a finite length";
    case V::PivotSide:
        return "the pivot side " + num(r.given) + " is neither 1 nor -1";
    case V::Reach:
        if (r.low == 0.0)
            return "Rg + e = " + num(r.given) +
                   " mm is not between 0 mm and the pivot distance a = " + num(r.high) +
                   " mm: the face cannot touch the base circle";
        return "Rg + Rr = " + num(r.given) + " mm is not between |a - L| = " + num(r.low) +
               " mm and a + L = " + num(r.high) + " mm: the arm cannot reach the base circle";
    case V::Swing:
        return "the swing " + num(r.swing) + " deg turns the arm to " + num(r.given) +
               " deg, outside (0 deg, " + num(r.high) + " deg)";
    }
    return {};
}

const char* FollowerKindName(FollowerKind k) {
    switch (k) {
    case FollowerKind::RollerOrKnife:
        return "translating-roller";
    case FollowerKind::FlatFaced:
        return "translating-flat";
    case FollowerKind::OscillatingRoller:
        return "oscillating-roller";
    case FollowerKind::OscillatingFlat:
        return "oscillating-flat";
    }
    return "";
}

std::optional<FollowerKind> FollowerKindFromName(std::string_view name) {
    for (FollowerKind k : {FollowerKind::RollerOrKnife, FollowerKind::FlatFaced,
                           FollowerKind::OscillatingRoller, FollowerKind::OscillatingFlat})
        if (name == FollowerKindName(k)) return k;
    return std::nullopt;
}
