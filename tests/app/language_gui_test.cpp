// Which language the program speaks, and that English covers every text it shows: the
// choice table (system UI languages, --lang, [General] Language), the program started
// in each language, and every string, menu, dialog, law name and export refusal translated.
#include "app/app_fixture.h"
#include "doc/lobrixdoc.h"
#include "export/camshape.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "res/dialogs.h"
#include "res/resource.h"
#include "support/japanese_text.h"
#include "view/liftcurvedlg.h"

#include <QMenuBar>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::Language;
using platform::LanguageChoice;

namespace {

using testsupport::HasJapanese;

// Each accepted word maps to one choice, and Auto is a value of its own rather than the result of
// a failed parse. The caller can therefore tell "follow the system" from "not understood".
TEST(LanguageChoiceText, OnlyAutoJaAndEn) {
    EXPECT_EQ(platform::ParseLanguageChoice("auto"), LanguageChoice::Auto);
    EXPECT_EQ(platform::ParseLanguageChoice("ja"), LanguageChoice::Japanese);
    EXPECT_EQ(platform::ParseLanguageChoice("en"), LanguageChoice::English);
    // The match is exact: other case, a leading space, a territory suffix, a full language name
    // and an empty text all give an empty result.
    for (const char* bad : {"", "EN", "english", "ja_JP", "de", " en"})
        EXPECT_FALSE(platform::ParseLanguageChoice(bad)) << bad;
}

// One row of the choice table. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits only, as GoogleTest requires.
struct ChoiceCase {
    const char* name;
    LanguageChoice commandLine, profile;
    QStringList uiLanguages;
    Language expected;
};

// The command line is asked first, then the profile, then the first system language; Auto passes
// the question on. With Auto, English and "ja-JP" the profile decides and English results. At the
// system stage a first entry of "C" or "POSIX", or an empty list, counts as Japanese, and another
// non-Japanese first entry as English.
const ChoiceCase kChoices[] = {
    {"CLocaleIsJapanese", LanguageChoice::Auto, LanguageChoice::Auto, {"C"}, Language::Japanese},
    {"PosixIsJapanese", LanguageChoice::Auto, LanguageChoice::Auto, {"POSIX"}, Language::Japanese},
    {"NoneIsJapanese", LanguageChoice::Auto, LanguageChoice::Auto, {}, Language::Japanese},
    {"JapaneseSystem",
     LanguageChoice::Auto,
     LanguageChoice::Auto,
     {"ja-JP", "ja-Jpan-JP", "ja"},
     Language::Japanese},
    {"JapaneseFromLanguageList",
     LanguageChoice::Auto,
     LanguageChoice::Auto,
     {"ja", "en-US"},
     Language::Japanese},
    {"AmericanEnglish",
     LanguageChoice::Auto,
     LanguageChoice::Auto,
     {"en-US", "en"},
     Language::English},
    {"GermanGetsEnglish",
     LanguageChoice::Auto,
     LanguageChoice::Auto,
     {"de-DE", "de"},
     Language::English},
    {"OnlyTheFirstCounts",
     LanguageChoice::Auto,
     LanguageChoice::Auto,
     {"fr-FR", "ja-JP"},
     Language::English},
    {"ProfileOverSystem",
     LanguageChoice::Auto,
     LanguageChoice::English,
     {"ja-JP"},
     Language::English},
    {"ProfileJapaneseOverEnglishSystem",
     LanguageChoice::Auto,
     LanguageChoice::Japanese,
     {"en-GB"},
     Language::Japanese},
    {"CommandLineOverProfile",
     LanguageChoice::Japanese,
     LanguageChoice::English,
     {"en-US"},
     Language::Japanese},
    {"CommandLineEnglishInCLocale",
     LanguageChoice::English,
     LanguageChoice::Auto,
     {"C"},
     Language::English},
};

// ChooseLanguage takes all its inputs as arguments, so these cases need no running program and no
// installed language.
class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, PicksTheLanguage) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(platform::ChooseLanguage(c.commandLine, c.profile, c.uiLanguages), c.expected);
}

