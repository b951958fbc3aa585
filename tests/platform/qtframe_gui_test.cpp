// Frames on real widgets: command routing (view, document, frame, application; a frame
// without a view straight to the application), update handlers before a menu opens and
// on tool bar buttons when idle, prompts and tool tips, bars, accelerators, sizes.
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/qtframe.h"
#include "platform/resources.h"
#include "res/resources.h"
#include "support/doc_template.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::CmdUI;
using platform::MenuItem;

// The template's id, which also names its menu and accelerators.
constexpr int kMenuId = testsupport::kTemplateId;
constexpr int kFigMenuId = 101;
// Commands handled by several targets: the first on the route must win.
constexpr int kAll = 2001;       // view, document, frame, application
constexpr int kDocUp = 2002;     // document, frame, application
constexpr int kFrameUp = 2003;   // frame, application
constexpr int kAppOnly = 2004;   // application
constexpr int kNobody = 2005;    // no handler anywhere
constexpr int kChecked = 2006;   // update in the document, command in the application
constexpr int kStart = 2007;     // view: enabled while stopped
constexpr int kStop = 2008;      // view: enabled while running
constexpr int kIndicator = 2100; // status pane format

// A command string has two parts with a line feed between them: the prompt for the status bar,
// then the tool tip. For kStart the prompt is "ｱﾆﾒｰｼｮﾝ開始" and the tip is "開始".
const char* TestString(int id) {
    switch (id) {
    case platform::kIdsIdleMessage:
        return "ﾚﾃﾞｨ";
    case kStart:
        return "ｱﾆﾒｰｼｮﾝ開始\n開始";
    case kStop:
        return "ｱﾆﾒｰｼｮﾝ停止\n停止";
    case kAll:
        return "prompt of all\ntip of all";
    case platform::kIdViewToolBar:
        return "ﾂｰﾙ ﾊﾞｰの表示または非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示";
    case kIndicator:
        // Until a value is set, the pane shows this format itself and takes its width from it.
        return " θ=%5.1lf";
    default:
        return testsupport::TemplateString(id); // the document string and the title
    }
}

const platform::Resources& TestResources() {
    // Built on the first call and kept until the program ends. The fixture hands its address to
    // ScopedResources, so it must not be a temporary.
    static const platform::Resources r = [] {
        platform::Resources res;
        res.loadString = &TestString;
        res.menus = {
            {kMenuId,
             {MenuItem::Popup("&File",
                              {MenuItem::Command(kAll, "&All"), MenuItem::Command(kDocUp, "&Doc"),
                               MenuItem::Separator(), MenuItem::Command(kNobody, "&Nobody")}),
              MenuItem::Popup("&Run",
                              {MenuItem::Command(kStart, "開始"), MenuItem::Command(kStop, "停止"),
                               MenuItem::Popup("Sub", {MenuItem::Command(kChecked, "Chk"),
                                                       MenuItem::Command(platform::kIdViewToolBar,
                                                                         "ﾂｰﾙ ﾊﾞｰ(&T)")})})}},
            {kFigMenuId, {MenuItem::Popup("&View", {MenuItem::Command(kAll, "&All")})}}};
        // The accelerators are found under the same id as the menu, so a frame created with
        // kMenuId gets both.
        res.accelerators = {{kMenuId, {{"Ctrl+O", platform::kIdFileOpen}}}};
        return res;
    }();
    return r;
}

std::vector<std::string> g_log;

class TestView : public platform::View {
  public:
    bool running = false;
    std::vector<platform::SizeType> sizes;
    TestView() {
        AddCommand(kAll, [] { g_log.push_back("view"); });
        // Each of these two commands has a handler and an update rule, and both rules read the
        // same flag. Exactly one of the pair is enabled at a time, so one bool is enough to check
        // menus and buttons.
        AddCommand(
            kStart, [this] { running = true; }, [this](CmdUI& ui) { ui.Enable(!running); });
        AddCommand(
            kStop, [this] { running = false; }, [this](CmdUI& ui) { ui.Enable(running); });
    }
    void OnSize(platform::SizeType type, int, int) override { sizes.push_back(type); }
};

class TestDoc : public platform::Document {
  public:
    int check = 1;
    TestDoc() {
        AddCommand(kAll, [] { g_log.push_back("doc"); });
        AddCommand(kDocUp, [] { g_log.push_back("doc"); });
        // The document supplies the check mark alone and has no handler for the command itself;
        // that one is in the application. The menu item is enabled and checked correctly just when
        // both are found along the route.
        AddUpdateHandler(kChecked, [this](CmdUI& ui) { ui.SetCheck(check); });
    }
};

