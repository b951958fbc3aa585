// lobrix-cli export run as a process: the files are byte for byte those of the export the
// program calls; refusals and usage errors give their exit status and write nothing.
#include "cli/cli_run.h"
#include "export/exportfile.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TempDir;

using testsupport::RunCli;

// Loads a cam text file and computes its tables, so it can be exported in-process. A load failure
// is recorded with EXPECT because gtest's ASSERT macros need a function returning void; the caller
// therefore carries on with whatever was read.
CLobrix ReadCam(const std::string& path) {
    CLobrix cam;
    platform::Archive ar(path, platform::Archive::Mode::Load);
    EXPECT_TRUE(ar.IsOpen() && cam.ReadText(ar)) << path;
    cam.Compute();
    return cam;
}

TEST(ExportCli, SameBytesAsTheProgramsExport) {
    TempDir dir;
    for (const char* example :
         {"cycloid-roller", "knife-edge-offset-ccw", "flat-faced-harmonic", "all-seven-laws"}) {
        // The four examples reuse the same file names in one folder, each overwriting the last, so
        // the trace is what tells which cam failed.
        SCOPED_TRACE(example);
        const std::string cam = std::string(LOBRIX_SOURCE_DIR) + "/examples/" + example + ".txt";
        // One run writes all three formats. A non-zero status stops the test here, before it
        // compares missing or stale files.
        ASSERT_EQ(
            RunCli({"export", cam, "--dxf", dir / "cli.dxf", "--svg", dir / "cli.svg", "--csv",
                    dir / "cli.csv", "--tolerance", "0.002", "--cutter-radius", "1.5"})
                .status,
            0);
        const CLobrix m = ReadCam(cam);
        // These must equal the flags passed above, 0.002 and 1.5, or the bytes would differ for a
        // reason unrelated to the command line.
        cam_export::ExportOptions o;
        o.Tolerance = 0.002;
        o.CutterRadius = 1.5;
        for (const auto& [name, f] :
             {std::pair{"dxf", cam_export::Format::Dxf}, std::pair{"svg", cam_export::Format::Svg},
              std::pair{"csv", cam_export::Format::Csv}}) {
            const std::string own = dir / (std::string("own.") + name);
            ASSERT_TRUE(cam_export::ExportToFile(m, f, o, own).written);
            // Compared inside EXPECT_TRUE so that a mismatch prints the format's name, not two
            // whole files.
            EXPECT_TRUE(testsupport::ReadFile(own) ==
                        testsupport::ReadFile(dir / (std::string("cli.") + name)))
                << name;
        }
    }
}

TEST(ExportCli, RefusalsAndUsageErrorsWriteNothing) {
    TempDir dir;
    const std::string roller = std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt";
    auto write = [](const CLobrix& m, const std::string& path) {
        platform::Archive ar(path, platform::Archive::Mode::Store);
        m.WriteText(ar);
        return ar.Close();
    };
    // The same cam with an offset beyond Rg + Rr: no contour exists.
    CLobrix m = ReadCam(roller);
    m.c = m.Rg + m.Rr + 5;
    const std::string impossible = dir / "impossible.txt";
    ASSERT_TRUE(write(m, impossible));
    // A small base circle under a steep rise: concave at the rise's foot.
    m.c = 0;
    m.Rg = 30;
    m.Rr = 10;
    m.LiftTable = {{60, 25, MotionLaw::Cycloid},
                   {120, 25, MotionLaw::SimpleHarmonic},
                   {180, 0, MotionLaw::Cycloid},
                   {360, 0, MotionLaw::SimpleHarmonic}};
    const std::string concave = dir / "concave.txt";
    ASSERT_TRUE(write(m, concave));
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const std::string undercut = std::string(LOBRIX_SOURCE_DIR) + "/examples/undercut-roller.txt";
    const std::string out = dir / "out.dxf";
    const Case cases[] = {
        {{"export", undercut, "--dxf", out}, 3},
        {{"export", undercut, "--svg", out, "--csv", dir / "out.csv"}, 3},
        // After the lift step the contour follows the roller's circle of 10 mm, concave.
        {{"export", std::string(LOBRIX_SOURCE_DIR) + "/examples/lift-step.txt", "--dxf", out,
          "--cutter-radius", "10.5"},
         1},
        {{"export", impossible, "--dxf", out}, 1},
        {{"export", concave, "--dxf", out, "--cutter-radius", "1000"}, 1},
        {{"export", roller}, 2},
        {{"export", roller, "--dxf", out, "--tolerance", "0"}, 2},
        {{"export", roller, "--dxf", out, "--tolerance", "nan"}, 2},
        {{"export", roller, "--dxf", out, "--cutter-radius", "-1"}, 2},
        {{"export", roller, "--dxf"}, 2},
        {{"export", dir / "missing.txt", "--dxf", out}, 1},
        {{"export", roller, "--dxf", dir / "no-folder/out.dxf"}, 1},
        // The G-code refuses what the drawings refuse, and asks for a cutter and a cut.
        {{"export", undercut, "--gcode", out, "--cutter-radius", "1"}, 3},
        {{"export", roller, "--gcode", out}, 2},
        {{"export", roller, "--dxf", dir / "out.csv", "--gcode", out, "--cutter-radius", "1",
          "--depth", "10", "--step-down", "0.001"},
         2},
        {{"export", roller, "--gcode", out, "--cutter-radius", "1", "--feed", "0"}, 2},
        {{"export", roller, "--gcode", out, "--cutter-radius", "1", "--gcode-machine", "lathe"}, 2},
        {{"export", roller, "--dxf", out, "--dxf-entities", "splines"}, 2},
        {{"export", roller, "--dxf", out, "--bore", "-1"}, 2},
    };
    for (const Case& k : cases) {
        std::string command;
        for (const std::string& a : k.args)
            command += " " + a;
        EXPECT_EQ(RunCli(k.args).status, k.status) << command;
        EXPECT_FALSE(testsupport::FileExists(dir / "out.dxf")) << command;
        EXPECT_FALSE(testsupport::FileExists(dir / "out.csv")) << command;
    }
}

// Five-line cam files with a lift, a roller or a base circle no cam has: refused as too
// large before any file is touched, as other refusals are.
TEST(ExportCli, SizesNoCamHasAreRefused) {
    TempDir dir;
    const struct {
        const char* name;
        const char* parameters;
        const char* lift;
    } cams[] = {{"lift", "100 20", "4e8"}, {"roller", "100 1e11", "40"}, {"base", "1e9 20", "40"}};
    for (const auto& k : cams) {
        SCOPED_TRACE(k.name);
        const std::string cam = dir / (std::string(k.name) + ".txt");
        ASSERT_TRUE(testsupport::WriteFile(cam, std::string("Lobrix 1.6\n") + k.parameters +
                                                    " 0 70 0 60 0 0 0 0 0 0 0\n2\n180 " + k.lift +
                                                    " 3\n360 0 3\n"));
        const testsupport::CliResult r = RunCli({"export", cam, "--svg", dir / "out.svg"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("too large: no cam is larger than 10000 mm; nothing was written"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(testsupport::FileExists(dir / "out.svg"));
    }
}

} // namespace
