// The menus as a keyboard user meets them, in both languages: every accelerator shown
// beside its item, a mnemonic on every English item (one letter per menu), the save
// question answering to Y and N, and the prompt of a highlighted item gone once the menu
// closes.
#include "app/app_fixture.h"
#include "figure/figwnd.h"
#include "platform/profile.h"
#include "platform/qtstddialogs.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Language;
using platform::MenuItem;

struct LanguageCase {
    const char* name;
    Language language;
    const char* value; // [General] Language
};
const LanguageCase kLanguages[] = {{"ja", Language::Japanese, "ja"},
                                   {"en", Language::English, "en"}};
std::string CaseName(const ::testing::TestParamInfo<LanguageCase>& info) {
    return info.param.name;
}

// The program started in one language by its profile key.
class InLanguage : public ::testing::TestWithParam<LanguageCase> {
  protected:
    void SetUp() override {
        {
            platform::Profile ini(dir / "lobrix.ini");
            ini.WriteProfileString(platform::kGeneralSection, platform::kLanguageKey,
                                   GetParam().value);
        }
        app = std::make_unique<CLobrixApp>(dir / "lobrix.ini");
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainWnd();
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(platform::CurrentLanguage(), GetParam().language);
    }
    void TearDown() override {
        if (app != nullptr && app->GetDocTemplate() != nullptr)
            app->GetDocTemplate()->CloseAllDocuments();
        app.reset();
        platform::InstallLanguage(Language::Japanese);
    }

    platform::ScopedMessageBoxHandler messages{
        [](const std::string& text, const std::string&) { ADD_FAILURE() << text; }};
    testsupport::TempDir dir;
    std::unique_ptr<CLobrixApp> app;
    platform::FrameWindow* frame = nullptr;
};

// The keys of a menu text's mnemonic ("名前を付けて保存(&A)..." -> 'a'); 0 for none.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// Every item of an English menu, sub-menus and the menu bar's titles too, has a mnemonic,
// and no two in one menu share a letter. The placeholder of the recent files counts: it
// is shown, disabled, while the list is empty.
void ExpectMnemonics(QWidget* menu, const std::string& where, std::vector<std::string>& faults) {
    std::map<QChar, QString> seen;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        const QString text = a->menu() != nullptr ? a->menu()->title() : a->text();
        const QChar key = Mnemonic(text);
        if (key.isNull())
            faults.push_back(where + ": \"" + text.toStdString() + "\" has no mnemonic");
        else if (seen.count(key) != 0)
            faults.push_back(where + ": \"" + text.toStdString() + "\" and \"" +
                             seen[key].toStdString() + "\" share &" + QString(key).toStdString());
        else
            seen[key] = text;
        if (a->menu() != nullptr)
            ExpectMnemonics(a->menu(), where + " > " + text.toStdString(), faults);
    }
}

class EnglishMenus : public InLanguage {};

