// Where lobrix-cli writes: "-" is standard output for every output it names (the same
// bytes a file gets), a WAV file is refused on a terminal but goes down a pipe, and text
// that cannot be written (help and version on a full device) fails the run.
#include "cli/cli_run.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using testsupport::RunCli;
using testsupport::TempDir;

const std::string kCam = std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt";

struct NamedOutput {
    const char* name;
    std::vector<std::string> args; // the output's option comes last, its value appended
};

const NamedOutput kOutputs[] = {
    {"ExportDxf", {"export", kCam, "--cutter-radius", "2", "--dxf"}},
    {"ExportSvg", {"export", kCam, "--svg"}},
    {"ExportCsv", {"export", kCam, "--csv"}},
    {"ExportGcode", {"export", kCam, "--cutter-radius", "2", "--gcode"}},
    {"Table", {"table", kCam, "-o"}},
    {"TableJson", {"table", kCam, "--json", "-o"}},
    {"Wav", {"wav", kCam, "--bits", "16", "-o"}},
};

class CliStandardOutput : public ::testing::TestWithParam<NamedOutput> {};

TEST_P(CliStandardOutput, DashGivesTheBytesOfTheFile) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::vector<std::string> toFile = GetParam().args;
    toFile.push_back(dir / "out");
    const auto file = RunCli(toFile);
    ASSERT_EQ(file.status, 0) << file.err;

    testsupport::CliRun run;
    run.args = GetParam().args;
    run.args.push_back("-");
    const auto out = RunCli(run);
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "");
    const std::string expected = testsupport::ReadFile(dir / "out");
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_TRUE(out.out == expected) << out.out.size() << " bytes, the file " << expected.size();
    EXPECT_FALSE(testsupport::FileExists("-")) << "no file named -";
}

INSTANTIATE_TEST_SUITE_P(Outputs, CliStandardOutput, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliStandardOutput, IsNamedForOneOutputOnly) {
    const auto r = RunCli({"export", kCam, "--dxf", "-", "--svg", "-"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("standard output (-) takes one file only"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// A pseudo terminal as standard output: a WAV file is refused with a message and nothing
// reaches the terminal; text is shown on it.
TEST(CliStandardOutput, AWavFileIsNotWrittenToATerminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo terminal here: " << std::strerror(errno);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const char* slave = ::ptsname(master);
    ASSERT_NE(slave, nullptr);
    // Keep the terminal's other side open, so the master reads no hang-up in between.
    const int keep = ::open(slave, O_RDWR | O_NOCTTY);
    ASSERT_GE(keep, 0);
    auto shown = [master] {
        std::string text;
        char buf[4096];
        pollfd p{master, POLLIN, 0};
        while (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        return text;
    };

    testsupport::CliRun run;
    run.args = {"wav", kCam, "-o", "-"};
    run.stdoutPath = slave;
    run.timeoutMs = 20000;
    const auto wav = RunCli(run);
    EXPECT_EQ(wav.status, 1);
    EXPECT_EQ(wav.err, "lobrix-cli: standard output: is a terminal, which a WAV file is not "
                       "written to; name a file, or send standard output to a file or a pipe\n");
    EXPECT_EQ(shown(), "");

    // Short, as nobody reads the terminal while the command runs.
    run.args = {"--version"};
    const auto text = RunCli(run);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(shown().find("lobrix-cli "), std::string::npos);
    ::close(keep);
    ::close(master);
}

// Standard output on /dev/full: every write fails with "no space", and the run says so.
TEST(CliStandardOutput, TextThatCannotBeWrittenFailsTheRun) {
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"--version"},
        {"export", "--help"},
        {"info", kCam},
        {"table", kCam, "-o", "-"},
        {"export", kCam, "--dxf", "-"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : std::string()));
        testsupport::CliRun run;
        run.args = args;
        run.stdoutPath = "/dev/full";
        const auto r = RunCli(run);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "lobrix-cli: standard output: write failed: No space left on device\n");
    }
}

} // namespace
