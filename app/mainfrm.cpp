// The main window: initial size without a maximize box, the tool bar with its ten
// entries and the status bar with the message pane and the θ, y, ψ panes.
#include "app/mainfrm.h"

#include "app/windowplaces.h"
#include "base/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "figure/figwnd.h"
#include "platform/qtapp.h"
#include "platform/qtstddialogs.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "report/plotsmodule.h"
#include "res/commands.h"
#include "res/resource.h"
#include "view/checkwnd.h"
#include "view/lobrixview.h"
#include "view/sizingrun.h"

#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {
std::optional<SizingChoice> SizingFromModule(const CLobrix& cam, double pressureLimit,
                                             QWidget* owner);
} // namespace

CMainFrame::CMainFrame() {
    SetSizingDialog(SizingFromModule);
    AddCommand(
        ID_CHECK_WINDOW, [this] { OnCheckWindow(); },
        [this](platform::CmdUI& ui) {
            ui.SetCheck(checkWnd_ != nullptr && checkWnd_->IsVisible() ? 1 : 0);
        });
    AddCommand(
        ID_PLOTS_WINDOW, [this] { OnPlotsWindow(); },
        [this](platform::CmdUI& ui) {
            ui.SetCheck(plotsWnd_ != nullptr && plotsWnd_->IsVisible() ? 1 : 0);
        });
    AddCommand(ID_FILE_REPORT, [this] { OnFileReport(); });
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    AddCommand(
        ID_FIGURE_WINDOW, [this] { OnFigureWindow(); },
        [this](platform::CmdUI& ui) {
            ui.SetCheck(figWnd_ != nullptr && figWnd_->IsWindowVisible() ? 1 : 0);
        });
    AddCommandRange(
        ID_FIGURE_LIFT, ID_FIGURE_ACCEL, [this](int id) { OnCurveKind(id); },
        [this](platform::CmdUI& ui) {
            ui.SetCheck(
                figWnd_ != nullptr && figWnd_->IsCurveShown(ui.GetID() - ID_FIGURE_LIFT) ? 1 : 0);
        });
    AddCommandRange(
        ID_FIGURE_JERK, ID_FIGURE_CONTACT_FORCE, [this](int id) { OnCurveKind(id); },
        [this](platform::CmdUI& ui) {
            ui.SetCheck(figWnd_ != nullptr &&
                                figWnd_->IsCurveShown(CFigWnd::CurveOfCommand(ui.GetID()))
                            ? 1
                            : 0);
        });
}

CMainFrame::~CMainFrame() = default;

const std::vector<int>& CMainFrame::ToolBarButtons() {
    return res::ToolBarButtons();
}

const std::vector<int>& CMainFrame::StatusIndicators() {
    static const std::vector<int> indicators = {0, ID_INDICATOR_THETA, ID_INDICATOR_LIFT,
                                                ID_INDICATOR_PRESSURE};
    return indicators;
}

bool CMainFrame::PreCreateWindow(platform::CreateStruct& cs) {
    using platform::GetSystemMetrics;
    using platform::Metric;
    cs.maximizeBox = false;
    cs.cx = 748 + 2 * GetSystemMetrics(Metric::CXBorder);
    cs.cy = 488 + 2 * GetSystemMetrics(Metric::CYBorder) + GetSystemMetrics(Metric::CYMenu) +
            GetSystemMetrics(Metric::CYCaption);
    return platform::FrameWindow::PreCreateWindow(cs);
}

