// The application object: the profile and its place, recent-file list, template,
// command line, Open, Exit and the event loop.
#include "platform/qtapp.h"

#include "platform/qtdialog.h"
#include "platform/paths.h"
#include "platform/resources.h"

#include <QApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string ExecutablePath() {
    // The link's target may be longer than any fixed buffer: grow until it fits.
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<std::size_t>(n));
        if (buf.size() >= (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
}

std::string RecentKey(int index) {
    char key[16];
    std::snprintf(key, sizeof key, kRecentFileKey, index);
    return key;
}

} // namespace

std::string ProfilePathBesideExecutable() {
    std::string exe = ExecutablePath();
    if (exe.empty() && QCoreApplication::instance() != nullptr)
        exe = QCoreApplication::applicationFilePath().toStdString();
    if (exe.empty()) return "lobrix.ini";
    return exe + ".ini"; // beside the executable, named after it
}

ProfileLocation DefaultProfileLocation() {
    const std::string beside = ProfilePathBesideExecutable();
    const std::size_t slash = beside.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : beside.substr(0, slash);
    return ChooseProfileLocation(beside, FolderTakesProfile(folder), std::getenv("XDG_CONFIG_HOME"),
                                 std::getenv("HOME"));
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
            ui.Enable(static_cast<std::size_t>(ui.GetID() - kIdFileMruFile1) < recent_.size());
        });
}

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
    if (app == nullptr) return 1;
    // The program ends with its main window, not when the last window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!InitInstance()) {
        if (template_ != nullptr) template_->CloseAllDocuments();
        ExitInstance();
        return 1;
    }
    int rc = 0;
    if (GetMainWnd() != nullptr) {
        running_ = true;
        rc = QApplication::exec();
        running_ = false;
    }
    if (template_ != nullptr) template_->CloseAllDocuments();
    const int exitRc = ExitInstance();
    return rc != 0 ? rc : exitRc;
}

std::string Application::GetAppTitle() const {
    std::string title = LoadString(kIdsAppTitle);
    if (!title.empty()) return title;
    return FileNameOf(ExecutablePath());
}

void Application::SetProfilePath(const std::string& path) {
    SetProfileLocation({path, Profile::Folder::MustExist});
}

void Application::SetProfileLocation(const ProfileLocation& location) {
    profilePath_ = location.path;
    profileFolder_ = location.folder;
    profile_.reset();
}

Profile& Application::GetProfile() {
    if (profile_ == nullptr) {
        if (profilePath_.empty()) SetProfileLocation(DefaultProfileLocation());
        profile_ = std::make_unique<Profile>(profilePath_, profileFolder_);
    }
    return *profile_;
}

void Application::LoadStdProfileSettings(int maxRecent) {
    maxRecent_ = std::clamp(maxRecent, 0, kMaxRecentFiles);
    recent_.clear();
    Profile& profile = GetProfile();
    for (int i = 1; i <= maxRecent_; ++i) {
        std::string path = profile.GetProfileString(kRecentFileSection, RecentKey(i));
        if (!path.empty() && std::find(recent_.begin(), recent_.end(), path) == recent_.end())
            recent_.push_back(std::move(path));
    }
    recentLoaded_ = true;
}

void Application::SaveStdProfileSettings() {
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
    recent_.erase(std::remove(recent_.begin(), recent_.end(), path), recent_.end());
    recent_.insert(recent_.begin(), path);
    if (recent_.size() > static_cast<std::size_t>(maxRecent_))
        recent_.resize(static_cast<std::size_t>(maxRecent_));
}

void Application::RemoveFromRecentFileList(const std::string& path) {
    recent_.erase(std::remove(recent_.begin(), recent_.end(), path), recent_.end());
}

void Application::OnOpenRecentFile(int id) {
    const std::size_t index = static_cast<std::size_t>(id - kIdFileMruFile1);
    if (template_ == nullptr || index >= recent_.size()) return;
    const std::string path = recent_[index];
    // Asked here, so a cancelled question is told apart from a file that fails.
    if (Document* doc = template_->GetDocument(); doc != nullptr && !doc->SaveModified())
        return;
    if (template_->OpenDocumentFile(path, false) == nullptr) RemoveFromRecentFileList(path);
}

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
        if (Document* doc = template_->GetDocument(); doc != nullptr && !doc->SaveModified())
            return;
        template_->CloseAllDocuments();
    }
    if (running_) QCoreApplication::exit(0);
}

FrameWindow* Application::GetMainWnd() const {
    return template_ != nullptr ? template_->GetFrame() : nullptr;
}

void AppMessageBox(std::string_view text, QWidget* owner) {
    if (Application* app = Application::Get())
        app->MessageBox(text);
    else
        MessageBox(text, owner);
}

void Application::MessageBox(std::string_view text) {
    SetAppTitle(GetAppTitle());
    QWidget* owner = nullptr;
    if (FrameWindow* main = GetMainWnd(); main != nullptr && main->IsWindowVisible())
        owner = main->GetWidget();
    platform::MessageBox(text, owner);
}

} // namespace platform
