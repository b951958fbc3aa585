// INI settings profile over SimpleIni. Outside a batch every call reads the file afresh,
// as the platform's profile functions do, so several Profile objects on one file agree;
// a batch reads it once and writes it once. Every write goes through a temporary file and
// a rename (see Archive).
#include "platform/profile.h"

#include "platform/paths.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <SimpleIni.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/archive.h"

namespace platform {

// How reading the profile went. Outside the anonymous namespace: Profile::Impl keeps one.
enum class ProfileRead { Ok, Missing, Failed };

namespace {

// SimpleIni drops comments that follow the last entry of a file; an empty section
// with this name appended after them keeps them attached, and is cut out again when
// the file is written. It is used only when the file does not hold the name already.
constexpr std::string_view kTailName = "\x01tail\x01";
constexpr std::string_view kTailSection = "[\x01tail\x01]";

constexpr off_t kMaxProfileSize = 16 * 1024 * 1024;

// `error`: why it failed, as a system error number.
ProfileRead ReadWholeFile(const std::string& path, std::string& data, int& error) {
    data.clear();
    error = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // no wait on a FIFO
    if (fd < 0) {
        error = errno;
        return errno == ENOENT || errno == ENOTDIR ? ProfileRead::Missing : ProfileRead::Failed;
    }
    // Anything but a regular file of sensible size is no profile: it reads as empty and
    // is never overwritten.
    struct stat st;
    errno = 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxProfileSize) {
        error = errno;
        if (error == 0)
            error = S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? EINVAL : EFBIG;
        ::close(fd);
        return ProfileRead::Failed;
    }
    char buf[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return ProfileRead::Failed;
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
        if (data.size() > static_cast<std::size_t>(kMaxProfileSize)) {
            error = EFBIG;
            ::close(fd);
            return ProfileRead::Failed;
        }
    }
    ::close(fd);
    return ProfileRead::Ok;
}

// True when the file ends in comment lines (possibly among blank lines) after its last
// section or key, which SimpleIni would otherwise lose.
bool HasTrailingComment(std::string_view data) {
    std::size_t end = data.size();
    while (end > 0) {
        std::size_t begin = data.rfind('\n', end - 1);
        begin = begin == std::string_view::npos ? 0 : begin + 1;
        std::string_view line = data.substr(begin, end - begin);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            if (line[first] != ';' && line[first] != '#') return false;
            return true;
        }
        end = begin == 0 ? 0 : begin - 1;
    }
    return false;
}

bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

bool IsIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// SimpleIni means to skip a section line without its ']' ("[name" alone), but by then it
// has taken the line for the section name, so the keys after it land in a section whose
// name runs on into them, and every write of that name adds a line. Such a line is made
// a comment before parsing: it is skipped and the keys after it stay in the section
// before it, the same whenever the file is read or written. The scan walks the entries
// as SimpleIni does (with multi-line values off, every entry ends at its line's end).
void SkipBrokenSectionLines(std::string& text) {
    std::vector<std::size_t> broken;
    std::size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const std::size_t n = text.size();
    auto isNewLine = [](char c) { return c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && IsIniSpace(text[i]))
            ++i;
        if (i == n) break;
        if (text[i] == '[') {
            const std::size_t open = i++;
            while (i < n && IsIniSpace(text[i]))
                ++i;
            while (i < n && text[i] != ']' && !isNewLine(text[i]))
                ++i;
            if (i == n || text[i] != ']') {
                // As a comment the line ends where its own line does, and the parse goes on
                // from the next one, though the name had run on across blank lines.
                broken.push_back(open);
                i = open;
            }
        }
        while (i < n && !isNewLine(text[i]))
            ++i;
    }
    for (auto it = broken.rbegin(); it != broken.rend(); ++it)
        text.insert(*it, 1, ';');
}