int CMainFrame::OnCreate() {
    if (platform::FrameWindow::OnCreate() == -1) return -1;

    if (!toolBar_.Create(*this, ID_VIEW_TOOLBAR) || !toolBar_.LoadBitmap(IDR_MAINFRAME) ||
        !toolBar_.SetButtons(ToolBarButtons()))
        return -1;
    if (!statusBar_.Create(*this, ID_VIEW_STATUS_BAR) ||
        !statusBar_.SetIndicators(StatusIndicators()))
        return -1;
    for (std::size_t pane = 1; pane <= paneFormats_.size(); ++pane)
        paneFormats_[pane - 1] = platform::LoadString(StatusIndicators()[pane]);

    // Tool tips and fly-by prompts come with the buttons; the caption shows when the bar
    // floats, and it docks on any side of the frame.
    toolBar_.SetWindowText("Tools");
    if (QToolBar* bar = toolBar_.GetWidget()) {
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        bar->setFloatable(true);
        bar->setMovable(true);
    }

    // The diagram window: hidden, with the program's icon, kept above the main window.
    // When it cannot be made the main window comes up all the same; the object stays, so
    // every later use finds it.
    figWnd_ = std::make_unique<CFigWnd>();
    if (figWnd_->CreateFigure()) {
        figWnd_->SetIcon(IDR_MAINFRAME);
        figWnd_->SetOwner(this);
        // Beside the main window's right edge when that leaves 30 pixels of screen,
        // else where it was made, at (0, 0).
        const platform::Rect main = GetWindowRect();
        const platform::Rect fig = figWnd_->GetWindowRect();
        const int rightEdge = main.left + main.Width();
        if (rightEdge < platform::GetSystemMetrics(platform::Metric::CXScreen) - 30)
            figWnd_->MoveWindow(rightEdge, main.top, fig.Width(), fig.Height(), true);
        // Where the user left it at the last exit, if the profile says.
        if (platform::Profile* profile = AppProfile(); profile != nullptr && figWnd_->GetWidget())
            RestoreWindowPlace(LoadWindowPlace(*profile, kDiagramPlace), *figWnd_->GetWidget());
    }
    return 0;
}

platform::Profile* CMainFrame::AppProfile() {
    platform::Application* app = platform::Application::Get();
    return app != nullptr ? &app->GetProfile() : nullptr;
}

void CMainFrame::ReopenWindows() {
    platform::Profile* profile = AppProfile();
    if (profile == nullptr) return;
    bool reopened = false;
    if (figWnd_ != nullptr && figWnd_->IsCreated() &&
        LoadWindowPlace(*profile, kDiagramPlace).open) {
        figWnd_->ShowWindow(platform::ShowCmd::Show);
        reopened = true;
    }
    if (LoadWindowPlace(*profile, kCheckPlace).open) {
        if (CCheckWnd* check = GetCheckWnd()) {
            check->Show();
            reopened = true;
        }
    }
    if (LoadWindowPlace(*profile, kPlotsPlace).open) {
        if (IPlotsWnd* plots = GetPlotsWnd()) {
            plots->Show();
            reopened = true;
        }
    }
    // The main window keeps the focus; the others stay above it.
    if (reopened && GetWidget() != nullptr) GetWidget()->activateWindow();
}

// The places of both windows and whether they are open, for the next start. A check window
// never made this time was not open at the start either, and keeps its stored place.
void CMainFrame::SaveWindowPlaces() {
    platform::Profile* profile = AppProfile();
    if (profile == nullptr) return;
    if (figWnd_ != nullptr && figWnd_->IsCreated() && figWnd_->GetWidget() != nullptr)
        SaveWindowPlace(*profile, kDiagramPlace, *figWnd_->GetWidget(), figWnd_->IsWindowVisible());
    if (checkWnd_ != nullptr && checkWnd_->GetWidget() != nullptr)
        SaveWindowPlace(*profile, kCheckPlace, *checkWnd_->GetWidget(), checkWnd_->IsVisible());
    if (plotsWnd_ != nullptr && plotsWnd_->GetWidget() != nullptr)
        SaveWindowPlace(*profile, kPlotsPlace, *plotsWnd_->GetWidget(), plotsWnd_->IsVisible());
}

void CMainFrame::OnDestroy() {
    SaveWindowPlaces();
    checkWnd_.reset();
    plotsWnd_.reset();
    if (figWnd_ != nullptr) figWnd_->DestroyWindow();
    platform::FrameWindow::OnDestroy();
}

void CMainFrame::OnFigureWindow() {
    if (figWnd_ == nullptr) return;
    if (figWnd_->IsWindowVisible())
        figWnd_->ShowWindow(platform::ShowCmd::Hide);
    else
        figWnd_->ShowWindow(platform::ShowCmd::Show);
}

