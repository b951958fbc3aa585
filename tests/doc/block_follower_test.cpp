// The [Follower] block: the bytes an oscillating design adds after the listing, the round
// trip with the arm's dynamics, either order of the blocks, and a table of damaged blocks,
// each of which opens the design as a translating follower with the fault named.
#include <string>

#include <gtest/gtest.h>

#include "doc/camfile.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/cam_bytes.h"
#include "support/temp_dir.h"

using enum MotionLaw;
using enum FollowerKind;

using testsupport::ReadFromBytes;
using testsupport::WriteToBytes;

namespace {

// A packaging machine's arm: Rg 40, Rr 10, a 90, L 70, a 20 degree swing.
CLobrix ArmCam() {
    CLobrix m;
    m.Rg = 40.0;
    m.Rr = 10.0;
    m.Follower = OscillatingRoller;
    m.Arm = {90.0, 70.0, 0.0, 1};
    m.LiftTable = {{120.0, 20.0, Cycloid},
                   {180.0, 20.0, Cycloid},
                   {300.0, 0.0, Cycloid},
                   {360.0, 0.0, Cycloid}};
    return m;
}

const std::string kHead = "Lobrix 1.6\r\n"
                          "40.000000 10.000000 0.000000 70.000000 0.000000 60.000000 0 255 "
                          "32768 16711680 50688 16711935 0\r\n"
                          "4\n"
                          "120.000000 20.000000 3\r\n"
                          "180.000000 20.000000 3\r\n"
                          "300.000000 0.000000 3\r\n"
                          "360.000000 0.000000 3\r\n"
                          "\r\n";
const std::string kFollower = "[Follower]\r\nKind=oscillating-roller\r\nPivotDistance=90\r\n"
                              "ArmLength=70\r\nFaceOffset=0\r\nPivotSide=1\r\n";

TEST(CamFileFollower, WrittenBeforeTheDynamicsAndReadBack) {
    CLobrix m = ArmCam();
    m.Dynamics = FollowerDynamics{};
    m.Dynamics->Inertia = 0.0125;
    m.Dynamics->Spring = 4.5;
    m.Dynamics->Preload = 1.25;
    m.Dynamics->Damping = 0.05;
    m.Dynamics->Load = -0.5;
    const std::string bytes = WriteToBytes(m);
    EXPECT_EQ(bytes, kHead + kFollower +
                         "[Dynamics]\r\nInertia=0.0125\r\nSpring=4.5\r\nPreload=1.25\r\n"
                         "Damping=0.05\r\nLoad=-0.5\r\n");

    CLobrix back;
    CamTextProblem problem;
    ASSERT_TRUE(ReadFromBytes(back, bytes, &problem));
    EXPECT_EQ(problem.kind, CamTextProblem::None);
    EXPECT_EQ(problem.follower, "");
    EXPECT_EQ(back.Follower, OscillatingRoller);
    EXPECT_FALSE(back.FollowerDamaged);
    EXPECT_EQ(back.Arm, m.Arm);
    ASSERT_TRUE(back.Dynamics);
    EXPECT_EQ(*back.Dynamics, *m.Dynamics);
    EXPECT_TRUE(StoredDesign::Of(back) == StoredDesign::Of(m));
    EXPECT_EQ(WriteToBytes(back), bytes);
}

// A flat face on an arm keeps the parameter line's flat-face mark, so a reader that stops at
// the listing still sees a flat face.
TEST(CamFileFollower, FlatFaceKeepsTheParameterLinesMark) {
    CLobrix m = ArmCam();
    m.Follower = OscillatingFlat;
    m.Arm = {120.0, 70.0, -12.5, -1};
    const std::string bytes = WriteToBytes(m);
    EXPECT_NE(bytes.find("\r\n40.000000 -1.000000 0.000000"), std::string::npos);
    EXPECT_NE(bytes.find("[Follower]\r\nKind=oscillating-flat\r\nPivotDistance=120\r\n"
                         "ArmLength=70\r\nFaceOffset=-12.5\r\nPivotSide=-1\r\n"),
              std::string::npos);
    CLobrix back;
    ASSERT_TRUE(ReadFromBytes(back, bytes));
    EXPECT_EQ(back.Follower, OscillatingFlat);
    EXPECT_EQ(back.Arm, m.Arm);
}

TEST(CamFileFollower, BlocksReadInEitherOrder) {
    CLobrix back;
    ASSERT_TRUE(ReadFromBytes(
        back, kHead + "[Dynamics]\r\nInertia=0.5\r\nSpring=1\r\nPreload=2\r\n" + kFollower));
    EXPECT_EQ(back.Follower, OscillatingRoller);
    ASSERT_TRUE(back.Dynamics);
    EXPECT_EQ(back.Dynamics->Inertia, 0.5);
    EXPECT_EQ(back.Dynamics->Mass, 0.0);
}

// The arm and the damage flag are part of the stored design: a change of either is a step
// of the undo history, and ApplyTo puts them back.
TEST(CamFileFollower, StoredDesignHoldsTheArm) {
    const CLobrix m = ArmCam();
    const StoredDesign before = StoredDesign::Of(m);
    for (auto change :
         {+[](CLobrix& c) { c.Arm.PivotDistance = 91.0; },
          +[](CLobrix& c) { c.Arm.ArmLength = 69.0; }, +[](CLobrix& c) { c.Arm.FaceOffset = 1.0; },
          +[](CLobrix& c) { c.Arm.PivotSide = -1; },
          +[](CLobrix& c) { c.Follower = OscillatingFlat; },
          +[](CLobrix& c) { c.FollowerDamaged = true; }}) {
        CLobrix changed = m;
        change(changed);
        const StoredDesign after = StoredDesign::Of(changed);
        EXPECT_FALSE(after == before);
        CLobrix restored = m;
        after.ApplyTo(restored);
        EXPECT_TRUE(StoredDesign::Of(restored) == after);
    }
}

struct DamagedCase {
    const char* name;
    std::string blocks;   // after the listing
    const char* fault;    // what the reader's note names
    bool dynamicsDamaged; // the [Dynamics] block, read for the translating follower
};

class CamFileFollowerDamaged : public testing::TestWithParam<DamagedCase> {};

// The design opens as the parameter line's translating follower, its table intact, with the
// block's fault noted and the flag set that the design check warns by.
TEST_P(CamFileFollowerDamaged, OpensAsTranslating) {
    const DamagedCase& c = GetParam();
    CLobrix m;
    CamTextProblem problem;
    ASSERT_TRUE(ReadFromBytes(m, kHead + c.blocks, &problem));
    EXPECT_EQ(problem.kind, CamTextProblem::None);
    EXPECT_NE(problem.follower.find(c.fault), std::string::npos) << problem.follower;
    EXPECT_EQ(m.Follower, RollerOrKnife);
    EXPECT_TRUE(m.FollowerDamaged);
    EXPECT_EQ(m.LiftTable.size(), 4u);
    EXPECT_EQ(m.DynamicsDamaged, c.dynamicsDamaged);
}

std::string Block(const std::string& lines) {
    return "[Follower]\r\n" + lines;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CamFileFollowerDamaged,
    testing::Values(
        DamagedCase{"UnknownKind",
                    Block("Kind=swinging\r\nPivotDistance=90\r\nArmLength=70\r\nPivotSide=1\r\n"),
                    "Kind", false},
        DamagedCase{"TranslatingKindInTheBlock",
                    Block("Kind=translating-roller\r\nPivotDistance=90\r\nArmLength=70\r\n"
                          "PivotSide=1\r\n"),
                    "Kind", false},
        DamagedCase{"NoPivot", Block("Kind=oscillating-roller\r\nArmLength=70\r\nPivotSide=1\r\n"),
                    "PivotDistance is missing", false},
        DamagedCase{"NoArmForARoller",
                    Block("Kind=oscillating-roller\r\nPivotDistance=90\r\nPivotSide=1\r\n"),
                    "ArmLength is missing", false},
        DamagedCase{"SideZero",
                    Block("Kind=oscillating-roller\r\nPivotDistance=90\r\nArmLength=70\r\n"
                          "PivotSide=0\r\n"),
                    "PivotSide", false},
        DamagedCase{"LengthNotANumber",
                    Block("Kind=oscillating-roller\r\nPivotDistance=9O\r\nArmLength=70\r\n"
                          "PivotSide=1\r\n"),
                    "PivotDistance is not a finite number", false},
        DamagedCase{"LengthInfinite",
                    Block("Kind=oscillating-roller\r\nPivotDistance=inf\r\nArmLength=70\r\n"
                          "PivotSide=1\r\n"),
                    "PivotDistance", false},
        DamagedCase{"KeyTwice",
                    Block("Kind=oscillating-roller\r\nPivotDistance=90\r\nPivotDistance=91\r\n"
                          "ArmLength=70\r\nPivotSide=1\r\n"),
                    "given twice", false},
        DamagedCase{"LineWithoutEquals",
                    Block("Kind=oscillating-roller\r\nPivotDistance 90\r\nArmLength=70\r\n"
                          "PivotSide=1\r\n"),
                    "", false},
        // Read, but no cam: the arm cannot reach the base circle (Rg + Rr = 50 >= a + L).
        DamagedCase{"ArmTooShort",
                    Block("Kind=oscillating-roller\r\nPivotDistance=30\r\nArmLength=15\r\n"
                          "PivotSide=1\r\n"),
                    "Rg + Rr = 50 mm", false},
        // The arm's dynamics are no translating follower's: the mass is missing.
        DamagedCase{"ArmDynamicsForTheTranslatingFollower",
                    Block("Kind=oscillating-roller\r\nPivotDistance=30\r\nArmLength=15\r\n"
                          "PivotSide=1\r\n") +
                        "[Dynamics]\r\nInertia=0.5\r\nSpring=1\r\nPreload=2\r\n",
                    "Rg + Rr", true}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// A mass where the arm needs its inertia: the dynamics block is damaged, the arm is not.
TEST(CamFileFollower, ArmWithoutInertiaHasDamagedDynamics) {
    CLobrix m;
    ASSERT_TRUE(ReadFromBytes(m, kHead + kFollower +
                                     "[Dynamics]\r\nMass=0.5\r\nSpring=1\r\nPreload=2\r\n"));
    EXPECT_EQ(m.Follower, OscillatingRoller);
    EXPECT_FALSE(m.FollowerDamaged);
    EXPECT_FALSE(m.Dynamics);
    EXPECT_TRUE(m.DynamicsDamaged);
}

} // namespace
