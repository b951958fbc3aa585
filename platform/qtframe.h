// Frame windows: a top-level window with a menu from menu resource data, accelerators,
// an optional tool bar and status bar, and a client area that is either a view or the
// frame's own backing image. Commands from the frame go view -> document -> frame ->
// application; a frame without a view routes frame -> application.
#pragma once

#include "platform/qtwindow.h"
#include "platform/resources.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include <climits>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;

namespace platform {

class Document;
class FrameWindow;
class View;

// What PreCreateWindow may change before the window exists. Sizes are outer sizes in
// the sense of GetWindowRect (menu bar included, window manager frame excluded).
struct CreateStruct {
    static constexpr int UseDefault = INT_MIN;
    int x = UseDefault, y = UseDefault; // UseDefault: wherever the platform puts it
    int cx = UseDefault, cy = UseDefault;
    bool maximizeBox = true;
    bool minimizeBox = true;
    std::string title;
};

// The top-level widget of a frame: forwards close, state changes, status tips and
// dropped files to its FrameWindow.
class FrameWidget : public QMainWindow {
    Q_OBJECT
  public:
    explicit FrameWidget(FrameWindow* owner);
    void Detach() { owner_ = nullptr; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    FrameWindow* owner_;
};

// Tool bar: buttons with images cut from a strip of 16 x 15 pictures, separators, tool
// tips and fly-by prompts from the commands' strings; dockable on every side of its
// frame, with its caption as title when it floats. The frame's command with the bar's
// id (kIdViewToolBar) shows and hides it.
class ToolBar {
  public:
    ToolBar() = default;
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    bool Create(FrameWindow& frame, int barId = kIdViewToolBar);
    // The strip of the bitmap resource, or an image given directly.
    bool LoadBitmap(int bitmapId);
    bool LoadBitmap(const QImage& strip);
    // Commands left to right; 0 is a separator. The n-th command takes image n.
    bool SetButtons(const std::vector<int>& commands);
    void SetWindowText(const std::string& caption); // title when floating
    std::string GetWindowText() const;
    int GetBarId() const { return barId_; }

    // Enables or checks each button through the frame's route (run when idle).
    void UpdateButtons();

    QToolBar* GetWidget() const { return bar_; }
    // The button of a command, nullptr if none; the tests click and inspect it.
    QToolButton* GetButton(int command) const;
    QAction* GetAction(int command) const;

  private:
    FrameWindow* frame_ = nullptr;
    QPointer<QToolBar> bar_;
    int barId_ = 0;
    QImage strip_;
    std::vector<std::pair<int, QAction*>> buttons_;
};

// Status bar: pane 0 is the message pane (prompts, else the idle string kIdsIdleMessage); the
// others are value panes sized to their indicator strings, which they show until the
// first SetPaneText. The message pane never widens the bar: a text longer than its room
// is shown cut with "…" and whole in its tool tip (GetPaneText gives it whole). The
// frame's command with the bar's id (kIdViewStatusBar) shows and hides it.
class StatusBar {
  public:
    StatusBar() = default;
    ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    bool Create(FrameWindow& frame, int barId = kIdViewStatusBar);
    // String ids of the panes, left to right; 0 is the message pane (stretches).
    bool SetIndicators(const std::vector<int>& ids);
    int GetPaneCount() const { return static_cast<int>(panes_.size()); } // read by the tests
    void SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;
    int GetBarId() const { return barId_; }

    QStatusBar* GetWidget() const { return bar_; }
    QLabel* GetPane(int index) const;

  private:
    friend class FrameWindow;
    void SetMessage(const std::string& text); // the message pane, if there is one

    FrameWindow* frame_ = nullptr;
    QPointer<QStatusBar> bar_;
    int barId_ = 0;
    std::vector<QPointer<QLabel>> panes_;
    int messagePane_ = -1;
};

class FrameWindow : public Window {
  public:
    FrameWindow();
    ~FrameWindow() override;

