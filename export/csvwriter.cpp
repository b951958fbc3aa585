// One header row, then one row per profile row; numbers in the C locale, shortest form that
// reads back as the same double.
#include "export/csvwriter.h"

#include "model/analysis.h"
#include "model/lobrix.h"
#include "platform/archive.h"

#include <array>
#include <charconv>
#include <string>

namespace cam_export {

namespace {

constexpr double DegToRad = 0.017453292519943295;

void AppendNumber(std::string& out, double v) {
    if (IsInfinite(v)) {
        out += v > 0 ? "inf" : "-inf";
        return;
    }
    std::array<char, 32> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), r.ptr);
}

} // namespace

bool WriteCsv(const CLobrix& cam, platform::Archive& ar) {
    std::string text = "theta_deg,lift_mm,velocity_mm_per_deg,acceleration_mm_per_deg2,x_mm,y_mm,"
                       "pressure_deg,contour_x_mm,contour_y_mm\n";
    for (const ProfilePoint& row : cam.ProfileTable) {
        const CurvePoint p = ContourPointAt(cam, row.Theta);
        // The listing's Acc is per radian squared times pi/180; per degree squared is one more
        // factor of pi/180.
        const double acc = IsInfinite(row.Acc) ? row.Acc : row.Acc * DegToRad;
        for (double v : {row.Theta, row.Lift, row.Vel, acc, row.X, row.Y, row.Pressure, p.x}) {
            AppendNumber(text, v);
            text += ',';
        }
        AppendNumber(text, p.y);
        text += '\n';
    }
    if (!ar.WriteString(text)) {
        ar.Abandon();
        return false;
    }
    return true;
}

} // namespace cam_export
