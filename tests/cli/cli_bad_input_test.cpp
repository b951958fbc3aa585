// lobrix-cli on bad input and unwritable outputs: each case gets its exit status, a message
// on standard error that names the file and says what is wrong, nothing on standard
// output, and nothing written (an existing output file keeps its bytes, no file appears).
#include "cli/cli_run.h"
#include "support/temp_dir.h"

#include <climits>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// Starts lobrix-cli as a separate program and judges it from outside by its exit status, its two
// output streams and the files it leaves. The rows of kCases are data for one test body, which
// makes a fresh folder with a good cam file and an old output, runs the row's setup, lists the
// folder, runs the program and compares the listing again. A second test swaps the input file for
// a FIFO while the program is opening it; it depends on inotify events and on the test and the
// program sharing one processor.
const std::string kCam =
    testsupport::ReadFile(std::string(LOBRIX_SOURCE_DIR) + "/examples/cycloid-roller.txt");
const std::string kParams =
    "100.000000 20.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 16711680 50688 "
    "16711935 0\r\n";
const std::string kOld = "the bytes of an earlier output";

std::string Cam(const std::string& params, const std::string& rest) {
    return "Lobrix 1.6\r\n" + params + rest;
}

// The seed is fixed and the standard fixes the sequence of mt19937, so each run gets the same 4096
// bytes and a failure can be repeated.
std::string Garbage() {
    std::mt19937 gen(12);
    std::string s(4096, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    s[0] = '\x7F'; // not an L, whatever the generator gives
    return s;
}

// The rows fill these fields by position, so a new field belongs at the end with a default; put
// anywhere else it shifts the values of the existing rows. In the table, status 1 goes with files
// and their content, 2 with a wrong command line.
struct BadCase {
    const char* name;
    std::vector<std::string> args; // "@" stands for the test's folder
    int status;
    std::string message; // how standard error starts after "lobrix-cli: ", "@" as above
    // Runs after cam.txt and existing.out are written and before the folder is listed, so what it
    // creates counts as having been there. Empty when the row needs nothing more.
    std::function<void(const TempDir&)> setup = {};
    std::string input = {};
    bool asNobody = false; // permissions mean nothing to root
    // In bytes, handed to the run as it is; only the full-disk row sets it.
    rlim_t fileSizeLimit = 0;
};

// ASSERT_TRUE leaves only this function: after a failed write the test is marked as failed, but
// its body goes on.
void Put(const TempDir& d, const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(testsupport::WriteFile(d / name, bytes));
}

// A {} in the place of setup or input keeps the default where a later field is needed. The sizes
// are picked against the limits in the messages: 10 << 20 is 10485760 bytes, over the 4 MiB of a
// line, and 64 * 1024 is 65536 bytes, reached long before a 1 MB drawing is complete. Likewise the
// offset of 130 is just over 100 + 20. Many rows name existing.out as their output, to show that a
// failed run leaves an old file alone.
const BadCase kCases[] = {
    {"MissingFile", {"info", "@/none.txt"}, 1, "@/none.txt: no such file"},
    {"Directory", {"table", "@", "-o", "@/existing.out"}, 1, "@: is a folder, not a cam file"},
    {"FifoNobodyWrites",
     {"table", "@/fifo", "-o", "@/existing.out"},
     1,
     "@/fifo: nothing to read: no program wrote to this FIFO within 3 s",
     [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0644), 0); }},
    {"NoReadPermission",
     {"info", "@/secret.txt"},
     1,
     "@/secret.txt: permission denied: the file is not readable",
     [](const TempDir& d) {
         Put(d, "secret.txt", kCam);
         // The mode goes to 0 only after the bytes are in, because an ordinary user could not open
         // the file for writing afterwards.
         ASSERT_EQ(::chmod((d / "secret.txt").c_str(), 0), 0);
     },
     {},
     true},
    {"EmptyFile",
     {"wav", "@/empty.txt", "-o", "@/existing.out"},
     1,
     "@/empty.txt: the file is empty",
     [](const TempDir& d) { Put(d, "empty.txt", ""); }},
    {"EmptyStandardInput", {"info", "-"}, 1, "standard input: the file is empty"},
    {"ForeignHeader",
     {"info", "-"},
     1,
     "standard input: line 1: not a Lobrix cam file: it does not start with \"Lobrix\"",
     {},
     "Lobrax 1.6\r\n" + kParams + "0\n"},
    {"NoParameterLine",
     {"info", "-"},
     1,
     "standard input: line 2: the file ends before the parameter line",
     {},
     "Lobrix 1.6\r\n"},
    {"CountAboveTheRows",
     {"table", "@/short.txt", "-o", "@/existing.out"},
     1,
     "@/short.txt: line 6: the file ends after 2 of the 5 table rows the count announces",
     [](const TempDir& d) {
         Put(d, "short.txt",
             Cam(kParams, "5\n120.000000 40.000000 3\r\n180.000000 40.000000 3\r\n"));
     }},
    {"CountNotANumber",
     {"info", "-"},
     1,
     "standard input: line 3: row count is not a number",
     {},
     Cam(kParams, "four\n")},
    {"CountNegative",
     {"info", "-"},
     1,
     "standard input: line 3: row count is negative",
     {},
     Cam(kParams, "-3\n")},
    {"RowValueNotANumber",
     {"info", "-"},
     1,
     "standard input: line 5: value 2 (lift) is not a number",
     {},
     Cam(kParams, "2\n120 40 3\r\n360 zero 3\r\n")},
    {"RowWithoutLaw",
     {"info", "-"},
     1,
     "standard input: line 4: value 3 (law code) is missing",
     {},
     Cam(kParams, "1\n360 0\r\n")},
    {"ParameterLineCutShort",
     {"info", "-"},
     1,
     "standard input: line 2: value 7 (colour 0) is missing",
     {},
     Cam("100 20 0 70 0 60\r\n", "0\n")},
    {"TenMegabytesOfOneLine",
     {"table", "-", "-o", "@/existing.out"},
     1,
     "standard input: line 1: not a Lobrix cam file: it does not start with \"Lobrix\"",
     {},
     std::string(10 << 20, 'A')},
    {"TenMegabytesOfOneRow",
     {"info", "-"},
     1,
     "standard input: line 4: the line is longer than 4 MiB: not a cam file",
     {},
     Cam(kParams, "1\n" + std::string(10 << 20, '#') + "\r\n")},
    {"BinaryGarbage",
     {"wav", "@/garbage.bin", "-o", "@/existing.out"},
     1,
     "@/garbage.bin: line 1: not a Lobrix cam file: it does not start with \"Lobrix\"",
     [](const TempDir& d) { Put(d, "garbage.bin", Garbage()); }},
    {"EndlessInput",
     {"info", "/dev/zero"},
     1,
     "/dev/zero: is larger than 64 MiB, which no cam file is"},
    {"NaNRadius",
     {"table", "-", "-o", "@/existing.out"},
     1,
     "standard input: line 2: value 1 (base-circle radius Rg) is not a finite number",
     {},
     Cam("nan 20 0 70 0 60 0 255 32768 16711680 50688 16711935 0\r\n", "1\n360 0 3\r\n")},
    {"InfiniteLift",
     {"info", "-"},
     1,
     "standard input: line 4: value 2 (lift) is not a finite number",
     {},
     Cam(kParams, "2\n120 inf 3\r\n360 0 3\r\n")},
    {"HugeRadius",
     {"wav", "-", "-o", "@/existing.out"},
     1,
     "standard input: the profile cannot be computed: the x at 0 deg is not a finite number",
     {},
     Cam("1e308 20 0 70 0 60 0 255 32768 16711680 50688 16711935 0\r\n", "1\n360 0 3\r\n")},
    {"OffsetBeyondTheRoller",
     {"info", "-"},
     1,
     "standard input: line 2: the offset c 130 mm is larger than Rg + Rr = 120 mm",
     {},
     Cam("100 20 130 70 0 60 0 255 32768 16711680 50688 16711935 0\r\n", "1\n360 0 3\r\n")},
    {"NegativeBaseCircle",
     {"check", "-"},
     1,
     "standard input: line 2: the base-circle radius Rg -5 mm is 0 or less",
     {},
     Cam("-5 20 0 70 0 60 0 255 32768 16711680 50688 16711935 0\r\n", "1\n360 0 3\r\n")},
    {"NegativeBaseCircleBelowTheOffset",
     {"info", "-"},
     1,
     "standard input: line 2: the base-circle radius Rg -50 mm is 0 or less",
     {},
     Cam("-50 20 0 70 0 60 0 255 32768 16711680 50688 16711935 0\r\n", "1\n360 0 3\r\n")},
    {"ZeroBaseCircleOfAFlatFace",
     {"table", "-", "-o", "@/existing.out"},
     1,
     "standard input: line 2: the base-circle radius Rg 0 mm is 0 or less",
     {},
     Cam("0 -1 0 70 0 60 0 255 32768 16711680 50688 16711935 0\r\n", "1\n360 0 3\r\n")},
    {"OutputFolderMissing",
     {"table", "@/cam.txt", "-o", "@/nowhere/profile.csv"},
     1,
     "@/nowhere/profile.csv: cannot write: the folder @/nowhere does not exist"},
    {"OutputFolderReadOnly",
     {"wav", "@/cam.txt", "-o", "@/locked/tone.wav"},
     1,
     "@/locked/tone.wav: cannot write: the folder @/locked is read-only",
     [](const TempDir& d) { ASSERT_EQ(::mkdir((d / "locked").c_str(), 0555), 0); },
     {},
     true},
    {"OutputIsAFolder",
     {"wav", "@/cam.txt", "-o", "@/folder"},
     1,
     "@/folder: cannot write: it is a folder",
     [](const TempDir& d) { ASSERT_EQ(::mkdir((d / "folder").c_str(), 0755), 0); }},
    {"OutputIsALoopOfLinks",
     {"table", "@/cam.txt", "-o", "@/loop.csv"},
     1,
     "@/loop.csv: cannot write: Too many levels of symbolic links",
     [](const TempDir& d) {
         // The two links point at each other, so following either one ends in ELOOP, whose system
         // text the message quotes. The targets are relative and resolve in the folder that holds
         // the links.
         ASSERT_EQ(::symlink("loop2.csv", (d / "loop.csv").c_str()), 0);
         ASSERT_EQ(::symlink("loop.csv", (d / "loop2.csv").c_str()), 0);
     }},
    // A disk that fills part way through a 1 MB DXF (the file size limit fails the writes
    // as a full disk does).
    {"DiskFullDuringTheDxf",
     {"export", "@/cam.txt", "--tolerance", "1e-5", "--dxf-entities", "chords", "--dxf",
      "@/existing.out"},
     1,
     "@/existing.out: could not be written (File too large); an existing file was left as it "
     "was",
     {},
     {},
     false,
     64 * 1024},
    {"UnknownOption",
     {"table", "--colour", "@/cam.txt", "-o", "@/existing.out"},
     2,
     "The following argument was not expected: --colour"},
    {"UnknownSubcommand", {"draw"}, 2, "The following argument was not expected: draw"},
    {"MissingFileArgument", {"info"}, 2, "FILE is required"},
    {"MissingOutput", {"wav", "@/cam.txt"}, 2, "--output is required"},
    {"MissingOptionValue", {"table", "@/cam.txt", "-o"}, 2, "--output: 1 required FILE missing"},
    {"NoSubcommand", {}, 2, "a subcommand is required"},
    {"StepTooSmall",
     {"info", "--step", "0.001", "@/cam.txt"},
     2,
     "--step: '0.001' is outside 0.01 to 360"},
    {"StepNotANumber", {"info", "--step", "2,5", "@/cam.txt"}, 2, "--step: '2,5' is not a number"},
    {"RateNotOffered",
     {"wav", "@/cam.txt", "-o", "@/existing.out", "--rate", "48000"},
     2,
     "--rate: 48000 not in {8000,11025,16000,22050,32000,44100}"},
    {"SpeedOutOfRange",
     {"wav", "@/cam.txt", "-o", "@/existing.out", "--rpm", "0"},
     2,
     "--rpm: '0' is outside 1 to 200"},
    {"CheckSpeedOutOfRange",
     {"check", "@/cam.txt", "--rpm", "250"},
     2,
     "--rpm: '250' is outside 1 to 200"},
};