    // Creates the window, hidden: PreCreateWindow, then the widgets, the menu and
    // accelerators of resourceId (0: none) and the icon of that id if any, then OnCreate.
    // With a view, the view fills the client area; otherwise the frame's own backing
    // image does. False (and nothing left on screen) when OnCreate returns -1.
    bool Create(const std::string& title, int resourceId, std::unique_ptr<View> view = nullptr,
                Document* document = nullptr);

    virtual bool PreCreateWindow(CreateStruct& cs);
    // Bars and child windows are made here. Return -1 to fail the creation.
    virtual int OnCreate();

    View* GetActiveView() const { return view_.get(); }
    Document* GetActiveDocument() const; // read by the tests

    // The owner window (kept above it by the window manager).
    void SetOwner(Window* owner);
    Window* GetOwner() const { return owner_; } // read by the tests
    // The large icon of the window, from the icon resource.
    void SetIcon(int iconId);

    // Routes a command from the frame (view, document, frame, application). True when a
    // handler ran. Accelerators, menu items and tool bar buttons use it.
    bool RouteCommand(int id);
    // The message pane shows text; an empty text shows the idle text.
    void SetMessageText(const std::string& text);
    // What the message pane shows when nothing else is to be said (a standing finding of
    // the program); empty: the idle string. Shown at once.
    void SetIdleText(const std::string& text);
    std::string GetMessageText() const; // read by the tests

    // Tool bar buttons are brought up to date when the program goes idle; this does it
    // now.
    void UpdateToolBars();
    // Brings the items of one pop-up up to date (done before it opens). A pop-up with the
    // item kIdFileMruFile1 lists the application's recent files there ("&1 name", ...); with none,
    // that item keeps its own text, disabled.
    void UpdateMenu(QMenu* menu);

    // Files dropped on the window are handed to OnDropFiles in the order of the drop.
    void DragAcceptFiles(bool accept = true);
    // Default: the application opens each file in turn; the unsaved-changes question
    // comes with the first one that can be read, and キャンセル ends the drop.
    virtual void OnDropFiles(const std::vector<std::string>& paths);

    // As if the close box were pressed.
    void SendClose();
    // Default for the main window: the application closes its documents and ends; any
    // other frame hides.
    void OnClose() override;

    FrameWidget* GetFrameWidget() const;
    // The menu as built, for the tests that open and click it.
    QMenuBar* GetMenuBar() const;
    QMenu* GetPopup(int index) const;    // top-level pop-ups of the menu, in order
    QAction* FindMenuItem(int id) const; // first item with this command

    bool OnCmdMsg(int id, CmdMsg& msg) override;

  protected:
    // Destroys the view (OnDestroy, then the object) after the frame's OnDestroy.
    void DestroyChildWindows() override;

  private:
    friend class FrameWidget;
    friend class ToolBar;
    friend class StatusBar;
    void BuildMenu(const MenuResource& menu);
    void AddItems(QMenu* menu, const std::vector<MenuItem>& items);
    void UpdateRecentFileItems(QMenu* menu);
    void LoadAccelerators(int id);
    void OnStateChange(bool wasMinimized);
    void OnStatusTip(const std::string& tip);
    void ShowPrompt(const std::string& prompt);
    void ShowShortcuts(const AcceleratorTable& table);
    void BarToggle(int barId);
    bool IsBarVisible(int barId) const;
    QWidget* FindBar(int barId) const;

    std::unique_ptr<View> view_;
    Window* owner_ = nullptr;
    std::vector<ToolBar*> toolBars_;
    StatusBar* statusBar_ = nullptr;
    std::vector<QMenu*> popups_;
    std::vector<QAction*> menuActions_;
    std::string message_;
    std::string idle_;
    // The message pane shows the prompt of a menu item or tool bar button, which goes
    // when the pointer moves over the client.
    bool showingPrompt_ = false;
};

// Tool bars are brought up to date once the events at hand are handled. Input, commands
// and window timers schedule this by themselves; anything else that changes what the
// update handlers report may call it.
void ScheduleIdleUpdate();

} // namespace platform
