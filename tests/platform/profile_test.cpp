// Profile: INI keys that ignore case, in-place replacement, appending at the end of a
// section, creation on first write, other content kept, defaults for what is missing;
// where the profile lives (beside the executable or in the user's configuration folder).
#include "platform/profile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

using platform::Profile;
using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// True when every line of `lines` occurs in `text`, in this order.
bool ContainsLinesInOrder(const std::string& text, const std::vector<std::string>& lines) {
    // pos marks the start of the text not yet searched. It moves past each line found, so one line
    // of text cannot answer for two entries, and other lines may stand between them.
    std::size_t pos = 0;
    for (const auto& l : lines) {
        // The newline belongs to the search, so "a=1" is not found in a line "a=10".
        const std::size_t at = text.find(l + "\n", pos);
        // The hit must also begin a line: it stands at offset 0 or right after a newline.
        // Otherwise "a=1" would count inside "aa=1".
        if (at == std::string::npos || (at != 0 && text[at - 1] != '\n')) return false;
        pos = at + l.size() + 1;
    }
    return true;
}

TEST(Profile, MissingFileGivesDefaultsAndCreatesNothing) {
    TempDir dir;
    Profile p(dir / "lobrix.ini");
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "");
    EXPECT_EQ(p.GetProfileString("Option", "rpm", "dflt"), "dflt");
    EXPECT_EQ(p.GetProfileInt("Option", "WaveSample", 8000), 8000);
    // A profile opened just to be read must leave no empty file behind, so this check comes after
    // all three reads.
    EXPECT_FALSE(FileExists(dir / "lobrix.ini"));
}

TEST(Profile, MissingSectionOrKeyGivesDefaults) {
    TempDir dir;
    // rpm stands in [Other] alone. The lookup of rpm under [Option] below would return "30" if the
    // search ran on past the section it was asked for.
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Other]\nrpm=30\n[Option]\nLinkLen=80\n"));
    Profile p(dir / "p.ini");
    EXPECT_EQ(p.GetProfileString("Missing", "rpm", "d"), "d");
    EXPECT_EQ(p.GetProfileString("Option", "rpm", "d"), "d");
    EXPECT_EQ(p.GetProfileInt("Option", "Sound", 7), 7);
    EXPECT_EQ(p.GetProfileString("Option", "LinkLen"), "80");
}

TEST(Profile, FirstWriteCreatesFileAndSection) {
    TempDir dir;
    Profile p(dir / "lobrix.ini");
    // With no file there is no section either, so this one call has to produce the header line as
    // well as the key.
    EXPECT_TRUE(p.WriteProfileString("Option", "Sound", "0"));
    EXPECT_EQ(ReadFile(dir / "lobrix.ini"), "[Option]\nSound=0\n");
    EXPECT_TRUE(p.WriteProfileInt("Option", "WaveBit", 8));
    EXPECT_EQ(ReadFile(dir / "lobrix.ini"), "[Option]\nSound=0\nWaveBit=8\n");
    // The folder held nothing before the first write, so a helper file left over by either write
    // would show up in this list.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"lobrix.ini"}) << "no temporary file left";
}

TEST(Profile, KeysAndSectionsIgnoreCase) {
    TempDir dir;
    // Section and keys are spelled differently here from every call below, so a comparison of
    // exact bytes would find none of them.
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[option]\nRPM=30.000000\nlinklen=80\n"));
    Profile p(dir / "p.ini");
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "30.000000");
    EXPECT_EQ(p.GetProfileString("OPTION", "LinkLen"), "80");
    // The line keeps its spelling and its place; only the value changes.
    EXPECT_TRUE(p.WriteProfileString("Option", "Rpm", "12.000000"));
    // The call said "Rpm" and the file says "RPM". The file's spelling wins, and a second line
    // "Rpm=" would break the byte comparison.
    EXPECT_EQ(ReadFile(dir / "p.ini"), "[option]\nRPM=12.000000\nlinklen=80\n");
}