// GoogleTest finds this function by the argument's type and prints the row's name; without it a
// failure would show the struct as raw bytes. It has to stay in the same namespace as BadCase.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Puts the test folder's path in place of each @, in arguments and expected messages alike, so
// that both name the same files.
std::string Expand(std::string s, const std::string& dir) {
    // The search goes on behind the inserted path, so an @ inside the folder's own name is not
    // replaced again, which would never end. With dir "/tmp/x", "@/a" becomes "/tmp/x/a" and the
    // next search starts at index 6.
    for (std::size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at + dir.size()))
        s.replace(at, 1, dir);
    return s;
}

class CliBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliBadInput, FailsClearlyAndWritesNothing) {
    const BadCase& c = GetParam();
    // Root gets past permission bits, so under root these rows need the program to run as another
    // user. That user may be unable to start it at all; a trial run with --version finds out, and
    // the case is then skipped instead of failing for the wrong reason.
    if (c.asNobody && ::geteuid() == 0) {
        testsupport::CliRun probe;
        probe.args = {"--version"};
        probe.asNobody = true;
        if (testsupport::RunCli(probe).status != 0)
            GTEST_SKIP() << "user 65534 cannot run " << LOBRIX_CLI << ", and root passes every "
                         << "permission";
    }
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Another user must reach the folder's files to meet their permissions.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    Put(dir, "cam.txt", kCam);
    Put(dir, "existing.out", kOld);
    if (c.setup) c.setup(dir);
    // Taken after the setup and right before the run, so a difference later on can only come from
    // the program.
    const auto before = dir.List();

