// lobrix-cli on the example cams: info and table against the model's own values and closed
// forms, the units of the columns against central differences, infinite accelerations,
// standard input, a comma-decimal locale, help and version.
#include "cli/cli_run.h"
#include "model/analysis.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/comma_locale.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testsupport::RunCli;

namespace {

// Runs the info and table commands on the example cams and compares what they print with a model
// computed in the test from the same file. The CliExample suite repeats its tests for each cam
// found in the examples directory, while the plain tests check closed forms, derivatives,
// infinities, file output and help on chosen cams. Table text goes through Lines and Cells back
// into numbers, and Expected builds the matching row from the model. Both sides must use the same
// step, since it decides which angles are computed.
const std::string kExamples = std::string(LOBRIX_SOURCE_DIR) + "/examples/";
// The column order is shared with Expected and with the fixed cell numbers used below: 0 angle, 1
// lift, 2 velocity, 3 acceleration.
const std::string kHeader = "theta_deg,lift_mm,velocity_mm_per_deg,acceleration_mm_per_deg2,"
                            "x_mm,y_mm,pressure_deg,jerk_mm_per_deg3,pitch_radius_mm,"
                            "contour_radius_mm";

// The translating followers' examples (the arms' are cli_oscillating_test's).
std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(kExamples))
        if (e.path().extension() == ".txt" &&
            !e.path().filename().string().starts_with("oscillating-"))
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The default step of 2 degrees equals the program's own default. The step is set after reading
// and before Compute, so it is the one the profile is computed with.
CLobrix Model(const std::string& path, double step = 2.0) {
    CLobrix m;
    platform::Archive ar(path, platform::Archive::Mode::Load);
    EXPECT_TRUE(m.ReadText(ar)) << path;
    m.CalcStep = step;
    m.Compute();
    return m;
}

// A final newline does not yield an extra empty line, so the count is exactly the header plus the
// rows.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// strtod also reads inf, -inf and nan, which the table needs. Text that is no number becomes 0, so
// only data rows belong here, not the header. The decimal point is read according to the process's
// numeric locale.
std::vector<double> Cells(const std::string& line) {
    std::vector<double> cells;
    std::istringstream in(line);
    for (std::string c; std::getline(in, c, ',');)
        cells.push_back(std::strtod(c.c_str(), nullptr));
    return cells;
}

// Turns the model's finite marker into a real infinity of the same sign, which compares equal to
// what strtod makes of inf or -inf.
double Infinite(double v) {
    return IsInfinite(v) ? std::copysign(INFINITY, v) : v;
}

// The row as the columns name it: acceleration per degree squared, the model's infinite
// markers as infinities; then the jerk and the two radii of the row's angle.
std::vector<double> Expected(const CLobrix& m, const ProfilePoint& p) {
    // The marker is passed on unscaled: multiplied by pi / 180 it would shrink from 1e30 to about
    // 1.7e28 and no longer be the marker when Infinite tests it below.
    const double acc = IsInfinite(p.Acc) ? p.Acc : p.Acc * (std::numbers::pi / 180.0);
    return {p.Theta,
            p.Lift,
            p.Vel,
            Infinite(acc),
            p.X,
            p.Y,
            p.Pressure,
            Infinite(JerkAt(m, p.Theta)),
            Infinite(PitchRadiusAt(m, p.Theta)),
            Infinite(ContourRadiusAt(m, p.Theta))};
}

// Equal cells, NaN matching NaN (a flat face has no pitch radius).
void ExpectCells(const std::vector<double>& actual, const std::vector<double>& expected,
                 const std::string& line) {
    // Leaves only this helper when the sizes differ, which keeps the loop from reading past the
    // shorter row.
    ASSERT_EQ(actual.size(), expected.size()) << line;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // NaN is unequal even to itself, so EXPECT_EQ could not match it.
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << i << " in " << line;
        else
            EXPECT_EQ(actual[i], expected[i]) << i << " in " << line;
    }
}

