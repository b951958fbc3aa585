// The [Plate] block of the cam file: written after the listing (and after [Dynamics]) only
// when the design has a plate, read back exactly in either order with the other block, a
// damaged block read as no plate with the design kept; and the plate is part of the stored
// design, so its change is one step of the undo history.
#include <string>

#include <gtest/gtest.h>

#include "doc/camfile.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/comma_locale.h"
#include "support/temp_dir.h"

namespace {

using platform::Archive;
using testsupport::TempDir;

// The inner scope ends the store archive before the file is read back, so the returned bytes are
// those of a closed file. A failed Close is recorded by EXPECT_TRUE and the helper still returns
// what it found.
std::string WriteToBytes(const CLobrix& m) {
    TempDir dir;
    {
        Archive ar(dir / "cam.txt", Archive::Mode::Store);
        m.WriteText(ar);
        EXPECT_TRUE(ar.Close());
    }
    return testsupport::ReadFile(dir / "cam.txt");
}

// Returns the result of ReadText itself, so that each test can assert on it. The model is not
// reset here: what it held before the call is still there when reading starts, which the last step
// of the first test relies on.
bool ReadFromBytes(CLobrix& m, const std::string& bytes) {
    TempDir dir;
    EXPECT_TRUE(testsupport::WriteFile(dir / "cam.txt", bytes));
    Archive ar(dir / "cam.txt", Archive::Mode::Load);
    return m.ReadText(ar);
}

// The bytes expected for ExampleCam. The count line ends in LF alone while the other lines end in
// CRLF, and the fourth value of the listing row is a bare 0 where its neighbours have six
// decimals.
const std::string kCam = "Lobrix 1.6\r\n"
                         "100.000000 0.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 "
                         "16711680 50688 16711935 0\r\n"
                         "2\n"
                         "180.000000 20.000000 3\r\n"
                         "360.000000 0.000000 3\r\n"
                         "\r\n"
                         "0.000000 0.000000 0.000000 0 0.000000 100.000000 0.000000\r\n";
const std::string kDynamics = "[Dynamics]\r\nMass=2\r\nSpring=1\r\nPreload=3\r\nDamping=0\r\n"
                              "Load=0\r\n";

// The profile row is set by hand instead of being computed, so the listing is one known line and
// kCam can be compared byte for byte.
CLobrix ExampleCam() {
    CLobrix m;
    m.LiftTable = {{180.0, 20.0, MotionLaw::Cycloid}, {360.0, 0.0, MotionLaw::Cycloid}};
    m.Profile.ProfileTable = {{0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 0.0}};
    return m;
}

TEST(CamFilePlate, WrittenLastOnlyWithAPlateAndReadBackExactly) {
    // Declared before the locale is switched, so that the guard lives until the test body ends,
    // also when an ASSERT leaves it early.
    testsupport::RestoreCLocale restore;
    testsupport::UseCommaLocale(); // where there is one: the block ignores it
    CLobrix m = ExampleCam();
    EXPECT_EQ(WriteToBytes(m), kCam) << "no plate, no byte more";
    m.Dynamics = FollowerDynamics{2, 1, 3, 0, 0};
    // 1.0 / 3 is there for the exactness: six decimals would read back as 0.333333 and fail the
    // equality below, while the sixteen digits in the block give the same double again.
    m.Plate = CamPlate{12.5, 20, 6, 2.8, 1.0 / 3, 15};
    const std::string with = WriteToBytes(m);
    EXPECT_EQ(with, kCam + kDynamics +
                        "[Plate]\r\nThickness=12.5\r\nBore=20\r\nKeyway=6,2.8\r\n"
                        "Hub=0.3333333333333333,15\r\n");
    CLobrix back;
    ASSERT_TRUE(ReadFromBytes(back, with));
    ASSERT_TRUE(back.Plate);
    EXPECT_EQ(back.Plate->HubDiameter, 1.0 / 3);
    EXPECT_EQ(back.Plate->KeywayDepth, 2.8);
    EXPECT_TRUE(back.Dynamics) << "the block before it is still read";
    const std::string again = WriteToBytes(back);
    // Only the part from [Dynamics] on is compared, so the parameter lines and the listing have no
    // say in this check.
    EXPECT_EQ(again.substr(again.find("[Dynamics]")), with.substr(with.find("[Dynamics]")))
        << "what was read is written again";
    // Reads into the model that still holds the plate of the previous read. A reader that only
    // assigned a plate when it met a block would leave the old one behind.
    ASSERT_TRUE(ReadFromBytes(back, kCam));
    EXPECT_FALSE(back.Plate) << "a file without the block clears it";
}

// One text appended to kCam and what must come of it. The thickness is compared only when a plate
// was read, so the rows with read set to false carry a 0 that is not looked at.
struct PlateBlockCase {
    const char* name;
    const char* blocks; // after the listing
    bool read;          // else no plate
    double thickness;
    bool dynamics; // a [Dynamics] block beside it is read too
};

class CamFilePlateBlock : public testing::TestWithParam<PlateBlockCase> {};

// ReadFromBytes must succeed for the damaged rows too: a bad block costs the plate but not the
// file. The lift table is checked first, to show that the listing's neighbour did not disturb the
// design.
TEST_P(CamFilePlateBlock, ReadOrDamagedWithTheDesignKept) {
    const PlateBlockCase& c = GetParam();
    CLobrix m;
    ASSERT_TRUE(ReadFromBytes(m, kCam + c.blocks));
    ASSERT_EQ(m.LiftTable.size(), 2u);
    EXPECT_EQ(m.LiftTable[0].Lift, 20.0);
    ASSERT_EQ(m.Plate.has_value(), c.read);
    if (m.Plate) {
        EXPECT_EQ(m.Plate->Thickness, c.thickness);
    }
    EXPECT_EQ(m.Dynamics.has_value(), c.dynamics);
}

// Thickness is required and must be above zero; Bore and Hub may be left out. A key that is
// present must be good: Keyway=6,0 loses the whole plate though no Keyway at all is fine. An
// unknown key such as Chamfer is skipped, but a repeated key or a line without an equals sign is
// damage. The blank line ends the block, so the Bore=oops after it is not seen.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CamFilePlateBlock,
    testing::Values(
        PlateBlockCase{"ThicknessAlone", "[Plate]\r\nThickness=8\r\n", true, 8, false},
        PlateBlockCase{"BeforeTheDynamics",
                       "[Plate]\r\nThickness=8\r\nBore=10\r\n[Dynamics]\r\nMass=2\r\nSpring=1\r\n"
                       "Preload=3\r\n",
                       true, 8, true},
        PlateBlockCase{
            "AfterTheDynamicsWithoutABlankLine",
            "[Dynamics]\r\nMass=2\r\nSpring=1\r\nPreload=3\r\n[Plate]\r\nThickness=9\r\n", true, 9,
            true},
        PlateBlockCase{"LfAndBlanks", "[Plate]\nThickness = 7\n Hub= 30,4\n", true, 7, false},
        PlateBlockCase{"ALaterKeyIsPassedOver", "[Plate]\r\nThickness=8\r\nChamfer=1\r\n", true, 8,
                       false},
        PlateBlockCase{"EndsAtABlankLine", "[Plate]\r\nThickness=8\r\n\r\nBore=oops\r\n", true, 8,
                       false},
        PlateBlockCase{"ThicknessMissing", "[Plate]\r\nBore=10\r\n", false, 0, false},
        PlateBlockCase{"ZeroThickness", "[Plate]\r\nThickness=0\r\n", false, 0, false},
        PlateBlockCase{"NotANumber", "[Plate]\r\nThickness=thick\r\n", false, 0, false},
        PlateBlockCase{"DecimalComma", "[Plate]\r\nThickness=0,5\r\n", false, 0, false},
        PlateBlockCase{"KeywayOfOneValue", "[Plate]\r\nThickness=8\r\nKeyway=6\r\n", false, 0,
                       false},
        PlateBlockCase{"KeywayWithoutDepth", "[Plate]\r\nThickness=8\r\nKeyway=6,0\r\n", false, 0,
                       false},
        PlateBlockCase{"NegativeBore", "[Plate]\r\nThickness=8\r\nBore=-1\r\n", false, 0, false},
        PlateBlockCase{"InfiniteHub", "[Plate]\r\nThickness=8\r\nHub=inf,3\r\n", false, 0, false},
        PlateBlockCase{"KeyTwice", "[Plate]\r\nThickness=8\r\nThickness=9\r\n", false, 0, false},
        PlateBlockCase{"NoEqualsSign", "[Plate]\r\nThickness 8\r\n", false, 0, false},
        PlateBlockCase{
            "DamagedBesideGoodDynamics",
            "[Plate]\r\nThickness=x\r\n[Dynamics]\r\nMass=2\r\nSpring=1\r\nPreload=3\r\n", false, 0,
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// A change of the plate is a change of the stored design, and putting the design back writes
// the first file again.
TEST(CamFilePlate, IsPartOfTheStoredDesign) {
    CLobrix m = ExampleCam();
    const std::string bytes = WriteToBytes(m);
    const StoredDesign before = StoredDesign::Of(m);
    // Even a plate with default values differs from no plate: having one is part of the
    // comparison.
    m.Plate = CamPlate{};
    EXPECT_FALSE(StoredDesign::Of(m) == before);
    const StoredDesign with = StoredDesign::Of(m);
    // Changes the plate after the snapshot was taken, so the next line shows two things: a single
    // field counts as a change, and the snapshot does not follow the model.
    m.Plate->Bore = 12;
    EXPECT_FALSE(StoredDesign::Of(m) == with);
    // Applying the first snapshot must remove the plate, not just leave it alone, or the bytes
    // below would still carry a [Plate] block.
    before.ApplyTo(m);
    EXPECT_FALSE(m.Plate);
    EXPECT_EQ(WriteToBytes(m), bytes);
    with.ApplyTo(m);
    ASSERT_TRUE(m.Plate);
    // The snapshot was taken before Bore became 12, so applying it gives the default 0 back.
    EXPECT_EQ(m.Plate->Bore, 0.0);
}

} // namespace
