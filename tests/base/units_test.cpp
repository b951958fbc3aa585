// The rpm conversions: exact where the numbers allow, otherwise the double nearest to the
// exact value.
#include "base/units.h"

#include "base/cnumbers.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

namespace {

struct SpeedCase {
    const char* name;
    double degPerSec;
};

class RpmFromDegPerSecTest : public ::testing::TestWithParam<SpeedCase> {};

// Correct rounding without the code's own arithmetic: fma gives the exact residual
// 6 r - s of a candidate r, and no neighbouring double may leave a smaller one.
TEST_P(RpmFromDegPerSecTest, IsTheDoubleNearestToASixth) {
    const double s = GetParam().degPerSec;
    const double r = RpmFromDegPerSec(s);
    const double residual = std::fabs(std::fma(r, 6.0, -s));
    const double inf = std::numeric_limits<double>::infinity();
    for (const double neighbour : {std::nextafter(r, -inf), std::nextafter(r, inf)})
        EXPECT_LE(residual, std::fabs(std::fma(neighbour, 6.0, -s)))
            << cnum::Shortest(r) << " against " << cnum::Shortest(neighbour);
}

// Speeds where a product with 1/6 rounded to a double lands one bit off, from a cam file
// ("%f" of degrees per second) or from an rpm the dialog stored (rpm x 6 rounded).
const SpeedCase kSpeedCases[] = {
    {"HundredDegPerSec", 100.0}, {"OnePointTwoRpmAsStored", 1.2 * 6.0},
    {"CamFileSixPointSix", 6.6}, {"CamFileTieAtSixDecimals", 6.000015},
    {"CamFileSlow", 0.00586},    {"CamFileEightRpmAndABit", 48.000004},
    {"TwoHundredRpm", 1200.0},   {"CounterClockwise", -100.0},
};
INSTANTIATE_TEST_SUITE_P(Units, RpmFromDegPerSecTest, ::testing::ValuesIn(kSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Units, WholeRpmAreExactDegreesPerSecondAndBack) {
    // 360 degrees a revolution, 60 seconds a minute.
    const struct {
        double rpm, degPerSec;
    } cases[] = {{10.0, 60.0}, {1.0, 6.0}, {200.0, 1200.0}, {0.5, 3.0}, {50.0, 300.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DegPerSecFromRpm(c.rpm), c.degPerSec) << c.rpm;
        EXPECT_EQ(RpmFromDegPerSec(c.degPerSec), c.rpm) << c.degPerSec;
    }
}

TEST(Units, RadiansPerSecondToRpm) {
    EXPECT_DOUBLE_EQ(RadPerSecToRpm(2 * std::numbers::pi), 60.0);
    // One rpm is 2 pi / 60 rad/s, as the same speed in degrees per second says.
    for (const double degPerSec : {6.0, 60.0, 100.0, 1200.0})
        EXPECT_DOUBLE_EQ(RadPerSecToRpm(degPerSec * std::numbers::pi / 180.0),
                         RpmFromDegPerSec(degPerSec))
            << degPerSec;
}

} // namespace
