// The profile listing as CSV: the columns of lobrix-cli table, with units in their names,
// and any further columns a caller adds after them (the exports' exact contour).
#pragma once

#include "model/analysis.h"
#include "model/lobrix.h"

#include <string>
#include <vector>

// `law` is MotionJerkAt of the row's angle, evaluated once per row for every column that
// needs the laws.
struct ProfileColumn {
    const char* name;
    double (*value)(const CLobrix& cam, const ProfilePoint& row, const MotionJerk& law);
};

// theta_deg, lift_mm, velocity_mm_per_deg, acceleration_mm_per_deg2, x_mm, y_mm,
// pressure_deg: the listing's columns with velocity per degree and acceleration per degree
// squared; then jerk_mm_per_deg3, pitch_radius_mm, contour_radius_mm from the laws at the
// row's angle (markers as infinities, no pitch curve of a flat face as NaN).
const std::vector<ProfileColumn>& ProfileTableColumns();
// The same columns for this cam: for an oscillating follower, whose lift is its swing in
// degrees, named swing_deg, velocity_deg_per_deg, acceleration_deg_per_deg2 and
// jerk_deg_per_deg3; the others keep their names and meaning.
const std::vector<ProfileColumn>& ProfileTableColumns(const CLobrix& cam);

// The profile's acceleration (per degree and radian, as the model keeps it) per degree
// squared; the markers of an infinite acceleration (+-1e30) become +-infinity.
double AccelerationPerDeg2(double acc);

// The header row: the column names, comma-separated, and a line end.
std::string ProfileCsvHeader(const std::vector<ProfileColumn>& columns);
// One value of every column for `row`, a zero without its sign.
void ProfileRowValues(const CLobrix& cam, const std::vector<ProfileColumn>& columns,
                      const ProfilePoint& row, double* values);
// The most characters `rows` rows of these columns can take.
std::size_t MaxProfileCsvChars(const std::vector<ProfileColumn>& columns, std::size_t rows);
// Appends the rows [first, last) of the cam's profile; numbers in the shortest C-locale form
// that reads back as the same double, infinities as inf and -inf.
void AppendProfileCsvRows(std::string& out, const CLobrix& cam,
                          const std::vector<ProfileColumn>& columns, const ProfilePoint* first,
                          const ProfilePoint* last);
// The header, then every row.
std::string ProfileCsv(const CLobrix& cam, const std::vector<ProfileColumn>& columns);