    testsupport::CliRun run;
    for (const std::string& a : c.args)
        run.args.push_back(Expand(a, dir.path()));
    run.input = c.input;
    run.asNobody = c.asNobody;
    run.fileSizeLimit = c.fileSizeLimit;
    const auto r = testsupport::RunCli(run);

    EXPECT_EQ(r.status, c.status) << r.err;
    const std::string message = Expand(c.message, dir.path());
    // rfind with position 0 can match only at the start, so this is a prefix test: the message may
    // go on after the expected words.
    EXPECT_EQ(r.err.rfind("lobrix-cli: " + message, 0), 0u) << r.err;
    if (c.status == 1) {
        // The first line break must be the last character. With nothing on standard error both
        // sides are npos and agree, so it is the prefix test above that catches a missing message.
        // Status 2 is not held to one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line:\n" << r.err;
    }
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.List(), before);
    // Put wrote this file for every row, so the bytes are compared even where the command line
    // does not name it.
    EXPECT_EQ(testsupport::ReadFile(dir / "existing.out"), kOld);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliBadInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Waits up to `ms` for an open of `name` in the folder `watch` watches (IN_OPEN); then
// puts a FIFO nobody writes to in its place. False when no open came.
bool SwapForFifoOnOpen(int watch, const std::string& name, const std::string& fifoTemp,
                       const std::string& path, int ms) {
    // Room for one event with the longest file name and its end mark, as a read into a smaller
    // buffer can fail. The alignment lets the bytes be viewed as inotify_event.
    alignas(inotify_event) char buf[sizeof(inotify_event) + NAME_MAX + 1];
    for (;;) {
        pollfd p{watch, POLLIN, 0};
        // The time limit starts anew with each wait, so it bounds the quiet between events, not
        // the whole call. A timeout and an error both give false.
        if (::poll(&p, 1, ms) <= 0) return false;
        const ssize_t n = ::read(watch, buf, sizeof buf);
        if (n <= 0) return false;
        // One read can return several events of different lengths; the next one starts after the
        // fixed part plus the len bytes of the padded name.
        for (const char* at = buf; at < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(at);
            // len is 0 when the event is about the folder itself, and then there is no name to
            // compare. The FIFO is made under another name and renamed over the cam file: mkfifo
            // fails on a name that exists, and rename swaps in one step, so the path is never
            // missing.
            if ((e->mask & IN_OPEN) != 0 && e->len > 0 && name == e->name)
                return ::mkfifo(fifoTemp.c_str(), 0644) == 0 &&
                       ::rename(fifoTemp.c_str(), path.c_str()) == 0;
            at += sizeof(inotify_event) + e->len;
        }
    }
}