TEST_P(EnglishMenus, EveryItemHasAMnemonicOfItsOwn) {
    std::vector<std::string> faults;
    ExpectMnemonics(frame->GetMenuBar(), "main", faults);
    CFigWnd* fig = dynamic_cast<CMainFrame*>(frame)->GetFigWnd();
    ASSERT_NE(fig, nullptr);
    ExpectMnemonics(fig->GetMenuBar(), "diagram", faults);
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(English, EnglishMenus, ::testing::Values(kLanguages[1]), CaseName);

// Each accelerator of a window is shown beside the first menu item of its command, in the
// shortcut column (QAction::shortcut, which the menu draws right-aligned).
class Shortcuts : public InLanguage {};

void ExpectShortcutsShown(platform::FrameWindow& window, int resourceId) {
    const platform::AcceleratorTable* table = platform::FindAccelerators(resourceId);
    ASSERT_NE(table, nullptr);
    std::map<int, QKeySequence> first;
    for (const platform::Accelerator& acc : table->entries)
        first.emplace(acc.command, QKeySequence(QString::fromStdString(acc.keys)));
    int shown = 0;
    for (const auto& [command, keys] : first) {
        QAction* item = window.FindMenuItem(command);
        if (item == nullptr) continue; // an accelerator with no item (none today)
        EXPECT_EQ(item->shortcut(), keys) << item->text().toStdString() << " shows \""
                                          << item->shortcut().toString().toStdString() << "\"";
        ++shown;
    }
    EXPECT_EQ(shown, static_cast<int>(first.size()));
}

TEST_P(Shortcuts, EveryAcceleratorIsShownBesideItsItem) {
    ExpectShortcutsShown(*frame, IDR_MAINFRAME);
    EXPECT_EQ(frame->FindMenuItem(ID_FILE_SAVE)->shortcut().toString(), QStringLiteral("Ctrl+S"));
    EXPECT_EQ(frame->FindMenuItem(ID_VIEW_ZOOM_IN)->shortcut().toString(),
              QStringLiteral("Ctrl++"));
    CFigWnd* fig = dynamic_cast<CMainFrame*>(frame)->GetFigWnd();
    ASSERT_NE(fig, nullptr);
    ExpectShortcutsShown(*fig, IDR_FIGURE);
    // Items without an accelerator show none.
    EXPECT_TRUE(frame->FindMenuItem(ID_FILE_SAVE_AS)->shortcut().isEmpty());
}

// Shown, the keys still run their command once: the item's own shortcut is for the
// menu's eyes and adds no second, ambiguous binding in the window.
TEST_P(Shortcuts, TheKeysStillRunTheirCommandOnce) {
    int dialogs = 0;
    platform::ScopedOpenFileHandler open([&](const platform::FileDialogRequest&) {
        ++dialogs;
        return std::optional<std::string>();
    });
    QWidget* top = frame->GetWidget();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::keyClick(top, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, Shortcuts, ::testing::ValuesIn(kLanguages), CaseName);

// The prompt of the item last highlighted leaves the message pane once the menu closes,
// however it closes.
class StatusTip : public InLanguage {};

// Moves the highlight down to `item` as the arrow keys do.
void HighlightByKeys(QMenu* menu, QAction* item) {
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != item; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), item);
}

