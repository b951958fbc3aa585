// The application object: start-up, the settings profile and where it lives, the
// recent-file list, the document template, the command line, Open and Exit, and the
// event loop.
#pragma once

#include "platform/profile.h"
#include "platform/qtcommand.h"
#include "platform/qtdocument.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The profile beside the executable: the directory of /proc/self/exe plus the
// executable's file name with ".ini" appended ("/opt/lobrix/lobrix.ini"). Paths of any
// length are handled.
std::string ProfilePathBesideExecutable();

// The program's profile: ProfilePathBesideExecutable() when its folder takes the
// profile, else the user's configuration folder (ChooseProfileLocation, with the
// environment's XDG_CONFIG_HOME and HOME).
ProfileLocation DefaultProfileLocation();

// Why a file could not be written (an errno value), in the user's words.
std::string WriteErrorText(int error);

// The application's message box while there is an application object, else the plain
// one over owner.
void AppMessageBox(std::string_view text, QWidget* owner = nullptr);

// Section and keys of the recent-file list in the profile.
inline constexpr const char* kRecentFileSection = "Recent File List";
inline constexpr const char* kRecentFileKey = "File%d"; // File1 .. File4

// One object for the run. Its command table has Open (kIdFileOpen), the recent files
// (kIdFileMruFile1 on) and Exit (kIdAppExit); commands from every frame end here.
class Application : public CommandTarget {
  public:
    Application();
    ~Application() override;
    static Application* Get(); // the one that exists, else nullptr

    // The program's start-up; false ends the program. Default: true.
    virtual bool InitInstance();
    // After the event loop: writes the recent-file list. Returns the exit code. Run
    // writes every setting of the exit (documents and views closing, then this) in one
    // write of the profile, and reports once, naming the file and the reason, when that
    // write fails; the program still ends.
    virtual int ExitInstance();
    // InitInstance, the event loop while the main window lives, ExitInstance. Returns the
    // program's exit code (1 when InitInstance failed). args: the command line without
    // the program's name.
    int Run(std::vector<std::string> args);
    const std::vector<std::string>& GetArgs() const { return args_; }

    // String kIdsAppTitle, else the executable's name. Also the message boxes' caption.
    std::string GetAppTitle() const;

    // ---- profile ----
    // DefaultProfileLocation() unless set; setting it reopens the profile. A path set
    // by itself must lie in an existing folder.
    void SetProfilePath(const std::string& path);
    void SetProfileLocation(const ProfileLocation& location);

    // Read by the tests, which check where the settings and the recent files went.
    const std::string& GetProfilePath() const { return profilePath_; }
    Profile& GetProfile();
    // Reads and writes between these share one reading and one writing of the profile
    // (see Profile::BeginBatch), also across SetProfilePath. End: whether it was written.
    void BeginProfileBatch();
    bool EndProfileBatch();
    // Reads the recent-file list (up to maxRecent entries).
    void LoadStdProfileSettings(int maxRecent = 4);
    // Writes the recent-file list.
    void SaveStdProfileSettings();
    void AddToRecentFileList(const std::string& path);
    void RemoveFromRecentFileList(const std::string& path);
    const std::vector<std::string>& GetRecentFiles() const { return recent_; }
    // A recent file (kIdFileMruFile1 + index): the open, which asks about unsaved changes once the
    // file has been read; a file that does not open any more leaves the list (after the
    // open's own message), a cancelled question keeps it.
    void OnOpenRecentFile(int id);

    // ---- documents ----
    void AddDocTemplate(std::unique_ptr<SingleDocTemplate> tmpl);
    SingleDocTemplate* GetDocTemplate() const { return template_.get(); }
    // No argument: a new untitled document; one: that file opened, or a new untitled
    // document when its contents were refused. False when the file cannot be opened at
    // all (the failure has been reported). Further arguments are ignored.
    bool ProcessShellCommand(const std::vector<std::string>& args);
    Document* OpenDocumentFile(const std::string& path);
    // Open (kIdFileOpen): the file dialog with the template's filter and all files, then
    // OpenDocumentFile.
    void OnFileOpen();
    // Exit (kIdAppExit): as the main window's close box.
    void OnAppExit();
    // Closes the document (frame, view, contents, document) and leaves the event loop.
    void CloseAllDocuments();

    FrameWindow* GetMainWnd() const;

    // Modal message with OK and the application title as caption.
    void MessageBox(std::string_view text);

  private:
    std::vector<std::string> args_;
    std::string profilePath_;
    Profile::Folder profileFolder_ = Profile::Folder::MustExist;
    std::unique_ptr<Profile> profile_;
    int batch_ = 0;
    bool exitBatch_ = false;
    int maxRecent_ = 4;
    bool recentLoaded_ = false;
    std::vector<std::string> recent_;
    std::unique_ptr<SingleDocTemplate> template_;
    bool running_ = false;
    static Application* current_;

    void BeginExitSettings();
    void EndExitSettings();
};

} // namespace platform
