// Byte-exact text archive: line reading for loading, and the safe form of saving
// (temporary file beside the target, renamed over it only when all was written).
#include "platform/archive.h"

#include "platform/paths.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

namespace {

// A symbolic link is saved through to the file it names, so the link survives.
std::string ResolveTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string result(real);
    std::free(real);
    return result;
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
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // Only a regular file is replaced (never a directory or a device), and not one the
    // user may not write, as opening it for writing would fail.
    if (exists && (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0)) return;

    const std::string stem = DirectoryOf(target) + "/." + FileNameOf(target) + ".tmp";
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath_ = stem + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
        // 0666 lets the umask decide, as for any new file.
        fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        tempPath_.clear();
        return;
    }
    if (exists) ::fchmod(fd, st.st_mode & 07777);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        return;
    }
    targetPath_ = target;
}

Archive::Archive(const std::string& name, std::vector<char> bytes)
    : path_(name), mode_(Mode::Load), inMemory_(true), buffer_(std::move(bytes)),
      bufLen_(buffer_.size()) {}

Archive::~Archive() {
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
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
    return !failed_;
}

bool Archive::WriteString(std::string_view text) {
    return Write(text.data(), text.size());
}

bool Archive::ReadString(std::string& line) {
    line.clear();
    if ((file_ == nullptr && !inMemory_) || mode_ != Mode::Load) return false;
    bool any = false;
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
        if (nl == nullptr) {
            line.append(start, avail);
            bufPos_ = bufLen_;
            continue;
        }
        const std::size_t n = static_cast<const char*>(nl) - start;
        line.append(start, n);
        bufPos_ += n + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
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
    if (std::fflush(file_) != 0 || std::ferror(file_)) ok = false;
    if (ok && ::fsync(::fileno(file_)) != 0) ok = false;
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    if (ok && std::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) ok = false;
    if (!ok)
        ::unlink(tempPath_.c_str());
    else
        SyncDirectory(DirectoryOf(targetPath_));
    result_ = ok;
    return result_;
}

} // namespace platform
