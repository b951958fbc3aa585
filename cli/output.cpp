// Output through platform::Archive, with the reason when a file cannot be written.
#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/common.h"
#include "platform/archive.h"

namespace cli {
namespace {

// Why the archive could not open `path` for storing, found out after the fact.
std::string WhyNotOpen(const std::string& path, int err) {
    struct stat st;
    // A target that does not exist yet is no error; the search then moves on to its folder, which
    // must be writable because the save creates a temporary file.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "cannot write: it is a folder";
        if (!S_ISREG(st.st_mode)) return "cannot write: it is not a regular file";
        if (::access(path.c_str(), W_OK) != 0) return "cannot write: the file is read-only";
    }
    const std::string folder = platform::DirectoryOf(path);
    if (::stat(folder.c_str(), &st) != 0)
        return "cannot write: the folder " + folder + " does not exist";
    if (!S_ISDIR(st.st_mode)) return "cannot write: " + folder + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write: the folder " + folder + " is read-only";
    return std::string("cannot write: ") + std::strerror(err);
}

} // namespace

bool SaveFile(const std::string& path, const std::function<bool(platform::Archive&)>& write) {
    // Cleared so that an error left by an earlier call is not reported as the reason here.
    errno = 0;
    platform::Archive ar(path, platform::Archive::Mode::Store);
    if (!ar.IsOpen()) {
        // errno is passed by value, before the stat and access calls inside WhyNotOpen can
        // overwrite it.
        Report(path, WhyNotOpen(path, errno));
        return false;
    }
    const bool written = write(ar);
    // Must come before Close, which would otherwise put the incomplete text in place of the
    // target.
    if (!written) ar.Abandon();
    const int err = errno;
    // Close stands first so that it runs even when writing failed.
    if (!ar.Close() || !written) {
        Report(path, std::string("could not be written (") + std::strerror(err) +
                         "); an existing file was left as it was");
        return false;
    }
    return true;
}

bool WriteOutput(const std::string& path, const std::function<bool(const Sink&)>& produce) {
    if (path != "-")
        return SaveFile(path, [&produce](platform::Archive& ar) {
            // Adapts the archive to a Sink; the reference to it holds because produce runs while
            // SaveFile has the archive open.
            return produce([&ar](std::string_view piece) { return ar.WriteString(piece); });
        });
    bool ok = produce([](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    });
    // fflush stands first so that it runs even after a failed piece. Buffered text may meet a full
    // disk only here, after each fwrite reported success.
    ok = std::fflush(stdout) == 0 && ok;
    if (!ok) Report("standard output", std::string("write failed: ") + std::strerror(errno));
    return ok;
}

bool WriteOutput(const std::string& path, std::string_view text) {
    return WriteOutput(path, [text](const Sink& sink) { return sink(text); });
}

} // namespace cli
