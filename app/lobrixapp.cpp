// Start-up of Lobrix and the application's own commands.
#include "app/lobrixapp.h"

#include "app/infodlgs.h"
#include "app/mainfrm.h"
#include "doc/lobrixdoc.h"
#include "platform/qtdialog.h"
#include "platform/qtsurface.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "res/resources.h"
#include "view/lobrixview.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QWidget>

#include <CLI/CLI.hpp>

#include <memory>
#include <utility>

namespace {

// Dialogs of the application sit over the window the command came from.
QWidget* DialogOwner() {
    // The active window may itself be a dialog or a side window, so it is asked first; the main
    // frame is the fallback. Without an application or a main window the result is null and the
    // dialog has no owner.
    if (QWidget* active = QApplication::activeWindow()) return active;
    platform::Application* app = platform::Application::Get();
    platform::FrameWindow* main = app != nullptr ? app->GetMainWnd() : nullptr;
    return main != nullptr ? main->GetWidget() : nullptr;
}

} // namespace

CLobrixApp::CLobrixApp(std::string profilePath) : profilePath_(std::move(profilePath)) {
    // Frames read their strings and menus from the resources as they are made.
    platform::SetResources(&res::ProgramResources());
    AddCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    AddCommand(ID_HELP_OPERATION, [this] { OnHelpOperation(); });
}

CLobrixApp::~CLobrixApp() = default;

// Order matters here: the profile location comes before the settings and the language, which are
// read from it, and the language comes before the frame, which loads its strings as it is made.
bool CLobrixApp::InitInstance() {
    platform::InstallFontSubstitutions();
    platform::InstallUiFont();
    platform::SetAppTitle(GetAppTitle());
    // The application icon IDR_MAINFRAME: window icons and the version dialog's picture.
    const std::string icon = platform::FindIconPath(IDR_MAINFRAME);
    if (!icon.empty()) QApplication::setWindowIcon(QIcon(QString::fromStdString(icon)));

    // Every setting goes to the profile beside the executable, wherever we were started,
    // or for an installed program to the user's configuration folder.
    if (profilePath_.empty())
        SetProfileLocation(platform::DefaultProfileLocation());
    else
        SetProfilePath(profilePath_);
    LoadStdProfileSettings(4);
    const std::vector<std::string> files = SetUpLanguage(GetArgs());

    // The three factories run only when the template calls them, so no document, frame or view is
    // built on this line.
    AddDocTemplate(std::make_unique<platform::SingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CLobrixDoc>(); },
        [] { return std::make_unique<CMainFrame>(); },
        [] { return std::make_unique<CLobrixView>(); }));

    if (!ProcessShellCommand(files)) return false;

    platform::FrameWindow* main = GetMainWnd();
    if (main == nullptr) return false;
    main->DragAcceptFiles(true);
    main->ShowWindow(platform::ShowCmd::Show);
    main->UpdateWindow();
    // Comes after the main window is shown, because reopening the side windows ends by handing the
    // focus back to it.
    if (auto* frame = dynamic_cast<CMainFrame*>(main)) frame->ReopenWindows();
    return true;
}

std::vector<std::string> CLobrixApp::SetUpLanguage(const std::vector<std::string>& args) {
    CLI::App cli;
    // Without arguments this removes the built-in help option, whose exception the handler below
    // would otherwise report as a command line error.
    cli.set_help_flag();
    cli.allow_extras();
    // Parsing goes on past the first unknown argument, so --lang is also found after a file name.
    cli.prefix_command(false);
    std::string lang = "auto";
    cli.add_option("--lang", lang);
    // The vector overload of parse takes its arguments last first: "--lang en a" goes in as "a",
    // "en", "--lang".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    std::string parseError;
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        parseError = e.what();
    }

    const std::string setting =
        GetProfile().GetProfileString(platform::kGeneralSection, platform::kLanguageKey, "auto");
    const auto fromProfile = platform::ParseLanguageChoice(setting);
    const auto fromCommandLine = platform::ParseLanguageChoice(lang);
    // An unusable value is an empty optional and counts as Auto here; the optionals themselves are
    // kept for the messages below.
    platform::InstallLanguage(platform::ChooseLanguage(
        fromCommandLine.value_or(platform::LanguageChoice::Auto),
        fromProfile.value_or(platform::LanguageChoice::Auto), QLocale::system().uiLanguages()));

    // Reported in the language now installed.
    if (!parseError.empty())
        platform::AppMessageBox(
            platform::Format(platform::Tr("Message", "コマンドラインの誤り: %1"), {parseError}));
    else if (!fromCommandLine)
        platform::AppMessageBox(platform::Format(
            platform::Tr("Message", "--lang %1 は使えません。ja か en を指定してください。"),
            {lang}));
    // Tested apart from the command line, so one start can show two messages.
    if (!fromProfile)
        platform::AppMessageBox(platform::Format(
            platform::Tr(
                "Message",
                "設定ファイルの [General] Language=%1 は使えません。auto, ja, en のどれかです。"),
            {setting}));
    // With "--lang en a" only "a" comes back, for the shell command to open.
    return cli.remaining();
}

void CLobrixApp::OnAppAbout() {
    CAboutDlg dlg(DialogOwner());
    dlg.DoModal();
}

void CLobrixApp::OnHelpOperation() {
    CHelpDlg dlg(DialogOwner());
    dlg.DoModal();
}
