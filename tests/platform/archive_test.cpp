// Archive: line reading (CR LF and LF, last line, any length), byte-exact writing,
// and the safe save that never destroys the previous file.
#include "platform/archive.h"

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

using platform::Archive;
using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

std::vector<std::string> ReadAllLines(const std::string& path) {
    Archive ar(path, Archive::Mode::Load);
    EXPECT_TRUE(ar.IsOpen());
    EXPECT_TRUE(ar.IsLoading());
    std::vector<std::string> lines;
    std::string line;
    while (ar.ReadString(line))
        lines.push_back(line);
    EXPECT_TRUE(line.empty());
    EXPECT_FALSE(ar.ReadString(line)) << "end of file must stay the end";
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class ArchiveLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ArchiveLines, SplitsAsWritten) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(WriteFile(dir / "in.txt", GetParam().bytes));
    EXPECT_EQ(ReadAllLines(dir / "in.txt"), GetParam().lines);

    // Bytes already read (standard input) split the same way.
    const std::string& bytes = GetParam().bytes;
    Archive mem("standard input", std::vector<char>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(mem.IsOpen());
    EXPECT_TRUE(mem.IsLoading());
    EXPECT_EQ(mem.GetFileName(), "standard input");
    std::vector<std::string> lines;
    for (std::string line; mem.ReadString(line);)
        lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_FALSE(mem.Write("x", 1)) << "a loading archive does not store";
    EXPECT_TRUE(mem.Close());
}

const std::string kLong(200000, 'x');
// The read-ahead holds 64 KiB: put the CR as its last byte and the LF after it.
const std::string kSplitCrLf(64 * 1024 - 1, 'y');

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
        LineCase{"CrLfAcrossReadAhead", kSplitCrLf + "\r\nz\n", {kSplitCrLf, "z"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
    const std::string binary("\0\x01\xfe\xff\r", 5);
    {
        Archive ar(target, Archive::Mode::Store);
        ASSERT_TRUE(ar.IsOpen());
        EXPECT_FALSE(ar.IsLoading());
        EXPECT_TRUE(ar.WriteString("Lobrix 1.6\r\n"));
        EXPECT_TRUE(ar.WriteString("2\n"));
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
    EXPECT_FALSE(ar.Close());
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"tone.wav"});
}

TEST(Archive, DestructorCommitsTheSave) {
    TempDir dir;
    {
        Archive ar(dir / "cam.txt", Archive::Mode::Store);
        ar.WriteString("x\n");
    }
    EXPECT_EQ(ReadFile(dir / "cam.txt"), "x\n");
}

TEST(Archive, SaveKeepsModeAndLinks) {
    TempDir dir;
    const std::string real = dir / "real.txt";
    ASSERT_TRUE(WriteFile(real, "old"));
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.txt", (dir / "link.txt").c_str()), 0);
    {
        Archive ar(dir / "link.txt", Archive::Mode::Store);
        ar.WriteString("new");
        EXPECT_TRUE(ar.Close());
    }
    struct stat st;
    ASSERT_EQ(::lstat((dir / "link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is still a link";
    EXPECT_EQ(ReadFile(real), "new");
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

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
    EXPECT_FALSE(ar.Close());
    EXPECT_EQ(ReadFile(target + "/inside"), "keep");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"cam.txt"});
}

TEST(ArchiveFailedSave, FifoIsNotReplaced) {
    TempDir dir;
    const std::string target = dir / "cam.txt";
    ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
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
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    bool closed = true;
    {
        Archive ar(target, Archive::Mode::Store);
        const std::string chunk(1000, 'z');
        for (int i = 0; i < 100; ++i)
            ar.WriteString(chunk);
        closed = ar.Close();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"cam.txt"});
}

// Permissions do not stop root, so these two only mean something for a normal user.
TEST(ArchiveFailedSave, UnwritableDirectoryKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
    TempDir dir;
    const std::string sub = dir / "ro";
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    ASSERT_TRUE(WriteFile(sub + "/cam.txt", "old"));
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
        EXPECT_TRUE(in.Close());
    }
    Archive out(dir / "out.txt", Archive::Mode::Store);
    std::string line;
    EXPECT_FALSE(out.ReadString(line));
}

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