class TestFrame : public platform::FrameWindow {
  public:
    platform::ToolBar toolBar;
    platform::StatusBar statusBar;
    TestFrame() {
        for (int id : {kAll, kDocUp, kFrameUp})
            AddCommand(id, [] { g_log.push_back("frame"); });
    }
    // The size asked for is that of the whole window: an area of 748 by 488 plus borders, menu and
    // caption. The base class is called last so that it receives the finished values.
    bool PreCreateWindow(platform::CreateStruct& cs) override {
        cs.maximizeBox = false;
        cs.cx = 748 + 2 * platform::GetSystemMetrics(platform::Metric::CXBorder);
        cs.cy = 488 + 2 * platform::GetSystemMetrics(platform::Metric::CYBorder) +
                platform::GetSystemMetrics(platform::Metric::CYMenu) +
                platform::GetSystemMetrics(platform::Metric::CYCaption);
        return FrameWindow::PreCreateWindow(cs);
    }
    int OnCreate() override {
        // The bars have to exist before they get images, buttons or panes. A result of -1 reports
        // that the window could not be set up.
        if (!toolBar.Create(*this) || !statusBar.Create(*this)) return -1;
        QImage strip(32, 15, QImage::Format_RGB32);
        strip.fill(Qt::red);
        toolBar.LoadBitmap(strip);
        // The 0 stands for a separator, so four entries give three buttons.
        toolBar.SetButtons({kStart, 0, kStop, kAll});
        toolBar.SetWindowText("Tools");
        statusBar.SetIndicators({0, kIndicator});
        return 0;
    }
};

// A frame without a view, like the diagram window.
class FigFrame : public platform::FrameWindow {
  public:
    FigFrame() {
        // The one command this frame handles itself. kDocUp and kFrameUp are left out, so they
        // have to pass on to the application.
        AddCommand(kAll, [] { g_log.push_back("figure"); });
    }
};

class TestApp : public platform::Application {
  public:
    std::vector<platform::FileDialogRequest> openRequests;
    TestApp() {
        // The application is the last stop on the route. kNobody is missing from this list as from
        // the others, so that one command finds no handler.
        for (int id : {kAll, kDocUp, kFrameUp, kAppOnly, kChecked})
            AddCommand(id, [] { g_log.push_back("app"); });
    }
};

class FrameTest : public ::testing::Test {
  protected:
    platform::ScopedResources resources{&TestResources()};
    TestApp app;
    // These three pointers are borrowed. The objects belong to the open window and document, and
    // the pointers are no longer valid once the main window closes.
    TestFrame* frame = nullptr;
    TestView* view = nullptr;
    TestDoc* doc = nullptr;

    void SetUp() override {
        g_log.clear();
        // /dev/null is not a folder, so no file can exist or be created under it. The tests
        // neither read nor leave behind any settings.
        app.SetProfilePath("/dev/null/unused.ini");
        app.AddDocTemplate(testsupport::MakeDocTemplate<TestDoc, TestFrame, TestView>(kMenuId));
        ASSERT_TRUE(app.ProcessShellCommand({}));
        frame = static_cast<TestFrame*>(app.GetMainWnd());
        ASSERT_NE(frame, nullptr);
        view = static_cast<TestView*>(frame->GetActiveView());
        doc = static_cast<TestDoc*>(frame->GetActiveDocument());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(doc, nullptr);
    }
    // Kept out of SetUp because the size test measures the frame before it is shown. Tests that
    // open menus or send mouse events need the window on screen first, so this waits until the
    // window system has exposed it.
    void Show() {
        frame->ShowWindow(platform::ShowCmd::Show);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetWidget()));
    }
    std::string Message() const { return frame->GetMessageText(); }
};

TEST_F(FrameTest, CommandsFromTheMainWindowGoViewDocumentFrameApplication) {
    struct Case {
        int id;
        const char* handler;
    };
    const Case cases[] = {{kAll, "view"}, {kDocUp, "doc"}, {kFrameUp, "frame"}, {kAppOnly, "app"}};
    for (const Case& c : cases) {
        g_log.clear();
        EXPECT_TRUE(frame->RouteCommand(c.id)) << c.id;
        // One entry means the route stops at the first handler. kAll has a handler in four places,
        // and "view" alone may be logged.
        ASSERT_EQ(g_log.size(), 1u) << c.id;
        EXPECT_EQ(g_log[0], c.handler) << c.id;
    }
    g_log.clear();
    EXPECT_FALSE(frame->RouteCommand(kNobody));
    EXPECT_TRUE(g_log.empty());
}

