// The "[Stress]" block of the cam file: written after the listing (and after "[Dynamics]")
// only when the design has stress inputs, read back in either order, a user's material kept,
// a damaged block noted without losing the rest of the design, and the undo's stored design.
#include <string>

#include <gtest/gtest.h>

#include "doc/camfile.h"
#include "model/lobrix.h"
#include "support/cam_bytes.h"

namespace {

std::string Bytes(const CLobrix& m) {
    return testsupport::WriteToBytes(m);
}

// A failed read is recorded but the model is still returned, so the checks that follow report as
// well. Compute runs here so that a design read back has a listing and can be written again as a
// whole file.
CLobrix Read(const std::string& bytes) {
    CLobrix m;
    EXPECT_TRUE(testsupport::ReadFromBytes(m, bytes));
    m.Compute();
    return m;
}

// Computed before it is returned, so the files made from it hold a real listing ahead of the
// blocks. Rr is set to 10 so that the damaged cases can check that it was read.
CLobrix Cam() {
    CLobrix m;
    m.LiftTable = {{180.0, 20.0, MotionLaw::Cycloid}, {360.0, 0.0, MotionLaw::Cycloid}};
    m.Rr = 10;
    m.Compute();
    return m;
}

// The two materials show both forms a material may take: a name, and three numbers separated by
// commas. The bytes match the inputs set in the first test below.
const char* const kBlock = "[Stress]\r\nFaceWidth=12.5\r\nCamMaterial=case-hardened-steel\r\n"
                           "RollerMaterial=210,0.28,900\r\nCrownRadius=0\r\n";

TEST(CamFileStress, WrittenLastAndReadBack) {
    CLobrix m = Cam();
    const std::string plain = Bytes(m);
    EXPECT_EQ(plain.find("[Stress]"), std::string::npos);
    m.Stress.Inputs = StressInputs{12.5, "case-hardened-steel", "210,0.28,900", 0.0};
    m.Dynamics = FollowerDynamics{0.5, 2, 50, 0, 0};
    const std::string with = Bytes(m);
    // Guards the subtraction in the next line: on a shorter file the unsigned difference would
    // wrap round and substr would throw instead of giving a readable failure.
    ASSERT_GE(with.size(), std::string(kBlock).size());
    EXPECT_EQ(with.substr(with.size() - std::string(kBlock).size()), kBlock);
    EXPECT_LT(with.find("[Dynamics]"), with.find("[Stress]"));
    // Without the block the file is what it was without stress.
    m.Stress = {};
    // Both blocks have to go before the comparison, since plain was written with neither.
    m.Dynamics.reset();
    EXPECT_EQ(Bytes(m), plain);

    const CLobrix back = Read(with);
    ASSERT_TRUE(back.Stress.Inputs);
    EXPECT_FALSE(back.Stress.Damaged);
    EXPECT_EQ(*back.Stress.Inputs, (StressInputs{12.5, "case-hardened-steel", "210,0.28,900", 0}));
    ASSERT_TRUE(back.Dynamics);
    EXPECT_EQ(back.Dynamics->Mass, 0.5);
    // The whole file can be compared here, listing included, because Read has computed the design
    // again from the values it read.
    EXPECT_EQ(Bytes(back), with);
}

TEST(CamFileStress, ReadInEitherOrder) {
    const std::string head = Bytes(Cam());
    const std::string dynamics = "[Dynamics]\r\nMass=2\r\nSpring=1\r\nPreload=3\r\n";
    // Three joins of the same two blocks: stress first, dynamics first, and dynamics first with a
    // blank line between them. The last shows that a blank line ends a block without ending the
    // search for the next one.
    for (const std::string& tail :
         {std::string(kBlock) + dynamics, dynamics + kBlock, dynamics + "\r\n" + kBlock}) {
        const CLobrix back = Read(head + tail);
        EXPECT_TRUE(back.Stress.Inputs) << tail;
        ASSERT_TRUE(back.Dynamics) << tail;
        EXPECT_EQ(back.Dynamics->Mass, 2) << tail;
    }
}

struct DamagedCase {
    const char* name;
    const char* block;
};
// Each row spoils one thing in an otherwise good block. The limits differ by key: a face width of
// 0 is refused, while for the crown radius only the negative value is, as kBlock itself is read
// with a crown of 0. 200,0.3 fails for having two numbers instead of three.
const DamagedCase kDamaged[] = {
    {"no face width", "CamMaterial=steel\r\nRollerMaterial=steel\r\n"},
    {"zero face width", "FaceWidth=0\r\nCamMaterial=steel\r\nRollerMaterial=steel\r\n"},
    {"unknown material", "FaceWidth=5\r\nCamMaterial=gold\r\nRollerMaterial=steel\r\n"},
    {"short user material", "FaceWidth=5\r\nCamMaterial=200,0.3\r\nRollerMaterial=steel\r\n"},
    {"negative crown",
     "FaceWidth=5\r\nCamMaterial=steel\r\nRollerMaterial=steel\r\nCrownRadius=-1\r\n"},
    {"a key twice", "FaceWidth=5\r\nFaceWidth=6\r\nCamMaterial=steel\r\nRollerMaterial=steel\r\n"},
    {"a line without =", "FaceWidth=5\r\nCamMaterial steel\r\nRollerMaterial=steel\r\n"},
    {"not a number", "FaceWidth=wide\r\nCamMaterial=steel\r\nRollerMaterial=steel\r\n"},
};

class CamFileStressDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(CamFileStressDamaged, KeepsTheDesign) {
    const CLobrix cam = Cam();
    // A good [Dynamics] block follows the damaged one, so a reader that gave up at the first bad
    // line would lose it and fail the last check.
    const CLobrix back = Read(Bytes(cam) + "[Stress]\r\n" + GetParam().block +
                              "[Dynamics]\r\nMass=1\r\nSpring=0\r\nPreload=0\r\n");
    EXPECT_FALSE(back.Stress.Inputs);
    // Missing inputs alone could also mean that the file had no block; this flag tells the two
    // apart.
    EXPECT_TRUE(back.Stress.Damaged);
    EXPECT_EQ(back.LiftTable.size(), cam.LiftTable.size());
    EXPECT_EQ(back.Rr, 10);
    EXPECT_TRUE(back.Dynamics); // the block after it is still read
}

// GoogleTest allows only letters, digits and underscores in these names, so blanks and equals
// signs are replaced: "a line without =" becomes "a_line_without__". Two rows must not end up with
// the same name.
INSTANTIATE_TEST_SUITE_P(Cases, CamFileStressDamaged, testing::ValuesIn(kDamaged),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ' || ch == '=') ch = '_';
                             return n;
                         });

TEST(CamFileStress, TheCrownDefaultsAndTheStoredDesignKeepsIt) {
    const CLobrix back =
        Read(Bytes(Cam()) + "[Stress]\r\nFaceWidth=5\r\nCamMaterial=pom\r\nRollerMaterial=pa6\r\n");
    ASSERT_TRUE(back.Stress.Inputs);
    // With no CrownRadius line the default applies. It is not 0, so a file that wants 0 has to say
    // so, as kBlock does.
    EXPECT_EQ(back.Stress.Inputs->CrownRadius, 762);

    CLobrix m = Cam();
    const StoredDesign before = StoredDesign::Of(m);
    m.Stress.Inputs = StressInputs{};
    const StoredDesign after = StoredDesign::Of(m);
    EXPECT_FALSE(before == after);
    // The copy starts with the inputs set, so the first ApplyTo has to clear them and the second
    // has to bring them back.
    CLobrix undone = m;
    before.ApplyTo(undone);
    EXPECT_FALSE(undone.Stress.Inputs);
    after.ApplyTo(undone);
    EXPECT_EQ(undone.Stress, m.Stress);
}

} // namespace
