// lobrix-cli check and the contact stress: the "stress" object against the model's report of
// the same design, null without inputs, the reasons in the text report, the finding and exit
// status 3 over the allowable, the options laid over the file's block and their validation.
#include "cli/cli_run.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "model/stress.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testsupport::RunCli;

namespace {

const std::string kExamples = std::string(LOBRIX_SOURCE_DIR) + "/examples/";
// Built from kExamples, so it must stay below it: constants in one file are initialised in the
// order they are written.
const std::string kRoller = kExamples + "cycloid-roller.txt";
// The follower's mass, spring and preload as options. The model-side tests repeat them as
// FollowerDynamics{2, 0.1, 40, 0, 0}, and the two must stay equal.
const std::vector<std::string> kDynamics = {"--mass", "2", "--spring", "0.1", "--preload", "40"};

// Computes the cam once after reading. Callers set Dynamics and Stress.Inputs afterwards and do
// not compute again.
CLobrix Example(const std::string& path) {
    CLobrix m;
    platform::Archive ar(path, platform::Archive::Mode::Load);
    EXPECT_TRUE(m.ReadText(ar));
    m.Compute();
    return m;
}

// Runs check with --json and returns the parsed output. The status is expected, not asserted, so a
// wrong one still lets the caller's checks run; output that is not JSON makes parse throw, which
// fails the test.
nlohmann::json Check(std::vector<std::string> args, int status) {
    args.insert(args.begin(), {"check", "--json"});
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, status) << r.err;
    return nlohmann::json::parse(r.out);
}

// Puts the dynamics options first and the file last: {"--face-width", "10"} becomes --mass 2
// --spring 0.1 --preload 40 --face-width 10 and the file. The subcommand is left to the caller or
// to Check.
std::vector<std::string> With(std::vector<std::string> args, const std::string& file) {
    args.insert(args.begin(), kDynamics.begin(), kDynamics.end());
    args.push_back(file);
    return args;
}

TEST(CliStress, TheObjectAgainstTheModel) {
    EXPECT_TRUE(Check({kRoller}, 0)["stress"].is_null());
    // Dynamics alone do not ask for a stress; at least one stress option or a block in the file is
    // needed as well.
    EXPECT_TRUE(Check(With({}, kRoller), 0)["stress"].is_null());

    CLobrix m = Example(kRoller);
    m.Dynamics = FollowerDynamics{2, 0.1, 40, 0, 0};
    // The same four values as the options below, in the order face width, cam material, roller
    // material, crown radius.
    m.Stress.Inputs = StressInputs{6, "bronze", "200,0.3,900", 0};
    const StressReport r = RunStress(m);
    const nlohmann::json j = Check(With({"--face-width", "6", "--cam-material", "bronze",
                                         "--roller-material", "200,0.3,900", "--crown-radius", "0"},
                                        kRoller),
                                   0);
    const auto& s = j["stress"];
    ASSERT_TRUE(s.is_object()) << j.dump();
    EXPECT_EQ(s["max_mpa"]["value"].get<double>(), r.maxStress.value);
    EXPECT_EQ(s["max_mpa"]["at"].get<double>(), r.maxStress.at);
    EXPECT_EQ(s["safety_factor"].get<double>(), r.safetyFactor);
    EXPECT_EQ(s["allowable_mpa"].get<double>(), 207); // the bronze is the weaker
    EXPECT_TRUE(s["over"].empty());
    // A crown radius of 0 is a straight roller, which touches along a line; the default crown
    // further down gives a point.
    EXPECT_EQ(s["contact"], "line");
    EXPECT_EQ(s["contact_half_width_mm"]["value"].get<double>(), r.maxHalfWidth.value);
    EXPECT_EQ(s["materials"]["cam"]["key"], "bronze");
    // A material given as three numbers has no name to report, so its key is null and its first
    // number comes back as e_gpa.
    EXPECT_TRUE(s["materials"]["roller"]["key"].is_null());
    EXPECT_EQ(s["materials"]["roller"]["e_gpa"].get<double>(), 200);
    EXPECT_EQ(s["materials"]["face_width_mm"].get<double>(), 6);

    // The default crown: point contact, and a larger stress than the line of 10 mm.
    const nlohmann::json crowned = Check(With({"--face-width", "10"}, kRoller), 0);
    EXPECT_EQ(crowned["stress"]["contact"], "point");
    // No --crown-radius was given, so this is the default that the command fills in.
    EXPECT_EQ(crowned["stress"]["materials"]["crown_radius_mm"].get<double>(), 762);
    // A crowned roller's contact patch is an ellipse, so a second semi-axis is reported beside the
    // half-width.
    EXPECT_TRUE(
        crowned["stress"]["contact_half_width_mm"].contains("axial_semi_axis_at_max_stress"));
}

