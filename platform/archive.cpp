// Byte-exact text archive: line reading for loading, and the safe form of saving
// (temporary file beside the target, renamed over it only when all was written).
#include "platform/archive.h"

#include "platform/paths.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A symbolic link is saved through to the file it names, so the link survives; a link
// whose file is not there yet gets that file. Links are followed one by one, as
// realpath() gives up on a dangling one. Empty for a loop of links.
std::string ResolveTarget(const std::string& path) {
    std::string current = path;
    std::vector<char> buf(PATH_MAX);
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        const ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return current;
        const std::string link(buf.data(), static_cast<std::size_t>(n));
        current = link.front() == '/' ? link : DirectoryOf(current) + "/" + link;
    }
    return {};
}

// Temporaries this process has open, so that a save never removes another one's.
std::mutex openTempsMutex;
std::set<std::string> openTemps;

bool ProcessIsAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A save killed part way leaves its temporary behind. Those of the same target whose
// process (the number in the name) is gone are removed, as are this process's own that
// no save of it has open.
void RemoveStaleTemporaries(const std::string& dir, const std::string& stem) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return;
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem) continue;
        const std::string_view rest = name.substr(stem.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() ||
            rest.find_first_not_of("0123456789-") != std::string_view::npos ||
            rest.find('-', dash + 1) != std::string_view::npos)
            continue;
        long long pid = 0;
        const auto r = std::from_chars(rest.data(), rest.data() + dash, pid);
        if (r.ec != std::errc() || pid <= 0 || pid > INT_MAX) continue;
        const std::string full = dir + "/" + std::string(name);
        if (pid == self) {
            std::lock_guard lock(openTempsMutex);
            if (openTemps.count(full) != 0) continue;
        } else if (ProcessIsAlive(static_cast<pid_t>(pid))) {
            continue;
        }
        struct stat st;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(full.c_str());
    }
    ::closedir(d);
}

void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::atomic<unsigned> tempCounter{0};

} // namespace

Archive::Archive(const std::string& path, Mode mode) : path_(path), mode_(mode) {
    if (mode_ == Mode::Load) {
        file_ = std::fopen(path_.c_str(), "rb");
        return;
    }

    const std::string target = ResolveTarget(path_);
    if (target.empty()) {
        error_ = ELOOP;
        return;
    }
    targetPath_ = target;
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    replaces_ = exists;
    // Only a regular file is replaced (never a directory or a device), and not one the
    // user may not write, as opening it for writing would fail.
    if (exists && !S_ISREG(st.st_mode)) {
        error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return;
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        error_ = errno;
        return;
    }

    std::string stemName = ".";
    stemName += FileNameOf(target);
    stemName += ".tmp";
    const std::string dir = DirectoryOf(target);
    RemoveStaleTemporaries(dir, stemName);
    const std::string stem = dir + "/" + stemName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath_ = stem + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
        // 0666 lets the umask decide, as for any new file.
        fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error_ = errno;
        tempPath_.clear();
        return;
    }
    if (exists) ::fchmod(fd, st.st_mode & 07777);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        error_ = errno;
        ::close(fd);
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        return;
    }
    std::lock_guard lock(openTempsMutex);
    openTemps.insert(tempPath_);
}

Archive::Archive(const std::string& name, std::vector<char> bytes)
    : path_(name), mode_(Mode::Load), inMemory_(true), buffer_(std::move(bytes)),
      bufLen_(buffer_.size()) {}

Archive::Archive(const std::string& name, std::FILE* stream)
    : path_(name), mode_(Mode::Store), file_(stream), stream_(true) {}

Archive::~Archive() {
    // Only an explicit Close() commits: reaching here otherwise means the writer did not
    // finish, and committing would put a partial file over the old one.
    if (!closed_ && mode_ == Mode::Store) failed_ = true;
    Close();
}

bool Archive::IsOpen() const {
    return file_ != nullptr || inMemory_;
}

bool Archive::Write(const void* data, std::size_t size) {
    if (file_ == nullptr || mode_ != Mode::Store) {
        failed_ = true;
        return false;
    }
    if (failed_) return false;
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) {
        failed_ = true;
        error_ = errno;
    }
    return !failed_;
}

bool Archive::WriteString(std::string_view text) {
    return Write(text.data(), text.size());
}

bool Archive::ReadString(std::string& line) {
    line.clear();
    if ((file_ == nullptr && !inMemory_) || mode_ != Mode::Load || tooLong_) return false;
    bool any = false;
    try {
        for (;;) {
            if (bufPos_ == bufLen_) {
                if (inMemory_) break;
                if (buffer_.empty()) buffer_.resize(64 * 1024);
                bufLen_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
                bufPos_ = 0;
                if (bufLen_ == 0)
                    break; // end of file or read error: what was gathered is the last line
            }
            any = true;
            const char* start = buffer_.data() + bufPos_;
            const std::size_t avail = bufLen_ - bufPos_;
            const void* nl = std::memchr(start, '\n', avail);
            const std::size_t n =
                nl == nullptr ? avail
                              : static_cast<std::size_t>(static_cast<const char*>(nl) - start);
            // One more byte is allowed for the CR of a CR LF.
            if (line.size() + n > kMaxLineLength + 1) {
                tooLong_ = true;
                break;
            }
            line.append(start, n);
            if (nl == nullptr) {
                bufPos_ = bufLen_;
                continue;
            }
            bufPos_ += n + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > kMaxLineLength) {
                tooLong_ = true;
                break;
            }
            return true;
        }
    } catch (const std::bad_alloc&) {
        tooLong_ = true;
    }
    if (tooLong_) {
        std::string().swap(line);
        return false;
    }
    if (!line.empty() && line.size() > kMaxLineLength) {
        tooLong_ = true;
        std::string().swap(line);
        return false;
    }
    return any;
}

std::string Archive::GetFileName() const {
    return FileNameOf(path_);
}

bool Archive::Close() {
    if (closed_) return result_;
    closed_ = true;
    if (file_ == nullptr) {
        result_ = mode_ == Mode::Load;
        return result_;
    }
    if (mode_ == Mode::Load) {
        std::fclose(file_);
        file_ = nullptr;
        result_ = true;
        return result_;
    }

    bool ok = !failed_;
    auto fail = [&] {
        if (error_ == 0) error_ = errno;
        ok = false;
    };
    if (stream_) {
        if (std::fflush(file_) != 0 || std::ferror(file_)) fail();
        file_ = nullptr;
        result_ = ok;
        return result_;
    }
    if (std::fflush(file_) != 0 || std::ferror(file_)) fail();
    if (ok && ::fsync(::fileno(file_)) != 0) fail();
    if (std::fclose(file_) != 0) fail();
    file_ = nullptr;
    if (ok && std::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) fail();
    if (!ok)
        ::unlink(tempPath_.c_str());
    else
        SyncDirectory(DirectoryOf(targetPath_));
    {
        std::lock_guard lock(openTempsMutex);
        openTemps.erase(tempPath_);
    }
    result_ = ok;
    return result_;
}

} // namespace platform