// The generator appends each row's name, giving for example
// Table/Choice.PicksTheLanguage/GermanGetsEnglish, so a failure names its row instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, Choice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// The program started on a profile with [General] Language set, then --lang on top.
class ProgramLanguage : public ::testing::Test {
  protected:
    // The installed language is global and outlives the program object. Resetting it here also
    // works when an ASSERT has left the test body early.
    void TearDown() override { platform::InstallLanguage(Language::Japanese); }
};

// Searches the whole widget tree below the frame. A missing or empty menu bar gives an empty
// string, so the caller's comparison fails instead of dereferencing null.
std::string FirstMenuTitle(platform::FrameWindow* frame) {
    QMenuBar* bar = frame->GetWidget()->findChild<QMenuBar*>();
    if (bar == nullptr || bar->actions().isEmpty()) return {};
    return bar->actions().first()->text().toStdString();
}

TEST_F(ProgramLanguage, ProfileKeyChoosesEnglishAndJapanese) {
    struct Case {
        const char* value;
        const char* title;
        const char* menu;
    };
    // The key's value, then the window title and first menu title expected from it. Both texts are
    // compared because they come from different resources: the untitled document's name and the
    // menu.
    const Case cases[] = {{"en", "Untitled - Lobrix", "&File"},
                          {"ja", "無題 - Lobrix", "ﾌｧｲﾙ(&F)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new directory for each case, so the second start cannot see what the first one left in
        // its profile.
        testsupport::TempDir dir;
        {
            // The inner scope ends this Profile object before the program opens the same path.
            platform::Profile ini(dir / "lobrix.ini");
            ini.WriteProfileString(platform::kGeneralSection, platform::kLanguageKey, c.value);
        }
        // Any message box during start-up fails the test with its text, so an accepted language
        // value must also be a silent one.
        platform::ScopedMessageBoxHandler none(
            [](const std::string& text, const std::string&) { ADD_FAILURE() << text; });
        CLobrixApp app(dir / "lobrix.ini");
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.GetMainWnd()->GetWindowText(), c.title);
        EXPECT_EQ(FirstMenuTitle(app.GetMainWnd()), c.menu);
        // The frame is sized by the bar in this language: 488 rows below it in both.
        const QWidget* top = app.GetMainWnd()->GetWidget();
        // Subtracting the bar's own height hint leaves only the space below it, which must not
        // change when the menu texts, and with them perhaps the bar, do.
        EXPECT_EQ(top->height() - top->findChild<QMenuBar*>()->sizeHint().height(), 488);
        // Closes the documents while the program object and its window still exist; both go at the
        // end of this pass.
        app.GetDocTemplate()->CloseAllDocuments();
    }
}

// The profile says "ja" here, so English after the first call can only come from the command line.
TEST_F(ProgramLanguage, CommandLineWinsAndLeavesTheFileArgument) {
    testsupport::RunningApp app;
    ASSERT_TRUE(app.Ok());
    {
        platform::Profile ini(app.ProfilePath());
        ini.WriteProfileString(platform::kGeneralSection, platform::kLanguageKey, "ja");
    }
    app.app->SetProfilePath(app.ProfilePath()); // read the key just written
    // Both spellings are covered, "--lang en" as two arguments before the file and "--lang=ja" as
    // one after it. What comes back is the argument list without the option and its value, so the
    // file name is left for opening.
    EXPECT_EQ(app.app->SetUpLanguage({"--lang", "en", "cam.txt"}),
              (std::vector<std::string>{"cam.txt"}));
    EXPECT_EQ(platform::CurrentLanguage(), Language::English);
    EXPECT_EQ(app.app->SetUpLanguage({"cam.txt", "--lang=ja"}),
              (std::vector<std::string>{"cam.txt"}));
    // The previous call left English installed, so this also shows that a later call switches the
    // language back.
    EXPECT_EQ(platform::CurrentLanguage(), Language::Japanese);
    EXPECT_TRUE(app.shown.empty());
}