// The cam file is renamed away for a FIFO nobody writes to the moment lobrix-cli opens it.
// The test, the thread that swaps and the program share one processor, so the woken
// swapper runs before the program goes on past its open. The program reads the file it
// opened and checked; opening the name again would find the FIFO and wait for ever.
TEST(CliSwappedInput, ReadsTheFileItCheckedWhenItsNameBecomesAFifo) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    Put(dir, "kept.txt", kCam); // the cam's file, linked to cam.txt again for every run
    const std::string path = dir / "cam.txt";
    // The output to match, from an undisturbed run on the same bytes. It comes before the pinning
    // and the watch, so it leaves no event behind.
    const auto expected = testsupport::RunCli({"table", dir / "kept.txt"});
    ASSERT_EQ(expected.status, 0) << expected.err;

    cpu_set_t all, one;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    CPU_SET(static_cast<unsigned>(std::max(0, ::sched_getcpu())), &one);
    // Threads and child processes inherit the mask of the thread that starts them, so this must
    // come before the swapper and the program are started.
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    // Gives the test its processors back on every way out, including an ASSERT that returns early;
    // later tests in the process would otherwise stay on one.
    struct RestoreAffinity {
        cpu_set_t set;
        ~RestoreAffinity() { ::sched_setaffinity(0, sizeof set, &set); }
    } restore{all};

    // Close-on-exec keeps the descriptor out of the programs started below, and the non-blocking
    // mode lets a read with no event pending return instead of hanging.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    struct CloseWatch {
        int fd;
        ~CloseWatch() { ::close(fd); }
    } closeWatch{watch};
    // The folder is watched, not the file, because cam.txt is a different file after each rename;
    // events from a folder carry the name that was opened.
    ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_OPEN), 0);

    constexpr int kRuns = 20;
    int swapped = 0;
    for (int i = 0; i < kRuns; ++i) {
        // A hard link gives the kept file a second name without copying, and the rename then puts
        // it over the FIFO left by the run before.
        ASSERT_EQ(::link((dir / "kept.txt").c_str(), (dir / "next.txt").c_str()), 0);
        ASSERT_EQ(::rename((dir / "next.txt").c_str(), path.c_str()), 0);
        bool didSwap = false;
        // The watch is already in place and queues events, so an open that comes before this
        // thread first waits is not lost.
        std::thread swapper(
            [&] { didSwap = SwapForFifoOnOpen(watch, "cam.txt", dir / "next.fifo", path, 10000); });
        testsupport::CliRun run;
        run.args = {"table", path};
        run.timeoutMs = 10000;
        const auto r = testsupport::RunCli(run);
        // Must come before didSwap is read, since the thread writes it, and before the ASSERTs
        // below, since destroying a thread that is not joined ends the process.
        swapper.join();
        swapped += didSwap ? 1 : 0;
        ASSERT_EQ(r.status, 0) << "run " << i << (didSwap ? " (the name swapped)" : "")
                               << (r.status < 0 ? ": no exit within 10 s" : ": ") << r.err;
        ASSERT_EQ(r.out, expected.out) << "run " << i;
    }
    // A run without a swap passes the checks above just as well but shows nothing, so all 20 must
    // have swapped.
    EXPECT_EQ(swapped, kRuns) << "every run's open was seen and the name swapped";
}

} // namespace