TEST(CliStress, OverTheAllowableIsAFinding) {
    // The cam material's last number, 0.5, is an allowable so low that the contact stress passes
    // it. The run then ends with 3, although it did its work and printed the report.
    const nlohmann::json j =
        Check(With({"--face-width", "2", "--cam-material", "1,0.3,0.5"}, kRoller), 3);
    // Exactly one warning, so the status 3 comes from the stress and from no other finding.
    ASSERT_EQ(j["warnings"].size(), 1u);
    EXPECT_EQ(j["warnings"][0]["code"], "contact_stress");
    EXPECT_FALSE(j["stress"]["over"].empty());
    EXPECT_LT(j["stress"]["safety_factor"].get<double>(), 1);
    // No face width and no spring here: a material is enough to ask for the stress, and mass with
    // preload is enough for the force.
    const auto text =
        RunCli({"check", "--mass", "2", "--preload", "40", "--cam-material", "1,0.3,0.5", kRoller});
    EXPECT_EQ(text.status, 3);
    for (const char* part :
         {"contact stress: Hertz point contact", "  largest stress: ", " MPa at ",
          "  safety factor: ", "warning (contact_stress): the contact stress reaches "})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << " in\n" << text.out;
}

TEST(CliStress, TheReportSaysWhyNone) {
    // The dynamics are supplied, so the missing force cannot be the reason given; only the knife
    // edge can. The subcommand goes in without --json because the reason is looked for in the text
    // report.
    std::vector<std::string> args =
        With({"--face-width", "5"}, kExamples + "knife-edge-offset-ccw.txt");
    args.insert(args.begin(), "check");
    const auto knife = RunCli(args);
    EXPECT_NE(knife.out.find("contact stress: none for a knife edge"), std::string::npos)
        << knife.out;
    const auto noForce = RunCli({"check", "--face-width", "5", kRoller});
    EXPECT_NE(noForce.out.find("contact stress: none: the contact force is needed"),
              std::string::npos)
        << noForce.out;
    // The same command in JSON gives only null, with status 0: a stress that cannot be worked out
    // is not a finding.
    EXPECT_TRUE(Check({"--face-width", "5", kRoller}, 0)["stress"].is_null());
}

TEST(CliStress, OptionsOverTheFilesBlock) {
    testsupport::TempDir dir;
    const std::string path = dir / "stress.txt";
    {
        // The inner block ends the archive's life before the command opens the same path.
        CLobrix m = Example(kRoller);
        m.Dynamics = FollowerDynamics{2, 0.1, 40, 0, 0};
        m.Stress.Inputs = StressInputs{4, "pom", "pa6", 0};
        platform::Archive out(path, platform::Archive::Mode::Store);
        m.WriteText(out);
        // Fatal, since everything after it reads this file.
        ASSERT_TRUE(out.Close());
    }
    const nlohmann::json file = Check({path}, 0);
    EXPECT_EQ(file["stress"]["materials"]["cam"]["key"], "pom");
    // Three of the four inputs are overridden and the dynamics come from the file alone.
    const nlohmann::json steel = Check(
        {"--cam-material", "steel", "--roller-material", "steel", "--face-width", "10", path}, 0);
    EXPECT_EQ(steel["stress"]["materials"]["cam"]["key"], "steel");
    // The crown radius was not given, so the file's 0 stays; a fallback to the default would show
    // 762. Options replace single values and not the whole block.
    EXPECT_EQ(steel["stress"]["materials"]["crown_radius_mm"].get<double>(), 0);
}

TEST(CliStress, OptionsAreValidated) {
    // Each pair is an option and a bad value: zero, negative, infinite or not a number, an unknown
    // material name, two numbers where three are needed, an empty text. In "200,0.5,900" only the
    // middle number is refused, since 0.3 passes elsewhere.
    const std::vector<std::vector<std::string>> bad = {
        {"--face-width", "0"},         {"--face-width", "wide"},
        {"--crown-radius", "-1"},      {"--crown-radius", "inf"},
        {"--cam-material", "gold"},    {"--roller-material", "200,0.5,900"},
        {"--cam-material", "200,0.3"}, {"--roller-material", ""},
    };
    // Copied, not referenced, because the loop body inserts into the vector.
    for (std::vector<std::string> args : bad) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        args.insert(args.begin(), "check");
        args.push_back(kRoller);
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // After the insertion of "check", args[1] is the option and no longer its value, so the
        // message must name the option at fault.
        EXPECT_NE(r.err.find(args[1]), std::string::npos) << r.err;
    }
}

} // namespace
