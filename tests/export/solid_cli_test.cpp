// lobrix-cli export --stp and --stl as a process: the bytes of the program's plate export of
// the same cam and plate, the plate taken from the design's [Plate] block under the options
// given; refusals naming the value and usage errors writing nothing.
#include "cli/cli_run.h"
#include "export/solid.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::RunCli;
using testsupport::TempDir;

const std::string kRoller = std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt";

// Brings the design to the computed state in this process, closing the turn before computing. The
// check is EXPECT because ASSERT returns without a value, which a function returning a cam can't
// do; after a failed read the test goes on with whatever was loaded.
CLobrix ReadCam(const std::string& path) {
    CLobrix cam;
    platform::Archive ar(path, platform::Archive::Mode::Load);
    EXPECT_TRUE(ar.IsOpen() && cam.ReadText(ar)) << path;
    cam.CloseTurn();
    cam.Compute();
    return cam;
}

TEST(SolidCli, SameBytesAsTheProgramsExport) {
    TempDir dir;
    ASSERT_EQ(
        RunCli({"export", kRoller, "--stp", dir / "cli.stp", "--stl", dir / "cli.stl",
                "--thickness", "8", "--bore", "20", "--keyway", "6,2.8", "--tolerance", "0.01"})
            .status,
        0);
    const CLobrix m = ReadCam(kRoller);
    // The tolerance must equal the one on the command line, since it sets how finely the outline
    // is approximated and so changes the bytes.
    cam_export::ExportOptions o;
    o.Tolerance = 0.01;
    // Thickness 8, bore 20, keyway 6 wide and 2.8 deep, no hub: the same numbers as the options
    // above.
    const CamPlate plate{8, 20, 6, 2.8, 0, 0};
    for (const auto& [ext, f] : {std::pair{"stp", cam_export::SolidFormat::Step},
                                 std::pair{"stl", cam_export::SolidFormat::Stl}}) {
        const std::string own = dir / (std::string("own.") + ext);
        // The last argument is the input file's name without its extension; the command is given
        // no name, yet must arrive at the same bytes.
        ASSERT_TRUE(cam_export::ExportPlateToFile(m, f, o, plate, own, "cycloid-roller").written);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole files into the
        // log.
        EXPECT_TRUE(testsupport::ReadFile(own) ==
                    testsupport::ReadFile(dir / (std::string("cli.") + ext)))
            << ext;
    }
}

// Only the bore is given as an option, so thickness 8 and keyway 6 by 2.8 can come only from the
// design's block. A command that dropped the block once it saw a plate option would fail here.
TEST(SolidCli, OptionsGoOverTheDesignsPlate) {
    TempDir dir;
    CLobrix m = ReadCam(kRoller);
    m.Plate = CamPlate{8, 20, 6, 2.8, 0, 0};
    const std::string cam = dir / "cam.txt";
    {
        platform::Archive ar(cam, platform::Archive::Mode::Store);
        m.WriteText(ar);
        // The file must be closed before the command, a separate process, reads it.
        ASSERT_TRUE(ar.Close());
    }
    cam_export::ExportOptions o;
    o.Tolerance = 0.01;
    // The block's plate with the bore given on the command line.
    ASSERT_EQ(
        RunCli({"export", cam, "--stl", dir / "cli.stl", "--bore", "24", "--tolerance", "0.01"})
            .status,
        0);
    ASSERT_TRUE(cam_export::ExportPlateToFile(m, cam_export::SolidFormat::Stl, o,
                                              CamPlate{8, 24, 6, 2.8, 0, 0}, dir / "own.stl", "cam")
                    .written);
    EXPECT_TRUE(testsupport::ReadFile(dir / "own.stl") == testsupport::ReadFile(dir / "cli.stl"));
}

// Expected statuses: 1 for a plate that does not fit the cam, 3 for an undercut contour, 2 for a
// usage error.
TEST(SolidCli, RefusalsAndUsageErrorsWriteNothing) {
    TempDir dir;
    const std::string undercut = std::string(LOBRIX_SOURCE_DIR) + "/examples/undercut-roller.txt";
    const std::string stp = dir / "out.stp", dxf = dir / "out.dxf";
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says; // in the message
    } cases[] = {
        {{"export", kRoller, "--stp", stp, "--dxf", dxf, "--bore", "400"}, 1, "bore of 400.000 mm"},
        {{"export", kRoller, "--stp", stp, "--bore", "20", "--keyway", "6,90"},
         1,
         "keyway of depth 90.000 mm is deeper than the material"},
        {{"export", kRoller, "--stp", stp, "--bore", "20", "--hub", "500,10"},
         1,
         "hub of diameter 500.000 mm reaches the contour"},
        {{"export", undercut, "--stp", stp}, 3, "undercut"},
        {{"export", kRoller, "--stp", stp, "--keyway", "6"}, 2, "--keyway"},
        {{"export", kRoller, "--stp", stp, "--hub", "40,x"}, 2, "--hub"},
        {{"export", kRoller, "--stp", stp, "--keyway", "6,0"}, 2, "both"},
        {{"export", kRoller, "--stp", stp, "--thickness", "0"}, 2, ""},
        {{"export", kRoller, "--stp", stp, "--thickness", "nan"}, 2, ""},
        {{"export", kRoller, "--stp", "-", "--stl", "-"}, 2, "standard output"},
    };
    for (const auto& k : cases) {
        std::string command;
        for (const std::string& a : k.args)
            command += " " + a;
        const testsupport::CliResult r = RunCli(k.args);
        EXPECT_EQ(r.status, k.status) << command;
        EXPECT_NE(r.err.find(k.says), std::string::npos) << command << "\n" << r.err;
        // The rows share one folder, so a file wrongly written by one row also fails the rows
        // after it.
        EXPECT_FALSE(testsupport::FileExists(stp)) << command;
        // Only the first row asks for a DXF too: the refused bore must keep that file from being
        // left behind as well, not just the STEP.
        EXPECT_FALSE(testsupport::FileExists(dxf)) << command;
    }
}

} // namespace
