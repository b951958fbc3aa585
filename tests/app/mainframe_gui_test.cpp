// The main frame on the real program: its size, no maximize box, the tool bar (order,
// images, tips, caption) and the status bar (panes, their formats and values).
#include "app/app_fixture.h"

#include "platform/qtwindow.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "res/resources.h"
#include "support/comma_locale.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using testsupport::RunningApp;

namespace {

// The expected numbers are the 748 by 488 client area plus the overridden metrics: 748 + 2·1 = 750
// across, and 488 + 2·1 + 19 + 19 = 528 down. A border counts on both sides, the menu and the
// caption once each.
TEST(MainFrameSize, OuterSizeAddsBordersMenuAndCaptionToTheClientArea) {
    platform::ScopedResources resources(&res::ProgramResources());
    using platform::Metric;
    // Fixed metrics make the sum independent of the desktop the test runs on. They have to be in
    // place before PreCreateWindow reads them.
    platform::OverrideSystemMetric(Metric::CXBorder, 1);
    platform::OverrideSystemMetric(Metric::CYBorder, 1);
    platform::OverrideSystemMetric(Metric::CYMenu, 19);
    platform::OverrideSystemMetric(Metric::CYCaption, 19);
    CMainFrame frame;
    platform::CreateStruct cs;
    EXPECT_TRUE(frame.PreCreateWindow(cs));
    // The overrides are set through a free function and belong to no object here, so they are
    // cleared by hand, before the checks, to keep them from reaching later tests.
    for (Metric m : {Metric::CXBorder, Metric::CYBorder, Metric::CYMenu, Metric::CYCaption})
        platform::OverrideSystemMetric(m, std::nullopt);
    EXPECT_EQ(cs.cx, 750);
    EXPECT_EQ(cs.cy, 528);
    EXPECT_FALSE(cs.maximizeBox);
    EXPECT_TRUE(cs.minimizeBox);
    EXPECT_EQ(cs.x, platform::CreateStruct::UseDefault) << "the platform places it";
}

// Google Test builds a new fixture for each test, so each starts its own program and no status
// value or message carries over from another test.
class MainFrame : public ::testing::Test {
  protected:
    // A fatal failure in SetUp skips the test body, which is why the tests use app.frame and
    // app.view without checking them.
    void SetUp() override { ASSERT_TRUE(app.Ok()); }
    RunningApp app;
};

TEST_F(MainFrame, AreaBelowTheMenuBarIs748By488) {
    QWidget* top = app.frame->GetWidget();
    // The top widget's height includes the menu bar, so its height is taken off before comparing
    // with 488.
    const int menu = app.frame->GetMenuBar()->height();
    EXPECT_EQ(top->width(), 748);
    EXPECT_EQ(top->height() - menu, 488);
    // Tool bar, view and status bar share those 488 rows.
    const platform::Rect client = app.view->GetClientRect();
    EXPECT_EQ(client.Width(), 748);
    // An exact sum also rules out gaps or overlap: a taller tool bar must cost the view the same
    // number of rows.
    EXPECT_EQ(client.Height() + app.frame->GetToolBar().GetWidget()->height() +
                  app.frame->GetStatusBar().GetWidget()->height(),
              488);
}

TEST_F(MainFrame, HasNoMaximizeBoxButKeepsMinimizeAndClose) {
    const Qt::WindowFlags flags = app.frame->GetWidget()->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
}

// One expected tool bar position. The texts are UTF-8 and are compared whole with what the QAction
// holds.
struct Button {
    int id; // 0: separator
    const char* toolTip;
    const char* prompt;
};

// The order carries two meanings: the row index is the position on the bar, and the rank among
// rows with a non-zero id is the picture's index in the strip. Moving a row changes both
// expectations.
const Button kButtons[] = {
    {32771, "新規ｶﾑ", "新規ｶﾑの設定"},
    {57601, "開く", "既存のﾌｧｲﾙを開く"},
    {57604, "名前をつけて保存", "作業中のﾌｧｲﾙに名前を付けて保存"},
    {0, "", ""},
    {32773, "開始", "ｱﾆﾒｰｼｮﾝ開始"},
    {32774, "停止", "ｱﾆﾒｰｼｮﾝ停止"},
    {32778, "ｺﾏ送り", "ｱﾆﾒｰｼｮﾝ･ｺﾏ送り"},
    {32779, "逆ｺﾏ送り", "ｱﾆﾒｰｼｮﾝ･逆ｺﾏ送り"},
    {0, "", ""},
    {32772, "操作説明", "操作の簡単な説明"},
};

TEST_F(MainFrame, ToolBarHasTheTenEntriesInOrderWithImagesAndTips) {
    platform::ToolBar& bar = app.frame->GetToolBar();
    ASSERT_NE(bar.GetWidget(), nullptr);
    const QList<QAction*> actions = bar.GetWidget()->actions();
    // Fatal, because the loop indexes kButtons by the bar's own action count and would otherwise
    // run past the table.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(kButtons)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Button& b = kButtons[i];
        SCOPED_TRACE(testing::Message() << "position " << i + 1);
        if (b.id == 0) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        // Comparing pointers shows that looking up by command id gives the very action placed
        // here, not another one with equal texts.
        EXPECT_EQ(actions[i], bar.GetAction(b.id));
        EXPECT_EQ(actions[i]->toolTip().toStdString(), b.toolTip);
        EXPECT_EQ(actions[i]->statusTip().toStdString(), b.prompt);
        EXPECT_FALSE(actions[i]->icon().isNull());
    }
    EXPECT_EQ(bar.GetWindowText(), "Tools");
    EXPECT_EQ(bar.GetWidget()->windowTitle().toStdString(), "Tools");
    EXPECT_EQ(bar.GetWidget()->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar.GetWidget()->isFloatable());
    EXPECT_EQ(bar.GetBarId(), ID_VIEW_TOOLBAR);
}

