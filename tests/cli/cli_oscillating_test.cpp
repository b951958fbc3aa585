// lobrix-cli on the oscillating followers' examples: the swing's units and names in info,
// table and check, the arm's parameters, the arm's dynamics options, and a file whose arm no
// cam can be made for refused with the value named.
#include "cli/cli_run.h"
#include "model/analysis.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testsupport::RunCli;

namespace {

// LOBRIX_SOURCE_DIR makes the paths independent of the working directory. The three constants must
// stay in this order, as they are initialised in order of declaration and the later two are built
// from kExamples.
const std::string kExamples = std::string(LOBRIX_SOURCE_DIR) + "/examples/";
const std::string kRoller = kExamples + "oscillating-roller.txt";
const std::string kFlat = kExamples + "oscillating-flat.txt";

// Loads the design inside the test process, so a test can compare what the CLI prints with the
// library's own figures. ReadText comes before Compute, which works on the values read. A failed
// read is reported but doesn't stop the caller.
CLobrix Model(const std::string& path) {
    CLobrix m;
    platform::Archive ar(path, platform::Archive::Mode::Load);
    EXPECT_TRUE(m.ReadText(ar)) << path;
    m.Compute();
    return m;
}

// The two examples cover both signs of pivot_side. Keys that don't apply to a follower have to be
// absent, not null or zero, hence the contains checks.
TEST(CliArm, InfoNamesTheArmAndTheSwingsUnits) {
    const auto r = RunCli({"info", "--json", kRoller});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["follower"], "oscillating-roller");
    EXPECT_EQ(j["units"]["lift"], "deg");
    EXPECT_EQ(j["units"]["velocity"], "deg/deg");
    EXPECT_EQ(j["units"]["acceleration_per_s2"], "deg/s^2");
    EXPECT_EQ(j["pivot_distance_mm"], 90.0);
    EXPECT_EQ(j["arm_length_mm"], 70.0);
    EXPECT_EQ(j["pivot_side"], 1);
    EXPECT_FALSE(j.contains("c_mm"));
    EXPECT_EQ(j["max_swing_deg"], 20.0);
    EXPECT_EQ(j["swing_deg"]["max"], 20.0);
    EXPECT_EQ(j["table"][0]["swing_deg"], 20.0);

    // The exit status isn't checked here; if the run printed nothing, parse throws and the test
    // fails that way.
    const auto flat = nlohmann::json::parse(RunCli({"info", "--json", kFlat}).out);
    EXPECT_EQ(flat["follower"], "oscillating-flat");
    EXPECT_EQ(flat["face_offset_mm"], -10.0);
    EXPECT_EQ(flat["pivot_side"], -1);
    EXPECT_FALSE(flat.contains("arm_length_mm"));