TEST(Profile, WrittenKeyReplacedInPlaceNewKeyAppendedToItsSection) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\na=1\nb=2\nc=3\n"));
    Profile p(dir / "p.ini");
    // The writes come in the order b, d, a, which is not the order in the file. The expected text
    // shows that an existing key keeps its line and that the new key d lands after c.
    EXPECT_TRUE(p.WriteProfileString("Option", "b", "20"));
    EXPECT_TRUE(p.WriteProfileString("Option", "d", "4"));
    EXPECT_TRUE(p.WriteProfileString("Option", "a", "10"));
    EXPECT_EQ(ReadFile(dir / "p.ini"), "[Option]\na=10\nb=20\nc=3\nd=4\n");
}

TEST(Profile, NewKeyGoesToItsOwnSectionNotTheEndOfTheFile) {
    TempDir dir;
    // The blank line between the sections may end up above or below the new key. The test leaves
    // that open by comparing the order of lines and not the bytes.
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\na=1\n\n[Recent File List]\nFile1=/x.txt\n"));
    Profile p(dir / "p.ini");
    // [Option] is not the last section, so appending at the end of the file would put b under
    // [Recent File List].
    EXPECT_TRUE(p.WriteProfileString("Option", "b", "2"));
    const std::string text = ReadFile(dir / "p.ini");
    EXPECT_TRUE(ContainsLinesInOrder(
        text, {"[Option]", "a=1", "b=2", "[Recent File List]", "File1=/x.txt"}))
        << text;
    // A section the file does not have yet is added below the existing ones, again with its
    // header.
    EXPECT_TRUE(p.WriteProfileString("Third", "k", "v"));
    EXPECT_TRUE(ContainsLinesInOrder(ReadFile(dir / "p.ini"),
                                     {"[Option]", "b=2", "[Recent File List]", "[Third]", "k=v"}));
}

TEST(Profile, OtherSectionsAndCommentsAreKept) {
    TempDir dir;
    // Both comment signs appear, ';' and '#', in the places where they are easily lost: before the
    // first section, between two keys, and after the last key of the last section.
    const std::string original = "; settings of Lobrix\n"
                                 "\n"
                                 "[Recent File List]\n"
                                 "File1=/home/u/cam one.txt\n"
                                 "# the second\n"
                                 "File2=/home/u/two.txt\n"
                                 "\n"
                                 "[Option]\n"
                                 "; speed in rpm\n"
                                 "rpm=30.000000\n"
                                 "; last words\n";
    ASSERT_TRUE(WriteFile(dir / "p.ini", original));
    Profile p(dir / "p.ini");
    // LinkLen is new, so it must be inserted; rpm in the next call exists and is replaced. Each
    // goes through the whole file, so both have to carry the comments along.
    EXPECT_TRUE(p.WriteProfileString("Option", "LinkLen", "70.000000"));
    EXPECT_TRUE(p.WriteProfileString("Option", "rpm", "10.000000"));
    const std::string text = ReadFile(dir / "p.ini");
    // LinkLen is expected before "; last words", so the comment that closes the file stays below a
    // key added to the last section.
    EXPECT_TRUE(ContainsLinesInOrder(text, {"; settings of Lobrix", "[Recent File List]",
                                            "File1=/home/u/cam one.txt", "# the second",
                                            "File2=/home/u/two.txt", "[Option]", "; speed in rpm",
                                            "rpm=10.000000", "LinkLen=70.000000", "; last words"}))
        << text;
    // The value holds a blank, and must come back whole and not cut at "cam".
    EXPECT_EQ(p.GetProfileString("Recent File List", "File1"), "/home/u/cam one.txt");
    // A further write keeps the file as it is apart from the value.
    EXPECT_TRUE(p.WriteProfileString("Option", "rpm", "11.000000"));
    std::string expected = text;
    // 13 is the length of "rpm=10.000000": four characters up to the equals sign and nine for the
    // number. The result is compared byte by byte, which also covers the blank lines that the
    // check by order ignores.
    expected.replace(expected.find("rpm=10.000000"), 13, "rpm=11.000000");
    EXPECT_EQ(ReadFile(dir / "p.ini"), expected);
}

