// INI settings profile: case-insensitive keys kept in the order first written.
// Every write reaches the file at once, through a temporary file and a rename, except
// inside a batch, which reads the file once and writes it once at its end.
#pragma once

#include <string>

namespace platform {

class Profile {
public:
    explicit Profile(std::string path);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    const std::string& GetPath() const { return path_; }

    // Missing section or key gives `def` (empty by default).
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& def = std::string()) const;
    // Decimal integer; missing key gives `def`.
    int GetProfileInt(const std::string& section, const std::string& key, int def) const;

    // Replaces the key's line in place or appends it to the end of its section;
    // creates file and section on the first write. Returns false when the file could
    // not be written (the previous file is then left as it was).
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value);
    bool WriteProfileInt(const std::string& section, const std::string& key, int value);

    // A batch of reads and writes, such as the settings at start-up or at exit: the file
    // is read and parsed at the first call inside it, later calls use what was parsed, and
    // its writes reach the file together when the outermost batch ends. Inside a batch a
    // write returns false only when the file cannot be read; EndBatch reports whether the
    // batch's writes reached the file (false also after a refused write). Batches nest.
    void BeginBatch();
    bool EndBatch();
    // The system error number of the last failed write (0 when none failed).
    int LastError() const;

private:
    struct Impl;
    Impl* impl_;
    std::string path_;
};

} // namespace platform
