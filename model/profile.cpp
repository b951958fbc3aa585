// Profile synthesis: the follower's reference position, one contour point and pressure angle
// per calculation step over a full turn, and the extremes of radius and lift.
#include "model/follower.h"
#include "model/lobrix.h"
#include "model/turn_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

ContourPoint CLobrix::MakeProfilePoint(double angle, double y, double v, double a) const {
    return PointAbout(Profile, angle, y, v, a);
}

ContourPoint CLobrix::PointAbout(const CamProfile& reference, double angle, double y, double v,
                                 double a) const {
    if (IsOscillating(Follower)) return ArmPointAbout(*this, reference, angle, {y, v, a});
    const double x = Sign(Direction) * c; // the offset mirrors with the direction of rotation
    const double F = y + reference.Y0;
    const double thetaR = angle * DegToRad;
    double R, X, Y, phi;
    if (IsRoller(Follower)) {
        R = std::sqrt(F * F + x * x);
        const double delta = std::atan(F * v / (R * R));
        double polar;
        if (x != 0) {
            polar = thetaR + std::atan2(F, x) - reference.Alpha0;
            phi = std::atan((x + v) / F);
        } else {
            polar = thetaR;
            phi = delta;
        }
        // The contact point lies Rr from the roller centre, back along the contour normal.
        X = R * std::cos(polar) - Rr * std::cos(polar - delta);
        Y = Sign(Direction) * (R * std::sin(polar) - Rr * std::sin(polar - delta));
    } else {
        R = std::sqrt(F * F + v * v);
        // The face touches the cam at the distance v from the line of motion.
        X = F * std::cos(thetaR) - v * std::sin(thetaR);
        Y = Sign(Direction) * (F * std::sin(thetaR) + v * std::cos(thetaR));
        phi = 0.0;
    }
    const double acc = IsInfinite(a) ? a : a * DegToRad;
    return {{angle, y, v * DegToRad, acc, X, Y, phi * RadToDeg}, R};
}

void CLobrix::CloseTurn() {
    if (!LiftTable.empty() && LiftTable.back().Angle != 360.0)
        LiftTable.push_back({360.0, 0.0, MotionLaw::SimpleHarmonic});
    LiftOrder = {turn::Ascending(LiftTable), LiftTable.size(),
                 LiftTable.empty() ? 0.0 : LiftTable.front().Angle,
                 LiftTable.empty() ? 0.0 : LiftTable.back().Angle};
}

bool CLobrix::LiftTableAscending() const {
    // Bit for bit: the end angles are never NaN in an ascending table.
    return LiftOrder.ascending && LiftOrder.size == LiftTable.size() && !LiftTable.empty() &&
           LiftOrder.first == LiftTable.front().Angle && LiftOrder.last == LiftTable.back().Angle;
}

void CLobrix::Compute() {
    Profile = ComputeProfile();
}

// Rows are made only for angles in [0, 360) and in increasing order, with a step of at least
// MinCalcStep. Tables the editor produces (0 < Angle <= 360, ascending) never meet these
// limits. For damaged ones (negative, huge or out-of-order angles) an interval's grid starts
// at 0 or one step past the last row instead of at its start point, so a turn holds at most
// 36000 rows plus one per table point.
CamProfile CLobrix::ComputeProfile() const {
    CamProfile out;
    out.MaxRadius = Rg;
    out.MaxLift = 0.0;
    if (IsOscillating(Follower)) {
        ArmReference(*this, out);
    } else if (IsRoller(Follower)) {
        out.Y0 = std::sqrt((Rr + Rg) * (Rr + Rg) - c * c);
        out.Alpha0 = std::atan2(out.Y0, Sign(Direction) * c);
    } else {
        out.Y0 = Rg;
        out.Alpha0 = std::numbers::pi / 2;
    }
    if (LiftTable.empty()) return out;

    const double step = GridStep();
    std::vector<ProfilePoint>& rows = out.ProfileTable;
    rows.reserve(static_cast<std::size_t>(360.0 / step) + 2 +
                 std::min<std::size_t>(LiftTable.size(), 64));

    // 360 degrees and 0 are one position: the end of the turn gives the left limits at 0.
    Motion left = turn::AtTableEnd(LiftTable);

    LiftPoint p = turn::StartPoint;
    for (const LiftPoint& s : LiftTable) {
        if (s.Angle == p.Angle) continue;
        if (!(out.MaxLift >= s.Lift)) out.MaxLift = s.Lift;
        if (p.Angle < s.Angle - 0.001) {
            double theta = p.Angle;
            if (rows.empty()) {
                if (!(theta >= 0.0)) theta = 0.0;
            } else if (!(theta > rows.back().Theta)) {
                theta = rows.back().Theta + step;
            }
            bool first = theta == p.Angle;
            for (; theta < s.Angle - 0.001 && theta < 360.0; theta += step) {
                Motion m = EvalInterval(theta, p, s);
                if (first) {
                    m = JoinMotion(left, m);
                    first = false;
                }
                const ContourPoint cp = PointAbout(out, theta, m.y, m.v, m.a);
                rows.push_back(cp.row);
                if (!(out.MaxRadius >= cp.R)) out.MaxRadius = cp.R;
            }
        }
        left = EvalInterval(s.Angle, p, s);
        p = s;
    }
    return out;
}