TEST_F(FrameTest, CommandsFromAFrameWithoutAViewGoToItThenToTheApplication) {
    // A second top-level window beside the main one. Its route must not pass through the main
    // window's view, document or frame, although those are open and handle the same ids.
    FigFrame fig;
    ASSERT_TRUE(fig.Create("Lobrix - ｶﾑ曲線図", kFigMenuId));
    g_log.clear();
    fig.RouteCommand(kAll);
    fig.RouteCommand(kDocUp); // the document is not on this route
    fig.RouteCommand(kFrameUp);
    EXPECT_EQ(g_log, (std::vector<std::string>{"figure", "app", "app"}));
    // Its own menu item routes the same way.
    g_log.clear();
    // trigger() runs the handler before it returns, so the log can be read at once.
    fig.FindMenuItem(kAll)->trigger();
    EXPECT_EQ(g_log, (std::vector<std::string>{"figure"}));
    EXPECT_EQ(fig.GetWindowText(), "Lobrix - ｶﾑ曲線図");
}

TEST_F(FrameTest, UpdateHandlersRunBeforeAMenuOpens) {
    Show();
    QMenu* run = frame->GetPopup(1);
    ASSERT_NE(run, nullptr);
    QAction* start = frame->FindMenuItem(kStart);
    QAction* stop = frame->FindMenuItem(kStop);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);

    // The flag is set directly and not through the command, so nothing tells the menu of the
    // change. The states can be right afterwards just because opening the menu asks the update
    // handlers.
    view->running = true; // changed behind the menu's back
    // popup() shows the menu and returns, where exec() would block the test. Qt announces the
    // opening before the menu appears, so the item states are settled when the call returns.
    run->popup(QPoint(10, 10));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(stop->isEnabled());
    run->hide();
    view->running = false;
    // The second opening must ask again. States kept from the first one would still show start as
    // disabled.
    run->popup(QPoint(10, 10));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    run->hide();

    // Items with a handler and no update rule are enabled; without a handler disabled.
    QMenu* file = frame->GetPopup(0);
    file->popup(QPoint(10, 10));
    EXPECT_TRUE(frame->FindMenuItem(kAll)->isEnabled());
    EXPECT_FALSE(frame->FindMenuItem(kNobody)->isEnabled());
    file->hide();
}

TEST_F(FrameTest, CheckMarksOfASubMenuFollowTheirUpdateHandlers) {
    Show();
    QAction* chk = frame->FindMenuItem(kChecked);
    ASSERT_NE(chk, nullptr);
    // The frame gives access to its top-level menus by position, so the sub-menu is reached
    // through an action it holds: the first object associated with the action is that menu.
    QMenu* sub = chk->associatedObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QMenu*>(chk->associatedObjects().first());
    ASSERT_NE(sub, nullptr);
    doc->check = 1;
    // The sub-menu is opened by itself, without its parent. Its check marks therefore have to be
    // updated when it opens and not when the menu above it does.
    sub->popup(QPoint(10, 10));
    EXPECT_TRUE(chk->isChecked());
    EXPECT_TRUE(chk->isEnabled()); // the application has the command
    sub->hide();
    doc->check = 0;
    sub->popup(QPoint(10, 10));
    EXPECT_FALSE(chk->isChecked());
    // The tool bar's own show/hide item carries the frame's check mark.
    EXPECT_TRUE(frame->FindMenuItem(platform::kIdViewToolBar)->isChecked());
    sub->hide();
}

TEST_F(FrameTest, ToolBarButtonsAreUpdatedWhenTheProgramGoesIdle) {
    Show();
    QToolButton* start = frame->toolBar.GetButton(kStart);
    QToolButton* stop = frame->toolBar.GetButton(kStop);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    // Buttons have no moment of opening as a menu has, so their state follows when the event loop
    // runs out of work. qWaitFor keeps the loop running until the condition holds or five seconds
    // have passed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && !stop->isEnabled(); }, 5000));
    // A real click on start: its handler runs, and the idle update follows.
    QTest::mouseClick(start, Qt::LeftButton);
    // The click is handled before mouseClick returns, so the flag can be checked at once. The
    // button states come with the next idle update and need the wait.
    EXPECT_TRUE(view->running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start->isEnabled() && stop->isEnabled(); }, 5000));
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(view->running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && !stop->isEnabled(); }, 5000));
}

