// lobrix-cli check: the JSON object and its fields against the model's own check of the same
// file, the exit statuses (0 sound, 3 a warning, 1 no cam, 2 a bad limit), the limit option
// and the text report.
#include "cli/cli_run.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using enum MotionLaw;

using testsupport::RunCli;

namespace {

// Runs lobrix-cli check on example files and on cam files made here, and holds its report against
// the same checks done in this process. Check adds --json, tests the exit status and returns the
// parsed object; ModelCheck loads the same example into a CLobrix, computes it and gives the
// report to compare with. Most of those numbers are compared exactly, so the JSON text must keep
// enough digits to read back as the same double. The text report is only searched for pieces that
// must appear. Tests that write a cam file close it before the program starts.
const std::string kExamples = std::string(LOBRIX_SOURCE_DIR) + "/examples/";

// Same order as any use of the model: read the table, Compute, then check. The default of 30 has
// to match the program's own default limit, which the first test reads from the JSON.
CheckReport ModelCheck(const std::string& name, double limit = 30) {
    CLobrix m;
    platform::Archive ar(kExamples + name, platform::Archive::Mode::Load);
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one.
    EXPECT_TRUE(m.ReadText(ar));
    m.Compute();
    return RunCheck(m, limit);
}

// The arguments follow "check --json", so they can hold options as well as the file. Standard
// error must be empty even with status 3: warnings belong in the report. Text that is not JSON
// makes parse throw, which GoogleTest counts as a failure.
nlohmann::json Check(const std::vector<std::string>& args, int status) {
    std::vector<std::string> all = {"check", "--json"};
    all.insert(all.end(), args.begin(), args.end());
    const auto r = RunCli(all);
    EXPECT_EQ(r.status, status) << r.err;
    EXPECT_EQ(r.err, "");
    return nlohmann::json::parse(r.out);
}

// Keeps the order of the report, so comparing with a list checks number and order of the warnings
// too. On the way each warning must also have a message.
std::vector<std::string> Codes(const nlohmann::json& j) {
    std::vector<std::string> codes;
    for (const auto& w : j["warnings"]) {
        codes.push_back(w["code"]);
        EXPECT_FALSE(w["message"].get<std::string>().empty());
    }
    return codes;
}

TEST(CliCheck, UndercutRollerGivesEveryFieldAndExitThree) {
    const nlohmann::json j = Check({kExamples + "undercut-roller.txt"}, 3);
    const CheckReport r = ModelCheck("undercut-roller.txt");
    EXPECT_EQ(j["follower"], "roller");
    EXPECT_EQ(j["ok"], false);
    const auto& p = j["pressure_angle"];
    EXPECT_EQ(p["max"]["value"].get<double>(), r.pressureMax->value);
    EXPECT_EQ(p["max"]["at"].get<double>(), r.pressureMax->at);
    EXPECT_EQ(p["min"]["value"].get<double>(), r.pressureMin->value);
    EXPECT_EQ(p["limit"].get<double>(), 30.0);
    // ASSERT, since the next line takes entry 1, and indexing a const json array past its end is
    // undefined.
    ASSERT_EQ(p["exceeded"].size(), 2u);
    EXPECT_EQ(p["exceeded"][1]["to"].get<double>(), r.pressureExceeded[1].to);
    ASSERT_EQ(j["undercut"].size(), 1u);
    EXPECT_EQ(j["undercut"][0]["from"].get<double>(), r.undercut[0].from);
    EXPECT_EQ(j["undercut"][0]["to"].get<double>(), r.undercut[0].to);
    EXPECT_EQ(j["pitch_radius_min"]["value"].get<double>(), r.pitchRadiusMin->value);
    EXPECT_EQ(j["contour_radius_min"]["at"].get<double>(), r.contourRadiusMin->at);
    EXPECT_EQ(j["concave_radius_min"]["value"].get<double>(), r.concaveRadiusMin->value);
    // Only a flat face has a face width; the flat-faced examples in the next test expect an object
    // here and a null pitch radius.
    EXPECT_TRUE(j["face_width"].is_null());
    ASSERT_EQ(j["segments"].size(), 4u);
    const auto& rise = j["segments"][0];
    EXPECT_EQ(rise["from"].get<double>(), 0);
    EXPECT_EQ(rise["to"].get<double>(), 30);
    // The law is written as the number of its MotionLaw value, not as a name.
    EXPECT_EQ(rise["law"].get<int>(), static_cast<int>(Cycloid));
    EXPECT_EQ(rise["lift_to"].get<double>(), 40);
    // For 40 mm over 30 degrees this is 80 / 30, about 2.667 mm/deg. It comes from the formula and
    // not from the model, hence the tolerance.
    EXPECT_NEAR(rise["peak_velocity"].get<double>(), 2 * 40 / 30.0, 1e-9); // 2 h / beta
    for (const char* key : {"peak_acceleration", "peak_jerk"})
        EXPECT_TRUE(rise[key].is_number()) << key;
    // As many joints as segments: the turn is closed, so the joint at 0 degrees, between the last
    // segment and the first, counts too.
    ASSERT_EQ(j["joints"].size(), 4u);
    EXPECT_EQ(j["joints"][0]["at"].get<double>(), 0);
    EXPECT_EQ(j["joints"][0]["infinite"], false);
    EXPECT_EQ(Codes(j), (std::vector<std::string>{"undercut", "pressure_angle"}));
}

// One example file with what check must say about it; codes are in the order of the report, and an
// empty list goes with status 0.
struct ExampleCase {
    const char* file;
    int status;
    std::vector<std::string> codes;
    const char* follower;
};

TEST(CliCheck, EachExampleGivesItsWarningsAndStatus) {
    const ExampleCase cases[] = {
        {"cycloid-roller.txt", 0, {}, "roller"},
        {"knife-edge-offset-ccw.txt", 0, {}, "knife"},
        {"flat-faced-harmonic.txt", 0, {}, "flat"},
        {"flat-faced-cusp.txt", 3, {"undercut"}, "flat"},
        {"lift-step.txt", 3, {"lift_step"}, "roller"},
    };
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.file);
        const nlohmann::json j = Check({kExamples + c.file}, c.status);
        // The flag in the JSON and the exit status must tell the same story: ok is true exactly
        // when the status is 0.
        EXPECT_EQ(j["ok"], c.status == 0);
        EXPECT_EQ(Codes(j), c.codes);
        EXPECT_EQ(j["follower"], c.follower);
        if (std::string(c.follower) == "flat") {
            EXPECT_TRUE(j["face_width"].is_object());
            EXPECT_TRUE(j["pitch_radius_min"].is_null());
        }
    }
    // A constant velocity's infinite acceleration: its peaks and its joints marked 1e30.
    const nlohmann::json all = Check({kExamples + "all-seven-laws.txt"}, 3);
    // One hit in each list is enough; the flags gather over all joints and all segments.
    bool infiniteJoint = false, markedSegment = false;
    for (const auto& p : all["joints"])
        infiniteJoint |= p["infinite"].get<bool>() &&
                         std::fabs(p["acceleration_jump"].get<double>()) == InfiniteMark;
    // The mark is a fixed value and not a computed peak, so it can be compared exactly.
    for (const auto& s : all["segments"])
        markedSegment |= s["law"] == ConstVelocity && s["peak_jerk"].get<double>() == InfiniteMark;
    EXPECT_TRUE(infiniteJoint);
    EXPECT_TRUE(markedSegment);
}