// Keeping trailing comments must not touch values or sections that look like the
// device used for it.
TEST(Profile, ControlCharactersInValuesSurviveWrites) {
    TempDir dir;
    // Each \x01 ends where it should because neither 't' nor ']' is a hexadecimal digit. A letter
    // from a to f there would be taken into the escape.
    const std::string odd = std::string("co[\x01tail\x01]nd");
    ASSERT_TRUE(WriteFile(dir / "p.ini", "; c\n[Option]\nLinkLen=" + odd + "\n; end\n"));
    Profile p(dir / "p.ini");
    // This first write adds rpm and the later one replaces it, so the odd value has to survive
    // both kinds of write. The file has comments at its start and its end, which is what brings
    // the handling of trailing comments into play.
    EXPECT_TRUE(p.WriteProfileString("Option", "rpm", "12.000000"));
    EXPECT_EQ(p.GetProfileString("Option", "LinkLen"), odd);
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "12.000000");
    EXPECT_TRUE(p.WriteProfileString("Option", "rpm", "13.000000"));
    EXPECT_EQ(p.GetProfileString("Option", "LinkLen"), odd);
}

TEST(Profile, CrLfFileIsRead) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\r\nrpm=30.000000\r\nSound=1\r\n"));
    Profile p(dir / "p.ini");
    // A carriage return left on the line would make this "30.000000\r" and fail the comparison.
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "30.000000");
    EXPECT_EQ(p.GetProfileInt("Option", "Sound", 0), 1);
}

TEST(Profile, EveryWriteReachesTheFileAtOnce) {
    TempDir dir;
    // Both objects are made before the file exists. For `other` to see a=1 it has to look at the
    // file when it is asked, not when it is constructed.
    Profile writer(dir / "p.ini");
    Profile other(dir / "p.ini");
    EXPECT_TRUE(writer.WriteProfileString("Option", "a", "1"));
    EXPECT_EQ(other.GetProfileString("Option", "a"), "1");
    // Two objects on one file do not undo each other's writes.
    EXPECT_TRUE(other.WriteProfileString("Option", "b", "2"));
    // writer has not seen b=2 through its own calls. Had it written from a copy kept since its
    // first write, b would be gone from the file compared below.
    EXPECT_TRUE(writer.WriteProfileString("Option", "c", "3"));
    EXPECT_EQ(ReadFile(dir / "p.ini"), "[Option]\na=1\nb=2\nc=3\n");
}

TEST(Profile, IntegersAreWrittenInDecimal) {
    TempDir dir;
    Profile p(dir / "p.ini");
    EXPECT_TRUE(p.WriteProfileInt("Option", "a", -5));
    // INT_MIN has no positive counterpart in an int, so code that negates the number before
    // printing its digits would overflow here. Reading it back below checks the same limit in the
    // other direction.
    EXPECT_TRUE(p.WriteProfileInt("Option", "b", INT_MIN));
    EXPECT_TRUE(p.WriteProfileInt("Option", "c", 16711680));
    EXPECT_EQ(ReadFile(dir / "p.ini"), "[Option]\na=-5\nb=-2147483648\nc=16711680\n");
    EXPECT_EQ(p.GetProfileInt("Option", "b", 0), INT_MIN);
}

struct IntCase {
    // The name becomes the last part of the test's name, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* text; // nullptr: key missing
    // 77 is the default the test passes in, and no row has it as text, so an expected 77 means
    // that no number was found.
    int expected;
};

class ProfileInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileInt, ReadsLeadingDecimalNumberOrDefault) {
    TempDir dir;
    std::string ini = "[Option]\n";
    // A null text leaves the section without the key, which is a different case from a key with
    // nothing behind the equals sign.
    if (GetParam().text != nullptr) ini += std::string("Key=") + GetParam().text + "\n";
    ASSERT_TRUE(WriteFile(dir / "p.ini", ini));
    Profile p(dir / "p.ini");
    EXPECT_EQ(p.GetProfileInt("Option", "Key", 77), GetParam().expected);
}