TEST_F(MainFrame, ButtonImagesAreTheEightPicturesOfTheStrip) {
    const QImage strip(QString::fromStdString(platform::FindBitmapPath(IDR_MAINFRAME)));
    // 128 pixels are eight pictures of 16. An image that failed to load has width 0, so the test
    // stops here instead of comparing empty copies.
    ASSERT_EQ(strip.width(), 128);
    ASSERT_EQ(strip.height(), 15);
    int n = 0;
    for (const Button& b : kButtons) {
        if (b.id == 0) continue;
        QAction* a = app.frame->GetToolBar().GetAction(b.id);
        ASSERT_NE(a, nullptr);
        // QImage's equality also compares the pixel format, so both sides are converted to ARGB32
        // before they are compared.
        const QImage shown =
            a->icon().pixmap(QSize(16, 15)).toImage().convertToFormat(QImage::Format_ARGB32);
        // Picture n starts at x = 16·n. For 停止, id 32774, n is 4 although its table index is 5, so
        // the copy starts at x = 64.
        const QImage expected =
            strip.copy(16 * n, 0, 16, 15).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, expected) << "button for " << b.id;
        // Reached only for real buttons: separators have no picture and must not advance the
        // index.
        ++n;
    }
}

TEST_F(MainFrame, StatusBarHasTheMessagePaneAndThreeValuePanes) {
    platform::StatusBar& bar = app.frame->GetStatusBar();
    ASSERT_EQ(bar.GetPaneCount(), 4);
    EXPECT_EQ(bar.GetBarId(), ID_VIEW_STATUS_BAR);
    EXPECT_EQ(bar.GetPaneText(0), "ﾚﾃﾞｨ");
    // The value panes are sized to their format strings.
    const char* formats[] = {" θ=%5.1lf", " y =%5.1lf", " ψ=%5.1lf"};
    for (int i = 1; i <= 3; ++i) {
        QLabel* pane = bar.GetPane(i);
        ASSERT_NE(pane, nullptr);
        // The unexpanded format string is the yardstick, measured in the pane's own font. It is a
        // lower bound, so a wider pane passes too.
        EXPECT_GE(pane->width(),
                  pane->fontMetrics().horizontalAdvance(QString::fromUtf8(formats[i - 1])));
    }
}

