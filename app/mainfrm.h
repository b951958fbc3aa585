// The main window: the frame around the cam view, with the tool bar on top and the
// status bar whose value panes show the angle θ, the lift y and the pressure angle ψ.
#pragma once

#include "platform/qtframe.h"
#include "view/viewhost.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCheckWnd;
class IPlotsWnd;
class CFigWnd;
class CLobrixDoc;

namespace platform {
class Profile;
}

class CMainFrame : public platform::FrameWindow, public CLobrixViewHost {
  public:
    CMainFrame();
    ~CMainFrame() override;

    // No maximize box; the area below the menu bar is 748 x 488 plus the borders and
    // caption the system metrics report.
    bool PreCreateWindow(platform::CreateStruct& cs) override;
    // Tool bar, status bar, tool bar caption and docking; then the diagram window,
    // hidden, beside the main window.
    int OnCreate() override;
    // The places of the diagram and the check window are saved, then the diagram window
    // goes first.
    void OnDestroy() override;
    // After the main window is shown at start-up: the diagram and the check window come up
    // again where they were if they were open at the last exit.
    void ReopenWindows();

    // Panes 1 to 3: their format strings (" θ=%5.1lf" ...) filled with the values.
    void SetStatusValues(double theta, double lift, double pressure, bool swing = false) override;

    // The cam curve diagram window, created hidden with the frame. Its window is
    // destroyed with the frame's; the object lives as long as the frame, so the pointer
    // stays valid for the frame's whole life.
    CFigWnd* GetFigWnd() const override { return figWnd_.get(); }
    // The design-check window, below the diagram window; made hidden on first use, since
    // its tables cost the start-up a tenth of its time. nullptr without a frame window.
    CCheckWnd* GetCheckWnd();
    // After a design change: the check window shows the document's design check, and the
    // message pane names an undercut or a pressure angle over the limit until it is gone.
    void ShowDesignCheck(CLobrixDoc* doc) override;
    // The plots window, made hidden on first use like the check window; its cursor follows
    // the cam's angle and a click in it turns the cam. nullptr without a frame window.
    IPlotsWnd* GetPlotsWnd();

    platform::ToolBar& GetToolBar() { return toolBar_; }
    platform::StatusBar& GetStatusBar() { return statusBar_; }

    // Tool bar entries left to right, 0 for a separator.
    static const std::vector<int>& ToolBarButtons();
    // Status bar indicators left to right, 0 for the message pane.
    static const std::vector<int>& StatusIndicators();
    // A value pane's text: the label of its string (" θ=" of " θ=%5.1lf") and the value
    // as "%5.1lf" writes it, in the C locale whatever the user's locale; "—" for a value
    // that is not a number.
    static std::string PaneText(std::string_view format, double value);

  private:
    platform::StatusBar statusBar_;
    std::array<std::string, 3> paneFormats_; // of panes 1 to 3, loaded once: set every frame
    platform::ToolBar toolBar_;
    void OnFigureWindow();
    void OnCheckWindow();
    void OnPlotsWindow();
    void OnFileReport();
    void OnFilePrint();
    void TurnCamTo(double thetaDeg);
    void OnCurveKind(int id);
    void OnPressureLimitChanged();
    void SaveWindowPlaces();
    static platform::Profile* AppProfile(); // the application's, nullptr without one

    std::unique_ptr<CFigWnd> figWnd_;
    std::unique_ptr<CCheckWnd> checkWnd_;
    std::unique_ptr<IPlotsWnd> plotsWnd_;
};
