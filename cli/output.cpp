// Output through platform::Archive, with the reason when a file cannot be written.
#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/common.h"
#include "platform/archive.h"

namespace cli {
namespace {

// Runs a caller's write callback against an Archive opened on a file or on stdout, and turns a
// failure into a message on standard error and a false return. Both WriteOutput overloads end in
// SaveFile, which alone picks the destination: a text becomes a one-piece producer, and a producer
// gets a sink that writes to the archive. FlushStandardOutput stands apart, for text that went
// through std::cout instead of an archive.
constexpr const char* kStandardOutput = "standard output";

// Why the archive could not open `path` for storing, found out after the fact; `err` is
// the archive's own reason.
std::string WhyNotOpen(const std::string& path, int err) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "cannot write: it is a folder";
        if (!S_ISREG(st.st_mode)) return "cannot write: it is not a regular file";
        if (::access(path.c_str(), W_OK) != 0) return "cannot write: the file is read-only";
    }
    // Also reached when the target is a writable regular file: the save renames a temporary file
    // over it, so the folder must be writable even to replace an existing file.
    const std::string folder = platform::DirectoryOf(path);
    if (::stat(folder.c_str(), &st) != 0)
        return "cannot write: the folder " + folder + " does not exist";
    if (!S_ISDIR(st.st_mode)) return "cannot write: " + folder + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write: the folder " + folder + " is read-only";
    // EIO stands in for a missing reason, as strerror(0) would describe a success.
    return std::string("cannot write: ") + std::strerror(err != 0 ? err : EIO);
}

bool WriteStandardOutput(const std::function<bool(platform::Archive&)>& write, Content content) {
    if (content == Content::Binary && ::isatty(STDOUT_FILENO) == 1) {
        Report(kStandardOutput, "is a terminal, which a WAV file is not written to; name a "
                                "file, or send standard output to a file or a pipe");
        return false;
    }
    // What a library (the help text) may have left in std::cout goes first.
    std::cout.flush();
    platform::Archive ar(kStandardOutput, stdout);
    const bool written = write(ar);
    if (!written) ar.Abandon();
    // Close comes first in the condition so that it runs after a failed write too; with the
    // operands swapped, the short-circuit would skip it.
    if (!ar.Close() || !written) {
        Report(kStandardOutput, ar.Error() != 0
                                    ? std::string("write failed: ") + std::strerror(ar.Error())
                                    : std::string("write failed"));
        return false;
    }
    return true;
}

} // namespace

std::string OutputName(const std::string& path) {
    return path == "-" ? kStandardOutput : path;
}

bool SaveFile(const std::string& path, const std::function<bool(platform::Archive&)>& write,
              Content content) {
    if (path == "-") return WriteStandardOutput(write, content);
    platform::Archive ar(path, platform::Archive::Mode::Store);
    if (!ar.IsOpen()) {
        Report(path, WhyNotOpen(path, ar.Error()));
        return false;
    }
    const bool written = write(ar);
    if (!written) ar.Abandon();
    // A write that succeeded still counts as failed when Close fails, so the result is known only
    // here.
    if (!ar.Close() || !written) {
        const std::string why =
            ar.Error() != 0 ? std::string(" (") + std::strerror(ar.Error()) + ")" : std::string();
        Report(path, "could not be written" + why + "; an existing file was left as it was");
        return false;
    }
    return true;
}

bool WriteOutput(const std::string& path, const std::function<bool(const Sink&)>& produce) {
    return SaveFile(path, [&produce](platform::Archive& ar) {
        // The sink refers to the archive of this one SaveFile call, so `produce` must not keep it
        // after returning.
        return produce([&ar](std::string_view piece) { return ar.WriteString(piece); });
    });
}

bool WriteOutput(const std::string& path, std::string_view text) {
    return WriteOutput(path, [text](const Sink& sink) { return sink(text); });
}

bool FlushStandardOutput() {
    std::cout.flush();
    // ferror catches a write that failed earlier, when the buffer was emptied on the way and this
    // fflush has nothing left to fail on.
    if (std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    const int err = errno != 0 ? errno : EIO;
    Report(kStandardOutput, std::string("write failed: ") + std::strerror(err));
    return false;
}

} // namespace cli