TEST_P(StatusTip, TheIdleTextComesBackWhenTheMenuCloses) {
    const std::string idle = platform::LoadString(AFX_IDS_IDLEMESSAGE);
    ASSERT_EQ(frame->GetMessageText(), idle);
    const std::string prompt =
        platform::SplitCommandString(platform::LoadString(ID_FIGURE_WINDOW)).prompt;
    QMenuBar* bar = frame->GetMenuBar();
    QMenu* view = frame->GetPopup(4);
    ASSERT_NE(view, nullptr);
    QAction* diagram = frame->FindMenuItem(ID_FIGURE_WINDOW);
    ASSERT_NE(diagram, nullptr);
    QMenu* kinds = nullptr;
    for (QAction* a : view->actions())
        if (a->menu() != nullptr) kinds = a->menu();
    ASSERT_NE(kinds, nullptr);

    struct Case {
        const char* name;
        std::function<void()> close;
        bool sub;
    };
    const Case cases[] = {
        {"Escape", [&] { QTest::keyClick(view, Qt::Key_Escape); }, false},
        {"ClickOnTheBar",
         [&] {
             QTest::mouseClick(bar, Qt::LeftButton, {},
                               bar->actionGeometry(bar->actions()[4]).center());
         },
         false},
        {"Hidden", [&] { view->hide(); }, false},
        {"FromTheSubMenu", [&] { bar->setActiveAction(nullptr); }, true},
        {"ItemChosen", [&] { QTest::keyClick(view, Qt::Key_Return); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setActiveAction(bar->actions()[4]);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        if (c.sub) {
            HighlightByKeys(view, kinds->menuAction());
            QTest::keyClick(view, Qt::Key_Right);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(kinds));
            HighlightByKeys(kinds, kinds->actions().first());
            EXPECT_EQ(frame->GetMessageText(),
                      platform::SplitCommandString(platform::LoadString(ID_FIGURE_LIFT)).prompt);
        } else {
            HighlightByKeys(view, diagram);
            EXPECT_EQ(frame->GetMessageText(), prompt);
        }
        c.close();
        QTest::qWait(50);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(frame->GetMessageText(), idle);
    }
}

// A tool bar button's prompt goes once the pointer is over the drawing, even when Qt
// never tells the button the pointer left (as after a dialog opened from the menu closes
// with the pointer over the button): the prompt would otherwise stay for good.
TEST_P(StatusTip, APromptLeftByAToolButtonGoesOverTheDrawing) {
    const std::string idle = platform::LoadString(AFX_IDS_IDLEMESSAGE);
    auto* main = dynamic_cast<CMainFrame*>(frame);
    QToolButton* saveAs = main->GetToolBar().GetButton(ID_FILE_SAVE_AS);
    ASSERT_NE(saveAs, nullptr);
    QStatusTipEvent tip(saveAs->statusTip());
    QCoreApplication::sendEvent(saveAs, &tip);
    EXPECT_EQ(frame->GetMessageText(),
              platform::SplitCommandString(platform::LoadString(ID_FILE_SAVE_AS)).prompt);
    QWidget* drawing = main->GetActiveView()->GetClientWidget();
    // A move as the window system delivers it (QTest's is dropped when the pointer is
    // already there).
    auto moveOver = [drawing](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, drawing->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(drawing, &move);
    };
    moveOver(drawing->rect().center());
    EXPECT_EQ(frame->GetMessageText(), idle);
    // A message of the program's own is no prompt: the pointer leaves it.
    frame->SetMessageText("保存しました: cam.txt");
    moveOver(drawing->rect().center() + QPoint(5, 5));
    EXPECT_EQ(frame->GetMessageText(), "保存しました: cam.txt");
}

INSTANTIATE_TEST_SUITE_P(Languages, StatusTip, ::testing::ValuesIn(kLanguages), CaseName);

// The save question's buttons carry the keys the user presses: Y for はい / Yes, N for
// いいえ / No; Escape still answers キャンセル.
struct KeyCase {
    const char* name;
    Language language;
    Qt::Key key;
    platform::Answer answer;
    std::vector<std::string> buttons;
};

class SaveQuestionKeys : public ::testing::TestWithParam<KeyCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(platform::InstallLanguage(GetParam().language)); }
    void TearDown() override { platform::InstallLanguage(Language::Japanese); }
};

TEST_P(SaveQuestionKeys, ALetterAnswers) {
    const KeyCase& c = GetParam();
    std::vector<std::string> buttons;
    testsupport::ModalWatchdog watchdog{5000};
    testsupport::WhenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            buttons.push_back(b->text().toStdString());
        QTest::keyClick(box, c.key);
    });
    EXPECT_EQ(platform::AskYesNoCancel("cam.txt への変更を保存しますか?"), c.answer);
    std::sort(buttons.begin(), buttons.end());
    std::vector<std::string> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
}

const KeyCase kKeys[] = {
    {"JapaneseY",
     Language::Japanese,
     Qt::Key_Y,
     platform::Answer::Yes,
     {"はい(&Y)", "いいえ(&N)", "キャンセル"}},
    {"JapaneseN",
     Language::Japanese,
     Qt::Key_N,
     platform::Answer::No,
     {"はい(&Y)", "いいえ(&N)", "キャンセル"}},
    {"JapaneseEscape",
     Language::Japanese,
     Qt::Key_Escape,
     platform::Answer::Cancel,
     {"はい(&Y)", "いいえ(&N)", "キャンセル"}},
    {"EnglishY", Language::English, Qt::Key_Y, platform::Answer::Yes, {"&Yes", "&No", "Cancel"}},
    {"EnglishN", Language::English, Qt::Key_N, platform::Answer::No, {"&Yes", "&No", "Cancel"}},
};

INSTANTIATE_TEST_SUITE_P(Table, SaveQuestionKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