TEST_F(ProgramLanguage, BadValuesAreReportedAndLeftToTheSystem) {
    testsupport::RunningApp app;
    ASSERT_TRUE(app.Ok());
    {
        platform::Profile ini(app.ProfilePath());
        ini.WriteProfileString(platform::kGeneralSection, platform::kLanguageKey, "klingon");
    }
    app.app->SetProfilePath(app.ProfilePath());
    // An unsupported value is still consumed together with its option: "fr" must not remain and be
    // taken for a file name.
    EXPECT_TRUE(app.app->SetUpLanguage({"--lang", "fr"}).empty());
    // The tests run in the C locale: the system's choice is Japanese.
    EXPECT_EQ(platform::CurrentLanguage(), Language::Japanese);
    // Both sources are reported, the command line first and the profile second. The size is
    // asserted before the indexing below.
    ASSERT_EQ(app.shown.size(), 2u);
    EXPECT_NE(app.shown[0].find("--lang fr"), std::string::npos) << app.shown[0];
    EXPECT_NE(app.shown[1].find("Language=klingon"), std::string::npos) << app.shown[1];
    // Emptied so that the next count covers the next call alone.
    app.shown.clear();
    // The option is the last argument and has no value to take; it is removed all the same.
    EXPECT_TRUE(app.app->SetUpLanguage({"--lang"}).empty());
    ASSERT_EQ(app.shown.size(), 2u); // the missing value, and the profile's bad key again
}

// With English installed, nothing the program shows from its resources stays Japanese:
// a text left unmarked in the sources would.
TEST(EnglishCoverage, EveryResourceTextIsTranslated) {
    testsupport::RunningApp app; // installs the program's resources
    ASSERT_TRUE(app.Ok());
    // Asserted, since with the language not installed every text below would be reported as left
    // in Japanese.
    ASSERT_TRUE(platform::InstallLanguage(Language::English));
    std::vector<std::string> left;
    // Gathers the texts instead of failing at once, so that one run gives the number of all that
    // remain.
    auto check = [&](const std::string& text) {
        if (HasJapanese(text)) left.push_back(text);
    };
    // Pending menu items, walked without recursion: an item is popped, checked, and its sub-items
    // pushed. The order of the visit does not matter to the result.
    std::vector<const platform::MenuItem*> stack;
    for (int menu : {IDR_MAINFRAME, IDR_FIGURE})
        if (const platform::MenuResource* m = platform::FindMenu(menu))
            for (const platform::MenuItem& item : m->popups)
                stack.push_back(&item);
    int commands = 0;
    while (!stack.empty()) {
        const platform::MenuItem* item = stack.back();
        stack.pop_back();
        check(platform::TranslateText("Menu", item->text));
        // Only commands have a string under their own id; popups and other kinds are checked by
        // their menu text alone.
        if (item->kind == platform::MenuItem::Kind::Command) {
            ++commands;
            check(platform::LoadString(item->id));
        }
        for (const platform::MenuItem& sub : item->items)
            stack.push_back(&sub);
    }
    // Keeps the walk from passing on nothing, as it would if the menus were not found and the
    // stack stayed empty.
    EXPECT_GT(commands, 20);
    check(platform::LoadString(IDR_MAINFRAME));
    check(platform::LoadString(AFX_IDS_IDLEMESSAGE));
    // Tries every id from 1 to 999 and skips those without a template, so a new dialog in that
    // range is covered without being listed here.
    for (int id = 1; id < 1000; ++id) {
        const platform::DialogTemplate* t = res::LoadDialogTemplate(id);
        if (t == nullptr) continue;
        check(platform::Tr("Dialog", t->caption));
        for (const platform::Control& c : t->controls)
            if (c.kind != platform::ControlKind::Icon) check(platform::Tr("Dialog", c.text));
    }
    // Starts at -1 so that the text for a code outside the laws is checked too.
    for (int kind = -1; kind <= 7; ++kind)
        check(CLiftCurveDlg::CurveName(LawCode::FromFile(kind)));
    check(CLiftCurveDlg::DwellName());
    check(platform::Tr("Document", platform::kUntitled));
    // The streamed part is evaluated only when the expectation fails, and then the list has a
    // first element.
    EXPECT_TRUE(left.empty()) << left.size() << " texts left, the first: " << left.front();
    EXPECT_EQ(CLiftCurveDlg::CurveName(MotionLaw::ModSine), "Modified sine");
    // A code without a law is shown by its number, and the words around the number are translated
    // as well.
    EXPECT_EQ(CLiftCurveDlg::CurveName(LawCode::FromFile(11)), "(law 11)");
    // Puts Japanese back for whatever runs next and lets the same two lookups be checked in that
    // language.
    platform::InstallLanguage(Language::Japanese);
    EXPECT_EQ(CLiftCurveDlg::CurveName(MotionLaw::ModSine), "変形正弦");
    EXPECT_EQ(CLiftCurveDlg::CurveName(LawCode::FromFile(11)), "(種類 11)");
}

