// The profile as CSV, shared by lobrix-cli table and the CSV export.
#include "doc/profilecsv.h"

#include "doc/cnumbers.h"
#include "model/analysis.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The sign of the marker carries over, so -1e30 comes out as -inf; a value that is no marker
// passes through unchanged.
double MarkerAsInfinity(double v) {
    return IsInfinite(v) ? std::copysign(std::numeric_limits<double>::infinity(), v) : v;
}

} // namespace

const std::vector<ProfileColumn>& ProfileTableColumns() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The lambdas capture nothing, as they must to convert to the plain function pointer in
    // ProfileColumn.
    static const std::vector<ProfileColumn> columns{
        {"theta_deg", [](const CLobrix&, const ProfilePoint& p) { return p.Theta; }},
        {"lift_mm", [](const CLobrix&, const ProfilePoint& p) { return p.Lift; }},
        {"velocity_mm_per_deg", [](const CLobrix&, const ProfilePoint& p) { return p.Vel; }},
        {"acceleration_mm_per_deg2",
         [](const CLobrix&, const ProfilePoint& p) { return AccelerationPerDeg2(p.Acc); }},
        {"x_mm", [](const CLobrix&, const ProfilePoint& p) { return p.X; }},
        {"y_mm", [](const CLobrix&, const ProfilePoint& p) { return p.Y; }},
        {"pressure_deg", [](const CLobrix&, const ProfilePoint& p) { return p.Pressure; }},
        // From the laws at the row's angle; markers (a jerk pulse, a straight or a cusp) as
        // infinities, and no pitch curve (a flat face) as NaN.
        {"jerk_mm_per_deg3",
         [](const CLobrix& m, const ProfilePoint& p) {
             return MarkerAsInfinity(JerkAt(m, p.Theta));
         }},
        {"pitch_radius_mm",
         [](const CLobrix& m, const ProfilePoint& p) {
             return MarkerAsInfinity(PitchRadiusAt(m, p.Theta));
         }},
        {"contour_radius_mm",
         [](const CLobrix& m, const ProfilePoint& p) {
             return MarkerAsInfinity(ContourRadiusAt(m, p.Theta));
         }},
    };
    return columns;
}

double AccelerationPerDeg2(double acc) {
    // Tested before the scaling: 1e30 times pi / 180 would come out as about 1.7e28, a finite
    // number that no longer reads as a marker.
    if (IsInfinite(acc)) return std::copysign(std::numeric_limits<double>::infinity(), acc);
    return acc * (std::numbers::pi / 180.0);
}

std::string ProfileCsvHeader(const std::vector<ProfileColumn>& columns) {
    std::string t;
    for (const ProfileColumn& c : columns) {
        // The first column is told by its address, so c must stay a reference into columns; a copy
        // would put a comma before the first name too.
        if (&c != &columns.front()) t += ',';
        t += c.name;
    }
    t += '\n';
    return t;
}

// Appends the rows of [first, last) without a header, so a table can be written in pieces; an
// empty range adds nothing. Some columns evaluate cam at the row's angle, so the rows should come
// from that same model.
void AppendProfileCsvRows(std::string& out, const CLobrix& cam,
                          const std::vector<ProfileColumn>& columns, const ProfilePoint* first,
                          const ProfilePoint* last) {
    // An estimate of 16 characters a cell, separator included: 360 rows of 10 columns reserve
    // 57600. Longer numbers only make the string grow again.
    out.reserve(out.size() + static_cast<std::size_t>(last - first) * 16 * columns.size());
    for (const ProfilePoint* p = first; p != last; ++p) {
        for (const ProfileColumn& c : columns) {
            if (&c != &columns.front()) out += ',';
            cnum::AppendShortest(out, c.value(cam, *p));
        }
        out += '\n';
    }
}

std::string ProfileCsv(const CLobrix& cam, const std::vector<ProfileColumn>& columns) {
    std::string t = ProfileCsvHeader(columns);
    const ProfilePoint* rows = cam.ProfileTable.data();
    AppendProfileCsvRows(t, cam, columns, rows, rows + cam.ProfileTable.size());
    return t;
}
