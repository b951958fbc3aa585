// The profile listing as CSV: the columns of lobrix-cli table, with units in their names,
// and any further columns a caller adds after them (the exports' exact contour).
#pragma once

#include "model/lobrix.h"

#include <string>
#include <vector>

struct ProfileColumn {
    const char* name;
    double (*value)(const CLobrix& cam, const ProfilePoint& row);
};

// theta_deg, lift_mm, velocity_mm_per_deg, acceleration_mm_per_deg2, x_mm, y_mm,
// pressure_deg: the listing's columns with velocity per degree and acceleration per degree
// squared.
const std::vector<ProfileColumn>& ProfileTableColumns();

// The profile's acceleration (per degree and radian, as the model keeps it) per degree
// squared; the markers of an infinite acceleration (+-1e30) become +-infinity.
double AccelerationPerDeg2(double acc);

// A header row of the column names, then one row per profile row; numbers in the shortest
// C-locale form that reads back as the same double, infinities as inf and -inf.
std::string ProfileCsv(const CLobrix& cam, const std::vector<ProfileColumn>& columns);
