// lobrix-cli with laws from data: info lists the conditions and points, check gives each
// joint's continuity class and names a damaged [Motion] block, table follows the law.
#include "cli/cli_run.h"
#include "support/temp_dir.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testsupport::RunCli;

namespace {

// A polynomial from 60 to 150 degrees with v and a zero at both ends and 12.5 mm at 100
// degrees; a dwell; a spline down through one point; a cycloid return. The joints: the
// dwells at 0 and 150 meet laws whose jerk is not 0 there (C2), the polynomial and spline
// meet at nothing but dwells and a cycloid.
const std::string kCam =
    "Lobrix 1.6\r\n"
    "100.000000 0.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 16711680 50688 "
    "16711935 0\r\n"
    "5\n"
    "60.000000 0.000000 3\r\n"
    "150.000000 20.000000 9\r\n"
    "180.000000 20.000000 3\r\n"
    "250.000000 5.000000 10\r\n"
    "360.000000 0.000000 3\r\n"
    "\r\n"
    "[Motion]\r\n"
    "C 2 v start 0\r\n"
    "C 2 a start 0\r\n"
    "C 2 v end 0\r\n"
    "C 2 a end 0\r\n"
    "C 2 s 100 12.5\r\n"
    "P 4 215 12\r\n";

std::string Write(const testsupport::TempDir& dir, const std::string& text) {
    const std::string path = dir / "cam.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(CliMotion, InfoListsTheConditionsAndPoints) {
    testsupport::TempDir dir;
    const std::string path = Write(dir, kCam);
    const auto r = RunCli(std::vector<std::string>{"info", "--json", path});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const auto& row = j["table"][1];
    EXPECT_EQ(row["law_code"], 9);
    ASSERT_EQ(row["conditions"].size(), 5u);
    EXPECT_EQ(row["conditions"][4],
              (nlohmann::json{{"of", "s"}, {"at_deg", 100.0}, {"value", 12.5}}));
    EXPECT_EQ(row["solved"], true);
    EXPECT_EQ(j["table"][3]["points"][0],
              (nlohmann::json{{"angle_deg", 215.0}, {"lift_mm", 12.0}}));
    EXPECT_FALSE(j["table"][0].contains("conditions"));
    const auto text = RunCli(std::vector<std::string>{"info", path});
    EXPECT_NE(text.out.find("    condition s 100 12.5\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("    point 215 12\n"), std::string::npos) << text.out;
}

TEST(CliMotion, CheckGivesContinuityClassesAndTableFollowsTheLaw) {
    testsupport::TempDir dir;
    const std::string path = Write(dir, kCam);
    const auto r = RunCli(std::vector<std::string>{"check", "--json", path});
    const nlohmann::json j = nlohmann::json::parse(r.out);
    std::vector<std::string> classes;
    for (const auto& joint : j["joints"])
        classes.push_back(joint["continuity"]);
    // 0: cycloid into the dwell, its jerk 4 pi^2 h / beta^3 against 0; 60: dwell into the
    // polynomial, whose jerk starts at 60 h / beta^3 like the 3-4-5's; 150 the same; 180:
    // the dwell into the spline, whose acceleration is 0 there but not its jerk; 250: the
    // spline into the cycloid, v and a from the cycloid's start (both 0).
    EXPECT_EQ(classes, (std::vector<std::string>{"C2", "C2", "C2", "C2", "C2"}));
    for (const auto& w : j["warnings"])
        EXPECT_NE(w["code"], "motion_block");

    const auto table = RunCli(std::vector<std::string>{"table", "--step", "10", path});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("\n100,12.5"), std::string::npos) << "the lift the condition asks";
}

TEST(CliMotion, ADamagedBlockIsNamedAndTheDesignStillChecks) {
    testsupport::TempDir dir;
    std::string damaged = kCam;
    damaged.replace(damaged.find("C 2 s 100 12.5"), 14, "C 2 s 100 high");
    const std::string path = Write(dir, damaged);
    const auto r = RunCli(std::vector<std::string>{"check", "--json", path});
    EXPECT_EQ(r.status, 3) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    bool named = false;
    for (const auto& w : j["warnings"])
        if (w["code"] == "motion_block")
            named = w["message"].get<std::string>().find("table row 2") != std::string::npos;
    EXPECT_TRUE(named) << r.out;
    const auto table = RunCli(std::vector<std::string>{"table", "--step", "15", path});
    EXPECT_NE(table.out.find("\n105,10,"), std::string::npos) << "the 3-4-5 polynomial's middle";
}

} // namespace