// The export's refusals are whole sentences in either language, with their numbers.
TEST(EnglishCoverage, ExportRefusalsAreTranslated) {
    testsupport::RunningApp app;
    ASSERT_TRUE(app.Ok());
    using cam_export::ShapeError;
    // Sizes too large as a lift and as Rg; too many vertices with and without a tolerance that
    // fits.
    const struct {
        ShapeError::Kind kind;
        ShapeError::Dimension large;
        double fit;
    } cases[] = {{ShapeError::NoTable, ShapeError::BaseRadius, 0},
                 {ShapeError::NoContour, ShapeError::BaseRadius, 0},
                 {ShapeError::BadTolerance, ShapeError::BaseRadius, 0},
                 {ShapeError::BadCutter, ShapeError::BaseRadius, 0},
                 {ShapeError::Undercut, ShapeError::BaseRadius, 0},
                 {ShapeError::TooLarge, ShapeError::Lift, 0},
                 {ShapeError::TooLarge, ShapeError::BaseRadius, 0},
                 {ShapeError::TooManyVertices, ShapeError::BaseRadius, 5e-5},
                 {ShapeError::TooManyVertices, ShapeError::BaseRadius, 0},
                 {ShapeError::CutterTooLarge, ShapeError::BaseRadius, 0}};
    // One error carries the numbers for all the kinds. The loop changes only the kind, the large
    // dimension and the fitting tolerance, so each sentence picks what it needs from the same
    // values.
    ShapeError error;
    error.UndercutRanges = {{19.8, 29.056}};
    error.CutterRadius = 12;
    error.ConcaveRadius = 8.5;
    error.ConcaveAt = 100;
    error.LargeValue = 4e8;
    error.LargeAt = 180;
    error.Tolerance = 1e-6;
    error.MaxVertices = 2000000;
    for (const auto& k : cases) {
        error.kind = k.kind;
        error.Large = k.large;
        error.FitTolerance = k.fit;
        ASSERT_TRUE(platform::InstallLanguage(Language::English));
        const std::string english = CLobrixDoc::ExportErrorText(error);
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with".
        EXPECT_EQ(english.rfind("Cannot export: ", 0), 0u) << english;
        EXPECT_FALSE(HasJapanese(english)) << english;
        platform::InstallLanguage(Language::Japanese);
        const std::string japanese = CLobrixDoc::ExportErrorText(error);
        EXPECT_EQ(japanese.rfind("エクスポートできません: ", 0), 0u) << japanese;
    }
    // The error still holds the last case of the table, CutterTooLarge, so the full sentence below
    // is that one. Its numbers show the formats: radius 12 prints as "12", 8.5 as "8.5000" and the
    // angle 100 as "100.000".
    ASSERT_TRUE(platform::InstallLanguage(Language::English));
    EXPECT_EQ(CLobrixDoc::ExportErrorText(error),
              "Cannot export: the cutter radius 12 mm is larger than the smallest concave radius "
              "of curvature 8.5000 mm (θ = 100.000°), so the tool would cut into the cam.");
    platform::InstallLanguage(Language::Japanese);
    EXPECT_EQ(CLobrixDoc::ExportErrorText(error),
              "エクスポートできません: カッター半径 12 mm が凹部の最小曲率半径 8.5000 mm (θ = "
              "100.000°) より大きく、工具がカムを削り込みます。");
}

} // namespace