// Reading stops at the first character that does not continue a decimal number: "12abc" gives 12,
// "37.6" gives 37 and "0x10" gives 0. Text with no digit at the start, such as "abc" or a lone
// "-", gives the default. Numbers beyond the range of int stop at its ends and do not wrap around.
INSTANTIATE_TEST_SUITE_P(Values, ProfileInt,
                         ::testing::Values(IntCase{"Missing", nullptr, 77},
                                           IntCase{"Empty", "", 77}, IntCase{"Plain", "8000", 8000},
                                           IntCase{"Zero", "0", 0}, IntCase{"Negative", "-7", -7},
                                           IntCase{"Plus", "+3", 3},
                                           IntCase{"TrailingText", "12abc", 12},
                                           IntCase{"Decimal", "37.6", 37},
                                           IntCase{"Word", "abc", 77}, IntCase{"LoneSign", "-", 77},
                                           IntCase{"HexIsDecimalZero", "0x10", 0},
                                           IntCase{"TooLarge", "99999999999999999999", INT_MAX},
                                           IntCase{"TooSmall", "-99999999999", INT_MIN},
                                           IntCase{"IntMax", "2147483647", INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFailedWrite, KeepsTheFileAsItWas) {
    TempDir dir;
    const std::string original = "[Option]\na=1\n";
    ASSERT_TRUE(WriteFile(dir / "p.ini", original));
    Profile p(dir / "p.ini");
    // Text that the INI form cannot hold on one line is refused.
    EXPECT_FALSE(p.WriteProfileString("Option", "a", "two\nlines"));
    // Written as they are, these names would read back as something else: "x=y" would end at its
    // first equals sign, and the ']' in "Opt]ion" would close the header early. The write is
    // refused before the file changes.
    EXPECT_FALSE(p.WriteProfileString("Option", "x=y", "1"));
    EXPECT_FALSE(p.WriteProfileString("Opt]ion", "a", "1"));
    EXPECT_FALSE(p.WriteProfileString("Option", "", "1"));
    EXPECT_EQ(ReadFile(dir / "p.ini"), original);

    // No folder policy is given here, and the missing folders are not created: the write fails
    // while the read still answers with the default.
    Profile nowhere(dir / "no/such/dir/p.ini");
    EXPECT_FALSE(nowhere.WriteProfileString("Option", "a", "1"));
    EXPECT_EQ(nowhere.GetProfileString("Option", "a", "d"), "d");
}

TEST(ProfileFailedWrite, ProfileThatIsNoRegularFileIsNotTouched) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "dir.ini").c_str(), 0755), 0);
    // Opening a FIFO for reading normally waits until some process opens it for writing. None does
    // here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0644), 0);
    for (const char* name : {"dir.ini", "fifo.ini"}) {
        Profile p(dir / name); // a FIFO must not block the reader
        EXPECT_EQ(p.GetProfileInt("Option", "Sound", 3), 3) << name;
        // The write has to be refused and not carried out by putting a new file in place of the
        // directory or the FIFO.
        EXPECT_FALSE(p.WriteProfileInt("Option", "Sound", 1)) << name;
    }
    // Both entries are still there, and the refused writes left no helper file beside them.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"dir.ini", "fifo.ini"}));
}

