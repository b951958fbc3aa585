// INI settings profile: case-insensitive keys kept in the order first written.
// Every write reaches the file at once, through a temporary file and a rename, except
// inside a batch, which reads the file once and writes it once at its end.
#pragma once

#include <string>

namespace platform {

class Profile {
  public:
    // CreateOnWrite: the first write also makes the file's missing folders (mode 0700),
    // as a profile under the user's configuration folder needs.
    enum class Folder { MustExist, CreateOnWrite };

    explicit Profile(std::string path, Folder folder = Folder::MustExist);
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
    // creates file and section (with CreateOnWrite also its folder) on the first write.
    // Returns false when the file could not be written (the previous file is then left
    // as it was).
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
    Folder folder_;
};

// Where a program keeps its profile.
struct ProfileLocation {
    std::string path;
    Profile::Folder folder = Profile::Folder::MustExist;
};

// The profile's place: `besideExecutable` when `folderTakesProfile` (its folder is the
// program's own and can be written: a build tree, a copy in the user's folder), else
// <config>/lobrix/lobrix.ini with <config> = $XDG_CONFIG_HOME, or $HOME/.config when
// that is unset, empty or relative (XDG base directories), or the password file's home
// when HOME is unusable too; that folder is made on the first write. The variables'
// values are given (null: unset) so that the rule can be tried without changing the
// environment.
ProfileLocation ChooseProfileLocation(const std::string& besideExecutable, bool folderTakesProfile,
                                      const char* xdgConfigHome, const char* home);

// True when the folder beside the executable may hold the profile: it can be written
// (access(2): a read-only mount or an immutable folder says no even to root), and it is
// not the bin folder of an installed program, which has its data in ../share/lobrix -
// so neither root, for whom /usr/bin is writable, nor a prefix of the user's own such
// as ~/.local writes settings among the programs.
bool FolderTakesProfile(const std::string& folder);

} // namespace platform