TEST(CliCheck, PressureLimitOption) {
    // At 70 degrees no range is over the limit any more, but the undercut does not depend on the
    // limit, so one warning and status 3 remain.
    const nlohmann::json j =
        Check({"--pressure-limit", "70", kExamples + "undercut-roller.txt"}, 3);
    EXPECT_EQ(j["pressure_angle"]["limit"].get<double>(), 70.0);
    EXPECT_TRUE(j["pressure_angle"]["exceeded"].empty());
    EXPECT_EQ(Codes(j), (std::vector<std::string>{"undercut"}));
    // The cycloid roller peaks near 15.4 degrees: a limit of 10 is exceeded.
    const nlohmann::json low =
        Check({"--pressure-limit", "10", kExamples + "cycloid-roller.txt"}, 3);
    EXPECT_EQ(Codes(low), (std::vector<std::string>{"pressure_angle"}));
    // Both ends of the range are refused themselves, 0 as well as 90. "30x" must not pass as 30,
    // and "nan" has to be caught although it slips through plain comparisons with < and >.
    for (const char* bad : {"0", "90", "-5", "nan", "steep", "30x"}) {
        const auto r = RunCli({"check", "--pressure-limit", bad, kExamples + "cycloid-roller.txt"});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_NE(r.err.find("pressure-limit"), std::string::npos) << bad << ": " << r.err;
    }
}

