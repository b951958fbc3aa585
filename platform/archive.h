// Byte-exact text archive over one file, for loading or storing.
// A storing archive writes a temporary file beside the target and renames it over
// the target only when everything was written, so a failed save keeps the old file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder a storing archive writes its temporary file into: "." for a bare name.
std::string DirectoryOf(const std::string& path);

class Archive {
  public:
    enum class Mode { Load, Store };

    Archive(const std::string& path, Mode mode);
    // Loading from bytes already read (standard input, a pipe read to its end); `name`
    // stands for the path in GetFileName() and GetPath().
    Archive(const std::string& name, std::vector<char> bytes);
    ~Archive(); // runs Close()
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsOpen() const;
    bool IsLoading() const { return mode_ == Mode::Load; }

    // Writes the bytes unchanged; false once any write has failed.
    bool WriteString(std::string_view text);
    bool Write(const void* data, std::size_t size);

    // One line without its CR LF or LF; false only when nothing is left.
    bool ReadString(std::string& line);

    // Storing: gives the save up; Close() then removes the temporary file, leaves the
    // target as it was and reports false. For a writer that finds it cannot finish.
    void Abandon() { failed_ = true; }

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
    bool result_ = false;
    std::vector<char> buffer_; // loading: bytes read ahead of the current line
    std::size_t bufPos_ = 0, bufLen_ = 0;
};

} // namespace platform
