// The arm's validity: each refused value named, the bounds worked by hand from the triangle
// cam centre - pivot - roller centre, and the swing's range over the table.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "model/follower.h"
#include "model/lobrix.h"

using enum FollowerKind;
using V = FollowerRefusal::Value;

namespace {

// One row of the table: a cam's follower and its one swing, and what RefuseFollower must say of
// them. The last two fields are read only when a refusal is expected, so accepted rows fill them
// with 0 and an empty text.
struct RefusalCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    FollowerKind kind;
    double Rg, Rr;
    // In the order a, L, e, side. A translating follower is accepted even with -1, -1 and 7 here,
    // so the arm counts only for the oscillating kinds, and a flat face passes with L = 0.
    FollowerArm arm;
    double swing;             // the table's one rise, degrees
    // Where several values are wrong, the single value is named before the reach. With a = 0 and L
    // = 70 the triangle cannot close on 50 either, yet the pivot distance is expected.
    std::optional<V> refused; // empty: a cam can be made
    // For a reach this is the side that does not fit: Rg + Rr = 40 + 10 = 50 for a roller, Rg + e
    // = 40 + 50 = 90 for a flat face. For a swing it is the arm's whole angle, psi0 plus the
    // swing: 30 + 60 = 90 for the flat face, and 33.557 - 40 = -6.443 for the roller swung below
    // zero.
    double given;             // the refused value
    const char* text;         // part of the message
};

class FollowerRefusalTable : public testing::TestWithParam<RefusalCase> {};

// The cam is never computed: the refusal is worked out from the follower's sizes and the lift
// table alone.
TEST_P(FollowerRefusalTable, NamesTheValue) {
    const RefusalCase& c = GetParam();
    CLobrix m;
    m.Follower = c.kind;
    m.Rg = c.Rg;
    m.Rr = c.Rr;
    m.Arm = c.arm;
    // The swing is reached at 180 degrees and given back by 360, so the arm's angle runs between
    // psi0 and psi0 + swing, and a negative swing takes it below psi0.
    m.LiftTable = {{180.0, c.swing, MotionLaw::Cycloid}, {360.0, 0.0, MotionLaw::Cycloid}};
    const std::optional<FollowerRefusal> r = RefuseFollower(m);
    // This has to stop the test on a mismatch, since both optionals are dereferenced below. Once
    // they agree, an empty r means that an accepted row is done.
    ASSERT_EQ(r.has_value(), c.refused.has_value());
    if (!r) return;
    EXPECT_EQ(r->value, *c.refused);
    // EXPECT_NEAR cannot judge these values: infinity minus infinity is not a number, and NaN
    // never equals itself. Infinity is therefore compared exactly and NaN by its kind.
    if (std::isfinite(c.given))
        EXPECT_NEAR(r->given, c.given, 1e-9);
    else
        EXPECT_TRUE(r->given == c.given || (std::isnan(r->given) && std::isnan(c.given)));
    // Only a fragment is looked for, so the rest of the wording may change freely. On a failure
    // the whole message is printed.
    EXPECT_NE(FollowerRefusalText(*r).find(c.text), std::string::npos) << FollowerRefusalText(*r);
}

// Rg + Rr = 50 against a = 90, L = 70: the triangle closes for 20 < 50 < 160; psi0 from the
// law of cosines, cos psi0 = (8100 + 4900 - 2500) / 12600, is 33.557 degrees.
constexpr double kPsi0 = 33.55730976192071; // acos(10500 / 12600) in degrees
// A flat face, a = 90, Rg + e = 45: sin psi0 = 1/2, psi0 = 30 degrees.

