// The application object: the profile and its place, recent-file list, template,
// command line, Open, Exit and the event loop.
#include "platform/qtapp.h"

#include "platform/paths.h"
#include "platform/qtdialog.h"
#include "platform/resources.h"
#include "platform/translation.h"

#include <QApplication>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The index counts from 1, as the keys do. Sixteen bytes hold "File", the longest int (11
// characters with its sign) and the terminator, so no index is cut short.
std::string RecentKey(int index) {
    char key[16];
    std::snprintf(key, sizeof key, kRecentFileKey, index);
    return key;
}

} // namespace

std::string WriteErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return Tr("Message", "ディスクの空き容量が足りません。");
    case EDQUOT:
        return Tr("Message", "ディスクの使用量の制限を超えています。");
    case EFBIG:
        return Tr("Message", "ファイルが大きすぎます。");
    case EACCES:
    case EPERM:
        return Tr("Message", "書き込みが許可されていません。");
    case EROFS:
        return Tr("Message", "読み取り専用のファイルシステムです。");
    case ENOENT:
    case ENOTDIR:
        return Tr("Message", "フォルダーがありません。");
    case EISDIR:
        return Tr("Message", "同じ名前のフォルダーがあります。");
    case EIO:
        return Tr("Message", "入出力エラーが起きました。");
    case ENOMEM:
        return Tr("Message", "メモリが足りません。");
    case ELOOP:
        return Tr("Message", "シンボリックリンクが循環しています。");
    default:
        return Format(Tr("Message", "システムのエラー: %1"), {std::strerror(error)});
    }
}

std::string ProfilePathBesideExecutable() {
    std::string exe = ExecutablePath();
    if (exe.empty() && QCoreApplication::instance() != nullptr)
        exe = QCoreApplication::applicationFilePath().toStdString();
    // With neither source giving a path, the name is relative and so resolves against the current
    // working directory.
    if (exe.empty()) return "lobrix.ini";
    return exe + ".ini"; // beside the executable, named after it
}