TEST_F(FrameTest, ToolBarButtonsShowImagesToolTipsAndFlyByPrompts) {
    Show();
    QToolButton* start = frame->toolBar.GetButton(kStart);
    QToolButton* all = frame->toolBar.GetButton(kAll);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(start->toolTip().toStdString(), "開始");
    EXPECT_EQ(all->toolTip().toStdString(), "tip of all");
    EXPECT_FALSE(start->icon().isNull());
    // Four entries with one separator.
    EXPECT_EQ(frame->toolBar.GetWidget()->actions().size(), 4);
    EXPECT_EQ(frame->toolBar.GetWindowText(), "Tools");

    EXPECT_EQ(Message(), "ﾚﾃﾞｨ");
    QTest::mouseMove(start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Message() == "ｱﾆﾒｰｼｮﾝ開始"; }, 5000));
    // The pointer goes well inside the view, off the tool bar, so the button is left and the idle
    // text has to return.
    QTest::mouseMove(frame->GetActiveView()->GetClientWidget(), QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Message() == "ﾚﾃﾞｨ"; }, 5000));
}

TEST_F(FrameTest, AHighlightedMenuItemShowsItsPromptAndClosingTheMenuTheIdleText) {
    Show();
    QMenu* file = frame->GetPopup(0);
    QMenuBar* bar = frame->GetMenuBar();
    // A real click on the menu's title opens it as a user would. The position comes from the menu
    // bar's own layout, so it does not depend on font or style.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 5000));
    // Wait until the menu is on screen before moving the pointer over it, since its items get
    // their places when it is shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QAction* all = frame->FindMenuItem(kAll);
    QTest::mouseMove(file, file->actionGeometry(all).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Message() == "prompt of all"; }, 5000));
    file->hide();
    EXPECT_EQ(Message(), "ﾚﾃﾞｨ");
}

TEST_F(FrameTest, BarsShowAndHideWithTheirCommandsAndValuePanesKeepTheirText) {
    Show();
    platform::StatusBar& sb = frame->statusBar;
    ASSERT_EQ(sb.GetPaneCount(), 2);
    // A value pane shows its format string until first set, and is as wide as it.
    EXPECT_EQ(sb.GetPaneText(1), " θ=%5.1lf");
    QLabel* pane = sb.GetPane(1);
    // The pane has to be at least as wide as its own text in its own font, so that the format is
    // not cut off.
    EXPECT_GE(pane->width(), pane->fontMetrics().horizontalAdvance(pane->text()));
    sb.SetPaneText(1, " θ= 90.0");
    EXPECT_EQ(sb.GetPaneText(1), " θ= 90.0");

    // The same command hides the bar and shows it again. The pane text set above must survive both
    // steps.
    EXPECT_TRUE(frame->RouteCommand(platform::kIdViewStatusBar));
    EXPECT_TRUE(sb.GetWidget()->isHidden());
    EXPECT_TRUE(frame->RouteCommand(platform::kIdViewStatusBar));
    EXPECT_FALSE(sb.GetWidget()->isHidden());
    EXPECT_EQ(sb.GetPaneText(1), " θ= 90.0");

    CmdUI ui(platform::kIdViewToolBar);
    frame->UpdateCommand(ui);
    EXPECT_EQ(ui.GetCheck(), 1);
    frame->RouteCommand(platform::kIdViewToolBar);
    EXPECT_TRUE(frame->toolBar.GetWidget()->isHidden());
    // The same CmdUI is used a second time and still holds the 1 from before. The frame's update
    // handler has to write the 0 as well, not merely set the mark when the bar is visible.
    frame->UpdateCommand(ui);
    EXPECT_EQ(ui.GetCheck(), 0);
    frame->RouteCommand(platform::kIdViewToolBar);
    EXPECT_FALSE(frame->toolBar.GetWidget()->isHidden());
}