// Hidden, below the diagram window, as large as the screen leaves room for there (within
// 480 x 420 and 720 x 600) and at least as wide as the peaks table of the design on screen
// (within the screen's width), moved in from the screen's edge where it does not fit.
CCheckWnd* CMainFrame::GetCheckWnd() {
    if (checkWnd_ != nullptr || GetWidget() == nullptr) return checkWnd_.get();
    checkWnd_ = std::make_unique<CCheckWnd>(GetWidget());
    checkWnd_->SetLimitChanged([this] { OnPressureLimitChanged(); });
    checkWnd_->SetDocument(dynamic_cast<CLobrixDoc*>(GetActiveDocument()));
    if (QWidget* w = checkWnd_->GetWidget()) {
        const platform::Rect main = GetWindowRect();
        const int screenW = platform::GetSystemMetrics(platform::Metric::CXScreen);
        const int screenH = platform::GetSystemMetrics(platform::Metric::CYScreen);
        int x = main.left + main.Width(), y = main.top + 340;
        const int width =
            std::min(std::max(std::clamp(screenW - x, 480, 720), checkWnd_->FittingWidth()),
                     std::max(480, screenW));
        const int height = std::clamp(screenH - y - 40, 420, 600);
        x = std::max(0, std::min(x, screenW - width));
        y = std::max(0, std::min(y, screenH - height));
        w->setGeometry(x, y, width, height);
        if (platform::Profile* profile = AppProfile())
            RestoreWindowPlace(LoadWindowPlace(*profile, kCheckPlace), *w);
    }
    return checkWnd_.get();
}

void CMainFrame::OnCheckWindow() {
    CCheckWnd* check = GetCheckWnd();
    if (check == nullptr) return;
    if (check->IsVisible())
        check->Hide();
    else
        check->Show();
}

namespace {

ReportSource ReportOf(const CLobrixDoc& doc, const PlotsEntry& plots) {
    const std::string& path = doc.GetPathName();
    return {&doc.Lobrix, &doc.DesignCheck, path.substr(path.find_last_of('/') + 1),
            plots.reportDate()};
}

// The plots module, or a message saying why there is none.
const PlotsEntry* PlotsOrMessage(QWidget* owner) {
    std::string why;
    const PlotsEntry* plots = LoadPlots(&why);
    if (plots == nullptr)
        platform::MessageBox(
            platform::Tr("Message", "グラフと設計書のモジュールを読み込めません。") + "\n" + why,
            owner);
    return plots;
}

// The sizing dialog is in the plots module for its chart.
std::optional<SizingChoice> SizingFromModule(const CLobrix& cam, double pressureLimit,
                                             QWidget* owner) {
    const PlotsEntry* plots = PlotsOrMessage(owner);
    if (plots == nullptr) return std::nullopt;
    return plots->runSizing(cam, pressureLimit, owner);
}

} // namespace

// Beside the main window, as tall as the screen leaves room for (within 480 and 760).
IPlotsWnd* CMainFrame::GetPlotsWnd() {
    if (plotsWnd_ != nullptr || GetWidget() == nullptr) return plotsWnd_.get();
    const PlotsEntry* plots = LoadPlots();
    if (plots == nullptr) return nullptr;
    plotsWnd_ = plots->makeWindow(GetWidget(), AppProfile());
    plotsWnd_->SetAngleChosen([this](double t) { TurnCamTo(t); });
    plotsWnd_->SetDocument(dynamic_cast<CLobrixDoc*>(GetActiveDocument()));
    if (QWidget* w = plotsWnd_->GetWidget()) {
        const platform::Rect main = GetWindowRect();
        const int screenW = platform::GetSystemMetrics(platform::Metric::CXScreen);
        const int screenH = platform::GetSystemMetrics(platform::Metric::CYScreen);
        const int width = 780, height = std::clamp(screenH - main.top - 40, 480, 760);
        const int x = std::max(0, std::min(main.left + 40, screenW - width));
        const int y = std::max(0, std::min(main.top + 40, screenH - height));
        w->setGeometry(x, y, width, height);
        if (platform::Profile* profile = AppProfile())
            RestoreWindowPlace(LoadWindowPlace(*profile, kPlotsPlace), *w);
    }
    return plotsWnd_.get();
}