bool Parse(CSimpleIniA& ini, const std::string& data, bool& bom) {
    ini.Reset();
    ini.SetSpaces(false);
    ini.SetMultiLine(false);
    ini.SetMultiKey(false);
    bom = data.size() >= 3 && std::memcmp(data.data(), "\xEF\xBB\xBF", 3) == 0;
    if (data.empty()) return true;
    std::string text = data;
    SkipBrokenSectionLines(text);
    if (HasTrailingComment(text) && text.find(kTailName) == std::string::npos) {
        text += '\n';
        text += kTailSection;
        text += '\n';
    }
    return ini.LoadData(text.data(), text.size()) >= 0;
}

// Makes the folder and any missing parents, each with mode 0700 (XDG base directories).
bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (errno != ENOENT) return false;
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The home folder from the password file, when HOME does not give one.
std::string PasswordFileHome() {
    std::vector<char> buf(16 * 1024);
    struct passwd pw;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || found == nullptr ||
        !IsAbsolute(found->pw_dir))
        return {};
    return found->pw_dir;
}

// SimpleIni takes a mark at the start of what it loads as a mark wherever it came from:
// output that begins with those bytes although the file had no mark (a key of the
// nameless section that starts with them) gets a blank line first, so it reads the same.
void KeepLeadingBytesAKey(std::string& out, bool bom) {
    if (!bom && out.size() >= 3 && std::memcmp(out.data(), "\xEF\xBB\xBF", 3) == 0)
        out.insert(out.begin(), '\n');
}

} // namespace

struct Profile::Impl {
    CSimpleIniA ini;
    bool bom = false;

    // Inside a batch the file is read and parsed once, at the first call, and written once,
    // at its end: `parsed` says ini holds the file, `readResult` how reading it went,
    // `hasTailName` whether the file itself held the tail section's name, `dirty` that a
    // write is still to reach the file.
    int depth = 0;
    bool parsed = false;
    ProfileRead readResult = ProfileRead::Ok;
    int readError = 0;
    bool hasTailName = false;
    bool dirty = false;
    int error = 0;

    // Reads and parses the file into ini; false when it exists but cannot be read or
    // parsed (ini then holds nothing).
    bool Load(const std::string& path) {
        std::string data;
        readResult = ReadWholeFile(path, data, readError);
        hasTailName = data.find(kTailName) != std::string::npos;
        if (readResult == ProfileRead::Failed || !Parse(ini, data, bom)) {
            if (readResult != ProfileRead::Failed) {
                readResult = ProfileRead::Failed;
                readError = EINVAL;
            }
            std::string none;
            Parse(ini, none, bom);
            return false;
        }
        return true;
    }

    // Missing or unreadable files read as empty: the caller gets its defaults.
    void LoadForReading(const std::string& path) {
        if (depth > 0 && parsed) return;
        Load(path);
        parsed = depth > 0;
    }

    // For a write: the file as parsed, or false when it exists but cannot be read.
    bool LoadForWriting(const std::string& path) {
        LoadForReading(path);
        return readResult != ProfileRead::Failed;
    }

    // Writes ini out through a temporary file; false (and `error`) when it failed.
    // makeFolders: the folder and its missing parents are made first (CreateOnWrite).
    bool Store(const std::string& path, bool makeFolders) {
        std::string out;
        if (ini.Save(out, bom) < 0) {
            error = EINVAL;
            return false;
        }
        // Only the line that Parse added can hold the name.
        std::size_t tail = out.find(kTailSection);
        while (tail != std::string::npos && tail != 0 && out[tail - 1] != '\n')
            tail = out.find(kTailSection, tail + 1);
        if (tail != std::string::npos && !hasTailName) {
            std::size_t end = tail + kTailSection.size();
            while (end < out.size() && (out[end] == '\n' || out[end] == '\r'))
                ++end;
            out.erase(tail, end - tail);
        }
        KeepLeadingBytesAKey(out, bom);

        if (makeFolders && !MakeFolders(DirectoryOf(path))) {
            error = errno != 0 ? errno : EIO;
            return false;
        }
        Archive ar(path, Archive::Mode::Store);
        ar.WriteString(out);
        if (ar.Close()) return true;
        error = ar.Error() != 0 ? ar.Error() : EIO;
        return false;
    }
};