TEST_F(FrameTest, TheAcceleratorSendsItsCommandThroughTheRoute) {
    std::vector<platform::FileDialogRequest> requests;
    // The empty answer means Cancel, so the command reaches the dialog but no file is opened. One
    // recorded request proves that the key went through.
    platform::ScopedOpenFileHandler open([&](const platform::FileDialogRequest& r) {
        requests.push_back(r);
        return std::optional<std::string>();
    });
    Show();
    frame->GetWidget()->activateWindow();
    // Qt gives shortcuts to the active window, so the key must not be sent before activation is
    // complete.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()));
    QTest::keyClick(frame->GetActiveView()->GetClientWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_FALSE(requests[0].filters.empty());
    EXPECT_NE(requests[0].filters[0].find("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"), std::string::npos);
    EXPECT_GE(requests[0].filters.size(), 2u); // and all files
}

TEST_F(FrameTest, TheFrameTakesItsSizeAndCaptionAndTheViewFillsTheClientArea) {
    const QWidget* w = frame->GetWidget();
    const int menu = platform::GetSystemMetrics(platform::Metric::CYMenu);
    EXPECT_EQ(w->width(), 748);
    // The widget's size leaves out borders and caption but includes the menu bar, which lies
    // inside it. Of the height asked for in PreCreateWindow, 488 plus the menu remains.
    EXPECT_EQ(w->height(), 488 + menu);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(frame->GetWindowText(), "無題 - Lobrix");
    Show();
    const platform::Rect rc = view->GetClientRect();
    EXPECT_EQ(rc.Width(), 748);
    const int bars = frame->toolBar.GetWidget()->height() + frame->statusBar.GetWidget()->height();
    // Tool bar and status bar share the 488 with the view. If the two took 50 together, the view
    // would get 438.
    EXPECT_EQ(rc.Height(), 488 - bars);
}

TEST_F(FrameTest, MinimisingTheFrameGivesTheViewAZeroSizeAndRestoringItsSizeBack) {
    Show();
    // Showing the frame has already sent sizes to the view. They are dropped, so that what is
    // recorded next comes from minimising.
    view->sizes.clear();
    frame->ShowWindow(platform::ShowCmd::Minimize);
    ASSERT_FALSE(view->sizes.empty());
    // Just the last entry counts, because one change of state may send more than one size.
    EXPECT_EQ(view->sizes.back(), platform::SizeType::Minimized);
    frame->ShowWindow(platform::ShowCmd::ShowNormal);
    EXPECT_EQ(view->sizes.back(), platform::SizeType::Restored);
}

TEST(ProgramMenus, MainMenuAndDiagramMenuAreBuiltFromTheResources) {
    platform::ScopedResources resources(&res::ProgramResources());
    platform::FrameWindow main;
    // The frame is created straight from the program's resources, with no document template or
    // view. Menus have to be built without them.
    ASSERT_TRUE(main.Create("Lobrix", 128));
    QMenuBar* bar = main.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> titles;
    for (QAction* a : bar->actions())
        titles.push_back(a->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "編集(&E)", "回転(&R)", "ｵﾌﾟｼｮﾝ(&O)",
                                                "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
    QAction* open = main.FindMenuItem(57601);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text().toStdString(), "開く(&O)...");
    EXPECT_EQ(open->statusTip().toStdString(), "既存のﾌｧｲﾙを開く");
    // The file menu: eight items, the recent files set off by separators, exit.
    EXPECT_EQ(main.GetPopup(0)->actions().size(), 12);
    EXPECT_TRUE(main.GetPopup(0)->actions()[8]->isSeparator());
    EXPECT_EQ(main.GetPopup(0)->actions()[9]->data().toInt(), 57616);
    EXPECT_TRUE(main.GetPopup(0)->actions()[10]->isSeparator());
    ASSERT_NE(main.FindMenuItem(32785), nullptr); // in the sub-menu of the view menu

    platform::FrameWindow fig;
    ASSERT_TRUE(fig.Create("Lobrix - ｶﾑ曲線図", 137));
    EXPECT_EQ(fig.GetMenuBar()->actions().size(), 3);
    ASSERT_NE(fig.FindMenuItem(57664), nullptr);
}

} // namespace

// PreCreateWindow's position is the one GetWindowRect reports, frame decorations or not.
TEST(FramePlacement, TheCreatedPositionIsTheWindowRectangle) {
    class Placed : public platform::FrameWindow {
      public:
        bool PreCreateWindow(platform::CreateStruct& cs) override {
            cs.x = 20;
            cs.y = 30;
            cs.cx = 300;
            cs.cy = 200;
            // The base class comes last and receives the position and size set above.
            return FrameWindow::PreCreateWindow(cs);
        }
    };
    Placed frame;
    // Menu id 0 creates the frame without asking for a menu from the resources, which this test
    // does not install.
    ASSERT_TRUE(frame.Create("placed", 0));
    frame.ShowWindow(platform::ShowCmd::Show);
    // The rectangle is read once the window is on screen, when the window system has placed it and
    // decorations, if it adds them, are known.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.GetWidget()));
    const platform::Rect rc = frame.GetWindowRect();
    EXPECT_EQ(rc.left, 20);
    EXPECT_EQ(rc.top, 30);
    EXPECT_EQ(rc.Width(), 300);
    EXPECT_EQ(rc.Height(), 200);
}