// A message longer than the pane's room leaves the window its width: the pane shows it cut
// with "…", its tool tip and the frame hold it whole; a short one shows as it is.
TEST_F(MainFrame, ALongMessageIsElidedAndTheWindowKeepsItsWidth) {
    QWidget* top = app.frame->GetWidget();
    const int width = top->width();
    QLabel* pane = app.frame->GetStatusBar().GetPane(0);
    ASSERT_NE(pane, nullptr);
    std::string longText = "アンダーカット";
    for (int i = 0; i < 400; ++i)
        longText += " " + std::to_string(i) + ".5°–" + std::to_string(i + 1) + ".0°,";
    app.frame->SetIdleText(longText);
    app.Settle();
    EXPECT_EQ(top->width(), width);
    // The layout's minimum is checked besides the present width, since a label demanding room for
    // its whole text would force the window wider at a later layout.
    EXPECT_LE(top->minimumSizeHint().width(), width);
    EXPECT_EQ(app.frame->GetMessageText(), longText);
    EXPECT_EQ(pane->toolTip().toStdString(), longText);
    const QString shown = pane->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(pane->fontMetrics().horizontalAdvance(shown), pane->contentsRect().width());
    // The ellipsis is one QChar, so chopping one character leaves just the kept part, which must
    // be an unaltered beginning of the message.
    EXPECT_TRUE(QString::fromStdString(longText).startsWith(shown.chopped(1)));

    // The same pane now gets a text that fits, so the tool tip left by the long one has to be
    // cleared as well.
    app.frame->SetIdleText("アンダーカット 19.8°–29.1°");
    app.Settle();
    EXPECT_EQ(pane->text().toStdString(), "アンダーカット 19.8°–29.1°");
    EXPECT_TRUE(pane->toolTip().isEmpty());
    EXPECT_EQ(top->width(), width);
}

// A finding of megabytes (a lift step at each of 100 000 points) is cut where a short one
// is, and the status bar keeps the height of one line.
TEST_F(MainFrame, AMessageOfMegabytesIsCutAsAnyLongOne) {
    QLabel* pane = app.frame->GetStatusBar().GetPane(0);
    ASSERT_NE(pane, nullptr);
    app.frame->SetIdleText("Lift step of 9.519 mm at 0.002°");
    app.Settle();
    // The height under a short message is the one-line reference for the check after the huge one.
    const int height = pane->height();
    std::string huge;
    for (int i = 0; i < 100000; ++i)
        huge += "Lift step of " + std::to_string(i % 97) + ".519 mm at " + std::to_string(i) +
                ".002°; ";
    app.frame->SetIdleText(huge);
    app.Settle();
    const QString full = QString::fromStdString(huge);
    // The expected text is built from the first 400 characters only. The label's margin is not
    // part of contentsRect, so it is subtracted once for each side.
    EXPECT_EQ(pane->text(),
              pane->fontMetrics().elidedText(full.left(400), Qt::ElideRight,
                                             pane->contentsRect().width() - 2 * pane->margin()));
    EXPECT_EQ(pane->height(), height);
    EXPECT_EQ(pane->toolTip(), full);
}

// Before the bar's first layout the pane has no room at all. Given no room, Qt hands back a
// single character uncut, and a text wider than its fixed-point widths reach (some 33 million
// pixels) whole: a finding of megabytes then went into the label, whose size hint laid it all
// out, hundreds of megabytes for a lift step at each of 200 000 points.
TEST_F(MainFrame, AMessageArrivingWhileThePaneHasNoRoomIsNotLaidOutWhole) {
    QLabel* pane = app.frame->GetStatusBar().GetPane(0);
    ASSERT_NE(pane, nullptr);
    std::string huge;
    for (int i = 0; i < 200000; ++i)
        huge += "リフトの段差 40.000 mm (" + std::to_string(i) + ".002°)　";
    // Shrinking the pane by hand recreates the state before the first layout. The text is set with
    // no Settle in between, so it arrives while the width is still 0.
    pane->resize(0, pane->height());
    app.frame->SetIdleText(huge);
    EXPECT_LE(pane->text().size(), 1) << pane->text().left(80).toStdString();
    EXPECT_EQ(app.frame->GetMessageText(), huge);
    // One more pixel of window width makes the layout run again and give the pane room; the
    // message must then be cut anew from the full text the frame kept.
    app.frame->GetWidget()->resize(app.frame->GetWidget()->size() + QSize(1, 0));
    app.Settle();
    EXPECT_GT(pane->contentsRect().width(), 0);
    EXPECT_TRUE(pane->text().endsWith(QChar(0x2026))) << pane->text().left(80).toStdString();
    EXPECT_LE(pane->fontMetrics().horizontalAdvance(pane->text()), pane->contentsRect().width());
}

