// INI settings profile: case-insensitive keys kept in the order first written.
// Every write reaches the file at once, through a temporary file and a rename.
#pragma once

#include <string>

namespace platform {

class Profile {
public:
    explicit Profile(std::string path);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    const std::string& GetPath() const { return path_; } // read by the tests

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

private:
    struct Impl;
    Impl* impl_;
    std::string path_;
};

} // namespace platform