void CMainFrame::OnPlotsWindow() {
    IPlotsWnd* plots = GetPlotsWnd();
    if (plots == nullptr) {
        PlotsOrMessage(GetWidget());
        return;
    }
    if (plots->IsVisible())
        plots->Hide();
    else
        plots->Show();
}

void CMainFrame::OnFileReport() {
    auto* doc = dynamic_cast<CLobrixDoc*>(GetActiveDocument());
    if (doc == nullptr) return;
    const std::string& path = doc->GetPathName();
    const std::string stem = path.substr(path.find_last_of('/') + 1);
    const std::optional<std::string> pdf = platform::GetSaveFileName(
        platform::Tr("Dialog", "設計書"), {{platform::Tr("Dialog", "PDF ﾌｧｲﾙ (*.pdf)"), ".pdf"}},
        stem.empty() ? std::string() : stem.substr(0, stem.find_last_of('.')) + ".pdf",
        platform::FolderKind::Exports, GetWidget());
    if (!pdf) return;
    const PlotsEntry* plots = PlotsOrMessage(GetWidget());
    if (plots == nullptr) return;
    if (!plots->writeReportPdf(*pdf, ReportOf(*doc, *plots)))
        platform::MessageBox(
            platform::Tr("Message", "設計書を書き込めません。元のファイルは変更されていません。") +
                "\n" + *pdf,
            GetWidget());
}

void CMainFrame::OnFilePrint() {
    auto* doc = dynamic_cast<CLobrixDoc*>(GetActiveDocument());
    if (doc == nullptr) return;
    if (const PlotsEntry* plots = PlotsOrMessage(GetWidget()))
        plots->printReport(ReportOf(*doc, *plots), GetWidget());
}

void CMainFrame::TurnCamTo(double thetaDeg) {
    if (auto* view = dynamic_cast<CLobrixView*>(GetActiveView())) view->TurnTo(thetaDeg);
}

void CMainFrame::ShowDesignCheck(CLobrixDoc* doc) {
    if (checkWnd_ != nullptr) checkWnd_->SetDocument(doc);
    if (plotsWnd_ != nullptr) plotsWnd_->SetDocument(doc);
    SetIdleText(doc != nullptr ? CheckStatusText(doc->DesignCheck) : std::string());
}

// The limit changed in the check window: its lines in the diagram and the message follow.
void CMainFrame::OnPressureLimitChanged() {
    auto* doc = dynamic_cast<CLobrixDoc*>(GetActiveDocument());
    if (doc == nullptr) return;
    SetIdleText(CheckStatusText(doc->DesignCheck));
    if (plotsWnd_ != nullptr) plotsWnd_->SetDocument(doc);
    if (figWnd_ != nullptr) {
        figWnd_->UpdateScales();
        figWnd_->InvalidateRect(true);
    }
}

void CMainFrame::OnCurveKind(int id) {
    if (figWnd_ != nullptr) figWnd_->ToggleCurve(CFigWnd::CurveOfCommand(id));
}

namespace {
// An oscillating follower's lift pane: its swing in degrees.
constexpr std::string_view kSwingPane = " φ=%5.1lf°";
} // namespace

void CMainFrame::SetStatusValues(double theta, double lift, double pressure, bool swing) {
    const std::array<double, 3> values = {theta, lift, pressure};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view format = swing && i == 1 ? kSwingPane : paneFormats_[i];
        statusBar_.SetPaneText(static_cast<int>(i) + 1, PaneText(format, values[i]));
    }
    if (plotsWnd_ != nullptr) plotsWnd_->SetCursorAngle(theta);
}

std::string CMainFrame::PaneText(std::string_view format, double value) {
    // The pane strings (" θ=%5.1lf" ...) are a label and one "%5.1lf".
    const std::size_t at = format.find('%');
    std::string text(format.substr(0, at));
    // What follows the number (a unit) stays after it.
    const std::size_t end = format.find("lf", at);
    const std::string_view unit = end == std::string_view::npos ? "" : format.substr(end + 2);
    // A design with no contour has no pressure angle: a dash, right-aligned like a number.
    if (std::isnan(value)) return text + "    —" + std::string(unit);
    cnum::AppendFixedWidth(text, value, 5, 1);
    return text + std::string(unit);
}