INSTANTIATE_TEST_SUITE_P(
    Arms, FollowerRefusalTable,
    testing::Values(
        RefusalCase{"Translating", RollerOrKnife, 40, 10, {-1, -1, 0, 7}, 20, {}, 0, ""},
        RefusalCase{"Packaging", OscillatingRoller, 40, 10, {90, 70, 0, 1}, 20, {}, 0, ""},
        RefusalCase{"PivotZero",
                    OscillatingRoller,
                    40,
                    10,
                    {0, 70, 0, 1},
                    20,
                    V::PivotDistance,
                    0,
                    "pivot distance a 0 mm"},
        RefusalCase{"PivotNaN",
                    OscillatingFlat,
                    40,
                    10,
                    {NAN, 70, 0, 1},
                    20,
                    V::PivotDistance,
                    NAN,
                    "pivot distance a"},
        RefusalCase{"ArmNegative",
                    OscillatingRoller,
                    40,
                    10,
                    {90, -70, 0, 1},
                    20,
                    V::ArmLength,
                    -70,
                    "arm length L -70 mm"},
        RefusalCase{"FlatNeedsNoArm", OscillatingFlat, 40, 0, {90, 0, 5, 1}, 10, {}, 0, ""},
        RefusalCase{"FaceOffsetInfinite",
                    OscillatingFlat,
                    40,
                    0,
                    {90, 0, INFINITY, 1},
                    10,
                    V::FaceOffset,
                    INFINITY,
                    "face offset e"},
        RefusalCase{"SideTwo",
                    OscillatingRoller,
                    40,
                    10,
                    {90, 70, 0, 2},
                    20,
                    V::PivotSide,
                    2,
                    "pivot side 2"},
        RefusalCase{"ArmsTooShort",
                    OscillatingRoller,
                    40,
                    10,
                    {30, 15, 0, 1},
                    20,
                    V::Reach,
                    50,
                    "a + L = 45 mm"},
        RefusalCase{"ArmFarTooLong",
                    OscillatingRoller,
                    40,
                    10,
                    {90, 150, 0, -1},
                    20,
                    V::Reach,
                    50,
                    "|a - L| = 60 mm"},
        RefusalCase{"FaceBeyondThePivot",
                    OscillatingFlat,
                    40,
                    0,
                    {90, 0, 50, 1},
                    10,
                    V::Reach,
                    90,
                    "pivot distance a = 90 mm"},
        // 180 - psi0 is the largest swing the roller's arm may make.
        RefusalCase{"SwingToTheLine",
                    OscillatingRoller,
                    40,
                    10,
                    {90, 70, 0, 1},
                    180 - kPsi0,
                    V::Swing,
                    180,
                    "outside (0 deg, 180 deg)"},
        RefusalCase{"SwingJustInside",
                    OscillatingRoller,
                    40,
                    10,
                    {90, 70, 0, 1},
                    180 - kPsi0 - 1e-6,
                    {},
                    0,
                    ""},
        RefusalCase{"SwingBelowZero",
                    OscillatingRoller,
                    40,
                    10,
                    {90, 70, 0, 1},
                    -40,
                    V::Swing,
                    kPsi0 - 40,
                    "the swing -40 deg"},
        RefusalCase{"FlatSwingTo90",
                    OscillatingFlat,
                    40,
                    0,
                    {90, 0, 5, 1},
                    60,
                    V::Swing,
                    90,
                    "outside (0 deg, 90 deg)"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(FollowerKindNames, RoundTrip) {
    for (FollowerKind k : {RollerOrKnife, FlatFaced, OscillatingRoller, OscillatingFlat}) {
        EXPECT_EQ(FollowerKindFromName(FollowerKindName(k)), k);
        EXPECT_EQ(IsOscillating(k), k == OscillatingRoller || k == OscillatingFlat);
        // The four kinds are two families, each with or without a flat face, so the pair must lead
        // back to the same kind.
        EXPECT_EQ(KindOf(FamilyOf(k), IsFlatFace(k)), k);
    }
    // A word shared by two kinds names neither, so the lookup must come back empty and not pick
    // one.
    EXPECT_FALSE(FollowerKindFromName("oscillating"));
}

} // namespace