TEST(CliCheck, TextReportAndAMissingFile) {
    const auto r = RunCli({"check", kExamples + "undercut-roller.txt"});
    EXPECT_EQ(r.status, 3);
    // The line breaks in the pieces fix where a line ends: "2 warnings" must be the whole result,
    // and it matches the two codes the JSON gives for this file.
    for (const char* part : {"undercut: 19.800-29.056 deg\n", "follower: roller\n",
                             "warning (pressure_angle): ", "result: 2 warnings\n"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << " in\n" << r.out;
    const auto ok = RunCli({"check", kExamples + "cycloid-roller.txt"});
    EXPECT_EQ(ok.status, 0);
    EXPECT_NE(ok.out.find("result: ok\n"), std::string::npos);
    // A file that cannot be read gives no report at all, not even a partial one; its name must be
    // in the error text.
    const auto missing = RunCli({"check", kExamples + "no-such-cam.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("no-such-cam.txt"), std::string::npos);
}

// Rows 90 0, 90.01 20, 360 0: an interval of 0.01 degrees computed as a dwell, so the lift
// and the contour step by 20 mm at 90.01 degrees. The report says so, in JSON and in text.
TEST(CliCheck, ShortIntervalThatChangesTheLiftIsALiftStep) {
    testsupport::TempDir dir;
    const std::string path = dir / "short.txt";
    {
        CLobrix m;
        m.Rg = 50;
        m.Rr = 10;
        // A row holds the angle where its interval ends, the lift reached there and the law. The
        // second row therefore runs from 90 to 90.01 degrees and from 0 to 20 mm, and the third
        // brings the lift back to 0 at 360.
        m.LiftTable = {{90, 0, Cycloid}, {90.01, 20, Cycloid}, {360, 0, Cycloid}};
        m.Compute();
        platform::Archive out(path, platform::Archive::Mode::Store);
        m.WriteText(out);
        // The program opens this file next, so it has to be complete by now; a failed write ends
        // the test here instead of showing up as a strange report.
        ASSERT_TRUE(out.Close());
    }
    const nlohmann::json j = Check({path}, 3);
    EXPECT_EQ(Codes(j), (std::vector<std::string>{"lift_step"}));
    EXPECT_NE(j["warnings"][0]["message"].get<std::string>().find(
                  "a step of 20 mm in the lift and the contour at 90.01 deg"),
              std::string::npos)
        << j["warnings"][0]["message"];
    ASSERT_EQ(j["segments"].size(), 3u);
    EXPECT_EQ(j["segments"][1]["lift_from"].get<double>(), 0);
    EXPECT_EQ(j["segments"][1]["lift_to"].get<double>(), 20);
    // Joint 0 is at 0 degrees, joint 1 at 90 and joint 2 at 90.01, where the short interval ends
    // and the lift goes from 0 to 20.
    ASSERT_EQ(j["joints"].size(), 3u);
    EXPECT_EQ(j["joints"][2]["at"].get<double>(), 90.01);
    EXPECT_EQ(j["joints"][2]["lift_jump"].get<double>(), 20);
    // The key is left out where the lift does not step, so its presence is tested and not its
    // value.
    EXPECT_FALSE(j["joints"][1].contains("lift_jump")) << "no step at 90 degrees";
    const auto text = RunCli({"check", path});
    // The listings have three decimals, 90.010, while the warning uses the short form, 90.01. Rows
    // are counted from 1, so the short interval at index 1 is table row 2.
    for (const char* part :
         {"  90.000-90.010 deg cycloid, lift 0.000 to 20.000 mm",
          "  90.010 deg: velocity 0 mm/deg, acceleration 0 mm/deg^2, lift 20 mm\n",
          "warning (lift_step): table row 2: the interval 90-90.01 deg"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << " in\n" << text.out;
}

// A cam file without table rows has nothing to check: a warning, not "ok".
TEST(CliCheck, EmptyTableIsNoTableNotOk) {
    // Header, parameter line and a row count of 0, with nothing after it: a well-formed file, so
    // the status is 3 for a warning and not 1 for an unreadable cam.
    const std::string cam = "Lobrix 1.6\n50.000000 10.000000 0.000000 70.000000 0.000000 "
                            "60.000000 0 255 32768 16711680 50688 16711935 0\n0\n";
    testsupport::CliRun json;
    json.args = {"check", "--json", "-"};
    json.input = cam;
    const auto j = RunCli(json);
    EXPECT_EQ(j.status, 3) << j.err;
    const nlohmann::json report = nlohmann::json::parse(j.out);
    EXPECT_EQ(report["ok"], false);
    EXPECT_EQ(Codes(report), (std::vector<std::string>{"no_table"}));
    // The copy keeps the cam text for standard input; only the arguments change.
    testsupport::CliRun text = json;
    text.args = {"check", "-"};
    const auto t = RunCli(text);
    EXPECT_EQ(t.status, 3);
    EXPECT_NE(t.out.find("warning (no_table): the displacement table is empty"), std::string::npos)
        << t.out;
    EXPECT_EQ(t.out.find("result: ok"), std::string::npos) << t.out;
}

// The dynamics object against the model's own on the same design; null without a mass.
TEST(CliCheck, DynamicsFromTheOptions) {
    const nlohmann::json none = Check({kExamples + "cycloid-roller.txt"}, 0);
    // The key must be there even without a mass, with null as its value, so its presence is tested
    // first.
    ASSERT_TRUE(none.contains("dynamics"));
    EXPECT_TRUE(none["dynamics"].is_null());

    CLobrix m;
    platform::Archive ar(kExamples + "cycloid-roller.txt", platform::Archive::Mode::Load);
    ASSERT_TRUE(m.ReadText(ar));
    m.Compute();
    // By position, in the order of the options passed below: mass 2, spring 0.1, preload 1,
    // damping 0.2, load 0.5. If one side changes the other must follow, or the exact comparisons
    // fail.
    const FollowerDynamics d{2.0, 0.1, 1.0, 0.2, 0.5};
    const DynamicsReport r = RunDynamics(m, d);
    const nlohmann::json j = Check({"--mass", "2", "--spring", "0.1", "--preload", "1", "--damping",
                                    "0.2", "--load", "0.5", kExamples + "cycloid-roller.txt"},
                                   0);
    const auto& y = j["dynamics"];
    EXPECT_EQ(y["natural_frequency_hz"].get<double>(), r.naturalFrequency);
    EXPECT_EQ(y["min_contact_force"]["value"].get<double>(), r.minContactForce.value);
    EXPECT_EQ(y["min_contact_force"]["at"].get<double>(), r.minContactForce.at);
    EXPECT_TRUE(y["jump"].empty());
    // The speed at which the follower would jump is reported even though it does not jump at the
    // file's speed; the test relies on the model finding one for this design.
    EXPECT_EQ(y["jump_speed_rpm"].get<double>(), *r.jumpSpeedRpm);
    EXPECT_EQ(y["max_torque"]["value"].get<double>(), r.maxTorque.value);
    EXPECT_EQ(y["max_torque"]["at"].get<double>(), r.maxTorque.at);
    EXPECT_EQ(y["mean_torque"].get<double>(), r.meanTorque);
    EXPECT_EQ(y["preload_needed"].get<double>(), r.preloadNeeded);

    // A weak preload at 10 rpm: the follower jumps, exit status 3.
    const nlohmann::json weak =
        Check({"--mass", "2", "--preload", "0.05", kExamples + "cycloid-roller.txt"}, 3);
    EXPECT_EQ(Codes(weak), (std::vector<std::string>{"jump"}));
    EXPECT_FALSE(weak["dynamics"]["jump"].empty());
    // Agrees with the warning: the follower already jumps at the file's 10 rpm, so the speed where
    // jumping starts must be lower.
    EXPECT_LT(weak["dynamics"]["jump_speed_rpm"].get<double>(), 10.0);
    const auto text =
        RunCli({"check", "--mass", "2", "--preload", "0.05", kExamples + "cycloid-roller.txt"});
    for (const char* part : {"follower dynamics at 10 rpm:\n", "  jump speed: ", " rpm\n",
                             "warning (jump): the follower leaves the cam at "})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << " in\n" << text.out;
}

// --rpm stands for the file's speed: the cycloid rise of 40 mm over 120 deg peaks at
// 2 h / beta = 2/3 mm/deg, that is 400 mm/s at 100 rpm (600 deg/s) and 40 mm/s at the file's
// 10 rpm; the dynamics follow the speed too.
TEST(CliCheck, SpeedOption) {
    const std::string cam = kExamples + "cycloid-roller.txt";
    const nlohmann::json file = Check({cam}, 0);
    EXPECT_EQ(file["speed_rpm"], 10.0);
    EXPECT_NEAR(file["segments"][0]["peak_velocity_per_s"].get<double>(), 40.0, 1e-9);
    const nlohmann::json fast = Check({"--rpm", "100", cam}, 0);
    EXPECT_EQ(fast["speed_rpm"], 100.0);
    EXPECT_NEAR(fast["segments"][0]["peak_velocity_per_s"].get<double>(), 400.0, 1e-9);
    // Velocity per degree of cam does not depend on the speed, so it must be the very same number;
    // only the values per second grow tenfold.
    EXPECT_EQ(fast["segments"][0]["peak_velocity"], file["segments"][0]["peak_velocity"]);

    // The mass and preload that already jump at 10 rpm in the test above, so the status is 3 here
    // too, now with the option's speed in the report.
    const auto text = RunCli({"check", "--rpm", "100", "--mass", "2", "--preload", "0.05", cam});
    EXPECT_EQ(text.status, 3) << text.err;
    for (const char* part : {"per s, s^2, s^3 at 100 rpm):\n", "; 400 mm/s, ",
                             "follower dynamics at 100 rpm:\n", "cam speed 100.000 rpm\n"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << " in\n" << text.out;

    // 0 and 201 lie just outside the range of 1 to 200, the other two are no usable numbers. The
    // error must start with the option and quote the value as typed.
    for (const char* rpm : {"0", "201", "nan", "fast"}) {
        const auto bad = RunCli({"check", "--rpm", rpm, cam});
        EXPECT_EQ(bad.status, 2) << rpm;
        EXPECT_EQ(bad.err.rfind("lobrix-cli: --rpm: '" + std::string(rpm) + "' ", 0), 0u)
            << bad.err;
        EXPECT_EQ(bad.out, "");
    }
}

TEST(CliCheck, DynamicsOptionsAreValidated) {
    // Each row breaks one rule. A mass must be above 0, the spring rate and the preload must not
    // be negative, and a damping of 1 is already too much. The last row gives a spring without a
    // mass, which this example file does not supply either.
    const std::vector<std::vector<std::string>> bad = {
        {"--mass", "0"},
        {"--mass", "-1"},
        {"--mass", "heavy"},
        {"--mass", "1", "--spring", "-0.1"},
        {"--mass", "1", "--preload", "-2"},
        {"--mass", "1", "--damping", "1"},
        {"--mass", "1", "--damping", "-0.1"},
        {"--mass", "1", "--load", "nan"},
        {"--spring", "1"},
    };
    // A copy, because the loop adds the subcommand and the file to it.
    for (std::vector<std::string> args : bad) {
        // Built before the insert below moves the indexes. Every row has at least two entries; the
        // third is read only where it exists.
        SCOPED_TRACE(args[0] + " " + args[1] + (args.size() > 2 ? " " + args[2] : ""));
        args.insert(args.begin(), "check");
        args.push_back(kExamples + "cycloid-roller.txt");
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
}

// The file's own block is used, and an option overrides one value of it.
TEST(CliCheck, DynamicsFromTheFileAndOverridden) {
    testsupport::TempDir dir;
    const std::string path = dir / "dyn.txt";
    {
        CLobrix m;
        platform::Archive in(kExamples + "cycloid-roller.txt", platform::Archive::Mode::Load);
        ASSERT_TRUE(m.ReadText(in));
        m.Compute();
        // Mass 2, spring 0.1, preload 0.05, no damping and no load. The block is set on the loaded
        // model, so WriteText stores it along with the example's own table.
        m.Dynamics = FollowerDynamics{2.0, 0.1, 0.05, 0.0, 0.0};
        platform::Archive out(path, platform::Archive::Mode::Store);
        m.WriteText(out);
        ASSERT_TRUE(out.Close());
    }
    // No option is given here, so the dynamics can only come from the file.
    const nlohmann::json fromFile = Check({path}, 0);
    ASSERT_TRUE(fromFile["dynamics"].is_object());
    EXPECT_TRUE(fromFile["dynamics"]["jump"].empty());
    // Without the spring rate the small preload alone cannot hold the follower.
    const nlohmann::json overridden = Check({"--spring", "0", path}, 3);
    EXPECT_EQ(Codes(overridden), (std::vector<std::string>{"jump"}));
}

} // namespace