Profile::Profile(std::string path, Folder folder)
    : impl_(new Impl), path_(std::move(path)), folder_(folder) {}

Profile::~Profile() {
    while (impl_->depth > 0)
        EndBatch();
    delete impl_;
}

void Profile::BeginBatch() {
    if (impl_->depth++ == 0) {
        impl_->parsed = false;
        impl_->dirty = false;
        impl_->error = 0;
    }
}

bool Profile::EndBatch() {
    Impl& d = *impl_;
    if (d.depth == 0 || --d.depth > 0) return true;
    d.parsed = false;
    if (!d.dirty) return d.error == 0;
    d.dirty = false;
    return d.Store(path_, folder_ == Folder::CreateOnWrite) && d.error == 0;
}

int Profile::LastError() const {
    return impl_->error;
}

std::string Profile::GetProfileString(const std::string& section, const std::string& key,
                                      const std::string& def) const {
    impl_->LoadForReading(path_);
    const char* value = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value == nullptr ? def : std::string(value);
}

int Profile::GetProfileInt(const std::string& section, const std::string& key, int def) const {
    impl_->LoadForReading(path_);
    const char* value = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (value == nullptr) return def;
    // Leading decimal number, as the platform's profile function takes it: "12abc" is
    // 12. Text without a leading number (empty, words) gives the default rather than
    // 0, so a damaged line never turns a setting into nonsense; values beyond the int
    // range saturate; a minus sign gives a negative value.
    const char* p = value;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9') return def;
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (*p - '0');
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

bool Profile::WriteProfileString(const std::string& section, const std::string& key,
                                 const std::string& value) {
    // Names and values that the INI form cannot hold on one line are refused rather
    // than written as something that reads back differently.
    if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || section.find(']') != std::string::npos ||
        key.find('=') != std::string::npos || key[0] == ';' || key[0] == '#' || key[0] == '[' ||
        section.find('\0') != std::string::npos || key.find('\0') != std::string::npos ||
        value.find('\0') != std::string::npos)
        return false;

    Impl& d = *impl_;
    // A file that exists but cannot be read is not overwritten.
    if (!d.LoadForWriting(path_)) {
        d.error = d.readError != 0 ? d.readError : EINVAL;
        return false;
    }
    if (d.ini.SetValue(section.c_str(), key.c_str(), value.c_str()) < 0) {
        d.error = ENOMEM;
        return false;
    }
    if (d.depth > 0) {
        d.dirty = true;
        return true;
    }
    d.error = 0;
    return d.Store(path_, folder_ == Folder::CreateOnWrite);
}

bool Profile::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return WriteProfileString(section, key, std::string(buf, r.ptr));
}

ProfileLocation ChooseProfileLocation(const std::string& besideExecutable, bool folderTakesProfile,
                                      const char* xdgConfigHome, const char* home) {
    if (folderTakesProfile) return {besideExecutable, Profile::Folder::MustExist};
    std::string config;
    if (IsAbsolute(xdgConfigHome)) {
        config = xdgConfigHome;
    } else {
        const std::string base = IsAbsolute(home) ? std::string(home) : PasswordFileHome();
        // Nowhere to go: the profile stays beside the executable and may not be written.
        if (base.empty()) return {besideExecutable, Profile::Folder::MustExist};
        config = base + (base.back() == '/' ? "" : "/") + ".config";
    }
    while (config.size() > 1 && config.back() == '/')
        config.pop_back();
    if (config == "/") config.clear();
    return {config + "/lobrix/lobrix.ini", Profile::Folder::CreateOnWrite};
}

bool FolderTakesProfile(const std::string& folder) {
    const std::string dir = folder.empty() ? std::string(".") : folder;
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return false;
    struct stat st;
    return ::stat((dir + "/../share/lobrix").c_str(), &st) != 0;
}

} // namespace platform
