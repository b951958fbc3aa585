// Byte-exact text archive over one file, for loading or storing.
// A storing archive writes a temporary file beside the target and renames it over
// the target only at a Close() after everything was written, so a failed save keeps the
// old file.
#pragma once

#include "platform/paths.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Archive {
  public:
    enum class Mode { Load, Store };

    Archive(const std::string& path, Mode mode);
    // Loading from bytes already read (standard input, a pipe read to its end); `name`
    // stands for the path in GetFileName() and GetPath().
    Archive(const std::string& name, std::vector<char> bytes);
    // Storing into a stream that is already open and stays open (standard output): the
    // bytes go straight out, so nothing written can be taken back; Close() flushes and
    // reports whether everything arrived. `name` as above.
    Archive(const std::string& name, std::FILE* stream);
    // Storing: a save that was not closed (a writer that returned early or threw) is
    // given up, as by Abandon(): the temporary file goes and the target stays as it was.
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsOpen() const;
    bool IsLoading() const { return mode_ == Mode::Load; }

    // Writes the bytes unchanged; false once any write has failed.
    bool WriteString(std::string_view text);
    bool Write(const void* data, std::size_t size);

    // No line of a file we read comes near this (a cam file's longest is a few hundred
    // bytes, padded ones a few megabytes); a longer one is damage, never read into memory.
    static constexpr std::size_t kMaxLineLength = std::size_t{4} << 20;

    // One line without its CR LF or LF; false when nothing is left, and also at a line
    // longer than kMaxLineLength (or one there is no memory for), after which nothing
    // more is read and LineTooLong() tells the two apart. Memory stays within the cap.
    bool ReadString(std::string& line);
    bool LineTooLong() const { return tooLong_; }

    // Storing: gives the save up; Close() then removes the temporary file, leaves the
    // target as it was and reports false. For a writer that finds it cannot finish;
    // `error` (an errno value) says why when no write has failed before.
    void Abandon(int error = 0) {
        failed_ = true;
        if (error_ == 0) error_ = error;
    }

    // Storing: the system's error number of the first step that failed (0 while none
    // has), and whether the save replaces a file that was there before.
    int Error() const { return error_; }
    bool ReplacesExisting() const { return replaces_; }
    // Storing: the file that is written (a link's target), even when it cannot be.
    const std::string& GetTargetPath() const { return targetPath_; }

    // File name without its directory.
    std::string GetFileName() const;
    const std::string& GetPath() const { return path_; } // read by the tests

    // Storing: flushes, and renames the temporary file over the target when every
    // write succeeded. Returns whether the file now holds what was written.
    // Loading: closes the file; returns true.
    bool Close();

  private:
    std::string path_;
    std::string targetPath_; // storing: where the temporary file goes (links resolved)
    std::string tempPath_;
    Mode mode_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool closed_ = false;
    bool inMemory_ = false; // loading from bytes handed in: nothing more to read
    bool stream_ = false;   // storing into a stream handed in, neither renamed nor closed
    bool result_ = false;
    bool tooLong_ = false;
    bool replaces_ = false;
    int error_ = 0;
    std::vector<char> buffer_; // loading: bytes read ahead of the current line
    std::size_t bufPos_ = 0, bufLen_ = 0;
};

} // namespace platform
