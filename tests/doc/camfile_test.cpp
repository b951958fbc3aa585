// Cam text file: the exact layout written, round trips, the flat-faced marker, and a
// table of damaged files with what the reader keeps from each.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doc/camfile.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/cam_bytes.h"
#include "support/comma_locale.h"
#include "support/same_design.h"
#include "support/temp_dir.h"

using enum MotionLaw;
using enum FollowerKind;
using enum Rotation;

using platform::Archive;
using testsupport::ReadFile;
using testsupport::ReadFromBytes;
using testsupport::TempDir;
using testsupport::WriteFile;
using testsupport::WriteToBytes;

namespace {

// Left uncomputed, so its profile is empty unless a test fills it in, and the listing holds just
// the rows a test chose.
CLobrix ExampleCam() {
    CLobrix m;
    m.LiftTable = {{180.0, 20.0, Cycloid}, {360.0, 0.0, Cycloid}};
    return m;
}

// The second line holds, in order, Rg, Rr, c, LinkLen, Theta, Speed, six colours and the direction
// flag, 0 for clockwise. Then come the row count, ended by LF alone, and the lift rows with the
// law as a number, 3 for Cycloid.
const std::string kExampleHead =
    "Lobrix 1.6\r\n"
    "100.000000 0.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 16711680 50688 "
    "16711935 0\r\n"
    "2\n"
    "180.000000 20.000000 3\r\n"
    "360.000000 0.000000 3\r\n";

TEST(CamFileWrite, ExampleByteForByte) {
    CLobrix m = ExampleCam();
    // Profile rows chosen by hand to show "%f" and the "%g" acceleration column.
    m.Profile.ProfileTable = {
        {0.0, 0.0, 0.0, 1e30, 0.0, 100.0, 0.0},
        {2.0, 0.0016, 0.0024, 0.00123456789, -3.4899496702500971, 99.939, -0.25},
        {4.0, 0.0125, 0.125, -1e30, 1234567.8912341, -0.0000004, 12.5},
        {6.0, 1.0, 2.0, 123456789.0, 0.0, 0.0, 0.0},
        {8.0, 1.0, 2.0, 0.00001, 0.0, 0.0, 0.0},
    };
    // The fourth column keeps six significant digits, so 0.00123456789 becomes 0.00123457 and
    // 123456789 becomes 1.23457e+08. The others keep six decimals, so -0.0000004 rounds to zero
    // but keeps its sign and is written as -0.000000.
    const std::string expected = kExampleHead +
                                 "\r\n"
                                 "0.000000 0.000000 0.000000 1e+30 0.000000 100.000000 0.000000\r\n"
                                 "2.000000 0.001600 0.002400 0.00123457 -3.489950 99.939000 "
                                 "-0.250000\r\n"
                                 "4.000000 0.012500 0.125000 -1e+30 1234567.891234 -0.000000 "
                                 "12.500000\r\n"
                                 "6.000000 1.000000 2.000000 1.23457e+08 0.000000 0.000000 "
                                 "0.000000\r\n"
                                 "8.000000 1.000000 2.000000 1e-05 0.000000 0.000000 0.000000\r\n";
    EXPECT_EQ(WriteToBytes(m), expected);
}

TEST(CamFileWrite, EmptyTableHasCountZeroAndNoRows) {
    CLobrix m;
    m.Direction = CounterClockwise;
    // Colours are written as signed numbers, so -1 appears as -1 and not as 4294967295.
    m.Color[2] = -1;
    // The blank line that opens the listing is written even when neither table has a row. The
    // direction flag is now 1.
    EXPECT_EQ(WriteToBytes(m),
              "Lobrix 1.6\r\n"
              "100.000000 0.000000 0.000000 70.000000 0.000000 60.000000 0 255 -1 16711680 "
              "50688 16711935 1\r\n"
              "0\n"
              "\r\n");
}

TEST(CamFileWrite, FlatFacedIsWrittenAsRollerRadiusMinusOneAndReadBackAsOne) {
    CLobrix m = ExampleCam();
    m.Follower = FlatFaced;
    // This radius is lost on purpose: the file has one place for Rr and the marker takes it. The
    // reader takes the sign as the kind of follower and the absolute value as Rr, hence 1 and not
    // 7.5 below.
    m.Rr = 7.5;
    const std::string bytes = WriteToBytes(m);
    // The line break before 100.000000 ties the match to the start of the parameter line, so a -1
    // elsewhere in the file cannot satisfy it.
    EXPECT_NE(bytes.find("\r\n100.000000 -1.000000 0.000000 70.000000"), std::string::npos)
        << bytes;
    CLobrix back;
    ASSERT_TRUE(ReadFromBytes(back, bytes));
    EXPECT_EQ(back.Follower, FlatFaced);
    EXPECT_EQ(back.Rr, 1.0);
}

TEST(CamFileWrite, NumbersIgnoreTheUserLocale) {
    testsupport::RestoreCLocale restore;
    // The locale is required here, unlike in the block tests, which go on without it. In the plain
    // C locale the checks below would pass whatever the code did about locales.
    ASSERT_TRUE(testsupport::UseCommaLocale()) << testsupport::kCommaLocaleMissing;
    CLobrix m = ExampleCam();
    m.Profile.ProfileTable = {{0.0, 0.5, 0.25, 1.5, 99.75, 0.125, 2.5}};
    EXPECT_EQ(WriteToBytes(m), kExampleHead + "\r\n"
                                              "0.000000 0.500000 0.250000 1.5 99.750000 "
                                              "0.125000 2.500000\r\n");
    CLobrix back;
    // Every fraction here has a point. A scan that followed a comma locale would stop after the 12
    // of 12.5 and lose the rest of the line.
    ASSERT_TRUE(ReadFromBytes(back, "Lobrix 1.6\r\n12.5 2.25 -0.5 70 45.5 60 0 0 0 0 0 0 0\r\n"
                                    "1\n90.5 10.25 3\r\n"));
    EXPECT_EQ(back.Rg, 12.5);
    EXPECT_EQ(back.Rr, 2.25);
    EXPECT_EQ(back.c, -0.5);
    EXPECT_EQ(back.Display.Theta, 45.5);
    ASSERT_EQ(back.LiftTable.size(), 1u);
    EXPECT_EQ(back.LiftTable[0].Angle, 90.5);
    EXPECT_EQ(back.LiftTable[0].Lift, 10.25);
}

TEST(CamFileRoundTrip, ReproducesParametersAndTableToSixDecimals) {
    CLobrix m;
    // Seven decimals, one more than the file keeps: 37.1234564 is written as 37.123456. The
    // tolerance of 5e-7 used below is half a unit of the sixth decimal, the most that rounding can
    // cost.
    m.Rg = 37.1234564;
    m.Rr = 5.5;
    m.c = -12.25;
    m.LinkLen = 80.5;
    m.Display.Theta = 123.456789;
    m.Speed = 180.0;
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so its
    // negation would not be an int constant. Both ends of the range must survive the trip.
    const int colours[6] = {0, -1, 2147483647, -2147483647 - 1, 0x00C600, 123456};
    for (int i = 0; i < 6; ++i)
        m.Color[i] = colours[i];
    m.Direction = CounterClockwise;
    // Stored as given: angles need not ascend, codes need not be laws.
    m.LiftTable = {{90.0000004, 12.3456789, ModSine},
                   {45.5, 0.0, LawCode::FromFile(9)},
                   {360.0, -1.0, LawCode::FromFile(-2)}};

    // Starts with the direction and follower kind opposite to those in the file, so a reader that
    // left either unassigned would be caught.
    CLobrix back;
    back.Direction = Clockwise;
    back.Follower = FlatFaced;
    ASSERT_TRUE(ReadFromBytes(back, WriteToBytes(m)));
    EXPECT_NEAR(back.Rg, 37.123456, 5e-7);
    EXPECT_EQ(back.Rr, 5.5);
    EXPECT_EQ(back.Follower, RollerOrKnife);
    EXPECT_EQ(back.c, -12.25);
    EXPECT_EQ(back.LinkLen, 80.5);
    EXPECT_NEAR(back.Display.Theta, 123.456789, 5e-7);
    EXPECT_EQ(back.Speed, 180.0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.Color[i], colours[i]) << "slot " << i;
    EXPECT_EQ(back.Direction, CounterClockwise);
    ASSERT_EQ(back.LiftTable.size(), 3u);
    EXPECT_NEAR(back.LiftTable[0].Angle, 90.0, 5e-7);
    EXPECT_NEAR(back.LiftTable[0].Lift, 12.345679, 5e-7);
    EXPECT_EQ(back.LiftTable[0].Kind, ModSine);
    EXPECT_EQ(back.LiftTable[1].Angle, 45.5);
    // A code that is no known law is kept as the number it was, so writing the design again does
    // not change the user's row.
    EXPECT_EQ(back.LiftTable[1].Kind.Code(), 9);
    EXPECT_EQ(back.LiftTable[2].Lift, -1.0);
    EXPECT_EQ(back.LiftTable[2].Kind.Code(), -2);
    // The model's own display settings are not in the file.
    EXPECT_EQ(back.Display.CamScale, 1.0);
}

// ---- Damaged and unusual files -------------------------------------------------------

// A model whose every field differs from what the files below hold, so that each
// case shows exactly which fields the reader assigned.
CLobrix Sentinel() {
    CLobrix m;
    m.Rg = 11.0;
    m.Rr = 22.0;
    // Goes with a positive Rr, which no file gives for a flat face, so it shows whether the reader
    // worked out the follower kind again.
    m.Follower = FlatFaced;
    m.c = 33.0;
    m.LinkLen = 44.0;
    m.Display.Theta = 55.0;
    m.Speed = 66.0;
    // The slots hold 101 to 106, all different and none of them used in the files, so a slot that
    // was skipped can be told from one that was assigned.
    for (int i = 0; i < 6; ++i)
        m.Color[i] = 101 + i;
    m.Direction = CounterClockwise;
    m.LiftTable = {{1.0, 2.0, Cycloid}}; // the reader appends; the document empties first
    return m;
}

const std::string kHeader = "Lobrix 1.6\r\n";
// Thirteen values, in the order in which GoodParams sets the fields. The last 1 is the direction
// flag.
const std::string kParams = "50 5 7 80 90 120 1 2 3 4 5 6 1\r\n";

// What a good parameter line leaves in the sentinel.
void GoodParams(CLobrix& m) {
    m.Rg = 50;
    m.Rr = 5;
    m.Follower = RollerOrKnife;
    m.c = 7;
    m.LinkLen = 80;
    m.Display.Theta = 90;
    m.Speed = 120;
    for (int i = 0; i < 6; ++i)
        m.Color[i] = i + 1;
    // The same value as in the sentinel, so a good line alone does not prove that the flag was
    // read. The cases that expect Clockwise do that.
    m.Direction = CounterClockwise;
}

// One file and the state it must leave. The bytes are a std::string and not a C string because one
// case holds a zero byte.
struct ReadCase {
    const char* name;
    std::string bytes;
    bool ok;
    std::function<void(CLobrix&)> expect; // applied to Sentinel(): the state after reading
};

void Unchanged(CLobrix&) {}

// Puts the sentinel's own row in front of the expected ones, since reading does not empty the
// table.
std::vector<LiftPoint> Rows(std::vector<LiftPoint> added) {
    std::vector<LiftPoint> rows{{1.0, 2.0, Cycloid}};
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
}

class CamFileRead : public ::testing::TestWithParam<ReadCase> {};

// The expected model is built by applying the case's function to a second sentinel. A field the
// function does not touch must therefore still have its sentinel value, which catches stray
// assignments as well as missing ones. A failed read is held to the same test, as it may have
// stored part of the file.
TEST_P(CamFileRead, ResultAndFieldsAssigned) {
    const ReadCase& rc = GetParam();
    CLobrix m = Sentinel();
    EXPECT_EQ(ReadFromBytes(m, rc.bytes), rc.ok);
    CLobrix e = Sentinel();
    rc.expect(e);
    testsupport::ExpectSameDesign(m, e);
    // Settings that only the profile holds are never touched by a file.
    EXPECT_EQ(m.Display.CamScale, 1.0);
    // Nonetheless checked against plain defaults, as Sentinel does not set the display settings
    // other than Theta.
    EXPECT_EQ(m.Display.Fill[0], 0);

    // The reader that notes problems, over bytes in memory, reads exactly the same.
    CLobrix noted = Sentinel();
    // Built from iterators and not from c_str(), so that a zero byte in the case does not cut the
    // file short.
    Archive mem("cam.txt", std::vector<char>(rc.bytes.begin(), rc.bytes.end()));
    CamTextProblem problem;
    EXPECT_EQ(ReadCamText(noted, mem, &problem), rc.ok);
    testsupport::ExpectSameDesign(noted, e);
    // Holds in one direction only. A failed read must name a problem, but a successful one may
    // have noted one too: a negative count reads as no rows and is still reported as
    // NegativeCount.
    if (!rc.ok) {
        EXPECT_NE(problem.kind, CamTextProblem::None);
    }
}

const std::string kTwoRows = "2\n180 20 3\r\n360 0 3\r\n";
// Shared by the cases whose two rows are read, including two that fail: when the count promises
// more rows than the file has, those already read stay in the table.
void TwoRows(CLobrix& m) {
    GoodParams(m);
    m.LiftTable = Rows({{180, 20, Cycloid}, {360, 0, Cycloid}});
}

// The first line needs only the word, in any case and at its very start; what follows it is
// ignored. A missing or unreadable count fails the read, but the parameters already stored stay. A
// bad parameter line does not fail it: the values before the fault are kept and reading goes on
// with the next line. Nothing after the counted rows matters, so the fifteen bytes of garbage,
// zero byte included, do no harm.
INSTANTIATE_TEST_SUITE_P(
    Files, CamFileRead,
    ::testing::Values(
        ReadCase{"Good", kHeader + kParams + kTwoRows + "\r\n0 0 0 1e+30 0 100 0\r\n", true,
                 TwoRows},
        ReadCase{"CapitalHeader", "LOBRIX 1.6\r\n" + kParams + kTwoRows, true, TwoRows},
        ReadCase{"OtherVersion", "Lobrix 2.0\r\n" + kParams + kTwoRows, true, TwoRows},
        ReadCase{"TextGluedToTheWord", "lobrixfoo bar\r\n" + kParams + kTwoRows, true, TwoRows},
        ReadCase{"WordAlone", "Lobrix\n" + kParams + kTwoRows, true, TwoRows},
        ReadCase{"ShortFirstLine", "Lobr\r\n" + kParams + kTwoRows, false, Unchanged},
        ReadCase{"AnotherWord", "Lobrox 1.6\r\n" + kParams + kTwoRows, false, Unchanged},
        ReadCase{"BlankBeforeTheWord", " Lobrix 1.6\r\n" + kParams + kTwoRows, false, Unchanged},
        ReadCase{"EmptyFile", "", false, Unchanged},
        ReadCase{"HeaderOnly", kHeader, false, Unchanged},
        ReadCase{"NoCountLine", kHeader + kParams, false, GoodParams},
        ReadCase{"CountNotANumber", kHeader + kParams + "two\n180 20 3\r\n", false, GoodParams},
        ReadCase{"EmptyCountLine", kHeader + kParams + "\n180 20 3\r\n", false, GoodParams},
        ReadCase{"CountZero", kHeader + kParams + "0\n180 20 3\r\n", true, GoodParams},
        ReadCase{"CountNegative", kHeader + kParams + "-3\n180 20 3\r\n", true, GoodParams},
        ReadCase{"CountAboveTheRows", kHeader + kParams + "3\n180 20 3\r\n360 0 3\r\n", false,
                 TwoRows},
        ReadCase{"HugeCount", kHeader + kParams + "2000000000\n180 20 3\r\n360 0 3\r\n", false,
                 TwoRows},
        ReadCase{"CountWithTrailingText", kHeader + kParams + "2 rows\r\n180 20 3\r\n360 0 3\r\n",
                 true, TwoRows},
        ReadCase{"ShortParameterLine", kHeader + "50 -4 7\r\n" + kTwoRows, true,
                 [](CLobrix& m) {
                     m.Rg = 50;
                     // The file says -4: the sign makes the follower flat-faced and the absolute
                     // value is stored. LinkLen, Theta, Speed and the colours have no value on
                     // this line and keep those of the sentinel.
                     m.Rr = 4;
                     m.Follower = FlatFaced;
                     m.c = 7;
                     m.Direction = Clockwise; // no flag: clockwise
                     m.LiftTable = Rows({{180, 20, Cycloid}, {360, 0, Cycloid}});
                 }},
        ReadCase{"ParameterLineStopsAtBadValue",
                 kHeader + "50 5 7 80 x 120 1 2 3 4 5 6 1\r\n" + kTwoRows, true,
                 [](CLobrix& m) {
                     m.Rg = 50;
                     m.Rr = 5;
                     m.Follower = RollerOrKnife;
                     m.c = 7;
                     // The last value before the x. The 120 after it looks fine but is not used:
                     // Theta and Speed stay at 55 and 66, because the scan does not resume behind
                     // a bad value.
                     m.LinkLen = 80;
                     // The flag on the line is 1, but the scan never gets that far, and a flag
                     // that was not read counts as clockwise.
                     m.Direction = Clockwise;
                     m.LiftTable = Rows({{180, 20, Cycloid}, {360, 0, Cycloid}});
                 }},
        ReadCase{"ColourStopsTheScan", kHeader + "50 5 7 80 90 120 1 2 red 4 5 6 1\r\n" + kTwoRows,
                 true,
                 [](CLobrix& m) {
                     // Starts from the full result and takes back what the scan did not reach. The
                     // colours 1 and 2 were stored before "red"; the four slots after them go back
                     // to the sentinel's 103 to 106.
                     TwoRows(m);
                     m.Color[2] = 103;
                     m.Color[3] = 104;
                     m.Color[4] = 105;
                     m.Color[5] = 106;
                     m.Direction = Clockwise;
                 }},
        ReadCase{"EmptyParameterLine", kHeader + "\r\n" + kTwoRows, true,
                 [](CLobrix& m) {
                     m.Follower = RollerOrKnife; // from the kept Rr 22
                     // Even a line with no values changes the direction, since the missing flag is
                     // taken as clockwise and not as "keep what is there".
                     m.Direction = Clockwise;
                     m.LiftTable = Rows({{180, 20, Cycloid}, {360, 0, Cycloid}});
                 }},
        ReadCase{"NoDirectionFlag", kHeader + "50 5 7 80 90 120 1 2 3 4 5 6\r\n" + kTwoRows, true,
                 [](CLobrix& m) {
                     TwoRows(m);
                     // Twelve values were read and only the flag is absent, so this is the single
                     // difference from the good result.
                     m.Direction = Clockwise;
                 }},
        ReadCase{"DirectionFlagTwo", kHeader + "50 5 7 80 90 120 1 2 3 4 5 6 2\r\n" + kTwoRows,
                 true, TwoRows},
        ReadCase{"DirectionFlagNegative",
                 kHeader + "50 5 7 80 90 120 1 2 3 4 5 6 -1\r\n" + kTwoRows, true,
                 [](CLobrix& m) {
                     TwoRows(m);
                     // Being non-zero is not enough to turn the direction: the flag 2 in the case
                     // before gives counter-clockwise, but -1 gives clockwise.
                     m.Direction = Clockwise;
                 }},
        ReadCase{"RealForms", kHeader + "+5e1 .5e1 -0 8E1 1e2 +120 1 2 3 4 5 6 1\r\n" + kTwoRows,
                 true,
                 [](CLobrix& m) {
                     // Signs, a missing leading digit and exponents in either case are all
                     // accepted: +5e1 is 50, .5e1 is 5, 8E1 is 80 and 1e2 is 100. Only the values
                     // that differ from the good line need setting again.
                     TwoRows(m);
                     m.Rr = 5;
                     m.c = 0;
                     m.Display.Theta = 100;
                 }},
        ReadCase{"ShortRows",
                 kHeader + kParams + "5\n90\r\n\r\n100 5\r\n110 x 4\r\n 120\t6  2 junk\r\n", true,
                 [](CLobrix& m) {
                     GoodParams(m);
                     // Values missing from a row become zero and ConstVelocity. The blank line
                     // counts as one of the five rows. In "110 x 4" the scan stops at x, so the 4
                     // is not taken for the law. The last row shows that leading blanks, tabs and
                     // trailing text do no harm.
                     m.LiftTable = Rows({{90, 0, ConstVelocity},
                                         {0, 0, ConstVelocity},
                                         {100, 5, ConstVelocity},
                                         {110, 0, ConstVelocity},
                                         {120, 6, SimpleHarmonic}});
                 }},
        ReadCase{"RowsStoredAsRead", kHeader + kParams + "3\n-5 1e3 9\r\n400 -2 -1\r\n30 7 3\r\n",
                 true,
                 [](CLobrix& m) {
                     GoodParams(m);
                     // The reader does not judge the rows: a negative angle, one above 360, angles
                     // out of order and unknown law codes all go into the table as they stand.
                     m.LiftTable = Rows({{-5, 1000, LawCode::FromFile(9)},
                                         {400, -2, LawCode::FromFile(-1)},
                                         {30, 7, Cycloid}});
                 }},
        ReadCase{"ExtraLines", kHeader + kParams + kTwoRows + "\r\nmore\r\nand more\r\n" + kParams,
                 true, TwoRows},
        ReadCase{"DamagedProfileSection",
                 kHeader + kParams + kTwoRows + std::string("garbage\0\xff\r\n1 2\n", 15), true,
                 TwoRows},
        ReadCase{"LfOnly", "Lobrix 1.6\n50 5 7 80 90 120 1 2 3 4 5 6 1\n2\n180 20 3\n360 0 3\n",
                 true, TwoRows},
        ReadCase{"CrLfOnCountLine", kHeader + kParams + "2\r\n180 20 3\r\n360 0 3", true, TwoRows}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines and values are counted from 1. A value of 0 means that the problem concerns the line as a
// whole, and both are 0 when there is none.
struct ProblemCase {
    const char* name;
    std::string bytes;
    CamTextProblem::Kind kind;
    int line, value;
};

class CamFileProblem : public ::testing::TestWithParam<ProblemCase> {};

// The first place that departs from what WriteText writes, by line and value.
TEST_P(CamFileProblem, FirstProblemIsNoted) {
    const ProblemCase& pc = GetParam();
    CLobrix m;
    Archive mem("cam.txt", std::vector<char>(pc.bytes.begin(), pc.bytes.end()));
    CamTextProblem problem;
    // The result is not looked at, because the table mixes files that fail with files that read
    // well despite the problem noted.
    ReadCamText(m, mem, &problem);
    EXPECT_EQ(problem.kind, pc.kind);
    EXPECT_EQ(problem.line, pc.line);
    EXPECT_EQ(problem.value, pc.value);
}

const std::string kGoodParams =
    "100.000000 20.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 16711680 50688 "
    "16711935 1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, CamFileProblem,
    ::testing::Values(
        ProblemCase{"AsWritten", kExampleHead + "\r\n0 0 0 1e+30 0 100 0\r\n", CamTextProblem::None,
                    0, 0},
        ProblemCase{"DirectionFlagLeftOut", "Lobrix 1.6\r\n100 20 0 70 0 60 0 1 2 3 4 5\r\n0\n",
                    CamTextProblem::None, 0, 0},
        ProblemCase{"Empty", "", CamTextProblem::NoHeader, 1, 0},
        ProblemCase{"ForeignWord", "Lobrax 1.6\r\n", CamTextProblem::NoHeader, 1, 0},
        ProblemCase{"NoParameters", "Lobrix 1.6\r\n", CamTextProblem::LineMissing, 2, 0},
        ProblemCase{"RadiusNotANumber", "Lobrix 1.6\r\nabc 20\r\n0\n", CamTextProblem::NotANumber,
                    2, 1},
        ProblemCase{"OffsetNaN", "Lobrix 1.6\r\n100 20 nan 70 0 60 0 1 2 3 4 5 0\r\n0\n",
                    CamTextProblem::NotFinite, 2, 3},
        ProblemCase{"ColourMissing", "Lobrix 1.6\r\n100 20 0 70 0 60 0 1 2\r\n0\n",
                    CamTextProblem::ValueMissing, 2, 10},
        ProblemCase{"FlagNotANumber", "Lobrix 1.6\r\n100 20 0 70 0 60 0 1 2 3 4 5 x\r\n0\n",
                    CamTextProblem::NotANumber, 2, 13},
        ProblemCase{"NoCount", "Lobrix 1.6\r\n" + kGoodParams, CamTextProblem::LineMissing, 3, 0},
        ProblemCase{"CountNotANumber", "Lobrix 1.6\r\n" + kGoodParams + "two\n",
                    CamTextProblem::NotANumber, 3, 1},
        ProblemCase{"CountBlank", "Lobrix 1.6\r\n" + kGoodParams + "  \n",
                    CamTextProblem::ValueMissing, 3, 1},
        ProblemCase{"CountNegative", "Lobrix 1.6\r\n" + kGoodParams + "-1\n",
                    CamTextProblem::NegativeCount, 3, 1},
        ProblemCase{"RowsRunOut", "Lobrix 1.6\r\n" + kGoodParams + "3\n90 1 2\r\n",
                    CamTextProblem::LineMissing, 5, 0},
        ProblemCase{"LiftInfinite", "Lobrix 1.6\r\n" + kGoodParams + "1\n360 -inf 2\r\n",
                    CamTextProblem::NotFinite, 4, 2},
        ProblemCase{"LawMissing", "Lobrix 1.6\r\n" + kGoodParams + "2\n90 1 2\r\n360 0\r\n",
                    CamTextProblem::ValueMissing, 5, 3},
        ProblemCase{"FirstOfTwoIsNoted", "Lobrix 1.6\r\n" + kGoodParams + "2\n90 x 2\r\n360 0\r\n",
                    CamTextProblem::NotANumber, 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CamFileReadLimits, VeryLongLinesAreRead) {
    // A little over a million blanks, placed in the header, among the parameters and before a row.
    // A reader that took lines in pieces of fixed size would see extra lines and lose count of
    // where it is.
    const std::string padding(1 << 20, ' ');
    CLobrix m;
    ASSERT_TRUE(ReadFromBytes(m, "Lobrix" + padding + "1.6\r\n50" + padding +
                                     "5 7 80 90 120 1 2 3 4 5 6 1" + padding + "\r\n1\n" + padding +
                                     "180 20 3\r\n"));
    EXPECT_EQ(m.Rg, 50);
    EXPECT_EQ(m.Rr, 5);
    EXPECT_EQ(m.Direction, CounterClockwise);
    ASSERT_EQ(m.LiftTable.size(), 1u);
    EXPECT_EQ(m.LiftTable[0].Angle, 180);
}

TEST(CamFileReadLimits, ExtremeNumbersAreStoredAsTheCLibraryScansThem) {
    CLobrix m;
    // The values land in the usual order: 1e999 in Rg, -1e999 in Rr, 1e-999 in c and nan in
    // LinkLen. Too large becomes infinite and too small becomes 0, and none of them makes the read
    // fail.
    ASSERT_TRUE(ReadFromBytes(m, "Lobrix 1.6\r\n1e999 -1e999 1e-999 nan 0 60 99999999999 "
                                 "-99999999999 0 0 0 0 1\r\n0\n"));
    EXPECT_TRUE(std::isinf(m.Rg));
    EXPECT_TRUE(std::isinf(m.Rr)) << "the absolute value of -inf";
    // The sign of an infinite value still counts as the flat-faced marker.
    EXPECT_EQ(m.Follower, FlatFaced);
    EXPECT_EQ(m.c, 0.0);
    EXPECT_TRUE(std::isnan(m.LinkLen));
    // A colour beyond the range of int stops at the nearer limit and does not wrap round, so
    // 99999999999 gives the largest int.
    EXPECT_EQ(m.Color[0], 2147483647);
    EXPECT_EQ(m.Color[1], -2147483647 - 1);
}

// ---- The dynamics block ------------------------------------------------------------

const std::string kListing = "\r\n0.000000 0.000000 0.000000 0 0.000000 100.000000 0.000000\r\n";

// After the listing, in the C locale, every value exact; the file without the block is the
// file of a design without dynamics, byte for byte.
TEST(CamFileDynamics, WrittenAfterTheListingAndReadBack) {
    testsupport::RestoreCLocale restore;
    testsupport::UseCommaLocale(); // where there is one: the block ignores it
    CLobrix m = ExampleCam();
    // One row set by hand, which kListing holds as text, so the exact bytes before the block are
    // known.
    m.Profile.ProfileTable = {{0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 0.0}};
    const std::string without = WriteToBytes(m);
    EXPECT_EQ(without, kExampleHead + kListing);
    // The five values are in the order of the keys in the file: mass, spring, preload, damping,
    // load. Only the load is negative, the one value here for which a sign is allowed through.
    m.Dynamics = FollowerDynamics{0.35, 12.5, 80, 0.05, -7.25};
    const std::string with = WriteToBytes(m);
    EXPECT_EQ(with, kExampleHead + kListing +
                        "[Dynamics]\r\nMass=0.35\r\nSpring=12.5\r\nPreload=80\r\n"
                        "Damping=0.05\r\nLoad=-7.25\r\n");

    CLobrix back;
    ASSERT_TRUE(ReadFromBytes(back, with));
    ASSERT_TRUE(back.Dynamics);
    // Checked beside the values because an unset Dynamics and a damaged block are different
    // states, and a good read must clear the second.
    EXPECT_FALSE(back.DynamicsDamaged);
    EXPECT_EQ(back.Dynamics->Mass, 0.35);
    EXPECT_EQ(back.Dynamics->Spring, 12.5);
    EXPECT_EQ(back.Dynamics->Preload, 80);
    EXPECT_EQ(back.Dynamics->Damping, 0.05);
    EXPECT_EQ(back.Dynamics->Load, -7.25);
    ASSERT_EQ(back.LiftTable.size(), 2u);
    // The model read back was not computed, so the comparison below starts at the block and leaves
    // the listing out.
    const std::string again = WriteToBytes(back);
    EXPECT_EQ(again.substr(again.find("[Dynamics]")), with.substr(with.find("[Dynamics]")))
        << "what was read is written again";

    // Digits that "%f" would lose survive; reading a file without the block clears them.
    m.Dynamics = FollowerDynamics{1.0 / 3, 0.1 + 0.2, 1e-7, 0.999, 12345.678901234};
    ASSERT_TRUE(ReadFromBytes(back, WriteToBytes(m)));
    ASSERT_TRUE(back.Dynamics);
    // Compared with EXPECT_EQ and not with a tolerance: 0.1 + 0.2 is not quite 0.3, and the block
    // must carry enough digits to keep that difference.
    EXPECT_EQ(back.Dynamics->Mass, 1.0 / 3);
    EXPECT_EQ(back.Dynamics->Spring, 0.1 + 0.2);
    EXPECT_EQ(back.Dynamics->Load, 12345.678901234);
    // The model still holds the dynamics of the read before, so this shows that a file without the
    // block removes them.
    ASSERT_TRUE(ReadFromBytes(back, without));
    EXPECT_FALSE(back.Dynamics);
    EXPECT_FALSE(back.DynamicsDamaged);
}

// The mass is compared only when the block was read; the damaged rows carry a 0 that is not used.
struct BlockCase {
    const char* name;
    const char* block; // after the listing
    bool damaged;      // else read, with the mass given
    double mass;
};

class CamFileDynamicsBlock : public testing::TestWithParam<BlockCase> {};

// A damaged block leaves the dynamics unset and says so in the design check; the design
// itself reads as ever.
TEST_P(CamFileDynamicsBlock, ReadOrDamaged) {
    const BlockCase& c = GetParam();
    CLobrix m;
    ASSERT_TRUE(ReadFromBytes(m, kExampleHead + kListing + c.block));
    ASSERT_EQ(m.LiftTable.size(), 2u);
    EXPECT_EQ(m.LiftTable[0].Lift, 20.0);
    EXPECT_EQ(m.DynamicsDamaged, c.damaged);
    // The two checks together allow just two outcomes here: dynamics set and no damage, or no
    // dynamics and damage noted. A block that was half read must not leave a partial set of
    // values.
    EXPECT_EQ(m.Dynamics.has_value(), !c.damaged);
    if (m.Dynamics) {
        EXPECT_EQ(m.Dynamics->Mass, c.mass);
    }
    m.Compute();
    const CheckReport r = RunCheck(m, 30);
    // The damage has to reach the user through the report, and the report must then hold no
    // dynamics result, since there are no inputs to work one out from.
    EXPECT_EQ(r.Has(CheckCode::DynamicsBlock), c.damaged);
    EXPECT_EQ(r.dynamics.has_value(), !c.damaged);
}

// Mass, Spring and Preload are required, so a bare [Dynamics] line is damage; Damping and Load
// default to 0. A mass of 0 is refused but a spring and preload of 0 are accepted. Damping must
// stay below 1: the value 0.999 is read back in the test above, while 1 is refused here. Text
// after a number, as in 2kg, and a decimal comma are damage too.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CamFileDynamicsBlock,
    testing::Values(
        BlockCase{"AllFive",
                  "[Dynamics]\r\nMass=2\r\nSpring=1\r\nPreload=3\r\nDamping=0.1\r\n"
                  "Load=0\r\n",
                  false, 2},
        BlockCase{"LfOnlyAndBlanksAroundTheSign", "[Dynamics]\nMass = 2\nSpring= 1\nPreload =3\n",
                  false, 2},
        BlockCase{"DampingAndLoadDefaultToZero",
                  "[Dynamics]\r\nMass=0.5\r\nSpring=0\r\n"
                  "Preload=0\r\n",
                  false, 0.5},
        BlockCase{"ALaterKeyIsPassedOver",
                  "[Dynamics]\r\nMass=2\r\nSpring=1\r\nPreload=3\r\n"
                  "Friction=0.2\r\n",
                  false, 2},
        BlockCase{"EndsAtABlankLine",
                  "[Dynamics]\r\nMass=2\r\nSpring=1\r\nPreload=3\r\n\r\n"
                  "Mass=oops\r\n",
                  false, 2},
        BlockCase{"NotANumber", "[Dynamics]\r\nMass=abc\r\nSpring=1\r\nPreload=3\r\n", true, 0},
        BlockCase{"TrailingText", "[Dynamics]\r\nMass=2kg\r\nSpring=1\r\nPreload=3\r\n", true, 0},
        BlockCase{"DecimalComma", "[Dynamics]\r\nMass=0,5\r\nSpring=1\r\nPreload=3\r\n", true, 0},
        BlockCase{"MassMissing", "[Dynamics]\r\nSpring=1\r\nPreload=3\r\n", true, 0},
        BlockCase{"PreloadMissing", "[Dynamics]\r\nMass=1\r\nSpring=1\r\n", true, 0},
        BlockCase{"Empty", "[Dynamics]\r\n", true, 0},
        BlockCase{"KeyTwice", "[Dynamics]\r\nMass=1\r\nMass=2\r\nSpring=1\r\nPreload=3\r\n", true,
                  0},
        BlockCase{"NoEqualsSign", "[Dynamics]\r\nMass 1\r\nSpring=1\r\nPreload=3\r\n", true, 0},
        BlockCase{"ZeroMass", "[Dynamics]\r\nMass=0\r\nSpring=1\r\nPreload=3\r\n", true, 0},
        BlockCase{"DampingOfOne", "[Dynamics]\r\nMass=1\r\nSpring=1\r\nPreload=3\r\nDamping=1\r\n",
                  true, 0},
        BlockCase{"NegativeSpring", "[Dynamics]\r\nMass=1\r\nSpring=-1\r\nPreload=3\r\n", true, 0},
        BlockCase{"InfiniteLoad", "[Dynamics]\r\nMass=1\r\nSpring=1\r\nPreload=3\r\nLoad=inf\r\n",
                  true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What the file stores of a design ------------------------------------------------

struct StoredCase {
    const char* name;
    std::function<void(CLobrix&)> change;
    bool inFile;   // the change alters the written file
    bool inDesign; // and StoredDesign sees it
};

class CamFileStoredDesign : public testing::TestWithParam<StoredCase> {};

// StoredDesign is what the file holds: a change the file shows is a change of it (the angle
// aside, which the animation turns), and putting it back onto the changed model writes the
// first file again, byte for byte. A change the file does not show is none.
TEST_P(CamFileStoredDesign, HoldsWhatTheFileWrites) {
    const StoredCase& c = GetParam();
    CLobrix original = ExampleCam();
    // Set away from the defaults of 0, so that putting the stored design back has to restore real
    // values and not merely what a new model has.
    original.Rr = 10.0;
    original.c = 5.0;
    original.Compute();
    const std::string bytes = WriteToBytes(original);
    const StoredDesign stored = StoredDesign::Of(original);

    CLobrix changed = original;
    c.change(changed);
    // The listing is written from the computed profile, so without this call the file would show
    // the changed parameters beside the old listing.
    changed.Compute();
    EXPECT_EQ(WriteToBytes(changed) != bytes, c.inFile);
    EXPECT_EQ(!(StoredDesign::Of(changed) == stored), c.inDesign);

    stored.ApplyTo(changed);
    // ApplyTo is not relied on for the angle, yet the file holds it. Without this line the Angle
    // case would still write 45 where the first file has 0.
    changed.Display.Theta = original.Display.Theta;
    // Computed again for the same reason as above: the listing must belong to the restored values
    // before the bytes are compared.
    changed.Compute();
    EXPECT_EQ(WriteToBytes(changed), bytes);
    EXPECT_TRUE(StoredDesign::Of(changed) == stored);
}

// The Angle row is the one where the two flags differ. CalcStep is not among the thirteen values
// of the parameter line, but it must show in the file all the same. The scales, the fill and the
// centre are display settings, so they change neither the file nor the stored design and make no
// undo step.
INSTANTIATE_TEST_SUITE_P(
    Fields, CamFileStoredDesign,
    testing::Values(
        StoredCase{"BaseRadius", [](CLobrix& m) { m.Rg = 80.0; }, true, true},
        StoredCase{"RollerRadius", [](CLobrix& m) { m.Rr = 12.0; }, true, true},
        StoredCase{"Offset", [](CLobrix& m) { m.c = -5.0; }, true, true},
        StoredCase{"FlatFace", [](CLobrix& m) { m.Follower = FlatFaced; }, true, true},
        StoredCase{"Direction", [](CLobrix& m) { m.Direction = CounterClockwise; }, true, true},
        StoredCase{"Speed", [](CLobrix& m) { m.Speed = 300.0; }, true, true},
        StoredCase{"LinkLength", [](CLobrix& m) { m.LinkLen = 90.0; }, true, true},
        StoredCase{"Colour", [](CLobrix& m) { m.Color[4] = 0x123456; }, true, true},
        StoredCase{"Lift", [](CLobrix& m) { m.LiftTable[0].Lift = 21.0; }, true, true},
        StoredCase{"Law", [](CLobrix& m) { m.LiftTable[0].Kind = Poly345; }, true, true},
        StoredCase{"Row",
                   [](CLobrix& m) {
                       // Goes in at the front because its angle of 90 comes before 180, which
                       // keeps the table in ascending order for Compute.
                       m.LiftTable.insert(m.LiftTable.begin(), {90, 5, SimpleHarmonic});
                   },
                   true, true},
        StoredCase{"CalcStep", [](CLobrix& m) { m.CalcStep = 5.0; }, true, true},
        StoredCase{"DynamicsOn",
                   [](CLobrix& m) {
                       m.Dynamics = FollowerDynamics{1, 2, 3, 0.1, 0};
                   },
                   true, true},
        StoredCase{"Angle", [](CLobrix& m) { m.Display.Theta = 45.0; }, true, false},
        StoredCase{"CamScale", [](CLobrix& m) { m.Display.CamScale = 2.0; }, false, false},
        StoredCase{"CurveScale", [](CLobrix& m) { m.Display.CurveScale = 2.0; }, false, false},
        StoredCase{"Fill", [](CLobrix& m) { m.Display.Fill[1] = 1; }, false, false},
        StoredCase{"Centre", [](CLobrix& m) { m.Display.CentreX = 200; }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Read from a damaged file, a NaN is the same design as itself: opening and pressing OK
// in a dialog is no change.
TEST(CamFileStoredDesign, ANanIsTheSameAsItself) {
    CLobrix m = ExampleCam();
    m.Rg = std::nan("");
    // One NaN among the parameters and one inside a lift row, as the two could be compared by
    // different code.
    m.LiftTable[0].Lift = std::nan("");
    // A NaN is unequal to itself under the plain comparison of doubles, so a member-by-member ==
    // would report a change here although nothing was touched.
    EXPECT_TRUE(StoredDesign::Of(m) == StoredDesign::Of(m));
}

} // namespace
