// The reference runs a tenth beyond the contact, so it shows past the contour; the arrow
// sweeps 60 degrees at half the base-circle radius, starting a little after the reference.
#include "export/markings.h"

#include "model/lobrix.h"

#include <cmath>
#include <numbers>

namespace cam_export {

namespace {

constexpr double kReferenceBeyond = 1.1;
constexpr double kArrowRadius = 0.5;    // of the base-circle radius
constexpr double kArrowStartDeg = 15.0; // from the reference
constexpr double kArrowSweepDeg = 60.0; // in the sense of rotation
constexpr double kHeadLength = 0.15;    // of the arrow's radius
constexpr double kHeadSpreadDeg = 25.0; // each side of the shaft's tangent

} // namespace

Markings MarkingsOf(const CamShape& shape) {
    Markings m;
    double reach = std::hypot(shape.Contact0.x, shape.Contact0.y);
    double ux = 1.0, uy = 0.0;
    if (reach > 0 && std::isfinite(reach)) {
        ux = shape.Contact0.x / reach;
        uy = shape.Contact0.y / reach;
    } else {
        reach = shape.BaseRadius;
    }
    m.reference = {kReferenceBeyond * reach * ux, kReferenceBeyond * reach * uy};

    // Clockwise turning is a negative sweep in the cam's frame (y up).
    const double sense = shape.Direction == Rotation::Clockwise ? -1.0 : 1.0;
    const double r = kArrowRadius * (shape.BaseRadius > 0 ? shape.BaseRadius : reach);
    const double a0 = std::atan2(uy, ux) + sense * kArrowStartDeg * DegToRad;
    const double sweep = sense * kArrowSweepDeg * DegToRad;
    const double a1 = a0 + sweep;
    const double tipX = r * std::cos(a1), tipY = r * std::sin(a1);
    m.arrow = {r * std::cos(a0), r * std::sin(a0), tipX, tipY, std::tan(sweep / 4.0)};
    // The tangent at the tip, pointing on in the sense of rotation; the head's lines go back.
    const double along = a1 + sense * 0.5 * std::numbers::pi;
    for (int side = 0; side < 2; ++side) {
        const double a =
            along + std::numbers::pi + (side == 0 ? 1 : -1) * kHeadSpreadDeg * DegToRad;
        const double len = kHeadLength * r;
        m.head[static_cast<std::size_t>(side)] = {tipX, tipY, tipX + len * std::cos(a),
                                                  tipY + len * std::sin(a), 0.0};
    }
    m.boreRadius = 0.5 * shape.BoreDiameter;
    return m;
}

} // namespace cam_export
