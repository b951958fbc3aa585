// Archive: line reading (CR LF and LF, last line, any length), byte-exact writing,
// and the safe save that never destroys the previous file.
#include "platform/archive.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

using platform::Archive;
using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Gathers lines until ReadString returns false, then checks the state that failure leaves behind.
// It uses EXPECT rather than ASSERT because a fatal assertion can only return from a void
// function.
std::vector<std::string> ReadAllLines(const std::string& path) {
    Archive ar(path, Archive::Mode::Load);
    EXPECT_TRUE(ar.IsOpen());
    EXPECT_TRUE(ar.IsLoading());
    std::vector<std::string> lines;
    std::string line;
    while (ar.ReadString(line))
        lines.push_back(line);
    // A failed read clears the caller's string, so the last line, such as "last", cannot be taken
    // for one more line.
    EXPECT_TRUE(line.empty());
    EXPECT_FALSE(ar.ReadString(line)) << "end of file must stay the end";
    return lines;
}

// One input and the lines it must split into. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits or underscores. The bytes are a std::string because
// they may contain NUL.
struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class ArchiveLines : public ::testing::TestWithParam<LineCase> {};

// Runs each case twice, once from a file on disk and once from a buffer in memory, and expects the
// same lines from both.
TEST_P(ArchiveLines, SplitsAsWritten) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(WriteFile(dir / "in.txt", GetParam().bytes));
    EXPECT_EQ(ReadAllLines(dir / "in.txt"), GetParam().lines);

    // Bytes already read (standard input) split the same way.
    const std::string& bytes = GetParam().bytes;
    // This constructor takes the contents themselves. Its first argument is only a label, handed
    // back by GetFileName, and no file of that name is opened.
    Archive mem("standard input", std::vector<char>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(mem.IsOpen());
    EXPECT_TRUE(mem.IsLoading());
    EXPECT_EQ(mem.GetFileName(), "standard input");
    std::vector<std::string> lines;
    for (std::string line; mem.ReadString(line);)
        lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
    // The refused write must not spoil the archive: the Close that follows still reports success.
    EXPECT_FALSE(mem.Write("x", 1)) << "a loading archive does not store";
    EXPECT_TRUE(mem.Close());
}

// Longer than three read-aheads of 65536 bytes (196608), so the line has to be pieced together
// from several fills.
const std::string kLong(200000, 'x');
// The read-ahead holds 64 KiB: put the CR as its last byte and the LF after it.
const std::string kSplitCrLf(64 * 1024 - 1, 'y');
// Exactly the longest line allowed. Its case adds CR LF and another line, which shows that the
// line ending does not count towards the cap and that reading goes on afterwards.
const std::string kAtCap(Archive::kMaxLineLength, 'c');

