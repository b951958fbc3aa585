// The profile as CSV, shared by lobrix-cli table and the CSV export.
#include "doc/profilecsv.h"

#include "doc/cnumbers.h"

#include <cmath>
#include <limits>
#include <numbers>

const std::vector<ProfileColumn>& ProfileTableColumns() {
    static const std::vector<ProfileColumn> columns{
        {"theta_deg", [](const CLobrix&, const ProfilePoint& p) { return p.Theta; }},
        {"lift_mm", [](const CLobrix&, const ProfilePoint& p) { return p.Lift; }},
        {"velocity_mm_per_deg", [](const CLobrix&, const ProfilePoint& p) { return p.Vel; }},
        {"acceleration_mm_per_deg2",
         [](const CLobrix&, const ProfilePoint& p) { return AccelerationPerDeg2(p.Acc); }},
        {"x_mm", [](const CLobrix&, const ProfilePoint& p) { return p.X; }},
        {"y_mm", [](const CLobrix&, const ProfilePoint& p) { return p.Y; }},
        {"pressure_deg", [](const CLobrix&, const ProfilePoint& p) { return p.Pressure; }},
    };
    return columns;
}

double AccelerationPerDeg2(double acc) {
    if (IsInfinite(acc)) return std::copysign(std::numeric_limits<double>::infinity(), acc);
    return acc * (std::numbers::pi / 180.0);
}

std::string ProfileCsv(const CLobrix& cam, const std::vector<ProfileColumn>& columns) {
    std::string t;
    t.reserve((cam.ProfileTable.size() + 1) * 16 * (columns.size() + 1));
    for (const ProfileColumn& c : columns) {
        if (&c != &columns.front()) t += ',';
        t += c.name;
    }
    t += '\n';
    for (const ProfilePoint& p : cam.ProfileTable) {
        for (const ProfileColumn& c : columns) {
            if (&c != &columns.front()) t += ',';
            cnum::AppendShortest(t, c.value(cam, p));
        }
        t += '\n';
    }
    return t;
}