TEST(ProfileFolder, CreateOnWriteMakesTheMissingFoldersPrivateAtTheFirstWrite) {
    TempDir dir;
    // Two levels are missing, config and config/lobrix, so creating just the last folder would
    // fail.
    const std::string path = dir / "config/lobrix/lobrix.ini";
    Profile p(path, Profile::Folder::CreateOnWrite);
    EXPECT_EQ(p.GetProfileInt("Option", "Sound", 3), 3);
    EXPECT_FALSE(FileExists(dir / "config")) << "reading makes nothing";
    EXPECT_TRUE(p.WriteProfileString("Option", "Sound", "0"));
    EXPECT_EQ(ReadFile(path), "[Option]\nSound=0\n");
    for (const char* folder : {"config", "config/lobrix"}) {
        struct stat st;
        ASSERT_EQ(::stat((dir / folder).c_str(), &st), 0) << folder;
        // The mask drops the file type bits. 0700 leaves access to the owner alone; a folder made
        // with mode 0777 under the common umask 022 would show 0755 here.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }

    // A file where a folder should be: the write fails and the file stays.
    ASSERT_TRUE(WriteFile(dir / "blocked", "x"));
    // "blocked" is a regular file, so no folder can be made below it. The write must report that
    // and not remove the file to make room.
    Profile blocked(dir / "blocked/lobrix/lobrix.ini", Profile::Folder::CreateOnWrite);
    EXPECT_FALSE(blocked.WriteProfileString("Option", "Sound", "0"));
    EXPECT_EQ(ReadFile(dir / "blocked"), "x");
}

struct LocationCase {
    const char* name;
    // This answer is handed in as a plain value, so the rule can be tested with paths that do not
    // exist on the machine.
    bool folderTakesProfile;
    const char* xdgConfigHome; // nullptr: unset
    const char* home;          // nullptr: unset
    const char* expected;      // nullptr: <home from the password file>/.config/lobrix/lobrix.ini
    // True stands for Folder::CreateOnWrite and false for Folder::MustExist.
    bool createsFolder;
};

class ProfileLocationRule : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ProfileLocationRule, BesideTheExecutableOrInTheConfigurationFolder) {
    const LocationCase& c = GetParam();
    std::string expected;
    if (c.expected != nullptr) {
        expected = c.expected;
    } else {
        // With no usable home in the environment, the rule falls back on the password entry of the
        // effective user. getpwuid returns storage that a later call may overwrite, so the path is
        // copied into a string right away.
        const struct passwd* pw = ::getpwuid(::geteuid());
        ASSERT_NE(pw, nullptr);
        expected = std::string(pw->pw_dir) + "/.config/lobrix/lobrix.ini";
    }
    // The environment values are passed as arguments, so no case has to change the variables of
    // the test process.
    const platform::ProfileLocation where = platform::ChooseProfileLocation(
        "/opt/lx/lobrix.ini", c.folderTakesProfile, c.xdgConfigHome, c.home);
    EXPECT_EQ(where.path, expected);
    // The path alone is not enough: the configuration folder may not exist yet and is made at the
    // first write, while the executable's folder has to be there already.
    EXPECT_EQ(where.folder,
              c.createsFolder ? Profile::Folder::CreateOnWrite : Profile::Folder::MustExist);
}