    const auto text = RunCli({"info", kRoller});
    // The trailing newline in each string pins the unit and the end of the line, so extra digits
    // or text after the value fail too.
    for (const char* line : {"follower: oscillating-roller\n", "pivot distance a: 90 mm\n",
                             "arm length L: 70 mm\n", "max swing: 20 deg\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << " in\n" << text.out;
}

// The columns named by the swing's units; the contour columns are the exact contour.
TEST(CliArm, TableColumnsCarryTheSwingsUnits) {
    const CLobrix m = Model(kRoller);
    const auto r = RunCli({"table", kRoller});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(header, "theta_deg,swing_deg,velocity_deg_per_deg,acceleration_deg_per_deg2,x_mm,"
                      "y_mm,pressure_deg,jerk_deg_per_deg3,pitch_radius_mm,contour_radius_mm");
    // Row 30 (60 degrees): the swing, and x and y on the exact contour.
    std::size_t at = 0;
    // The first pass skips the header and the other 30 skip rows 0 to 29, which leaves `at` at the
    // start of row 30. At the default step of 2 degrees that is 60 degrees. If the output ran out,
    // npos + 1 would wrap to 0 and restart at the header; the theta check below catches a wrong
    // row.
    for (int i = 0; i <= 30; ++i)
        at = r.out.find('\n', at) + 1;
    double theta, swing, v, a, x, y;
    // Fatal on purpose: with fewer than six conversions some of the variables below would be read
    // uninitialised.
    ASSERT_EQ(
        std::sscanf(r.out.c_str() + at, "%lf,%lf,%lf,%lf,%lf,%lf", &theta, &swing, &v, &a, &x, &y),
        6);
    EXPECT_EQ(theta, 60.0);
    EXPECT_NEAR(swing, m.MotionAt(60).y, 1e-12);
    EXPECT_NEAR(x, ContourPointAt(m, 60).x, 1e-9);
    EXPECT_NEAR(y, ContourPointAt(m, 60).y, 1e-9);

    const auto json = nlohmann::json::parse(RunCli({"table", "--json", kFlat}).out);
    EXPECT_EQ(json["follower"], "oscillating-flat");
    EXPECT_EQ(json["units"]["lift"], "deg");
    EXPECT_TRUE(json["rows"][0].contains("swing_deg"));
    EXPECT_TRUE(json["rows"][0].contains("jerk_deg_per_deg3"));
    EXPECT_FALSE(json["rows"][0].contains("lift_mm"));
}

TEST(CliArm, CheckReportsInTheSwingsUnits) {
    const auto r = RunCli({"check", kRoller});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(", swing 0.000 to 20.000 deg, v 0.4 deg/deg, a "), std::string::npos)
        << r.out;
    const auto j = nlohmann::json::parse(RunCli({"check", "--json", kFlat}).out);
    EXPECT_EQ(j["follower"], "oscillating-flat");
    EXPECT_EQ(j["units"]["jerk"], "deg/deg^3");
    // get<double> throws on null, so this also demands that a number was reported.
    EXPECT_TRUE(j["face_width"]["min"].get<double>() > 0);
}

TEST(CliArm, CheckTakesTheArmsDynamics) {
    const auto r = RunCli({"check", "--json", kRoller, "--inertia", "0.02", "--spring", "2",
                           "--preload", "3", "--damping", "0.05", "--load", "0.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // The undamped frequency, sqrt(spring / inertia) / 2 pi: sqrt(2 / 0.02) = 10 rad/s, about 1.59
    // Hz. Damping, preload and load don't enter it.
    EXPECT_NEAR(j["dynamics"]["natural_frequency_hz"].get<double>(),
                std::sqrt(2 / 0.02) / (2 * M_PI), 1e-9);
    EXPECT_EQ(j["units"]["preload"], "N m");
    // No spring and no safety factor are given here, so the line must appear without a spring, and
    // with 1.5 as the default factor.
    const auto text = RunCli({"check", kRoller, "--inertia", "0.02", "--preload", "3"});
    EXPECT_NE(text.out.find("preload torque needed (safety factor 1.5): "), std::string::npos)
        << text.out;

    // Three misuses: a mass given for an arm, a spring without the inertia, and an inertia for a
    // cam that doesn't take one. Each is a usage error (status 2) whose message must mention
    // --inertia.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check", kRoller, "--mass", "1"},
          std::vector<std::string>{"check", kRoller, "--spring", "1"},
          std::vector<std::string>{"check", kExamples + "cycloid-roller.txt", "--inertia", "1"}}) {
        const auto bad = RunCli(args);
        EXPECT_EQ(bad.status, 2) << args[2];
        EXPECT_NE(bad.err.find("--inertia"), std::string::npos) << bad.err;
    }
}

// Every subcommand refuses an arm that cannot reach the base circle, naming the values.
TEST(CliArm, AnArmNoCamCanBeMadeForIsRefused) {
    testsupport::TempDir dir;
    std::string text = testsupport::ReadFile(kRoller);
    const std::size_t at = text.find("ArmLength=70");
    // Stops here if the example no longer has this text, since replace would throw on npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, "ArmLength=15");
    ASSERT_TRUE(testsupport::WriteFile(dir / "short.txt", text));
    for (const char* sub : {"info", "table", "check", "wav", "export"}) {
        std::vector<std::string> args = {sub, dir / "short.txt"};
        // These two get an output path; the other subcommands print to standard output.
        if (std::string(sub) == "wav" || std::string(sub) == "export") {
            args.push_back(std::string(sub) == "wav" ? "-o" : "--dxf");
            args.push_back(dir / "out");
        }
        const auto r = RunCli(args);
        // Status 1, not the 2 of a usage error: the command line is valid and the design is what
        // is refused.
        EXPECT_EQ(r.status, 1) << sub;
        // With a = 90 and L = 15 the roller centre can only be 75 to 105 mm from the cam centre,
        // and the base position needs 50. The example's own L = 70 gives 20 to 160, which includes
        // it.
        EXPECT_NE(r.err.find("Rg + Rr = 50 mm is not between |a - L| = 75 mm and a + L = 105 mm"),
                  std::string::npos)
            << sub << ": " << r.err;
    }
}

TEST(CliArm, WavOfAnArmIsWritten) {
    testsupport::TempDir dir;
    const auto r = RunCli({"wav", kRoller, "-o", dir / "tone.wav"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A plain PCM WAV header takes 44 bytes, so a larger file holds more than the header.
    EXPECT_GT(testsupport::ReadFile(dir / "tone.wav").size(), 44u);
}

} // namespace
