// lobrix-cli size: the JSON result against the model's own sizing of the same file, the
// design --apply writes read back and checked, exit 3 with nothing written when no design in
// the range meets the limits, and the refused arguments.
#include "cli/cli_run.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "model/sizing.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testsupport::RunCli;

namespace {

// The path ends in a slash, so a file name is appended directly, and "../README.md" in the refused
// cases climbs out of the examples.
const std::string kExamples = std::string(LOBRIX_SOURCE_DIR) + "/examples/";

// Loads a cam with the model's own reader, so a test can size or check the same file without the
// command. The read is an EXPECT because a fatal assertion needs a void function; after a failed
// read the test still goes on with what was loaded.
CLobrix Read(const std::string& path) {
    CLobrix m;
    platform::Archive ar(path, platform::Archive::Mode::Load);
    EXPECT_TRUE(m.ReadText(ar)) << path;
    m.Compute();
    return m;
}

TEST(CliSize, JsonAndAppliedDesignMatchTheModel) {
    testsupport::TempDir dir;
    const std::string out = dir.path() + "/sized.txt";
    // The limits 25 and 35 and the varied pair "rg,c" are repeated below for the direct SizeCam
    // call. Change one side and the comparison is no longer of the same problem.
    const auto r = RunCli({"size", "--json", "--vary", "rg,c", "--pressure-limit", "25",
                           "--return-pressure-limit", "35", "--apply", out,
                           kExamples + "knife-edge-offset-ccw.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    for (const char* key : {"rg_mm", "c_mm", "binding", "chart"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_TRUE(j["binding"].contains("limit") && j["binding"].contains("at_deg"));
    // Fatal, because the next check reads row 0, and indexing an empty array of a const json is
    // undefined.
    ASSERT_FALSE(j["chart"].empty());
    EXPECT_TRUE(j["chart"][0].contains("pressure_rise_deg"));

    SizingLimits limits;
    limits.pressureRise = 25;
    limits.pressureReturn = 35;
    const SizingResult model =
        SizeCam(Read(kExamples + "knife-edge-offset-ccw.txt"), limits, SizingParameter::Offset, {});
    // Exact comparison on purpose: the command must print enough digits for the number to read
    // back as the same double. The same holds for the text file read below.
    EXPECT_EQ(j["rg_mm"].get<double>(), model.rg);
    EXPECT_EQ(j["c_mm"].get<double>(), model.param);
    EXPECT_EQ(j["binding"]["limit"].get<std::string>(), LimitKey(model.binding));

    // The file written is the sized design, and the design check finds it within the limits.
    const CLobrix sized = Read(out);
    EXPECT_EQ(sized.Rg, model.rg);
    EXPECT_EQ(sized.c, model.param);
    // The design check gets 35, the larger of the two limits, while MeetsLimits gets both through
    // limits.
    EXPECT_TRUE(MeetsLimits(RunCheck(sized, 35), sized, limits));
}

TEST(CliSize, NoDesignInTheRangeExitsThreeAndWritesNothing) {
    testsupport::TempDir dir;
    const std::string out = dir.path() + "/sized.txt";
    // A cap of 10 mm on Rg leaves this cam no design that keeps the pressure angle on the rise, so
    // the run ends in "not found" and not in a refused argument.
    const auto r = RunCli(
        {"size", "--json", "--rg-max", "10", "--apply", out, kExamples + "cycloid-roller.txt"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("pressure_angle_rise cannot be met"), std::string::npos) << r.err;
    // Status 3 still prints a JSON result on stdout, with found false and a null radius, while the
    // reason goes to stderr.
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j["found"].get<bool>());
    EXPECT_TRUE(j["rg_mm"].is_null());
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CliSize, TextReportNamesTheOptimumAndTheBindingLimit) {
    const auto r = RunCli({"size", kExamples + "cycloid-roller.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without --vary only Rg is searched, hence SizingParameter::None, and without limit options
    // the default SizingLimits apply.
    const SizingResult model =
        SizeCam(Read(kExamples + "cycloid-roller.txt"), {}, SizingParameter::None, {});
    char digits[32];
    // to_chars without a precision gives the shortest digits that read back as the same double, at
    // most 24 characters, so 32 are enough. It writes no terminator, so the string is built from
    // the two pointers.
    const auto end = std::to_chars(digits, digits + sizeof digits, model.rg).ptr;
    // The unit and line end are part of the searched text, so a report with more digits than the
    // shortest form does not match.
    const std::string line = "Rg: " + std::string(digits, end) + " mm\n";
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("binding: pressure_angle_rise at "), std::string::npos) << r.out;
}

// An arm file: the pivot distance beside Rg, under its own key, and the written design the
// model's, its arm valid and within the limits.
TEST(CliSize, AnArmSizesWithItsPivotDistance) {
    testsupport::TempDir dir;
    const std::string out = dir.path() + "/sized.txt";
    const auto r = RunCli({"size", "--json", "--vary", "rg,pivot", "--apply", out,
                           kExamples + "oscillating-roller.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j.contains("c_mm"));
    ASSERT_TRUE(j.contains("pivot_distance_mm"));
    bool againstPivot = false;
    // One row that names the pivot is enough; the other rows may be charted against something
    // else.
    for (const auto& row : j["chart"])
        againstPivot = againstPivot || row["against"] == "pivot";
    EXPECT_TRUE(againstPivot);
    const CLobrix cam = Read(kExamples + "oscillating-roller.txt");
    const SizingResult model = SizeCam(cam, {}, SizingParameter::PivotDistance, {});
    EXPECT_EQ(j["rg_mm"].get<double>(), model.rg);
    EXPECT_EQ(j["pivot_distance_mm"].get<double>(), model.param);
    const CLobrix sized = Read(out);
    EXPECT_EQ(sized.Follower, FollowerKind::OscillatingRoller);
    EXPECT_EQ(sized.Rg, model.rg);
    EXPECT_EQ(sized.Arm.PivotDistance, model.param);
    // Only Rg and the pivot distance are varied, so the arm length must come through the sizing
    // and the written file unchanged.
    EXPECT_EQ(sized.Arm.ArmLength, cam.Arm.ArmLength);
    EXPECT_TRUE(MeetsLimits(RunCheck(sized, 30), sized, {}));
    // At the file's own pivot distance the key carries that distance.
    const auto alone = RunCli({"size", "--json", kExamples + "oscillating-roller.txt"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(nlohmann::json::parse(alone.out)["pivot_distance_mm"].get<double>(),
              cam.Arm.PivotDistance);
    // An arm of 70 mm from 90 mm reaches no base circle with Rg + Rr under 20 mm.
    const auto unreached = RunCli({"size", "--rg-max", "5", kExamples + "oscillating-roller.txt"});
    // Even at the largest Rg of 5 the sum is 15, still short of |90 - 70| = 20. The arm's geometry
    // fails here, not a pressure limit, yet the status is the same 3.
    EXPECT_EQ(unreached.status, 3);
    EXPECT_NE(unreached.err.find("arm (Rg + Rr = 15 mm is not between |a - L| = 20 mm"),
              std::string::npos)
        << unreached.err;
}

// One refused command line. The name becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores; args include the subcommand.
struct Refused {
    const char* name;
    std::vector<std::string> args;
    int status;
};

class CliSizeRefuses : public ::testing::TestWithParam<Refused> {};

// A refusal leaves stdout empty, so a script reading the result never gets half of one. rfind with
// position 0 can match only at the start, so 0 means that the message begins with the program's
// name.
TEST_P(CliSizeRefuses, WithAMessage) {
    const auto r = RunCli(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("lobrix-cli: ", 0), 0u) << r.err;
}

// Status 2 is for options that are wrong in themselves or do not fit the cam: an offset for a flat
// face or an arm, a pivot for a translating follower, a range from 50 down to 40. Status 1 is for
// a file that is no cam.
INSTANTIATE_TEST_SUITE_P(
    CliSize, CliSizeRefuses,
    ::testing::Values(
        Refused{"UnknownVary", {"size", "--vary", "rg,x", kExamples + "cycloid-roller.txt"}, 2},
        Refused{"OffsetOfAFlatFace",
                {"size", "--vary", "rg,c", kExamples + "flat-faced-harmonic.txt"},
                2},
        Refused{
            "OffsetOfAnArm", {"size", "--vary", "rg,c", kExamples + "oscillating-roller.txt"}, 2},
        Refused{"PivotOfATranslatingFollower",
                {"size", "--vary", "rg,pivot", kExamples + "cycloid-roller.txt"},
                2},
        Refused{"LimitOutOfRange",
                {"size", "--pressure-limit", "90", kExamples + "cycloid-roller.txt"},
                2},
        Refused{"EmptyRange",
                {"size", "--rg-min", "50", "--rg-max", "40", kExamples + "cycloid-roller.txt"},
                2},
        Refused{"NoCamFile", {"size", kExamples + "../README.md"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
