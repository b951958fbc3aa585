// The profile as CSV, shared by lobrix-cli table and the CSV export.
#include "export/profilecsv.h"

#include "base/cnumbers.h"
#include "model/analysis.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace {

// Turns a cam's stored profile table into CSV text, driven by a list of columns that each pair a
// name with a function. A caller picks the list for its cam, and the same list must then serve the
// header and the rows, since only its order ties a name to its values. For each row the motion
// laws are evaluated once, every column's function is called, and the numbers are laid out in a
// reused buffer. Infinity markers become real infinities on the way, keeping their sign.
double MarkerAsInfinity(double v) {
    return IsInfinite(v) ? std::copysign(std::numeric_limits<double>::infinity(), v) : v;
}

} // namespace

const std::vector<ProfileColumn>& ProfileTableColumns() {
    static const std::vector<ProfileColumn> columns{
        {"theta_deg",
         [](const CLobrix&, const ProfilePoint& p, const MotionJerk&) { return p.Theta; }},
        {"lift_mm",
         [](const CLobrix&, const ProfilePoint& p, const MotionJerk&) { return p.Lift; }},
        {"velocity_mm_per_deg",
         [](const CLobrix&, const ProfilePoint& p, const MotionJerk&) { return p.Vel; }},
        {"acceleration_mm_per_deg2", [](const CLobrix&, const ProfilePoint& p,
                                        const MotionJerk&) { return AccelerationPerDeg2(p.Acc); }},
        {"x_mm", [](const CLobrix&, const ProfilePoint& p, const MotionJerk&) { return p.X; }},
        {"y_mm", [](const CLobrix&, const ProfilePoint& p, const MotionJerk&) { return p.Y; }},
        {"pressure_deg",
         [](const CLobrix&, const ProfilePoint& p, const MotionJerk&) { return p.Pressure; }},
        // From the laws at the row's angle; markers (a jerk pulse, a straight or a cusp) as
        // infinities, and no pitch curve (a flat face) as NaN.
        {"jerk_mm_per_deg3",
         [](const CLobrix&, const ProfilePoint&, const MotionJerk& law) {
             return MarkerAsInfinity(JerkPerDeg3(law));
         }},
        {"pitch_radius_mm",
         [](const CLobrix& m, const ProfilePoint&, const MotionJerk& law) {
             return MarkerAsInfinity(PitchRadiusFor(m, {law.y, law.v, law.a}));
         }},
        {"contour_radius_mm",
         [](const CLobrix& m, const ProfilePoint&, const MotionJerk& law) {
             return MarkerAsInfinity(ContourRadiusFor(m, {law.y, law.v, law.a}));
         }},
    };
    return columns;
}

const std::vector<ProfileColumn>& ProfileTableColumns(const CLobrix& cam) {
    // Built once, on the first call for a cam of either kind, as a copy of the plain list, so both
    // lists keep the same order and functions and differ only in names.
    static const std::vector<ProfileColumn> swing = [] {
        std::vector<ProfileColumn> columns = ProfileTableColumns();
        const std::string_view renamed[][2] = {
            {"lift_mm", "swing_deg"},
            {"velocity_mm_per_deg", "velocity_deg_per_deg"},
            {"acceleration_mm_per_deg2", "acceleration_deg_per_deg2"},
            {"jerk_mm_per_deg3", "jerk_deg_per_deg3"}};
        for (ProfileColumn& c : columns)
            for (const auto& r : renamed)
                if (c.name == r[0]) c.name = r[1].data();
        return columns;
    }();
    return IsOscillating(cam.Follower) ? swing : ProfileTableColumns();
}

double AccelerationPerDeg2(double acc) {
    // The marker is tested before scaling: 1e30 times pi/180 is about 1.7e28, which would be
    // listed as an ordinary number. A finite 180 becomes about 3.14.
    return IsInfinite(acc) ? MarkerAsInfinity(acc) : acc * DegToRad;
}

void ProfileRowValues(const CLobrix& cam, const std::vector<ProfileColumn>& columns,
                      const ProfilePoint& row, double* values) {
    const MotionJerk law = MotionJerkAt(cam, row.Theta);
    for (const ProfileColumn& c : columns)
        *values++ = cnum::UnsignedZero(c.value(cam, row, law));
}

std::string ProfileCsvHeader(const std::vector<ProfileColumn>& columns) {
    std::string t;
    for (const ProfileColumn& c : columns) {
        // Comparing addresses finds the first column even if a later one has the same name.
        if (&c != &columns.front()) t += ',';
        t += c.name;
    }
    t += '\n';
    return t;
}

std::size_t MaxProfileCsvChars(const std::vector<ProfileColumn>& columns, std::size_t rows) {
    // Ten columns take nine commas and one line end, so one separator per value is exact.
    return rows * columns.size() * (cnum::kShortestMaxChars + 1); // a comma or the line end
}

void AppendProfileCsvRows(std::string& out, const CLobrix& cam,
                          const std::vector<ProfileColumn>& columns, const ProfilePoint* first,
                          const ProfilePoint* last) {
    // Each row is made in place in a buffer of the longest row's size and appended whole:
    // one append per number would cost as much again as making its text.
    out.reserve(out.size() + MaxProfileCsvChars(columns, static_cast<std::size_t>(last - first)));
    std::vector<char> row(MaxProfileCsvChars(columns, 1));
    std::vector<double> values(columns.size());
    for (const ProfilePoint* p = first; p != last; ++p) {
        ProfileRowValues(cam, columns, *p, values.data());
        char* text = row.data();
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i != 0) *text++ = ',';
            text = cnum::PutShortest(text, values[i]);
        }
        *text++ = '\n';
        // The end pointer bounds the text, so leftovers of a longer earlier row are not copied.
        out.append(row.data(), text);
    }
}

std::string ProfileCsv(const CLobrix& cam, const std::vector<ProfileColumn>& columns) {
    std::string t = ProfileCsvHeader(columns);
    const ProfilePoint* rows = cam.Profile.ProfileTable.data();
    // An empty table gives equal pointers, and the result is the header alone.
    AppendProfileCsvRows(t, cam, columns, rows, rows + cam.Profile.ProfileTable.size());
    return t;
}