// The configuration folder from the environment counts when it is an absolute path: "/x/cfg//"
// loses its trailing slashes, and the relative "cfg" is passed over in favour of the home folder.
// A home of "/" gives "/.config" with a single slash. A home that is unset or relative leads to
// the password file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLocationRule,
    ::testing::Values(
        LocationCase{"FolderTakesIt", true, "/x/cfg", "/home/u", "/opt/lx/lobrix.ini", false},
        LocationCase{"XdgConfigHome", false, "/x/cfg", "/home/u", "/x/cfg/lobrix/lobrix.ini", true},
        LocationCase{"XdgTrailingSlashes", false, "/x/cfg//", "/home/u", "/x/cfg/lobrix/lobrix.ini",
                     true},
        LocationCase{"XdgUnset", false, nullptr, "/home/u", "/home/u/.config/lobrix/lobrix.ini",
                     true},
        LocationCase{"XdgEmpty", false, "", "/home/u", "/home/u/.config/lobrix/lobrix.ini", true},
        LocationCase{"XdgRelativeIsIgnored", false, "cfg", "/home/u/",
                     "/home/u/.config/lobrix/lobrix.ini", true},
        LocationCase{"HomeIsRoot", false, nullptr, "/", "/.config/lobrix/lobrix.ini", true},
        LocationCase{"HomeUnset", false, nullptr, nullptr, nullptr, true},
        LocationCase{"HomeRelative", false, "", "home", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `check` in a child process after `prepare`; 1: true, 0: false, 2: prepare failed.
// The child's changes of user or mounts stay out of the test process.
int InChild(const std::function<bool()>& prepare, const std::function<bool()>& check) {
    const pid_t pid = ::fork();
    // _exit ends the child without running destructors or exit handlers. A normal return would go
    // on with the remaining tests in the child, and its copy of the TempDir could remove the
    // folder the parent is still using.
    if (pid == 0) ::_exit(!prepare() ? 2 : check() ? 1 : 0);
    int status = 0;
    // A child killed by a signal has no exit code and gives -1, as do a failed fork and a failed
    // wait. A crash inside `check` therefore never passes for a yes or a no.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Root may write anywhere that permission bits forbid: an ordinary user is needed for
// them to count.
bool BecomeNobody() {
    // An ordinary user needs no change, since permission bits already bind that user.
    if (::geteuid() != 0) return true;
    // The order matters: groups and group id have to go first, because after setuid the process no
    // longer has the right to change them. The extra groups are cleared since one of them could
    // still grant write access.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

TEST(FolderTakesProfile, AWritableFolderDoesAnInstalledProgramsBinFolderDoesNot) {
    TempDir dir;
    std::filesystem::create_directories(dir / "prefix/bin");
    // The same bin folder is asked twice, and in between nothing changes but the new share/lobrix
    // next to it. The second answer therefore comes from that folder and not from permissions.
    EXPECT_TRUE(platform::FolderTakesProfile(dir / "prefix/bin"));
    std::filesystem::create_directories(dir / "prefix/share/lobrix");
    EXPECT_FALSE(platform::FolderTakesProfile(dir / "prefix/bin"));
    EXPECT_FALSE(platform::FolderTakesProfile(dir / "missing"));
}

TEST(FolderTakesProfile, AFolderWithoutWritePermissionDoesNot) {
    TempDir dir;
    // The test runs as root here: the check then runs as user nobody in a child, for
    // whom the folder's bits are what they say, and the writable folder shows that
    // the check can say yes to that user.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "ro").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "rw").c_str(), 0755), 0);
    // The modes are set again with chmod because mkdir takes the umask away from its mode: 0777
    // under 022 would end up as 0755, which the other user could not write to.
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
    ASSERT_EQ(::chmod((dir / "rw").c_str(), 0777), 0);
    EXPECT_EQ(InChild(BecomeNobody, [&] { return platform::FolderTakesProfile(dir / "rw"); }), 1);
    EXPECT_EQ(InChild(BecomeNobody, [&] { return platform::FolderTakesProfile(dir / "ro"); }), 0);
}

TEST(FolderTakesProfile, AReadOnlyMountDoesNotEvenForRoot) {
    TempDir dir;
    const std::string folder = dir / "app";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(platform::FolderTakesProfile(folder));
    // A private mount namespace: the read-only bind mount is the child's alone.
    const auto mountReadOnly = [&] {
        // The steps depend on each other. The new namespace comes first, then its mounts are made
        // private so that nothing spreads back to the system. The bind onto itself turns the
        // folder into a mount point, and a second call makes it read-only, because Linux does not
        // apply MS_RDONLY in the call that creates the bind.
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                       nullptr) == 0;
    };
    // Permission bits do not stop root, but a read-only mount refuses writes from every user. The
    // check has to notice that too.
    const int result = InChild(mountReadOnly, [&] { return platform::FolderTakesProfile(folder); });
    // 2 means that the mount could not be set up, which says nothing about the check, so the test
    // is skipped. Any other unexpected result, such as -1 for a crash, still fails below.
    if (result == 2) GTEST_SKIP() << "no private read-only mount here (needs CAP_SYS_ADMIN)";
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(platform::FolderTakesProfile(folder)) << "the test's own view is unchanged";
}

// Only bytes EF BB BF at the very start are a byte-order mark; anywhere else they are
// part of a line, and a write must never turn them into the file's first bytes, where
// the next read would take them for a mark and the line for a section header. A section
// line without its ']' is skipped, and its keys stay where they were at every write.
TEST(ProfileUntouchedLines, WritesNeverChangeHowTheyRead) {
    // One question put to the profile before and after the writes: a key together with the section
    // it is looked up in.
    struct Probe {
        const char* section;
        const char* key;
    };
    // In the first row a blank line stands before the mark. If a write dropped that line, the mark
    // would become the first bytes of the file, and the next read would take [Option] for a header
    // and linklen for one of its keys.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"MarkInsideBeforeOption", "\n\xEF\xBB\xBF[Option]=\nlinklen="},
        {"MarkInsideBeforeRecentFiles", "\n\xEF\xBB\xBF[Recent File List]=\nFile1=/tmp/a.txt\n"},
        {"MarkAtStartThenAnother", "\xEF\xBB\xBF\xEF\xBB\xBF[Option]=\nlinklen=5\n"},
        {"MarkAtStart", "\xEF\xBB\xBF[Option]\nLinkLen=7\n[Recent File List]\nFile1=/b.txt\n"},
        {"MarkInsideASection", "[Option]\n\xEF\xBB\xBF[Recent File List]=\nFile1=/c.txt\n"},
        {"SectionWithoutEnd", "[Recent File List]\nFile1=/a.txt\n[Recent\nFile2=/b.txt\n"},
        {"SectionWithoutEndAfterMark", "\xEF\xBB\xBF[Option\nLinkLen=3\n"},
        {"SectionEndOnTheNextLine", "[Option]\nLinkLen=1\n[\r\nRecent File List]\nFile2=/d\n"},
    };
    // Several keys are asked for under more than one section, so a key that moves from one section
    // to another changes two answers.
    const Probe probes[] = {{"Option", "LinkLen"},
                            {"Recent File List", "File1"},
                            {"", "\xEF\xBB\xBF[Option]"},
                            {"", "\xEF\xBB\xBF[Recent File List]"},
                            {"Option", "\xEF\xBB\xBF[Recent File List]"},
                            {"", "linklen"},
                            {"", "File1"},
                            {"Recent File List", "File2"},
                            {"", "LinkLen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(WriteFile(dir / "p.ini", c.bytes));
        Profile p(dir / "p.ini");
        // The answers from the untouched file are the standard. The test does not say which of
        // them is right, just that no write may change one. "(missing)" tells an absent key from
        // one with an empty value.
        std::vector<std::string> before;
        for (const Probe& probe : probes)
            before.push_back(p.GetProfileString(probe.section, probe.key, "(missing)"));
        // The first write has to add rpm in these files, and the second replaces it in what the
        // first one wrote. No probe asks for rpm, so neither write has a reason to change an
        // answer.
        for (int write = 1; write <= 2; ++write) {
            ASSERT_TRUE(p.WriteProfileString("Option", "rpm", std::to_string(write)));
            for (std::size_t i = 0; i < std::size(probes); ++i)
                EXPECT_EQ(p.GetProfileString(probes[i].section, probes[i].key, "(missing)"),
                          before[i])
                    << "after write " << write << ": [" << probes[i].section << "] "
                    << probes[i].key;
        }
        // A mark the file began with is kept; none is added.
        EXPECT_EQ(ReadFile(dir / "p.ini").rfind("\xEF\xBB\xBF", 0) == 0,
                  c.bytes.rfind("\xEF\xBB\xBF", 0) == 0);
    }
}

// The settings of an exit, as the program writes them (model, sound, recent files).
const std::vector<std::array<std::string, 3>> kExitWrites = {
    {"Option", "rpm", "10.000000"},
    {"Option", "LinkLen", "200.000000"},
    {"Option", "CamScale", "1.000000"},
    {"Option", "Color0", "0,0"},
    {"Option", "Color5", "255,65535"},
    {"Option", "Sound", "1"},
    {"Option", "WaveSample", "8000"},
    {"Option", "WaveAngSc", "40"},
    {"Recent File List", "File1", "/home/u/cam1.txt"},
    {"Recent File List", "File2", "/tmp/b.txt"},
    {"Check", "New", "1"}};

// A batch writes the file once, and what it writes is byte for byte what the same writes
// one at a time give, for every kind of profile a user may have.
TEST(ProfileBatch, WritesTheSameBytesAsSingleWrites) {
    const struct {
        const char* name;
        std::string bytes; // empty: no file
    } cases[] = {
        {"FirstRun", ""},
        {"Written", "[Option]\nrpm=30.000000\nLinkLen=150.000000\nColor0=0,0\n[Recent File List]\n"
                    "File1=/x.txt\n"},
        {"CrLfAndComments", "; my settings\r\n\r\n[Option]\r\n; speed\r\nrpm=5\r\nSound=0\r\n"
                            "[Other]\r\nkey = spaced value\r\n; the end\r\n"},
        {"MarkAndHiddenKeys", "\xEF\xBB\xBF[Recent File List]\nFile3=/c.txt\n[Option]\nx=1\n"},
        {"TrailingComment", "[Option]\nrpm=1\n\n; kept at the end\n"},
        {"MarkInside", "\n\xEF\xBB\xBF[Option]=\nlinklen="},
        {"SectionWithoutEnd", "[Recent File List]\nFile1=/a\n[Rc\xE1m econd\nFile2=/x.txt\n"},
        {"SectionsWithoutEndAcrossBlankLines", "[\n\n[Recent \n\n\nSound=\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // For FirstRun neither file is created, so both profiles start from a missing file.
        if (!c.bytes.empty()) {
            ASSERT_TRUE(WriteFile(dir / "single.ini", c.bytes));
            ASSERT_TRUE(WriteFile(dir / "batch.ini", c.bytes));
        }
        // Each of these writes goes to the file by itself. The result is the model for the batch,
        // which starts from the same bytes in a second file.
        Profile single(dir / "single.ini");
        for (const auto& w : kExitWrites)
            ASSERT_TRUE(single.WriteProfileString(w[0], w[1], w[2]));

        Profile batch(dir / "batch.ini");
        batch.BeginBatch();
        for (const auto& w : kExitWrites)
            ASSERT_TRUE(batch.WriteProfileString(w[0], w[1], w[2]));
        // A file that does not exist counts as empty here, which is the right comparison for
        // FirstRun.
        EXPECT_EQ(FileExists(dir / "batch.ini") ? ReadFile(dir / "batch.ini") : "", c.bytes)
            << "nothing reaches the file before the batch ends";
        EXPECT_TRUE(batch.EndBatch());
        // The batch is compared with the single writes and not with fixed text, so this test holds
        // for whatever layout a single write gives.
        EXPECT_EQ(ReadFile(dir / "batch.ini"), ReadFile(dir / "single.ini"));
    }
}

TEST(ProfileBatch, ReadsTheFileOnceAndSeesItsOwnWrites) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\nrpm=1\n"));
    Profile p(dir / "p.ini");
    p.BeginBatch();
    // This first read inside the batch fetches the file. The copy it makes answers the later reads
    // and is the base for what the batch writes.
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "1");
    // Changed behind the batch's back: the batch goes on with what it read.
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\nrpm=2\n"));
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "1");
    p.BeginBatch(); // nested: only the outermost end writes
    EXPECT_TRUE(p.WriteProfileInt("Option", "Sound", 1));
    EXPECT_EQ(p.GetProfileInt("Option", "Sound", 0), 1);
    EXPECT_TRUE(p.EndBatch());
    // The inner end reports success but has written nothing: the file still holds the text put
    // there from outside.
    EXPECT_EQ(ReadFile(dir / "p.ini"), "[Option]\nrpm=2\n");
    EXPECT_TRUE(p.EndBatch());
    // The outer end writes the batch's own copy, with rpm=1 as it was first read plus the new
    // Sound. The rpm=2 written from outside in the meantime is overwritten.
    EXPECT_EQ(ReadFile(dir / "p.ini"), "[Option]\nrpm=1\nSound=1\n");
    // Outside a batch every read is fresh again.
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\nrpm=3\n"));
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "3");
    // A batch of reads alone writes nothing.
    p.BeginBatch();
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "3");
    EXPECT_TRUE(p.EndBatch());
    EXPECT_EQ(ReadFile(dir / "p.ini"), "[Option]\nrpm=3\n");
}

// A batch whose writes cannot reach the file says so once, with the reason.
TEST(ProfileBatch, AFailedWriteIsReportedAtTheEndWithItsReason) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "dir.ini").c_str(), 0755), 0);
    const struct {
        std::string path;
        // The errno value that LastError() must give once the batch has failed: ENOENT for a
        // folder that does not exist, EISDIR for a path that is itself a folder.
        int error;
    } cases[] = {{dir / "gone/p.ini", ENOENT}, {dir / "dir.ini", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Profile p(c.path);
        p.BeginBatch();
        // The results of the single calls are ignored on purpose, since the outcome to be tested
        // is the one EndBatch reports.
        for (const auto& w : kExitWrites)
            p.WriteProfileString(w[0], w[1], w[2]);
        EXPECT_FALSE(p.EndBatch());
        EXPECT_EQ(p.LastError(), c.error);
    }
    // The failed batches created neither the folder "gone" nor a helper file.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"dir.ini"});
}

} // namespace