// The parameter is a bare file name, since the test names are made from it; Path adds the
// directory.
class CliExample : public ::testing::TestWithParam<std::string> {
  protected:
    std::string Path() const { return kExamples + GetParam(); }
};

TEST_P(CliExample, InfoReportsTheModel) {
    const CLobrix m = Model(Path());
    const auto r = RunCli({"info", "--json", Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Rg_mm"], m.Rg);
    EXPECT_EQ(j["c_mm"], m.c);
    EXPECT_EQ(j["speed_rpm"], 10.0);
    EXPECT_EQ(j["table_rows"], m.LiftTable.size());
    ASSERT_EQ(j["table"].size(), m.LiftTable.size());
    EXPECT_EQ(j["table"].back()["angle_deg"], 360.0);
    EXPECT_EQ(j["rows_computed"], m.Profile.ProfileTable.size());
    EXPECT_EQ(j["rows_computed"], 180u); // every table angle is a multiple of the 2 deg step
    EXPECT_EQ(j["max_lift_mm"], m.Profile.MaxLift);
    EXPECT_EQ(j["lift_mm"]["min"], 0.0);
    EXPECT_EQ(j["lift_mm"]["max"], m.Profile.MaxLift);

    const auto text = RunCli({"info", Path()});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* line : {"rows computed: 180\n", "speed: 10 rpm\n", "step: 2 deg\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << " in\n" << text.out;
}

TEST_P(CliExample, TableHasAHeaderAndOneRowPerComputedAngle) {
    for (double step : {2.0, 0.25}) {
        const CLobrix m = Model(Path(), step);
        const auto r = RunCli({"table", "--step", step == 2.0 ? "2" : "0.25", Path()});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), m.Profile.ProfileTable.size() + 1) << step;
        EXPECT_EQ(lines.front(), kHeader);
        // Shortest round-trip text: the values come back exactly.
        ExpectCells(Cells(lines[1]), Expected(m, m.Profile.ProfileTable.front()), lines[1]);
        ExpectCells(Cells(lines.back()), Expected(m, m.Profile.ProfileTable.back()), lines.back());
        EXPECT_EQ(Cells(lines.back())[0], 360.0 - step);
    }
}

TEST_P(CliExample, StandardInputAndACommaLocaleGiveTheSameNumbers) {
    const auto byPath = RunCli({"table", Path()});
    ASSERT_EQ(byPath.status, 0) << byPath.err;
    testsupport::CliRun run;
    // The dash stands for standard input, which receives the bytes of the same file.
    run.args = {"table", "-"};
    run.input = testsupport::ReadFile(Path());
    run.env = {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"};
    if (testsupport::UseCommaLocale()) {
        testsupport::RestoreCLocale restore;
        if (const char* locpath = std::getenv("LOCPATH"))
            run.env.push_back(std::string("LOCPATH=") + locpath);
    }
    const auto byStdin = RunCli(run);
    ASSERT_EQ(byStdin.status, 0) << byStdin.err;
    // Whole texts are compared, so a decimal comma in even one cell, or a cam misread under the
    // locale, shows up.
    EXPECT_EQ(byStdin.out, byPath.out);
}

// A zero is written without a sign wherever lobrix-cli prints a number: -0 (a product or a
// difference that came out as -0) or -0.000 (a small negative value rounded) reads as a
// value of the other sign.
TEST_P(CliExample, NoNumberIsANegativeZero) {
    const std::regex negativeZero(R"((^|[^0-9.eE+-])-0(\.0*)?($|[^0-9.eE]))");
    const std::vector<std::vector<std::string>> commands = {{"table"}, {"table", "--json"},
                                                            {"info"},  {"info", "--json"},
                                                            {"check"}, {"check", "--json"}};
    for (std::vector<std::string> args : commands) {
        args.push_back(Path());
        const auto r = RunCli(args);
        EXPECT_EQ(r.err, "") << args[0];
        std::size_t line = 0;
        for (const std::string& l : Lines(r.out)) {
            ++line;
            EXPECT_FALSE(std::regex_search(l, negativeZero))
                << args[0] << (args.size() > 2 ? " " + args[1] : "") << ", line " << line << ": "
                << l;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, CliExample, ::testing::ValuesIn(ExampleNames()),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the four characters of .txt are cut and hyphens replaced:
                             // cycloid-roller.txt becomes cycloid_roller.
                             std::string n = info.param.substr(0, info.param.size() - 4);
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// Guards against a wrong directory, which would leave the suite above with too few cams. Adding or
// removing an example means changing this count.
TEST(Cli, ExamplesAreFound) {
    EXPECT_EQ(ExampleNames().size(), 7u);
}

// Cycloid rise of h = 40 over beta = 120 deg, dwell, cycloid return: the peak velocity is
// 2 h / beta and the peak acceleration 2 pi h / beta^2 (per degree and degree squared).
TEST(Cli, InfoRangesOfTheCycloidAreItsClosedForms) {
    const auto r = RunCli({"info", "--json", kExamples + "cycloid-roller.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["follower"], "roller");
    EXPECT_EQ(j["Rr_mm"], 20.0);
    EXPECT_EQ(j["direction"], "CW");
    // v is 80 / 120, about 0.667, and a is about 0.01745. The tight tolerance works because the
    // default 2 degree grid hits the peaks exactly: the velocity peaks at 60 degrees, the
    // acceleration at 30 and 90.
    const double v = 2.0 * 40 / 120, a = 2.0 * std::numbers::pi * 40 / (120.0 * 120.0);
    EXPECT_NEAR(j["velocity_mm_per_deg"]["max"].get<double>(), v, 1e-12);
    EXPECT_NEAR(j["velocity_mm_per_deg"]["min"].get<double>(), -v, 1e-12);
    EXPECT_NEAR(j["acceleration_mm_per_deg2"]["max"].get<double>(), a, 1e-12);
    EXPECT_NEAR(j["acceleration_mm_per_deg2"]["min"].get<double>(), -a, 1e-12);

    const auto flat = nlohmann::json::parse(
        RunCli({"info", "--json", kExamples + "flat-faced-harmonic.txt"}).out);
    EXPECT_EQ(flat["follower"], "flat");
    EXPECT_TRUE(flat["Rr_mm"].is_null());
    const auto knife = nlohmann::json::parse(
        RunCli({"info", "--json", kExamples + "knife-edge-offset-ccw.txt"}).out);
    EXPECT_EQ(knife["follower"], "knife");
    EXPECT_EQ(knife["direction"], "CCW");
    EXPECT_EQ(knife["c_mm"], 20.0);
}

// An offset written -0.000000 and a return to a lift of -1e-9 mm: info names the offset 0
// mm, and the check's three decimals show the return's end as 0.000 mm, not -0.000.
TEST(Cli, ZerosOfTheFileAreWrittenWithoutSign) {
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::WriteFile(
        dir / "zero.txt",
        "Lobrix 1.6\r\n100.000000 20.000000 -0.000000 70.000000 0.000000 60.000000 0 255 32768 "
        "16711680 50688 16711935 0\r\n3\r\n120.000000 10.000000 3\r\n240.000000 -0.000000001 "
        "3\r\n360.000000 -0.000000001 3\r\n"));
    const auto info = RunCli({"info", dir / "zero.txt"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("\nc: 0 mm\n"), std::string::npos) << info.out;
    const auto json = RunCli({"info", "--json", dir / "zero.txt"});
    EXPECT_NE(json.out.find("\"c_mm\": 0.0,"), std::string::npos) << json.out;
    const auto check = RunCli({"check", dir / "zero.txt"});
    ASSERT_EQ(check.status, 0) << check.err;
    for (const char* part :
         {" deg cycloid, lift 10.000 to 0.000 mm, ", " deg dwell, lift 0.000 to 0.000 mm, "})
        EXPECT_NE(check.out.find(part), std::string::npos) << part << " in\n" << check.out;
    EXPECT_EQ(check.out.find("-0.000"), std::string::npos) << check.out;
}

// Cycloid rise to 40 mm, 40 mm held to 180 deg, cycloid return, 0 held to 360 deg: the
// rows that hold the lift are dwells, as the displacement-table editor names them,
// whatever law code they carry.
TEST(Cli, InfoNamesTheDwellsAsTheEditorDoes) {
    const auto text = RunCli({"info", kExamples + "cycloid-roller.txt"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("table rows: 4\n"
                            "  120 deg, 40 mm, cycloid (3)\n"
                            "  180 deg, 40 mm, dwell (3)\n"
                            "  300 deg, 0 mm, cycloid (3)\n"
                            "  360 deg, 0 mm, dwell (3)\n"),
              std::string::npos)
        << text.out;
    const auto j =
        nlohmann::json::parse(RunCli({"info", "--json", kExamples + "cycloid-roller.txt"}).out);
    std::vector<std::string> laws;
    for (const auto& row : j["table"]) {
        laws.push_back(row["law"]);
        EXPECT_EQ(row["law_code"], 3);
    }
    EXPECT_EQ(laws, (std::vector<std::string>{"cycloid", "dwell", "cycloid", "dwell"}));
}

// Velocity per degree is the central difference of the lift column, acceleration per
// degree squared that of the velocity column, on a fine step inside the cycloid rise.
TEST(Cli, TableColumnsAreDerivativesPerDegree) {
    const auto r = RunCli({"table", "--step", "0.01", kExamples + "cycloid-roller.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    // 360 / 0.01 gives 36000 rows, and the header makes it one line more.
    ASSERT_GT(lines.size(), 36000u);
    for (int deg : {10, 30, 45, 77, 100}) {
        const std::size_t i = 1 + static_cast<std::size_t>(deg) * 100;
        const auto before = Cells(lines[i - 1]), at = Cells(lines[i]), after = Cells(lines[i + 1]);
        ASSERT_NEAR(at[0], deg, 1e-9);
        // The span between the two neighbours, two steps or about 0.02 degrees, taken from the
        // printed angles.
        const double h = after[0] - before[0];
        EXPECT_NEAR(at[2], (after[1] - before[1]) / h, 1e-7) << deg;
        EXPECT_NEAR(at[3], (after[2] - before[2]) / h, 1e-7) << deg;
    }
}

// A process allowed one processor writes the table in runs of rows instead of slices on
// threads: the same bytes, none lost at the runs' edges (36 000 rows, not a multiple).
TEST(Cli, OneProcessorWritesTheSameTable) {
    // Both runs share one set of arguments and differ only in the processor limit.
    testsupport::CliRun run;
    run.args = {"table", "--step", "0.01", kExamples + "all-seven-laws.txt"};
    const auto sliced = RunCli(run);
    run.oneCpu = true;
    const auto streamed = RunCli(run);
    ASSERT_EQ(sliced.status, 0) << sliced.err;
    ASSERT_EQ(streamed.status, 0) << streamed.err;
    // Makes sure that equal texts are not merely equally short.
    EXPECT_GT(Lines(streamed.out).size(), 36000u);
    // Not EXPECT_EQ: a difference would print both 6 MB texts.
    EXPECT_TRUE(streamed.out == sliced.out)
        << streamed.out.size() << " bytes on one processor, " << sliced.out.size() << " sliced";
}

// The first interval of all-seven-laws is at constant velocity: its ends jump in velocity.
TEST(Cli, InfiniteAccelerationsAreWrittenAsInf) {
    const std::string cam = kExamples + "all-seven-laws.txt";
    const auto csv = Lines(RunCli({"table", cam}).out);
    ASSERT_GT(csv.size(), 27u);
    // rfind with position 0 tests whether the line starts with the text. The lift reaches 10 mm in
    // 50 degrees, a slope of 0.2; the rows at the two ends show 0.1, half of it.
    EXPECT_EQ(csv[1].rfind("0,0,0.1,inf,", 0), 0u) << csv[1];
    EXPECT_EQ(csv[26].rfind("50,10,0.1,-inf,", 0), 0u) << csv[26];
    const auto j = nlohmann::json::parse(RunCli({"table", "--json", cam}).out);
    EXPECT_EQ(j["rows"][0]["acceleration_mm_per_deg2"], "inf");
    EXPECT_EQ(j["rows"][25]["acceleration_mm_per_deg2"], "-inf");
    EXPECT_EQ(j["rows"][1]["acceleration_mm_per_deg2"], 0.0);
    EXPECT_EQ(j["rows"].size(), 180u);
}

// Two constant velocities meet at 39.313 degrees, 10 / 39.313 mm/deg before and 8.092 /
// 100.687 after: the velocity steps down by 0.174 mm/deg, so at the joint's row the
// acceleration and the jerk are -inf and the pitch curve has a corner (radius 0, the contour's
// -Rr), at step 0.37 as at any step.
TEST(Cli, ConstantVelocitiesOfDifferentSpeedsMeetWithAnInfiniteAcceleration) {
    const std::string cam =
        "Lobrix 1.6\n50.000000 10.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 "
        "16711680 50688 16711935 0\n3\n39.313000 10.000000 0\n140.000000 18.092000 0\n"
        "300.000000 0.000000 3\n";
    testsupport::CliRun run;
    run.args = {"table", "--step", "0.37", "-"};
    run.input = cam;
    const auto table = RunCli(run);
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> rows = Lines(table.out);
    const auto joint = std::find_if(
        rows.begin(), rows.end(), [](const std::string& r) { return r.rfind("39.313,", 0) == 0; });
    ASSERT_NE(joint, rows.end());
    std::vector<std::string> cells;
    std::stringstream line(*joint);
    for (std::string cell; std::getline(line, cell, ',');)
        cells.push_back(cell);
    ASSERT_EQ(cells.size(), 10u) << *joint;
    EXPECT_EQ(cells[3], "-inf") << "acceleration";
    EXPECT_EQ(cells[7], "-inf") << "jerk";
    EXPECT_EQ(cells[8], "0") << "pitch radius";
    EXPECT_EQ(cells[9], "-10") << "contour radius";
    run.args = {"check", "--json", "-"};
    const auto check = nlohmann::json::parse(RunCli(run).out);
    ASSERT_EQ(check["joints"].size(), 4u);
    EXPECT_NEAR(check["joints"][1]["velocity_jump"].get<double>(),
                8.092 / (140 - 39.313) - 10 / 39.313, 1e-12);
    EXPECT_EQ(check["joints"][1]["acceleration_jump"].get<double>(), -InfiniteMark);
}

TEST(Cli, TableToAFileHoldsWhatStandardOutputGets) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string cam = kExamples + "cycloid-roller.txt";
    const auto toFile = RunCli({"table", cam, "-o", dir / "profile.csv"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(testsupport::ReadFile(dir / "profile.csv"), RunCli({"table", cam}).out);
    // The output file must be the only one left, so a temporary file remaining beside it fails the
    // test.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"profile.csv"});
}

TEST(Cli, HelpAndVersion) {
    const auto version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "lobrix-cli " LOBRIX_VERSION_TEXT "\n");
    const auto help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"info", "table", "wav", "check", "Exit status"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    struct Case {
        const char* command;
        std::vector<const char*> words; // units and defaults
    };
    const Case cases[] = {
        {"info", {"--step DEG", "degrees", "default: 2", "--json"}},
        {"table", {"--step DEG", "theta_deg", "inf", "--output FILE", "default: -"}},
        {"wav",
         {"--rate HZ", "default: 8000", "--bits 8|16", "default: 8", "--rpm N",
          "revolutions per minute", "--output OUT.wav"}},
        {"check",
         {"--step DEG", "--pressure-limit DEG", "degrees", "default: 30", "--json", "--rpm N",
          "revolutions per minute"}},
    };
    for (const Case& c : cases) {
        const auto r = RunCli({c.command, "--help"});
        EXPECT_EQ(r.status, 0) << c.command;
        for (const char* w : c.words)
            EXPECT_NE(r.out.find(w), std::string::npos) << c.command << ": " << w;
    }
}

} // namespace