ProfileLocation DefaultProfileLocation() {
    const std::string beside = ProfilePathBesideExecutable();
    return ChooseProfileLocation(beside, FolderTakesProfile(DirectoryOf(beside)),
                                 std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

Application* Application::current_ = nullptr;

Application::Application() {
    current_ = this;
    AddCommand(kIdFileOpen, [this] { OnFileOpen(); });
    AddCommand(kIdAppExit, [this] { OnAppExit(); });
    AddCommandRange(
        kIdFileMruFile1, kIdFileMruFile1 + kMaxRecentFiles - 1,
        [this](int id) { OnOpenRecentFile(id); },
        [this](CmdUI& ui) {
            // An id's offset from the first one is its index in recent_: with two entries, offsets
            // 0 and 1 are enabled and offset 2 is greyed.
            ui.Enable(static_cast<std::size_t>(ui.GetID() - kIdFileMruFile1) < recent_.size());
        });
}

// The template goes first, while current_ is still set and the other members are alive, so code
// run by its destruction can still reach this object through Get(). current_ is cleared only if no
// later Application has replaced it.
Application::~Application() {
    template_.reset();
    if (current_ == this) current_ = nullptr;
}

Application* Application::Get() {
    return current_;
}

bool Application::InitInstance() {
    return true;
}

int Application::ExitInstance() {
    SaveStdProfileSettings();
    return 0;
}

int Application::Run(std::vector<std::string> args) {
    args_ = std::move(args);
    SetAppTitle(GetAppTitle());
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The caller must have built the QApplication beforehand; without one, neither InitInstance
    // nor ExitInstance runs.
    if (app == nullptr) return 1;
    // The program ends with its main window, not when the last window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // The settings read at start-up come from one reading of the profile.
    BeginProfileBatch();
    const bool started = InitInstance();
    EndProfileBatch();
    if (!started) {
        // A failed start takes the same closing path as a normal end, so settings are still saved,
        // but the result is 1 whatever ExitInstance returns.
        BeginExitSettings();
        if (template_ != nullptr) template_->CloseAllDocuments();
        ExitInstance();
        EndExitSettings();
        return 1;
    }
    int rc = 0;
    if (GetMainWnd() != nullptr) {
        // Tells CloseAllDocuments that there is an event loop to leave; outside exec() it must
        // neither open the exit batch nor call exit().
        running_ = true;
        rc = QApplication::exec();
        running_ = false;
    }
    // Does nothing when CloseAllDocuments has already opened the exit batch; it is needed when the
    // loop ended some other way or never ran.
    BeginExitSettings();
    if (template_ != nullptr) template_->CloseAllDocuments();
    const int exitRc = ExitInstance();
    EndExitSettings();
    // The event loop's code wins unless it is 0: 2 and 3 give 2, 0 and 3 give 3.
    return rc != 0 ? rc : exitRc;
}

// batch_ counts nesting, and only the step from 0 to 1 reaches the profile. When no profile exists
// yet the count alone is kept, and GetProfile opens the batch on creating it.
void Application::BeginProfileBatch() {
    if (batch_++ == 0 && profile_ != nullptr) profile_->BeginBatch();
}

bool Application::EndProfileBatch() {
    // Only the outermost end goes on to the profile: going from 2 to 1 returns true with nothing
    // written yet. The test for 0 comes first so that an unmatched end cannot make the count
    // negative.
    if (batch_ == 0 || --batch_ > 0) return true;
    return profile_ == nullptr || profile_->EndBatch();
}

void Application::BeginExitSettings() {
    // Both CloseAllDocuments and Run call this in one exit. Counting twice would leave batch_
    // above 0 after the single EndExitSettings, and the settings would not be written there.
    if (exitBatch_) return;
    exitBatch_ = true;
    BeginProfileBatch();
}

void Application::EndExitSettings() {
    if (!exitBatch_) return;
    exitBatch_ = false;
    // EndProfileBatch stands on the left because it must run in every case; it is what writes the
    // file and sets the error number read below.
    if (EndProfileBatch() || profile_ == nullptr) return;
    MessageBox(Tr("Message", "設定を保存できません。") + "\n" + profile_->GetPath() + "\n" +
               WriteErrorText(profile_->LastError()));
}

std::string Application::GetAppTitle() const {
    std::string title = LoadString(kIdsAppTitle);
    if (!title.empty()) return title;
    return FileNameOf(ExecutablePath());
}

void Application::SetProfilePath(const std::string& path) {
    SetProfileLocation({path, Profile::Folder::MustExist});
}

// Dropping the profile invalidates references obtained from GetProfile, so callers must fetch it
// again. batch_ is left unchanged, which is how GetProfile knows to open a batch on the new
// profile.
void Application::SetProfileLocation(const ProfileLocation& location) {
    profilePath_ = location.path;
    profileFolder_ = location.folder;
    // A batch under way goes on with the new file.
    if (profile_ != nullptr && batch_ > 0) profile_->EndBatch();
    profile_.reset();
}

Profile& Application::GetProfile() {
    if (profile_ == nullptr) {
        // The default place is worked out only on first use, so a path set earlier takes
        // precedence. profile_ is null here, so the call merely stores path and folder.
        if (profilePath_.empty()) SetProfileLocation(DefaultProfileLocation());
        profile_ = std::make_unique<Profile>(profilePath_, profileFolder_);
        if (batch_ > 0) profile_->BeginBatch();
    }
    return *profile_;
}

void Application::LoadStdProfileSettings(int maxRecent) {
    maxRecent_ = std::clamp(maxRecent, 0, kMaxRecentFiles);
    recent_.clear();
    Profile& profile = GetProfile();
    for (int i = 1; i <= maxRecent_; ++i) {
        std::string path = profile.GetProfileString(kRecentFileSection, RecentKey(i));
        // Gaps and repeats are dropped, which closes up the list: File1=a, File2 empty, File3=a,
        // File4=b loads as {a, b}. The comparison is of exact strings, so two spellings of one
        // path both stay.
        if (!path.empty() && std::find(recent_.begin(), recent_.end(), path) == recent_.end())
            recent_.push_back(std::move(path));
    }
    recentLoaded_ = true;
}

void Application::SaveStdProfileSettings() {
    // Without a load, recent_ is empty and the second loop below would blank the entries stored in
    // the file.
    if (!recentLoaded_) return;
    Profile& profile = GetProfile();
    for (std::size_t i = 0; i < recent_.size(); ++i)
        profile.WriteProfileString(kRecentFileSection, RecentKey(static_cast<int>(i) + 1),
                                   recent_[i]);
    // An entry removed during the run must not come back at the next start.
    for (int i = static_cast<int>(recent_.size()) + 1; i <= maxRecent_; ++i)
        if (!profile.GetProfileString(kRecentFileSection, RecentKey(i)).empty())
            profile.WriteProfileString(kRecentFileSection, RecentKey(i), "");
}

void Application::AddToRecentFileList(const std::string& path) {
    if (!recentLoaded_ || path.empty() || maxRecent_ == 0) return;
    // Removing before inserting moves a known path to the front instead of listing it twice: {a,
    // b, c} with c added becomes {c, a, b}. With a limit of 3, adding d then drops b from the end.
    recent_.erase(std::remove(recent_.begin(), recent_.end(), path), recent_.end());
    recent_.insert(recent_.begin(), path);
    if (recent_.size() > static_cast<std::size_t>(maxRecent_))
        recent_.resize(static_cast<std::size_t>(maxRecent_));
}

void Application::RemoveFromRecentFileList(const std::string& path) {
    recent_.erase(std::remove(recent_.begin(), recent_.end(), path), recent_.end());
}

void Application::OnOpenRecentFile(int id) {
    // An id below the range would wrap to a huge unsigned value, so the one comparison with size()
    // refuses both ends.
    const std::size_t index = static_cast<std::size_t>(id - kIdFileMruFile1);
    if (template_ == nullptr || index >= recent_.size()) return;
    // This must be a copy: the path is used again after the open, and RemoveFromRecentFileList
    // shifts the elements of recent_ while comparing them with it.
    const std::string path = recent_[index];
    // A cancelled question keeps the entry; a file that fails loses it.
    if (template_->OpenDocumentFile(path) != nullptr) return;
    if (Document* doc = template_->GetDocument(); doc != nullptr && doc->OpenCancelled()) return;
    RemoveFromRecentFileList(path);
}

// Takes ownership; a template set earlier is destroyed.
void Application::AddDocTemplate(std::unique_ptr<SingleDocTemplate> tmpl) {
    template_ = std::move(tmpl);
}

bool Application::ProcessShellCommand(const std::vector<std::string>& args) {
    if (template_ == nullptr) return false;
    if (args.empty()) return template_->OpenNewDocument() != nullptr;
    // A file whose contents were refused leaves the program running untitled.
    return OpenDocumentFile(args.front()) != nullptr || template_->GetDocument() != nullptr;
}

Document* Application::OpenDocumentFile(const std::string& path) {
    return template_ != nullptr ? template_->OpenDocumentFile(path) : nullptr;
}

void Application::OnFileOpen() {
    if (template_ == nullptr) return;
    const FileType type{template_->GetFilterName(), template_->GetDefaultExtension()};
    QWidget* owner = GetMainWnd() != nullptr ? GetMainWnd()->GetWidget() : nullptr;
    const std::optional<std::string> path = GetOpenFileName(type, owner);
    // No value or an empty path leaves the current document untouched.
    if (path && !path->empty()) OpenDocumentFile(*path);
}

void Application::OnAppExit() {
    if (FrameWindow* main = GetMainWnd())
        main->SendClose();
    else
        CloseAllDocuments();
}

void Application::CloseAllDocuments() {
    if (template_ != nullptr) {
        // The question comes before anything is closed or batched, so a false answer from
        // SaveModified abandons the exit with the document and the event loop as they were.
        if (Document* doc = template_->GetDocument(); doc != nullptr && !doc->SaveModified())
            return;
        // Closing ends the program: the settings written from here on go out together.
        if (running_) BeginExitSettings();
        template_->CloseAllDocuments();
    }
    // Makes exec() in Run return 0, so ExitInstance decides the exit code. Run then also ends the
    // batch opened above.
    if (running_) QCoreApplication::exit(0);
}

FrameWindow* Application::GetMainWnd() const {
    return template_ != nullptr ? template_->GetFrame() : nullptr;
}

void AppMessageBox(std::string_view text, QWidget* owner) {
    // With an application object, owner is ignored and the member function picks the main window
    // itself.
    if (Application* app = Application::Get())
        app->MessageBox(text);
    else
        MessageBox(text, owner);
}

void Application::MessageBox(std::string_view text) {
    SetAppTitle(GetAppTitle());
    QWidget* owner = nullptr;
    // A hidden main window is not used as owner; the box then has no parent.
    if (FrameWindow* main = GetMainWnd(); main != nullptr && main->IsWindowVisible())
        owner = main->GetWidget();
    // The qualification is required: inside the class, the plain name finds this member and hides
    // the two-argument function.
    platform::MessageBox(text, owner);
}

} // namespace platform