// The cases fix these rules: LF ends a line, a single CR directly before it is dropped, and any
// other CR is data, so "a\r\r\n" gives "a\r". A final LF does not start another line: "a\nb\n" is
// two lines, "\n" is one empty line and an empty file has none. The NUL case passes explicit
// lengths because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Endings, ArchiveLines,
    ::testing::Values(
        LineCase{"Lf", "a\nb\n", {"a", "b"}}, LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineCase{"Mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        LineCase{"LastLineWithoutEnd", "a\r\nlast", {"a", "last"}}, LineCase{"EmptyFile", "", {}},
        LineCase{"OnlyLf", "\n", {""}}, LineCase{"BlankLines", "\n\r\n\n", {"", "", ""}},
        LineCase{"LoneCrIsData", "a\rb\n", {"a\rb"}},
        LineCase{"CrAtEndOfFileIsData", "a\r", {"a\r"}},
        LineCase{"TwoCrBeforeLf", "a\r\r\n", {"a\r"}},
        LineCase{"NulAndHighBytes", std::string("a\0b\xff\n", 5), {std::string("a\0b\xff", 4)}},
        LineCase{"LongLine", kLong + "\r\ny", {kLong, "y"}},
        LineCase{"CrLfAcrossReadAhead", kSplitCrLf + "\r\nz\n", {kSplitCrLf, "z"}},
        LineCase{"LineAtTheCap", kAtCap + "\r\ny", {kAtCap, "y"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Linux gives ru_maxrss in KiB. It is the process's high-water mark, so it never falls when memory
// is freed.
long PeakResidentKiB() {
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// A line beyond the cap (a file of zeros without a line break, or one just too long) is
// an error: nothing after it is read, and the line is never gathered in memory.
TEST(ArchiveLineCap, ALongerLineFailsTheReadWithoutBeingHeld) {
    struct Case {
        const char* name;
        std::string head;            // lines before the long one
        std::size_t longBytes;       // of the long line
        const char* after;           // what follows it
        std::vector<std::string> ok; // lines read before the failure
    };
    // The long line is made of NUL bytes, and 48u << 20 is 50331648 of them. The cases one byte
    // over the cap are the counterpart of LineAtTheCap above. They show that the limit also holds
    // for a last line without an ending, and that a CR which would be dropped does not excuse the
    // extra byte.
    const Case cases[] = {
        {"ZerosWithoutLineBreak", "", 48u << 20, "", {}},
        {"AfterTheHeader", "Lobrix 1.6\r\n", 48u << 20, "\r\n1 2\r\n", {"Lobrix 1.6"}},
        {"OneByteOver", "a\n", Archive::kMaxLineLength + 1, "\nb\n", {"a"}},
        {"OneByteOverAtEnd", "", Archive::kMaxLineLength + 1, "", {}},
        {"CrDoesNotMakeRoom", "", Archive::kMaxLineLength + 1, "\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(WriteFile(dir / "in.txt", c.head + std::string(c.longBytes, '\0') + c.after));
        const long before = PeakResidentKiB();
        Archive ar(dir / "in.txt", Archive::Mode::Load);
        std::vector<std::string> lines;
        std::string line;
        // The loop ends in the same way at the end of the file and at a line that is too long.
        // LineTooLong is what tells the two apart.
        while (ar.ReadString(line))
            lines.push_back(line);
        EXPECT_EQ(lines, c.ok);
        EXPECT_TRUE(ar.LineTooLong());
        EXPECT_TRUE(line.empty());
        EXPECT_FALSE(ar.ReadString(line)) << "nothing after the long line is read";
        // The cap and the read-ahead, with room to spare; a gathered line would be 48 MiB.
        EXPECT_LT(PeakResidentKiB() - before, 12 * 1024);
    }
}

// A failed open is reported through IsOpen, not by an exception, and the archive can still be
// called. The string starts as "stale" so that finding it empty proves the failed read cleared it.
TEST(Archive, MissingFileDoesNotOpen) {
    TempDir dir;
    Archive ar(dir / "none.txt", Archive::Mode::Load);
    EXPECT_FALSE(ar.IsOpen());
    std::string line = "stale";
    EXPECT_FALSE(ar.ReadString(line));
    EXPECT_TRUE(line.empty());
}

TEST(Archive, StoresBytesExactly) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string target = dir / "out.txt";
    // The length is given because the first byte is NUL. The lone CR and the high bytes would show
    // up any newline or character conversion.
    const std::string binary("\0\x01\xfe\xff\r", 5);
    {
        Archive ar(target, Archive::Mode::Store);
        ASSERT_TRUE(ar.IsOpen());
        EXPECT_FALSE(ar.IsLoading());
        EXPECT_TRUE(ar.WriteString("Lobrix 1.6\r\n"));
        EXPECT_TRUE(ar.WriteString("2\n"));
        // Writing nothing counts as success and adds no bytes, so the file ends up with 12 + 2 + 5
        // = 19.
        EXPECT_TRUE(ar.WriteString(""));
        EXPECT_TRUE(ar.Write(binary.data(), binary.size()));
        EXPECT_TRUE(ar.Close());
        EXPECT_TRUE(ar.Close()) << "a second Close reports the same result";
    }
    EXPECT_EQ(ReadFile(target), "Lobrix 1.6\r\n2\n" + binary);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"out.txt"}) << "no temporary file left";
}

TEST(Archive, ReplacesTargetOnlyAtClose) {
    TempDir dir;
    const std::string target = dir / "cam.txt";
    ASSERT_TRUE(WriteFile(target, "old contents\r\n"));
    Archive ar(target, Archive::Mode::Store);
    ASSERT_TRUE(ar.IsOpen());
    ASSERT_TRUE(ar.WriteString("new\r\n"));
    EXPECT_EQ(ReadFile(target), "old contents\r\n") << "the old file stays until Close";
    // The two entries are cam.txt, still with its old contents, and the temporary that collects
    // the new ones.
    EXPECT_EQ(dir.List().size(), 2u) << "the temporary file lies beside the target";
    EXPECT_TRUE(ar.Close());
    EXPECT_EQ(ReadFile(target), "new\r\n");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"cam.txt"});
}

TEST(Archive, AnAbandonedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string target = dir / "tone.wav";
    ASSERT_TRUE(WriteFile(target, "old"));
    platform::Archive ar(target, platform::Archive::Mode::Store);
    ASSERT_TRUE(ar.WriteString("half written"));
    ar.Abandon();
    // After Abandon, Close must report failure although no write went wrong, so a caller that
    // checks only Close learns that nothing was saved.
    EXPECT_FALSE(ar.Close());
    EXPECT_EQ(ReadFile(target), "old");
    // The archive is still in scope here, so the temporary has to be gone before the destructor
    // runs.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"tone.wav"});
}

// Only Close() commits: a save its writer left without closing, by returning early or by
// an exception (memory running out part way), keeps the old file and leaves no temporary.
TEST(Archive, AnUnclosedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        bool throws;
    };
    for (const Case c : {Case{"LeftWithoutClose", false}, Case{"OutOfMemoryInTheWriter", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(WriteFile(dir / "keep.svg", "old bytes"));
        bool thrown = false;
        // The archive lives inside the try block so that its destructor has run before the checks
        // below, either at the normal end of the block or while the exception unwinds the stack.
        try {
            Archive ar(dir / "keep.svg", Archive::Mode::Store);
            ASSERT_TRUE(ar.WriteString(std::string(100000, 'h')));
            if (c.throws) throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        // Shows that the exception really left the block in the throwing case, past the archive's
        // destructor, and that the other case ended normally.
        EXPECT_EQ(thrown, c.throws);
        EXPECT_EQ(ReadFile(dir / "keep.svg"), "old bytes");
        EXPECT_EQ(dir.List(), std::vector<std::string>{"keep.svg"});
    }
}

// Into an open stream: the bytes as they are, and a stream that cannot take them (a full
// device) fails the close with the system's reason.
TEST(Archive, StoresIntoAnOpenStreamAndTellsWhenItIsFull) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        // The archive borrows the stream: Close finishes the writing but leaves the FILE open, and
        // the test closes it itself.
        Archive ar("standard output", file);
        EXPECT_TRUE(ar.IsOpen());
        EXPECT_FALSE(ar.IsLoading());
        EXPECT_TRUE(ar.WriteString("a\r\n"));
        EXPECT_TRUE(ar.Write("\0b", 2));
        EXPECT_TRUE(ar.Close());
    }
    // C requires a repositioning call between writing and reading on the same stream. This one
    // also goes back to the first byte.
    std::rewind(file);
    char back[8] = {};
    // Asks for 8 bytes and must get 5, so anything added to the output would be noticed.
    EXPECT_EQ(std::fread(back, 1, sizeof back, file), 5u) << "the stream stays open";
    EXPECT_EQ(std::string(back, 5), std::string("a\r\n\0b", 5));
    std::fclose(file);

    // On Linux, writes to this device fail with ENOSPC, while opening it works.
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    {
        Archive ar("standard output", full);
        // The result is ignored because buffering may hide the failure until later. Close has to
        // report it in either case.
        ar.WriteString(std::string(100000, 'z'));
        EXPECT_FALSE(ar.Close());
        EXPECT_EQ(ar.Error(), ENOSPC);
    }
    std::fclose(full);
}

TEST(Archive, SaveKeepsModeAndLinks) {
    TempDir dir;
    const std::string real = dir / "real.txt";
    ASSERT_TRUE(WriteFile(real, "old"));
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so a
    // replacement that did not copy the old mode would be noticed.
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.txt", (dir / "link.txt").c_str()), 0);
    {
        Archive ar(dir / "link.txt", Archive::Mode::Store);
        ar.WriteString("new");
        EXPECT_TRUE(ar.Close());
    }
    struct stat st;
    // lstat looks at the link itself, whereas the stat call below is made on the real file.
    ASSERT_EQ(::lstat((dir / "link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is still a link";
    EXPECT_EQ(ReadFile(real), "new");
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Archive, ADanglingLinkIsWrittenThroughToItsTarget) {
    for (const char* link : {"new.txt", "sub/new.txt"}) {
        SCOPED_TRACE(link);
        TempDir dir;
        // The second link points into this folder, which must exist beforehand because a save does
        // not create folders.
        ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
        ASSERT_EQ(::symlink(link, (dir / "link.txt").c_str()), 0);
        // A link to that link too: the chain is followed to its end.
        ASSERT_EQ(::symlink("link.txt", (dir / "link2.txt").c_str()), 0);
        {
            Archive ar(dir / "link2.txt", Archive::Mode::Store);
            // The links exist but the file at the end of the chain does not, so there is nothing
            // to replace.
            EXPECT_FALSE(ar.ReplacesExisting());
            ar.WriteString("new");
            EXPECT_TRUE(ar.Close());
        }
        struct stat st;
        ASSERT_EQ(::lstat((dir / "link.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        ASSERT_EQ(::lstat((dir / "link2.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        // A relative link is resolved from the folder that holds it, so "sub/new.txt" ends up
        // under the temporary directory.
        EXPECT_EQ(ReadFile(dir / link), "new");
    }
}

TEST(ArchiveFailedSave, ALinkIntoAMissingFolderIsRefused) {
    TempDir dir;
    ASSERT_EQ(::symlink("gone/new.txt", (dir / "link.txt").c_str()), 0);
    Archive ar(dir / "link.txt", Archive::Mode::Store);
    EXPECT_FALSE(ar.IsOpen());
    EXPECT_EQ(ar.Error(), ENOENT);
    // The resolved path is available even though opening failed, so a caller can name the place
    // that could not be written rather than the link.
    EXPECT_EQ(ar.GetTargetPath(), dir / "gone/new.txt");
    EXPECT_FALSE(ar.Close());
    EXPECT_EQ(dir.List(), std::vector<std::string>{"link.txt"});
    struct stat st;
    ASSERT_EQ(::lstat((dir / "link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is left as it was";
}

// Each link points to the other, so following the chain would never end. Opening has to stop with
// ELOOP and leave both links in place.
TEST(ArchiveFailedSave, ALoopOfLinksIsRefused) {
    TempDir dir;
    ASSERT_EQ(::symlink("b.txt", (dir / "a.txt").c_str()), 0);
    ASSERT_EQ(::symlink("a.txt", (dir / "b.txt").c_str()), 0);
    Archive ar(dir / "a.txt", Archive::Mode::Store);
    EXPECT_FALSE(ar.IsOpen());
    EXPECT_EQ(ar.Error(), ELOOP);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A process that has ended, for a temporary name no live process owns.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    // The child uses _exit so that it does not run the parent's exit handlers or flush its copied
    // output buffers. The parent then waits for it, since an unreaped child would still hold its
    // process id.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Temporaries of killed saves go with the next save to the same target; those of other
// targets, of live processes and of this process's open saves stay.
TEST(Archive, ASaveRemovesStaleTemporariesOfItsTarget) {
    TempDir dir;
    const std::string dead = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    // The parent process stands for another live process that may have a save under way.
    const std::string live = std::to_string(::getppid());
    // A temporary is named with a dot, the target's name, ".tmp", a process id, a dash and a
    // number. The last entry carries this process's own id but belongs to none of its open saves,
    // so it is stale too.
    const std::vector<std::string> stale = {".cam.txt.tmp" + dead + "-0",
                                            ".cam.txt.tmp" + dead + "-17",
                                            ".cam.txt.tmp" + self + "-9999"};
    // In order: a live owner, another target, no number, a character after the number, and no
    // leading dot. Cleaning up must match the whole name, or it would delete files that are not
    // its own.
    const std::vector<std::string> kept = {
        ".cam.txt.tmp" + live + "-0", ".other.txt.tmp" + dead + "-0",
        ".cam.txt.tmp" + dead, // not a name a save gives
        ".cam.txt.tmp" + dead + "-0x", "cam.txt.tmp" + dead + "-0"};
    for (const auto& name : stale)
        ASSERT_TRUE(WriteFile(dir / name, "half"));
    for (const auto& name : kept)
        ASSERT_TRUE(WriteFile(dir / name, "keep"));

    // Opened before the second save so that its temporary is already there when that save cleans
    // up. Two saves to one target may be open at once.
    Archive other(dir / "cam.txt", Archive::Mode::Store); // a save of ours still under way
    ASSERT_TRUE(other.IsOpen());
    {
        Archive ar(dir / "cam.txt", Archive::Mode::Store);
        ar.WriteString("new");
        EXPECT_TRUE(ar.Close());
    }
    std::vector<std::string> expected = kept;
    expected.push_back("cam.txt");
    const std::vector<std::string> listed = dir.List();
    // The five kept files and cam.txt make six, and the temporary of the open save is the seventh.
    EXPECT_EQ(listed.size(), expected.size() + 1) << "the open save's temporary stays";
    for (const auto& name : expected)
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    for (const auto& name : stale)
        EXPECT_EQ(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    // Giving up this save must not disturb what the other one has committed, so cam.txt still
    // reads "new" below.
    other.Abandon();
    EXPECT_FALSE(other.Close());
    EXPECT_EQ(ReadFile(dir / "cam.txt"), "new");
}

// A save does not create missing parent folders. Opening fails, and each later call on the archive
// fails as well instead of crashing.
TEST(ArchiveFailedSave, MissingDirectoryCreatesNothing) {
    TempDir dir;
    const std::string target = dir / "no/such/dir/cam.txt";
    Archive ar(target, Archive::Mode::Store);
    EXPECT_FALSE(ar.IsOpen());
    EXPECT_FALSE(ar.WriteString("data"));
    EXPECT_FALSE(ar.Close());
    EXPECT_FALSE(FileExists(target));
    EXPECT_TRUE(dir.List().empty());
}

TEST(ArchiveFailedSave, TargetThatIsADirectoryIsLeftAlone) {
    TempDir dir;
    const std::string target = dir / "cam.txt";
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    ASSERT_TRUE(WriteFile(target + "/inside", "keep"));
    Archive ar(target, Archive::Mode::Store);
    ar.WriteString("data");
    // Only the result of Close is checked, so the refusal may come on opening or later. The file
    // inside shows that the directory was neither replaced nor emptied.
    EXPECT_FALSE(ar.Close());
    EXPECT_EQ(ReadFile(target + "/inside"), "keep");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"cam.txt"});
}

TEST(ArchiveFailedSave, FifoIsNotReplaced) {
    TempDir dir;
    const std::string target = dir / "cam.txt";
    ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
    // A plain open of a FIFO for writing waits until a reader appears, and there is none here. The
    // constructor has to return with a refusal instead of hanging.
    Archive ar(target, Archive::Mode::Store);
    EXPECT_FALSE(ar.IsOpen());
    EXPECT_FALSE(ar.Close());
    struct stat st;
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"cam.txt"});
}

// A write that fails part way (here: the file size limit, as a full disk would) must
// leave the previous file whole and no temporary file behind.
TEST(ArchiveFailedSave, WriteErrorKeepsTheOldFile) {
    TempDir dir;
    const std::string target = dir / "cam.txt";
    const std::string old = "Lobrix 1.6\r\nold design\r\n";
    ASSERT_TRUE(WriteFile(target, old));

    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit fails
    // with EFBIG instead, which the archive can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. An ordinary process may raise it again up to the hard limit,
    // which makes restoring it possible.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    bool closed = true;
    {
        Archive ar(target, Archive::Mode::Store);
        const std::string chunk(1000, 'z');
        // Writes 100000 bytes against a limit of 4096. The results are ignored on purpose: Close
        // must remember a failure that happened in an earlier write.
        for (int i = 0; i < 100; ++i)
            ar.WriteString(chunk);
        // The result is kept and checked later because the limit applies to the whole process,
        // including any file that the test output goes to. It starts as true so that a Close that
        // never ran would fail the check.
        closed = ar.Close();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"cam.txt"});
}

// What a failed save tells its caller: the reason, and whether there was a file to keep.
TEST(ArchiveFailedSave, TellsWhyAndWhetherAFileWasThere) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "old.txt", "old"));
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const char* name : {"old.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        // Starts from the saved limits in each round, since the previous round has restored them.
        struct rlimit small = saved;
        small.rlim_cur = 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        Archive ar(dir / name, Archive::Mode::Store);
        // Known as soon as the archive is constructed, before anything is written or closed.
        EXPECT_EQ(ar.ReplacesExisting(), std::string(name) == "old.txt");
        ar.WriteString(std::string(100000, 'z'));
        const bool closed = ar.Close();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(closed);
        // The reason outlasts Close and the setrlimit call after it, so a caller may ask for it
        // later.
        EXPECT_EQ(ar.Error(), EFBIG);
    }
    std::signal(SIGXFSZ, oldHandler);
    // Here the error comes from opening alone; neither a write nor a Close is needed to learn it.
    Archive missing(dir / "no/cam.txt", Archive::Mode::Store);
    EXPECT_EQ(missing.Error(), ENOENT);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"old.txt"});
}

// Permissions do not stop root, so these two only mean something for a normal user.
TEST(ArchiveFailedSave, UnwritableDirectoryKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
    TempDir dir;
    const std::string sub = dir / "ro";
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    ASSERT_TRUE(WriteFile(sub + "/cam.txt", "old"));
    // Without write permission on the folder no new entry can be made in it, so the temporary
    // cannot be created beside the target.
    ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
    Archive ar(sub + "/cam.txt", Archive::Mode::Store);
    ar.WriteString("new");
    EXPECT_FALSE(ar.Close());
    EXPECT_EQ(ReadFile(sub + "/cam.txt"), "old");
}

TEST(ArchiveFailedSave, ReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    TempDir dir;
    const std::string target = dir / "cam.txt";
    ASSERT_TRUE(WriteFile(target, "old"));
    // The folder stays writable, and replacing a file by renaming needs permission on the folder
    // only. The refusal therefore has to come from looking at the file's own mode.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    Archive ar(target, Archive::Mode::Store);
    ar.WriteString("new");
    EXPECT_FALSE(ar.Close());
    EXPECT_EQ(ReadFile(target), "old");
}

TEST(Archive, WrongDirectionFails) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "in.txt", "line\n"));
    {
        Archive in(dir / "in.txt", Archive::Mode::Load);
        EXPECT_FALSE(in.WriteString("x"));
        // As with an archive read from memory, a refused write does not turn the Close of a
        // loading archive into a failure.
        EXPECT_TRUE(in.Close());
    }
    Archive out(dir / "out.txt", Archive::Mode::Store);
    std::string line;
    EXPECT_FALSE(out.ReadString(line));
}

// The name is taken from the text of the path, after the last slash, with spaces and letter case
// kept: "./a b/c.TXT" gives "c.TXT". It does not depend on the file existing or being open, and
// GetPath returns the path as it was given.
TEST(Archive, FileNameHasNoDirectory) {
    struct {
        const char* path;
        const char* name;
    } cases[] = {{"/home/user/cams/cycloid.txt", "cycloid.txt"},
                 {"cycloid.txt", "cycloid.txt"},
                 {"./a b/c.TXT", "c.TXT"},
                 {"/x.txt", "x.txt"}};
    for (const auto& c : cases) {
        Archive ar(c.path, Archive::Mode::Load);
        EXPECT_EQ(ar.GetFileName(), c.name) << c.path;
        EXPECT_EQ(ar.GetPath(), c.path);
    }
}

} // namespace
