// The cam file's block "[Motion]": its exact lines, the round trip with the other block,
// no byte more for a design without laws from data, a damaged block's fallback and warning,
// and the undo history's notion of a change.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doc/camfile.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

using enum MotionLaw;
using Place = MotionCondition::Place;
using platform::Archive;

namespace {

std::string WriteToBytes(const CLobrix& m) {
    testsupport::TempDir dir;
    {
        Archive ar(dir / "cam.txt", Archive::Mode::Store);
        m.WriteText(ar);
        EXPECT_TRUE(ar.Close());
    }
    return testsupport::ReadFile(dir / "cam.txt");
}

CLobrix Read(const std::string& bytes) {
    CLobrix m;
    Archive mem("cam.txt", std::vector<char>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(m.ReadText(mem));
    m.CloseTurn();
    return m;
}

std::shared_ptr<const DesignedMotion> Defined(IntervalDesign d) {
    auto m = std::make_shared<DesignedMotion>();
    m->design = std::move(d);
    return m;
}

// Row 2 a polynomial from conditions, row 4 a spline through one point.
CLobrix Designed() {
    CLobrix m;
    m.LiftTable = {{60, 0, Cycloid},
                   {150, 20, Conditions},
                   {180, 20, Cycloid},
                   {250, 5, Spline},
                   {360, 0, Cycloid}};
    IntervalDesign c;
    c.conditions = {{1, Place::Start, 0, true, 0},        {2, Place::Start, 0, false, 0},
                    {1, Place::End, 0, false, 0},         {2, Place::End, 0, false, 0},
                    {0, Place::Inside, 100, false, 12.5}, {3, Place::End, 0, false, 1.0 / 3}};
    m.LiftTable[1].Design = Defined(c);
    IntervalDesign p;
    p.points = {{200, 3.25}};
    m.LiftTable[3].Design = Defined(p);
    m.Dynamics = FollowerDynamics{0.35, 12.5, 80, 0.05, 0};
    m.CloseTurn();
    return m;
}

const std::string kBlock = "[Motion]\r\n"
                           "C 2 v start match\r\n"
                           "C 2 a start 0\r\n"
                           "C 2 v end 0\r\n"
                           "C 2 a end 0\r\n"
                           "C 2 s 100 12.5\r\n"
                           "C 2 j end 0.3333333333333333\r\n"
                           "P 4 200 3.25\r\n";

TEST(MotionBlock, WrittenAfterTheDynamicsAndReadBackExactly) {
    const CLobrix m = Designed();
    const std::string bytes = WriteToBytes(m);
    const std::size_t dynamics = bytes.find("[Dynamics]");
    ASSERT_NE(dynamics, std::string::npos);
    ASSERT_GE(bytes.size(), kBlock.size());
    EXPECT_EQ(bytes.substr(bytes.size() - kBlock.size()), kBlock);
    EXPECT_LT(dynamics, bytes.size() - kBlock.size());

    const CLobrix back = Read(bytes);
    EXPECT_TRUE(back.Dynamics);
    EXPECT_EQ(StoredDesign::Of(back), StoredDesign::Of(m));
    ASSERT_TRUE(back.LiftTable[1].Design);
    EXPECT_TRUE(back.LiftTable[1].Design->Solved());
    EXPECT_TRUE(back.LiftTable[3].Design->Solved());
    EXPECT_NEAR(back.MotionAt(100).y, 12.5, 1e-9);
    EXPECT_NEAR(back.MotionAt(200).y, 3.25, 1e-9);
    EXPECT_FALSE(RunCheck(back, 30).Has(CheckCode::MotionBlock));
}

TEST(MotionBlock, ReadInAnyOrderAndBeforeTheDynamics) {
    std::string bytes = WriteToBytes(Designed());
    const std::size_t dynamics = bytes.find("[Dynamics]");
    const std::string dyn = bytes.substr(dynamics, bytes.size() - kBlock.size() - dynamics);
    bytes = bytes.substr(0, dynamics) + kBlock + dyn;
    const CLobrix back = Read(bytes);
    EXPECT_TRUE(back.Dynamics);
    EXPECT_FALSE(back.DynamicsDamaged);
    EXPECT_EQ(StoredDesign::Of(back), StoredDesign::Of(Designed()));
}

TEST(MotionBlock, ADesignWithoutLawsFromDataWritesNoByteMore) {
    CLobrix m = Designed();
    m.LiftTable[1].Kind = Poly345;
    m.LiftTable[3].Kind = Cycloid;
    const std::string bytes = WriteToBytes(m);
    EXPECT_EQ(bytes.find("[Motion]"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

// A damaged line damages the row it names: the design opens, that interval moves by the
// 3-4-5 polynomial and the check names the row; the rest is read, and nothing is lost on
// the next save.
TEST(MotionBlock, ADamagedLineFallsBackAndIsNamed) {
    const char* const damaged[] = {"C 2 v start fast\r\n", "C 2 q start 0\r\n",
                                   "C 2 v middle 0\r\n", "C 2 v 100 match\r\n", "C 2 v start\r\n"};
    for (const char* line : damaged) {
        SCOPED_TRACE(line);
        std::string bytes = WriteToBytes(Designed());
        bytes += line;
        const CLobrix back = Read(bytes);
        ASSERT_EQ(back.LiftTable.size(), 5u);
        ASSERT_TRUE(back.LiftTable[1].Design);
        EXPECT_TRUE(back.LiftTable[1].Design->damaged);
        EXPECT_TRUE(back.LiftTable[3].Design->Solved());
        EXPECT_DOUBLE_EQ(back.MotionAt(105).y, 10.0) << "the 3-4-5 polynomial's middle";
        const CheckReport r = RunCheck(back, 30);
        int rows = 0;
        for (const CheckWarning& w : r.warnings)
            if (const auto* f = std::get_if<finding::MotionBlock>(&w)) {
                EXPECT_EQ(f->row, 1);
                ++rows;
            }
        EXPECT_EQ(rows, 1);
        // Saved again, the row's lines are kept as they came, the damaged one too.
        const std::string again = WriteToBytes(back);
        EXPECT_NE(again.find(line), std::string::npos) << again.substr(again.find("[Motion]"));
        EXPECT_NE(again.find("C 2 s 100 12.5\r\n"), std::string::npos);
        EXPECT_EQ(StoredDesign::Of(Read(again)), StoredDesign::Of(back));
    }
    // A law from data without a definition in the file is named too.
    std::string bytes = WriteToBytes(Designed());
    bytes = bytes.substr(0, bytes.find("[Motion]"));
    const CheckReport r = RunCheck(Read(bytes), 30);
    EXPECT_TRUE(r.Has(CheckCode::MotionBlock));
}

TEST(MotionBlock, AChangedConditionIsAChangeOfTheDesign) {
    const CLobrix m = Designed();
    CLobrix changed = m;
    IntervalDesign d = m.LiftTable[1].Design->design;
    d.conditions[4].value = 12.0;
    changed.LiftTable[1].Design = Defined(d);
    EXPECT_FALSE(StoredDesign::Of(changed) == StoredDesign::Of(m));
    // Undo puts it back, solved again.
    CLobrix undone = changed;
    StoredDesign::Of(m).ApplyTo(undone);
    EXPECT_EQ(StoredDesign::Of(undone), StoredDesign::Of(m));
    EXPECT_NEAR(undone.MotionAt(100).y, 12.5, 1e-9);
}

} // namespace