// The five in the format is a minimum width: 90.0 gets one leading space, -12.4 fills the field
// exactly, and 1000.0 takes six characters without being cut.
TEST_F(MainFrame, SetStatusValuesFillsTheThreePanes) {
    app.frame->SetStatusValues(90.0, -12.4, 1000.0);
    platform::StatusBar& bar = app.frame->GetStatusBar();
    EXPECT_EQ(bar.GetPaneText(1), " θ= 90.0");
    EXPECT_EQ(bar.GetPaneText(2), " y =-12.4");
    EXPECT_EQ(bar.GetPaneText(3), " ψ=1000.0");
}

// An oscillating follower's lift is its swing: φ in degrees, with the unit.
TEST_F(MainFrame, AnArmsSwingShowsInDegrees) {
    app.frame->SetStatusValues(45.0, 5.0, -12.25, true);
    platform::StatusBar& bar = app.frame->GetStatusBar();
    EXPECT_EQ(bar.GetPaneText(1), " θ= 45.0");
    EXPECT_EQ(bar.GetPaneText(2), " φ=  5.0°");
    EXPECT_EQ(bar.GetPaneText(3), " ψ=-12.2");
    // Called on the same frame, so this also shows that the φ label and the degree sign do not
    // stick once the flag is false again.
    app.frame->SetStatusValues(45.0, 5.0, -12.25, false);
    EXPECT_EQ(bar.GetPaneText(2), " y =  5.0");
}

// The same command hides the bar and then shows it, so it is routed twice. isHidden reports the
// bar's own hidden state, whatever its parent's.
TEST_F(MainFrame, HidingAndShowingTheStatusBarKeepsTheValues) {
    app.frame->SetStatusValues(12.3, 4.5, 6.7);
    ASSERT_TRUE(app.frame->RouteCommand(ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(app.frame->GetStatusBar().GetWidget()->isHidden());
    ASSERT_TRUE(app.frame->RouteCommand(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(app.frame->GetStatusBar().GetWidget()->isHidden());
    EXPECT_EQ(app.frame->GetStatusBar().GetPaneText(1), " θ= 12.3");
    EXPECT_EQ(app.frame->GetStatusBar().GetPaneText(3), " ψ=  6.7");
}

struct FormatCase {
    const char* name;
    const char* format;
    double value;
    const char* expected;
};

// Ties are settled on the exact binary value: 0.25 is exact and goes to the even digit, giving
// 0.2. -0.04 rounds to zero but keeps its sign. Not-a-number departs from printf: a dash padded to
// five columns, with no sign.
const FormatCase kFormats[] = {
    {"pads_to_five", " θ=%5.1lf", 90.0, " θ= 90.0"},
    {"zero", " θ=%5.1lf", 0.0, " θ=  0.0"},
    {"full_width", " θ=%5.1lf", 359.9, " θ=359.9"},
    {"negative", " ψ=%5.1lf", -12.4, " ψ=-12.4"},
    {"rounds_half_up_in_binary", " y =%5.1lf", 0.25, " y =  0.2"},
    {"rounds", " y =%5.1lf", 12.36, " y = 12.4"},
    {"thousand_widens", " θ=%5.1lf", 1000.0, " θ=1000.0"},
    {"large_widens", " y =%5.1lf", 123456.78, " y =123456.8"},
    {"negative_zero_keeps_sign", " ψ=%5.1lf", -0.04, " ψ= -0.0"},
    {"infinite", " y =%5.1lf", std::numeric_limits<double>::infinity(), " y =  inf"},
    {"not_a_number_is_a_dash", " ψ=%5.1lf", std::numeric_limits<double>::quiet_NaN(), " ψ=    —"},
    {"negative_not_a_number_is_a_dash", " ψ=%5.1lf", -std::numeric_limits<double>::quiet_NaN(),
     " ψ=    —"},
};

TEST(StatusFormat, LikePrintfInTheCLocale) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        // PaneText is static, so the formatting is tested without starting the program or building
        // a frame.
        EXPECT_EQ(CMainFrame::PaneText(c.format, c.value), c.expected);
    }
}

TEST(StatusFormat, CommaLocaleStillWritesAPoint) {
    // Declared before the locale is switched, so its destructor runs even when the assertion below
    // leaves the test early.
    testsupport::RestoreCLocale restore;
    ASSERT_TRUE(testsupport::UseCommaLocale()) << testsupport::kCommaLocaleMissing;
    // Plain printf would follow the active locale and write 90,5 here.
    EXPECT_EQ(CMainFrame::PaneText(" θ=%5.1lf", 90.5), " θ= 90.5");
}

} // namespace
