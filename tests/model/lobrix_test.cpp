// The model's defaults, Clear, and the shared rounding RoundInt.
#include "model/lobrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A model built without arguments is already consistent: with Rr and c at 0, the start distance Y0
// and MaxRadius both equal Rg, 100, and Alpha0 is π/2. A change to one of these defaults has to
// carry the others along.
TEST(LobrixDefaultsTest, NewModelHasTheDefaults) {
    const CLobrix m;
    EXPECT_TRUE(m.LiftTable.empty());
    EXPECT_TRUE(m.Profile.ProfileTable.empty());
    EXPECT_EQ(m.Rg, 100.0);
    EXPECT_EQ(m.Rr, 0.0);
    EXPECT_EQ(m.Follower, FollowerKind::RollerOrKnife);
    EXPECT_EQ(m.c, 0.0);
    EXPECT_EQ(m.Profile.Y0, 100.0);
    EXPECT_EQ(m.Profile.Alpha0, 1.5707963267948966);
    EXPECT_EQ(m.CalcStep, 2.0);
    EXPECT_EQ(m.Profile.MaxRadius, 100.0);
    EXPECT_EQ(m.Profile.MaxLift, 0.0);
    EXPECT_EQ(m.Direction, Rotation::Clockwise);
    EXPECT_EQ(m.Speed, 60.0);
    EXPECT_EQ(m.Display.Theta, 0.0);
    EXPECT_EQ(m.Display.StartTheta, 0.0);
    // With no rows in either table the state must still be readable: lift and pressure come back
    // as 0.
    EXPECT_EQ(m.StateAt(m.Display.Theta).Lift, 0.0);
    EXPECT_EQ(m.StateAt(m.Display.Theta).Pressure, 0.0);
    EXPECT_EQ(m.Display.CentreX, 0);
    EXPECT_EQ(m.Display.CentreY, 0);
    EXPECT_EQ(m.LinkLen, 70.0);
    EXPECT_EQ(m.Display.CamScale, 1.0);
    EXPECT_EQ(m.Display.CurveScale, 1.0);
    const int colours[6] = {0x000000, 0x0000FF, 0x008000, 0xFF0000, 0x00C600, 0xFF00FF};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.Color[i], colours[i]) << "slot " << i;
        EXPECT_EQ(m.Display.Fill[i], 0) << "slot " << i;
    }
}

// Clear drops the rows and sets the extremes back, while the cam's dimensions, step, display angle
// and colours stay as the user left them.
TEST(LobrixClearTest, EmptiesTablesAndResetsExtremesOnly) {
    CLobrix m;
    m.LiftTable = {{90, 10, MotionLaw::Cycloid},
                   {180, 10, MotionLaw::SimpleHarmonic},
                   {270, 0, MotionLaw::Cycloid}};
    m.Rr = 10;
    m.Compute();
    // Without computed rows the emptiness check after Clear would pass on nothing, so the test
    // stops here if Compute gave none.
    ASSERT_FALSE(m.Profile.ProfileTable.empty());
    // Changed after Compute, so that a MaxRadius of 50 below can come only from the Rg in force
    // when Clear runs. Rr is 10 at that moment and is not added.
    m.Rg = 50.0;
    m.Display.Theta = 123.0;
    m.c = 5.0;
    m.CalcStep = 3.0;
    m.Color[2] = 0x123456;
    m.Clear();
    EXPECT_TRUE(m.LiftTable.empty());
    EXPECT_TRUE(m.Profile.ProfileTable.empty());
    EXPECT_EQ(m.Profile.MaxRadius, 50.0);
    EXPECT_EQ(m.Profile.MaxLift, 0.0);
    EXPECT_EQ(m.Rg, 50.0);
    EXPECT_EQ(m.Rr, 10.0);
    EXPECT_EQ(m.c, 5.0);
    EXPECT_EQ(m.CalcStep, 3.0);
    EXPECT_EQ(m.Display.Theta, 123.0);
    EXPECT_EQ(m.Color[2], 0x123456);
}

struct RoundCase {
    const char* name;
    double r;
    int expected;
};

// The expected results follow one recipe: add a half away from zero, truncate to a 64-bit integer
// and keep its low 32 bits. For 2^31 that leaves the bit pattern of the smallest int. Values
// outside 64 bits, infinities and NaN give 0.
TEST(RoundIntTest, HalfAwayFromZeroAndWrapping) {
    const double inf = std::numeric_limits<double>::infinity();
    const RoundCase cases[] = {
        {"2.5 up", 2.5, 3},
        {"-2.5 down", -2.5, -3},
        {"2.4999 truncates", 2.4999, 2},
        {"-0.4 to zero", -0.4, 0},
        {"0.5", 0.5, 1},
        {"-0.5", -0.5, -1},
        {"negative zero", -0.0, 0},
        {"1.5", 1.5, 2},
        {"-1.4999", -1.4999, -1},
        // r + 0.5 is formed in double arithmetic and rounds to 1 before truncation.
        {"just below a half", 0.49999999999999994, 1},
        {"largest int", 2147483647.4, 2147483647},
        {"smallest int", -2147483648.4, -2147483647 - 1},
        {"2^31 wraps", 2147483648.0, -2147483647 - 1},
        {"-2^31-1 wraps", -2147483649.0, 2147483647},
        {"2^40+5 keeps low bits", 1099511627781.0, 5},
        {"-(2^32+7) keeps low bits", -4294967303.0, -7},
        {"2^62+4096 keeps low bits", 4611686018427387904.0 + 4096.0, 4096},
        {"2^63 does not fit 64 bits", 9223372036854775808.0, 0},
        {"-2^63 fits 64 bits", -9223372036854775808.0, 0},
        {"1e30", 1e30, 0},
        {"-1e30", -1e30, 0},
        {"infinity", inf, 0},
        {"minus infinity", -inf, 0},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(RoundInt(c.r), c.expected) << c.name;
}

} // namespace
