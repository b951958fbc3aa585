// Template dialogs on real widgets: pixel layout from the font's base units, Japanese
// texts, data exchange with its refusals, the keys and the close box, paint and command
// hooks, list and combo boxes.
#include "base/units.h"
#include "platform/qtdialog.h"
#include "support/modal.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using testsupport::WhenModalShown;
using K = ControlKind;

// A control of another class gives null here, since qobject_cast returns null on a type mismatch.
// Several callers dereference the result directly, so an id and its T have to agree with the
// template.
template <class T> T* Item(const Dialog& dialog, int id) {
    return qobject_cast<T*>(dialog.GetDlgItem(id));
}

// Opens the dialog modally and runs the action while it is open. The action has to end the dialog
// by a key, a click or a close, because DoModal holds this function until then. The return value
// is the dialog's result.
int RunModal(Dialog& dialog, std::function<void(QWidget*)> action) {
    testsupport::ModalWatchdog watchdog;
    // Armed before DoModal, which blocks: the action can run only from inside the dialog's own
    // event loop.
    WhenModalShown(std::move(action));
    return dialog.DoModal();
}

// Replaces a field's text through real key events, so the dialog sees what it would see from a
// user. The field also ends up with the focus, ready for a following Enter.
void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // Deletes the selected old text. With an empty new text, as in the "Empty" range case, this is
    // the step that clears the field, because keyClicks then sends nothing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Collects what the program would have shown in message boxes.
struct Messages {
    // Text first, caption second, in the order the boxes were asked for.
    std::vector<std::pair<std::string, std::string>> shown;
    // The handler keeps this object's address, so the object must stay where it was built. Being
    // declared after the vector, the handler is set up later and removed earlier than the storage
    // it writes to.
    ScopedMessageBoxHandler seam{[this](const std::string& text, const std::string& caption) {
        shown.emplace_back(text, caption);
    }};
};

// Base units measured here with the IPA font the template's face maps to.
BaseUnits ExpectedUnits(const char* family) {
    // Takes the name of the installed IPA font and not the template's face, so the mapping from
    // one to the other is part of what the tests check.
    QFont font(QString::fromUtf8(family));
    // Matches the 9 points of the templates; another size would give other base units.
    font.setPointSize(9);
    const QFontMetrics metrics(font);
    // The horizontal unit is an average over the 52 upper and lower case letters, so it is
    // measured on the whole alphabet and not on one character.
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average is rounded to the nearest pixel: a width of 338 gives 338 / 52 = 6.5 and so 7.
    // The vertical unit is the font's line height, taken unrounded.
    return {static_cast<int>(std::lround(width / 52.0)), metrics.height()};
}

// Converts dialog units to pixels, with per = 4 across and per = 8 down. For 129 units and a base
// of 7, 129 * 7 / 4 = 225.75 rounds to 226.
int Px(int dlu, int base, int per) {
    // The divisor is made a double before dividing; an integer division would drop the fraction
    // and give 225 where 226 is expected.
    return static_cast<int>(std::lround(dlu * base / double(per)));
}

// ---- Layout and fonts ---------------------------------------------------------------

DialogTemplate AngleTemplate() {
    // Sizes and rectangles are in dialog units, a rectangle being left, top, width, height. The
    // edit at {80, 10, 25, 12} is the control whose geometry the layout test recomputes.
    // StubbornDlg and EndsAtOnce reuse this template, so a change here reaches their tests too.
    return {"角度設定",
            129,
            59,
            "ＭＳ Ｐゴシック",
            9,
            {
                {K::Static, kNoId, "角度θ [deg]", {20, 12, 45, 10}},
                {K::Edit, 1000, "", {80, 10, 25, 12}, style::AutoHScroll},
                {K::PushButton, 1, "OK", {10, 35, 50, 14}, style::Default},
                {K::PushButton, 2, "ｷｬﾝｾﾙ", {70, 35, 50, 14}},
            }};
}

// Recomputes the window size and one control's rectangle from independently measured base units,
// so no pixel number is fixed and the test holds for whatever metrics the font has on the machine.
TEST(DialogLayout, TemplateBecomesPixelsWithTheFontsBaseUnits) {
    Dialog dialog(AngleTemplate());
    const BaseUnits expected = ExpectedUnits("IPAPGothic");
    RunModal(dialog, [&](QWidget* window) {
        EXPECT_EQ(QFontInfo(window->font()).family(), QStringLiteral("IPAPGothic"));
        EXPECT_EQ(dialog.GetBaseUnits().x, expected.x);
        EXPECT_EQ(dialog.GetBaseUnits().y, expected.y);
        // Puts the measured units into the test report, where they help to explain a size
        // mismatch.
        RecordProperty("baseX", expected.x);
        RecordProperty("baseY", expected.y);
        // Width and height use different divisors: with units of 7 by 15 the 129 by 59 template
        // becomes 226 by 111 pixels.
        const QSize size(Px(129, expected.x, 4), Px(59, expected.y, 8));
        EXPECT_EQ(window->size(), size);
        // Minimum and maximum equal to the size mean that the window cannot be resized.
        EXPECT_EQ(window->minimumSize(), size);
        EXPECT_EQ(window->maximumSize(), size);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("角度設定"));
        EXPECT_FALSE(window->windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Position and extent are rounded separately. With a horizontal unit of 7, left is 80 * 7
        // / 4 = 140 and width is 25 * 7 / 4 = 43.75, so 44.
        const QRect edit(Px(80, expected.x, 4), Px(10, expected.y, 8), Px(25, expected.x, 4),
                         Px(12, expected.y, 8));
        EXPECT_EQ(dialog.GetDlgItem(1000)->geometry(), edit);
        // Rect has exclusive right and bottom edges. With left 140 and width 44 its right is 184,
        // whereas QRect::right() would say 183, which is why the sums below are written out.
        const Rect rect = dialog.GetItemRect(1000);
        EXPECT_EQ(rect.left, edit.x());
        EXPECT_EQ(rect.right, edit.x() + edit.width());
        EXPECT_EQ(rect.bottom, edit.y() + edit.height());
        // Ends the modal loop; without it DoModal would not return to RunModal.
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// A fixed-pitch template is drawn in the one proportional face like every other; only its
// list boxes, whose rows line columns up with spaces, take the fixed-pitch companion, whose
// units lay the dialog out (the list's columns stay under the headings above them).
TEST(DialogLayout, FixedPitchTemplateKeepsIpaGothicForItsListsAndUnits) {
    DialogTemplate tmpl = AngleTemplate();
    tmpl.fontFace = "ＭＳ ゴシック";
    // The list overlaps the OK button (rows 20 to 50 against 35 to 49), which does no harm here
    // because fonts and the window width are compared, not the placing of controls.
    tmpl.controls.push_back({K::ListBox, 1001, "", {10, 20, 60, 30}, style::VScroll});
    Dialog dialog(tmpl);
    // Measured with the fixed-pitch font although the window's own font is expected to be the
    // proportional one; the width check below shows which of the two set the units.
    const BaseUnits expected = ExpectedUnits("IPAGothic");
    RunModal(dialog, [&](QWidget* window) {
        EXPECT_EQ(QFontInfo(window->font()).family(), QStringLiteral("IPAPGothic"));
        EXPECT_EQ(QFontInfo(dialog.GetDlgItem(1000)->font()).family(),
                  QStringLiteral("IPAPGothic"));
        EXPECT_EQ(QFontInfo(dialog.GetDlgItem(1001)->font()).family(), QStringLiteral("IPAGothic"));
        // Would fail if the units came from the window's font and the two fonts had different
        // average widths.
        EXPECT_EQ(window->width(), Px(129, expected.x, 4));
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// Dark pixels in a widget's own picture: the text was drawn with real glyphs.
int InkPixels(QWidget* widget) {
    // grab() renders the widget into a picture of its own, so nothing lying over it on the screen
    // can affect the count.
    const QImage image = widget->grab().toImage();
    // A pixel counts when its weighted grey value is under 128. Dark borders count as well as
    // text, so the result is a lower limit to compare with and not an exact measure of the glyphs.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
}

// Checks in two steps: the font must have a glyph for each character of the label and the button,
// and then the rendered widgets must contain dark pixels. The first step catches fallback boxes,
// which would also leave ink.
TEST(DialogLayout, JapaneseTextsAreRenderedWithTheirGlyphs) {
    Dialog dialog(AngleTemplate());
    RunModal(dialog, [&](QWidget* window) {
        QLabel* label = nullptr;
        // The static text has kNoId, so it cannot be fetched by id and is looked up by its text.
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("角度θ [deg]")) label = l;
        ASSERT_NE(label, nullptr);
        auto* cancel = Item<QPushButton>(dialog, 2);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        // Both pointers are cast to QWidget*, as the braced list needs one common element type.
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(cancel)}) {
            const QFontMetrics metrics(w->font());
            const QString text = w == label ? label->text() : cancel->text();
            // Goes through whole code points and not UTF-16 units, so a character outside the
            // basic plane would be tested once and not as two halves.
            for (char32_t ch : text.toUcs4())
                EXPECT_TRUE(metrics.inFontUcs4(ch))
                    << "missing glyph U+" << std::hex << static_cast<unsigned>(ch);
            EXPECT_GT(metrics.horizontalAdvance(text), 0);
        }
        // The limit of 20 is low on purpose of being independent of the font's exact shapes: it
        // tells drawn text from an empty widget.
        EXPECT_GT(InkPixels(label), 20);
        EXPECT_GT(InkPixels(cancel), 20);
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// The styles of a static control have to arrive as Qt label properties, and an icon control as a
// label holding a picture.
TEST(DialogLayout, StaticAlignmentSunkenHeadingAndIcon) {
    // The icon's text is a file path. It is built from the source directory macro, so the test
    // does not depend on the working directory.
    DialogTemplate tmpl{
        "Lobrix のﾊﾞｰｼﾞｮﾝ情報",
        219,
        55,
        "ＭＳ Ｐゴシック",
        9,
        {
            {K::Icon, kNoId, LOBRIX_SOURCE_DIR "/res/lobrix.xpm", {11, 17, 20, 20}},
            {K::Static, 1100, "Lobrix　　Ver.1.7", {25, 10, 146, 10}, style::Center},
            {K::Static, 1101, "ﾘﾌﾄ ", {45, 10, 30, 11}, style::Right | style::Sunken},
            {K::PushButton, 1, "OK", {178, 7, 32, 14}, style::Default},
        }};
    Dialog dialog(tmpl);
    RunModal(dialog, [&](QWidget* window) {
        // alignment() is a set of flags that also holds the vertical part, so one bit is tested
        // and not the whole value.
        EXPECT_TRUE(Item<QLabel>(dialog, 1100)->alignment() & Qt::AlignHCenter);
        auto* heading = Item<QLabel>(dialog, 1101);
        EXPECT_TRUE(heading->alignment() & Qt::AlignRight);
        EXPECT_EQ(heading->frameShadow(), QFrame::Sunken);
        QLabel* icon = nullptr;
        // The icon has no id either; it is recognised as the label whose pixmap is not null.
        for (QLabel* l : window->findChildren<QLabel*>())
            if (!l->pixmap().isNull()) icon = l;
        ASSERT_NE(icon, nullptr);
        // A fixed pixel size, not run through Px: a 20-unit box would be 20 * 7 / 4 = 35 pixels
        // wide with a horizontal unit of 7.
        EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
        QTest::keyClick(window, Qt::Key_Return);
    });
}

// ---- Data exchange -------------------------------------------------------------------

DialogTemplate ExchangeTemplate() {
    // style::Group opens a radio group that runs up to the next one, giving 1012 with 1013 and
    // 1014 with 1015. The ids here are bound to fields in ExchangeDlg::DoDataExchange and must
    // change together with it.
    return {"表示設定",
            154,
            149,
            "ＭＳ Ｐゴシック",
            9,
            {
                {K::PushButton, 1, "OK", {20, 127, 50, 14}, style::Default},
                {K::PushButton, 2, "ｷｬﾝｾﾙ", {85, 127, 50, 14}},
                {K::Static, kNoId, "回転数 [rpm]", {20, 12, 50, 10}},
                {K::Edit, 1000, "", {80, 10, 25, 12}, style::AutoHScroll},
                {K::Edit, 1001, "", {80, 25, 25, 12}, style::AutoHScroll},
                {K::Edit, 1002, "", {80, 40, 25, 12}, style::AutoHScroll},
                {K::CheckBox, 1008, "圧力角の変化を音で表現", {20, 55, 95, 10}},
                {K::RadioButton, 1012, "8 bit", {20, 70, 30, 10}, style::Group},
                {K::RadioButton, 1013, "16 bit", {55, 70, 30, 10}},
                {K::RadioButton, 1014, "CW", {20, 85, 30, 10}, style::Group},
                {K::RadioButton, 1015, "CCW", {55, 85, 30, 10}},
                {K::ComboBox, 1018, "", {20, 100, 55, 45}},
            }};
}

// Carries one field for each kind of exchanged control. Tests set the public fields before
// RunModal, read the controls while the dialog is open and read the fields again afterwards.
class ExchangeDlg : public Dialog {
  public:
    ExchangeDlg() : Dialog(ExchangeTemplate()) {}
    // The start values lie inside the ranges given below. Tests compare with them, 10, 70 and 1,
    // to show that a refused or cancelled field was left alone.
    double rpm = 10, link = 70, scale = 1;
    // An index of -1 stands for no selection, in a radio group as in the combo box.
    int sound = 0, bits = -1, direction = 0, rate = -1;

  protected:
    // The same list of calls serves both directions: fields into controls on opening, controls
    // into fields on OK. Its order is also the order of checking, so it decides which field is
    // refused first and which were already taken.
    void DoDataExchange(DataExchange& dx) override {
        dx.Real(1000, rpm, 1, 200);
        dx.Real(1001, link, 0, 1000);
        // Without limits the text still has to be a number; "x2" is refused and "123.456" is shown
        // as it stands.
        dx.Real(1002, scale);
        dx.Check(1008, sound);
        // Named by the first button of the group; the field is the offset from it, so 1013
        // selected gives 1013 - 1012 = 1.
        dx.Radio(1012, bits);
        dx.Radio(1014, direction);
        dx.ComboIndex(1018, rate);
    }
    bool OnInitDialog() override {
        // The rows are added before the base class runs, so that they exist when an index such as
        // rate = 1 is applied to the box.
        ComboBoxRef combo = GetComboBox(1018);
        for (const char* r : {"8000", "11025", "16000"})
            combo.AddString(r);
        return Dialog::OnInitDialog();
    }
};

// One typed text and its expected outcome. Either value or message is used, depending on accepted;
// the other one is a filler.
struct RangeCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* text;
    bool accepted;
    double value;        // taken when accepted
    const char* message; // shown when refused
};

class ExchangeRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Types the text into the rpm field and presses Enter. An accepted text ends the dialog with OK; a
// refused one must leave it open with a single message, the focus and selection on the field and
// the old value kept, after which Escape cancels it.
TEST_P(ExchangeRangeTest, InclusiveRangeAndNumbersOnly) {
    const RangeCase& c = GetParam();
    Messages messages;
    ExchangeDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* window) {
        auto* edit = Item<QLineEdit>(dialog, 1000);
        TypeInto(edit, QString::fromUtf8(c.text));
        // Enter presses the default OK button. The message handler runs inside this call, so the
        // messages can be examined as soon as it returns.
        QTest::keyClick(edit, Qt::Key_Return);
        // The dialog has already been ended by OK, so there is no refusal to look at and no Escape
        // to send.
        if (c.accepted) return;
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, c.message);
        EXPECT_EQ(messages.shown[0].second, "Lobrix");
        EXPECT_EQ(window->focusWidget(), edit);
        // The whole text is selected, so the next typing replaces it. In the "Empty" case both
        // sides are empty strings and the comparison still holds.
        EXPECT_EQ(edit->selectedText(), edit->text());
        EXPECT_EQ(dialog.rpm, 10);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    if (c.accepted) {
        EXPECT_EQ(result, kIdOk);
        // Exact comparison is fine because 1, 200 and 42.5 have exact binary representations.
        EXPECT_EQ(dialog.rpm, c.value);
        EXPECT_TRUE(messages.shown.empty());
    } else {
        EXPECT_EQ(result, kIdCancel);
    }
}

// Both limits, 1 and 200, are accepted, and so are blanks around a number. The two messages
// separate a number out of range from a text that is no number, and an empty field belongs to the
// second kind.
const RangeCase kRangeCases[] = {
    {"Minimum", "1", true, 1, ""},
    {"Maximum", "200", true, 200, ""},
    {"Inside", " 42.5 ", true, 42.5, ""},
    {"BelowMinimum", "0.5", false, 0, "1 から 200 の間の数値を入力してください。"},
    {"AboveMaximum", "250", false, 0, "1 から 200 の間の数値を入力してください。"},
    {"Letters", "abc", false, 0, "数値を入力してください。"},
    {"Empty", "", false, 0, "数値を入力してください。"},
};
INSTANTIATE_TEST_SUITE_P(Dialog, ExchangeRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the opening direction alone: values of different magnitude become text without trailing
// zeros or padding, and Escape leaves before anything is read back.
TEST(DataExchange, OpeningShowsTheFieldsInShortestForm) {
    ExchangeDlg dialog;
    // 60 degrees per second are 60 * 60 / 360 = 10 revolutions per minute, so the field has to
    // read "10" with no digits left over from the conversion.
    dialog.rpm = RpmFromDegPerSec(60.0);
    // Inside the range 0 to 1000, but so small that the short form needs an exponent.
    dialog.link = 1e-20;
    dialog.scale = 123.456;
    RunModal(dialog, [&](QWidget* window) {
        EXPECT_EQ(Item<QLineEdit>(dialog, 1000)->text(), QStringLiteral("10"));
        EXPECT_EQ(Item<QLineEdit>(dialog, 1001)->text(), QStringLiteral("1e-20"));
        EXPECT_EQ(Item<QLineEdit>(dialog, 1002)->text(), QStringLiteral("123.456"));
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// Shows that the exchange is not all or nothing. Enter is pressed three times: link is first above
// its range, then below it, then exactly on the upper limit, and that last pass succeeds.
TEST(DataExchange, FirstFailureStopsWithEarlierFieldsTaken) {
    Messages messages;
    ExchangeDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* window) {
        auto* rpm = Item<QLineEdit>(dialog, 1000);
        auto* link = Item<QLineEdit>(dialog, 1001);
        auto* scale = Item<QLineEdit>(dialog, 1002);
        TypeInto(rpm, "5");
        TypeInto(link, "1001");
        TypeInto(scale, "3");
        // Enter is sent from the third field although the second one is wrong, so the focus check
        // below proves that the refusal moved the focus.
        QTest::keyClick(scale, Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, "0 から 1000 の間の数値を入力してください。");
        EXPECT_EQ(window->focusWidget(), link);
        EXPECT_EQ(dialog.rpm, 5);   // before the failure: taken
        EXPECT_EQ(dialog.link, 70); // the failing field keeps its value
        EXPECT_EQ(dialog.scale, 1); // after it: not read
        // The exchange starts over from the first field on a new attempt; rpm is read again as 5
        // and link fails once more, now with -1 < 0.
        TypeInto(link, "-1");
        QTest::keyClick(link, Qt::Key_Return);
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_TRUE(window->isVisible());
        // The limit itself is accepted, so this pass gets through to scale and ends the dialog.
        TypeInto(link, "1000");
        QTest::keyClick(link, Qt::Key_Return);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(dialog.rpm, 5);
    EXPECT_EQ(dialog.link, 1000);
    // The 3 typed at the beginning is taken only in this last pass, as both earlier ones stopped
    // at link.
    EXPECT_EQ(dialog.scale, 3);
}

// Has no Messages object, so the refusal opens a real box on top of the dialog. This covers the
// nested modal loop that the collected messages bypass.
TEST(DataExchange, RefusalWithTheRealMessageBox) {
    ExchangeDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* window) {
        auto* scale = Item<QLineEdit>(dialog, 1002);
        TypeInto(scale, "x2");
        // Armed before the Enter below, since that key press is stuck in the box's loop until the
        // box is closed. The dialog is itself modal at this moment and is passed along after the
        // action.
        WhenModalShown(
            [](QWidget* box) {
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Lobrix"));
                // The object name Qt gives to the text label inside a QMessageBox.
                auto* text = box->findChild<QLabel*>("qt_msgbox_label");
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text(), QStringLiteral("数値を入力してください。"));
                QTest::keyClick(box, Qt::Key_Return);
            },
            window);
        QTest::keyClick(scale, Qt::Key_Return); // returns once the box is closed
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->focusWidget(), scale);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(dialog.scale, 1);
}

// Opens one dialog object twice. The first run changes each kind of control and checks what OK
// stores; the second starts from those results plus an index that does not exist.
TEST(DataExchange, CheckBoxRadioGroupsAndComboIndex) {
    ExchangeDlg dialog;
    dialog.sound = 2; // any non-zero value ticks the box
    dialog.bits = -1;
    dialog.direction = 1;
    dialog.rate = -1;
    int result = RunModal(dialog, [&](QWidget* window) {
        // The number 2 is shown as a tick; it is not kept as a third state.
        EXPECT_TRUE(Item<QCheckBox>(dialog, 1008)->isChecked());
        EXPECT_FALSE(Item<QRadioButton>(dialog, 1012)->isChecked());
        EXPECT_FALSE(Item<QRadioButton>(dialog, 1013)->isChecked());
        EXPECT_FALSE(Item<QRadioButton>(dialog, 1014)->isChecked());
        EXPECT_TRUE(Item<QRadioButton>(dialog, 1015)->isChecked());
        EXPECT_EQ(Item<QComboBox>(dialog, 1018)->currentIndex(), -1);
        // Clears the tick, so OK stores 0 in place of the 2.
        QTest::mouseClick(Item<QCheckBox>(dialog, 1008), Qt::LeftButton);
        QTest::mouseClick(Item<QRadioButton>(dialog, 1013), Qt::LeftButton);
        // Another group: its choice stays.
        EXPECT_TRUE(Item<QRadioButton>(dialog, 1015)->isChecked());
        // End selects the last row of the closed box; with three rows that is index 2, the rate
        // expected after OK.
        QTest::keyClick(Item<QComboBox>(dialog, 1018), Qt::Key_End);
        QTest::mouseClick(Item<QPushButton>(dialog, 1), Qt::LeftButton);
        (void)window;
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(dialog.sound, 0);
    EXPECT_EQ(dialog.bits, 1);
    EXPECT_EQ(dialog.direction, 1);
    EXPECT_EQ(dialog.rate, 2);

    // Saving a group with nothing selected gives -1; an index past the group selects none.
    dialog.bits = 5;
    // Sets an existing row this time, so the second opening shows a selection where the first
    // showed none.
    dialog.rate = 1;
    result = RunModal(dialog, [&](QWidget* window) {
        // Carried over from the first run, which stored 0.
        EXPECT_FALSE(Item<QCheckBox>(dialog, 1008)->isChecked());
        EXPECT_FALSE(Item<QRadioButton>(dialog, 1012)->isChecked());
        EXPECT_FALSE(Item<QRadioButton>(dialog, 1013)->isChecked());
        EXPECT_EQ(Item<QComboBox>(dialog, 1018)->currentIndex(), 1);
        QTest::mouseClick(Item<QRadioButton>(dialog, 1014), Qt::LeftButton);
        // Sent to whichever control has the focus after the click, showing that Enter reaches OK
        // from there.
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, kIdOk);
    // The 5 does not survive the round trip: it selected no button, and no button selected is
    // stored as -1.
    EXPECT_EQ(dialog.bits, -1);
    EXPECT_EQ(dialog.direction, 0);
    EXPECT_EQ(dialog.rate, 1);
}

// ---- Ending a dialog -------------------------------------------------------------------

struct EndCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and receive
    // the dialog and its window as arguments.
    void (*act)(Dialog&, QWidget*);
    int result;
};

// Covers keyboard, mouse and window frame for both results. Keypad Enter has a key code of its
// own, separate from Return, and so has its own row. The close box is imitated by closing the
// window handle, so the request comes in from the window side and not through a button.
const EndCase kEndCases[] = {
    {"EnterInEdit",
     [](Dialog& d, QWidget*) { QTest::keyClick(Item<QLineEdit>(d, 1000), Qt::Key_Return); }, kIdOk},
    {"KeypadEnterOnCheckBox",
     [](Dialog& d, QWidget*) {
         QTest::keyClick(Item<QCheckBox>(d, 1008), Qt::Key_Enter, Qt::KeypadModifier);
     },
     kIdOk},
    {"ClickOk",
     [](Dialog& d, QWidget*) { QTest::mouseClick(Item<QPushButton>(d, 1), Qt::LeftButton); },
     kIdOk},
    {"Escape",
     [](Dialog& d, QWidget*) { QTest::keyClick(Item<QLineEdit>(d, 1000), Qt::Key_Escape); },
     kIdCancel},
    {"ClickCancel",
     [](Dialog& d, QWidget*) { QTest::mouseClick(Item<QPushButton>(d, 2), Qt::LeftButton); },
     kIdCancel},
    {"CloseBox", [](Dialog&, QWidget* w) { w->windowHandle()->close(); }, kIdCancel},
};

class DialogEndTest : public ::testing::TestWithParam<EndCase> {};

// An edited field makes the two endings distinguishable: 20 is typed before each ending, OK must
// store it and the cancelling ones must leave ExchangeDlg's start value of 10.
TEST_P(DialogEndTest, OkTakesTheFieldsCancelLeavesThem) {
    ExchangeDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* window) {
        TypeInto(Item<QLineEdit>(dialog, 1000), "20");
        GetParam().act(dialog, window);
    });
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(dialog.rpm, GetParam().result == kIdOk ? 20 : 10);
}

INSTANTIATE_TEST_SUITE_P(Dialog, DialogEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cancel that the dialog may refuse: the close box goes through it.
class StubbornDlg : public Dialog {
  public:
    StubbornDlg() : Dialog(AngleTemplate()) {}
    // Starts as false, so the first attempt to cancel is refused.
    bool allowCancel = false;
    int cancels = 0;

  protected:
    // The base method is what ends the dialog; leaving it out keeps the dialog open. The counter
    // goes up in both cases, so refused attempts can be seen as well.
    void OnCancel() override {
        ++cancels;
        if (allowCancel) Dialog::OnCancel();
    }
};

// Two different ways out have to arrive at the same virtual method. The close request is counted
// and refused with the window still visible; then Escape is counted and let through, giving 2 in
// total.
TEST(DialogEnd, CloseBoxAndEscapeGoThroughOnCancel) {
    StubbornDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* window) {
        window->windowHandle()->close();
        EXPECT_EQ(dialog.cancels, 1);
        EXPECT_TRUE(window->isVisible());
        dialog.allowCancel = true;
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(dialog.cancels, 2);
}

class EndsAtOnce : public Dialog {
  public:
    EndsAtOnce() : Dialog(AngleTemplate()) {}

  protected:
    bool OnInitDialog() override {
        // The 7 is the id of none of the template's controls, so it can reach the caller only as
        // the value passed here.
        EndDialog(7);
        return true;
    }
};

TEST(DialogEnd, EndDialogWhileOpeningReturnsWithoutShowing) {
    EndsAtOnce dialog;
    // Called without RunModal: no window is expected to appear, so a waiting action would have
    // nothing to run on.
    EXPECT_EQ(dialog.DoModal(), 7);
    // The widget does not outlive the call, even when the dialog was ended during its opening.
    EXPECT_EQ(dialog.Widget(), nullptr);
}

// ---- Default button, tab order, commands ------------------------------------------------

DialogTemplate EditorTemplate() {
    // The default button is 1006, not OK, and 1000, 1001, 1006, 1004, 1, 2 is the order the tab
    // test expects. Moving a line in this list changes that test's result.
    return {"変位曲線設定",
            212,
            135,
            "ＭＳ ゴシック",
            9,
            {
                {K::Edit, 1000, "", {175, 13, 25, 12}},
                {K::Edit, 1001, "", {175, 28, 25, 12}},
                {K::PushButton, 1006, "追加/変更", {130, 68, 40, 15}, style::Default},
                {K::ListBox,
                 1004,
                 "",
                 {10, 20, 115, 85},
                 style::Sorted | style::Notify | style::VScroll},
                {K::PushButton, 1, "OK", {10, 113, 50, 14}},
                {K::PushButton, 2, "ｷｬﾝｾﾙ", {75, 113, 50, 14}},
            }};
}

// Records the commands it receives instead of acting on them, so tests can check which control
// notified, with what code and in what order.
class EditorDlg : public Dialog {
  public:
    EditorDlg() : Dialog(EditorTemplate()) {}
    double angle = 0, lift = 0;
    std::vector<std::pair<int, Notify>> commands;
    // Filled from inside the notification, to show that the list's selection is already the new
    // one when OnCommand is called.
    std::vector<int> selectionsSeen;

  protected:
    void DoDataExchange(DataExchange& dx) override {
        dx.Real(1000, angle, 0, 360);
        dx.Real(1001, lift, 0, 500);
    }
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        // Disabled from the start, giving the tab test a control to skip and a disabled field that
        // is still exchanged.
        EnableDlgItem(1001, false);
        return true;
    }
    void OnCommand(int id, Notify code) override {
        // TypeInto produces such codes while it edits; recording them would upset the exact counts
        // the tests make.
        if (code == Notify::Change) return; // typing; not what these tests look at
        commands.emplace_back(id, code);
        if (id == 1004) selectionsSeen.push_back(GetListBox(1004).GetCurSel());
    }
};

// With 1006 as the default button, Enter must produce its click command and leave the dialog open.
// OK is then clicked separately, and the value typed earlier is stored.
TEST(DialogKeys, EnterPressesTheDefaultButtonEvenWhenItIsNotOk) {
    Messages messages;
    EditorDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* window) {
        auto* angle = Item<QLineEdit>(dialog, 1000);
        TypeInto(angle, "90");
        QTest::keyClick(angle, Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        // Checked before OK is clicked, while Enter is the one thing that can have caused a
        // command.
        ASSERT_EQ(dialog.commands.size(), 1u);
        EXPECT_EQ(dialog.commands[0].first, 1006);
        EXPECT_EQ(dialog.commands[0].second, Notify::Clicked);
        QTest::mouseClick(Item<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(dialog.angle, 90);
    EXPECT_TRUE(messages.shown.empty());
}

// Walks once round the dialog with Tab, then uses the disabled field to show that disabling stops
// the focus but not the checking.
TEST(DialogKeys, TabFollowsTemplateOrderAndSkipsDisabledControls) {
    Messages messages;
    EditorDlg dialog;
    dialog.angle = 45.5;
    dialog.lift = 12.5;
    const int result = RunModal(dialog, [&](QWidget* window) {
        auto* angle = Item<QLineEdit>(dialog, 1000);
        // Opening focuses the first control with its text selected.
        EXPECT_EQ(window->focusWidget(), angle);
        EXPECT_EQ(angle->selectedText(), QStringLiteral("45.5"));
        EXPECT_FALSE(dialog.IsDlgItemEnabled(1001));
        // Starting from 1000, the disabled 1001 is passed over, and after the last button the
        // focus wraps to the first field.
        const int order[] = {1006, 1004, 1, 2, 1000};
        for (int id : order) {
            // Sent to the current focus owner, so each step continues from where the last one
            // arrived; one wrong step would put the later ones off as well.
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(window->focusWidget(), dialog.GetDlgItem(id)) << "expected " << id;
        }
        // A disabled field is still exchanged.
        dialog.SetDlgItemText(1001, "600");
        // 600 is above the limit of 500, so OK is refused with one message although the user could
        // not have typed in that field.
        QTest::mouseClick(Item<QPushButton>(dialog, 1), Qt::LeftButton);
        EXPECT_EQ(messages.shown.size(), 1u);
        // Set from code, as a disabled field takes no typing; 300 is within the range and lets OK
        // through.
        dialog.SetDlgItemText(1001, "300");
        QTest::mouseClick(Item<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(dialog.lift, 300);
}

// ---- List and combo boxes ----------------------------------------------------------------

TEST(ListBox, SortedRowsKeepTheirDataAndOnlyTheUserNotifies) {
    EditorDlg dialog;
    RunModal(dialog, [&](QWidget* window) {
        ListBoxRef list = dialog.GetListBox(1004);
        ASSERT_TRUE(list.IsValid());
        // The number marks where a row came from, so rows can be told apart after sorting even
        // when their texts are equal.
        struct Row {
            const char* text;
            int data;
        };
        // Added with data 3, 0, 1, 4 and expected in the order 0, 3, 4, 1. Sorting compares text,
        // so the padding with blanks matters: it puts " 180.0" after "  90.0".
        const Row rows[] = {{"  90.0     10.0  ｻｲｸﾛｲﾄﾞ", 3},
                            {"  30.0      0.0  停留", 0},
                            {" 180.0     10.0  停留", 1},
                            {"  90.0     10.0  ｻｲｸﾛｲﾄﾞ", 4}};
        // AddString returns the sorted position, and the data goes to that row at once. Later rows
        // may be inserted before it, so the data has to move along with its text.
        for (const Row& r : rows)
            list.SetItemData(list.AddString(r.text), r.data);
        ASSERT_EQ(list.GetCount(), 4);
        // A blank sorts before a digit: text order is angle order.
        EXPECT_EQ(list.GetText(0), "  30.0      0.0  停留");
        EXPECT_EQ(list.GetText(1), "  90.0     10.0  ｻｲｸﾛｲﾄﾞ");
        EXPECT_EQ(list.GetItemData(1), 3);
        EXPECT_EQ(list.GetItemData(2), 4); // equal text goes after the earlier row
        EXPECT_EQ(list.GetText(3), " 180.0     10.0  停留");
        EXPECT_EQ(list.FindStringExact(" 180.0     10.0  停留"), 3);
        // Adding rows selects none of them.
        EXPECT_EQ(list.GetCurSel(), -1);

        list.SetCurSel(0);
        EXPECT_EQ(list.GetCurSel(), 0);
        // Returns the number of rows left. Row 2 is the second of the two equal ones, so " 180.0"
        // moves up from 3 to 2.
        EXPECT_EQ(list.DeleteString(2), 3);
        // An index past the end removes nothing and gives -1.
        EXPECT_EQ(list.DeleteString(9), -1);
        // Adding, selecting and deleting from code have sent no command up to here; the click
        // below is the first user action.
        EXPECT_TRUE(dialog.commands.empty());

        auto* widget = Item<QListWidget>(dialog, 1004);
        // A list view takes its mouse events on the viewport, and visualItemRect is in the
        // viewport's coordinates, so the click goes there and not to the widget itself.
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                          widget->visualItemRect(widget->item(2)).center());
        ASSERT_EQ(dialog.commands.size(), 1u);
        EXPECT_EQ(dialog.commands[0].first, 1004);
        EXPECT_EQ(dialog.commands[0].second, Notify::SelChange);
        // One entry with the clicked row: a single notification, sent after the selection had
        // changed.
        EXPECT_EQ(dialog.selectionsSeen, std::vector<int>{2});
        // For a list box the item text is the text of the selected row.
        EXPECT_EQ(dialog.GetDlgItemText(1004), " 180.0     10.0  停留");
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

TEST(ComboBox, AddingLeavesNoSelectionAndKeysNotify) {
    // A dialog local to this test that keeps the selection found at each change notification, so
    // silent changes from code can be told from those made by keys.
    struct ComboDlg : Dialog {
        ComboDlg()
            : Dialog({"音の設定",
                      154,
                      149,
                      "ＭＳ Ｐゴシック",
                      9,
                      {{K::ComboBox, 1018, "", {55, 62, 55, 45}},
                       {K::PushButton, 1, "OK", {20, 127, 50, 14}, style::Default}}}) {}
        std::vector<int> selections;
        void OnCommand(int id, Notify code) override {
            if (id == 1018 && code == Notify::SelChange)
                selections.push_back(GetComboBox(1018).GetCurSel());
        }
    } dialog;
    RunModal(dialog, [&](QWidget* window) {
        ComboBoxRef combo = dialog.GetComboBox(1018);
        const int rates[] = {8000, 11025, 16000, 22050, 32000, 44100};
        // The box is not sorted, so rows keep the order of adding: 8000 is row 0, 32000 row 4 and
        // 44100 row 5.
        for (int rate : rates) {
            const int index = combo.AddString(std::to_string(rate));
            combo.SetItemData(index, rate);
        }
        EXPECT_EQ(combo.GetCount(), 6);
        // A bare QComboBox selects its first row when it is filled from empty, so this needs
        // deliberate handling behind AddString.
        EXPECT_EQ(combo.GetCurSel(), -1);
        combo.SetCurSel(4);
        EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 32000);
        EXPECT_EQ(combo.GetText(5), "44100");
        // There are rows 0 to 5, so 17 clears the selection of row 4 and does not keep it.
        combo.SetCurSel(17);
        EXPECT_EQ(combo.GetCurSel(), -1);
        EXPECT_TRUE(dialog.selections.empty());
        // From no selection End goes to the last row, 5, and reports exactly once.
        QTest::keyClick(Item<QComboBox>(dialog, 1018), Qt::Key_End);
        EXPECT_EQ(dialog.selections, std::vector<int>{5});
        // The closed box is one line high, not the template's list height.
        EXPECT_LT(dialog.GetDlgItem(1018)->height(), Px(45, dialog.GetBaseUnits().y, 8));
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// ---- Paint and command hooks, colour picker ----------------------------------------------

DialogTemplate ColorTemplate() {
    // Button 1020 belongs to frame 1030 and 1021 to 1031; SwatchDlg computes one from the other,
    // so the ids must stay consecutive. The heading 8 units wide is there for the wrapping test.
    return {"色の設定",
            139,
            129,
            "ＭＳ Ｐゴシック",
            9,
            {
                {K::Static, kNoId, "変位曲線", {15, 12, 35, 10}},
                {K::Frame, 1030, "", {55, 12, 20, 10}},
                {K::PushButton, 1020, "設定...", {80, 10, 30, 13}},
                {K::Static, kNoId, "カム", {15, 27, 35, 10}},
                {K::Frame, 1031, "", {55, 27, 20, 10}},
                {K::PushButton, 1021, "設定...", {80, 25, 30, 13}},
                {K::Static, kNoId, "塗りつぶし", {126, 12, 8, 45}},
                {K::PushButton, 1, "OK", {15, 105, 50, 14}, style::Default},
                {K::PushButton, 2, "ｷｬﾝｾﾙ", {75, 105, 50, 14}},
            }};
}

// Clicking a button asks for a colour, stores it and requests a repaint; painting reads the stored
// colours and fills the frames. The array is the only link between the two hooks.
class SwatchDlg : public Dialog {
  public:
    SwatchDlg() : Dialog(ColorTemplate()) {}
    // The index is the offset in both id ranges: 0 for 1020 and 1030, 1 for 1021 and 1031.
    ColorRef colors[2] = {RGB(0, 0, 255), RGB(0, 160, 0)};

  protected:
    void OnCommand(int id, Notify code) override {
        // Lets through clicks on the two colour buttons only, which also keeps the index below
        // within the array.
        if (code != Notify::Clicked || id < 1020 || id > 1021) return;
        const int i = id - 1020;
        // An empty result means that the picker was cancelled; the old colour stays and no repaint
        // is requested.
        if (const auto picked = PickColor(colors[i], Widget())) {
            colors[i] = *picked;
            Invalidate();
        }
    }
    // Rectangles are asked for at each painting and not stored, so the fill follows wherever the
    // layout put the frames.
    void OnPaint(QPainter& painter) override {
        for (int i = 0; i < 2; ++i)
            FillSolidRect(painter, GetItemRect(1030 + i), colors[i]);
    }
};

// The mask drops the alpha byte, so the result can be compared with a plain 0xRRGGBB number. The
// offsets count from the rectangle's top left corner.
QRgb ColourAt(const QImage& image, const Rect& r, int dx, int dy) {
    return image.pixel(r.left + dx, r.top + dy) & 0xFFFFFF;
}

// Replaces the picker by a handler, clicks both buttons and reads pixels from the painted window.
// It thus covers the whole path from command through stored colour to painting, once with a choice
// and once with a cancel.
TEST(DialogHooks, ButtonsPickColoursAndPaintFillsTheSwatches) {
    std::vector<ColorRef> initials;
    // The handler holds this by reference, so changing it between clicks changes what the next
    // pick returns.
    std::optional<ColorRef> answer = RGB(255, 0, 0);
    ScopedColorPickerHandler seam([&](ColorRef initial) {
        initials.push_back(initial);
        return answer;
    });
    SwatchDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* window) {
        QTest::mouseClick(Item<QPushButton>(dialog, 1020), Qt::LeftButton);
        answer.reset(); // the second pick is cancelled
        QTest::mouseClick(Item<QPushButton>(dialog, 1021), Qt::LeftButton);
        // Rendering the window here paints it with the current colours, so there is no need to
        // wait for the requested repaint.
        const QImage image = window->grab().toImage();
        const Rect s0 = dialog.GetItemRect(1030), s1 = dialog.GetItemRect(1031);
        // The middle of the swatch, away from its frame. RGB(255, 0, 0) reads as 0xFF0000 here,
        // and the untouched RGB(0, 160, 0) as 0x00A000, since 160 is 0xA0.
        EXPECT_EQ(ColourAt(image, s0, s0.Width() / 2, s0.Height() / 2), 0xFF0000u);
        EXPECT_EQ(ColourAt(image, s1, s1.Width() / 2, s1.Height() / 2), 0x00A000u);
        // The swatch's own black frame lies over the fill.
        EXPECT_EQ(ColourAt(image, s0, 0, 0), 0u);
        // The right and bottom edges of the rectangle are exclusive, so the last pixel is at width
        // - 1 and height - 1.
        EXPECT_EQ(ColourAt(image, s0, s0.Width() - 1, s0.Height() - 1), 0u);
        // Enter would press the focused "設定..." button, as a focused button is the default.
        QTest::mouseClick(Item<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    EXPECT_EQ(result, kIdOk);
    ASSERT_EQ(initials.size(), 2u);
    // The picker was offered the colour of the button clicked, not a fixed one.
    EXPECT_EQ(initials[0], RGB(0, 0, 255));
    EXPECT_EQ(initials[1], RGB(0, 160, 0));
    EXPECT_EQ(dialog.colors[0], RGB(255, 0, 0));
    // Unchanged, as the second pick returned nothing.
    EXPECT_EQ(dialog.colors[1], RGB(0, 160, 0));
}

TEST(DialogHooks, NarrowJapaneseHeadingWrapsOneCharacterPerLine) {
    SwatchDlg dialog;
    RunModal(dialog, [&](QWidget* window) {
        QLabel* heading = nullptr;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("塗りつぶし")) heading = l;
        ASSERT_NE(heading, nullptr);
        // Japanese text has no blanks to break at, yet wrapping must be on for the label to use
        // more than one line.
        EXPECT_TRUE(heading->wordWrap());
        // Five characters stacked need five lines; the 45-unit box holds them.
        const int line = QFontMetrics(heading->font()).height();
        // Asks how tall the text is at the label's real width; a single unwrapped line would give
        // about one line height. One pixel of tolerance is left, so a line of 15 pixels requires
        // at least 74.
        EXPECT_GE(heading->heightForWidth(heading->width()), 5 * line - 1);
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// No Dialog is involved: PickColor blocks by itself, so the watchdog and the action are set up
// here and not by RunModal.
TEST(ColorPicker, RealDialogStartsAtTheColourAndReturnsTheChoice) {
    testsupport::ModalWatchdog watchdog;
    WhenModalShown([](QWidget* picker) {
        auto* dialog = qobject_cast<QColorDialog*>(picker);
        ASSERT_NE(dialog, nullptr);
        // Three different channel values, so that red and blue exchanged in the conversion would
        // be noticed.
        EXPECT_EQ(dialog->currentColor(), QColor(0x12, 0x34, 0x56));
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    EXPECT_EQ(PickColor(RGB(0x12, 0x34, 0x56)), RGB(10, 20, 30));

    // Armed anew for the second picker. Escape has to give no value at all, not the starting
    // colour.
    WhenModalShown([](QWidget* picker) { QTest::keyClick(picker, Qt::Key_Escape); });
    EXPECT_EQ(PickColor(RGB(1, 2, 3)), std::nullopt);
}

// ---- Message box ---------------------------------------------------------------------------

TEST(MessageBox, SeamReceivesTextAndTheApplicationTitle) {
    Messages messages;
    MessageBox("変位曲線データがありません。");
    // The title is shared state that applies to boxes opened afterwards; the first message keeps
    // its old caption.
    SetAppTitle("Other");
    MessageBox("リフト量が 0 です。");
    // Put back because other tests expect the caption "Lobrix".
    SetAppTitle("Lobrix");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0],
              std::make_pair(std::string("変位曲線データがありません。"), std::string("Lobrix")));
    EXPECT_EQ(messages.shown[1].second, "Other");
}

TEST(MessageBox, RealBoxIsModalWithOkAndTheTitle) {
    testsupport::ModalWatchdog watchdog;
    // The checks sit in the action, which runs only if a box appears. Without this flag the test
    // would pass even when no box was shown.
    bool seen = false;
    WhenModalShown([&](QWidget* box) {
        seen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Lobrix"));
        const auto buttons = box->findChildren<QPushButton*>();
        // One button: the box informs and offers no choice.
        ASSERT_EQ(buttons.size(), 1);
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Returns once the action has closed the box, so the flag can be read right after it.
    MessageBox("データ読み込みエラー");
    EXPECT_TRUE(seen);
}

// ---- File dialogs --------------------------------------------------------------------------

const char* const kDocString = "Lobrix\n\nLobrix\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt";

// The document string is split at line breaks: the fourth part is the filter name and the fifth
// the extension. A string that stops earlier gives an empty extension.
TEST(FileDialogs, DocumentStringGivesTheFilter) {
    const FileType type = FileTypeFromDocString(kDocString);
    EXPECT_EQ(type.filterName, "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)");
    EXPECT_EQ(type.extension, ".txt");
    EXPECT_EQ(FileTypeFromDocString("Lobrix").extension, "");
}

TEST(FileDialogs, AddDefaultExtensionOnlyToNamesWithoutOne) {
    // The search for an extension is confined to the last path component, so the dot in "v1.2"
    // does not count. A leading dot marks a hidden name and not an extension, while a trailing dot
    // counts as an extension already given.
    const std::pair<const char*, const char*> cases[] = {
        {"tone", "tone.txt"},
        {"/tmp/cams/tone", "/tmp/cams/tone.txt"},
        {"/tmp/v1.2/tone", "/tmp/v1.2/tone.txt"},
        {"tone.wav", "tone.wav"},
        {"tone.WAV", "tone.WAV"},
        {"tone.wav.txt", "tone.wav.txt"},
        {"tone.", "tone."},
        {"/tmp/.hidden", "/tmp/.hidden.txt"},
        {"無題", "無題.txt"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AddDefaultExtension(in, ".txt"), out) << in;
    // The dot is supplied when the extension comes without one, and an empty extension adds
    // nothing, not even a dot.
    EXPECT_EQ(AddDefaultExtension("tone", "txt"), "tone.txt");
    EXPECT_EQ(AddDefaultExtension("tone", ""), "tone");
}

// Handlers stand in for both file dialogs, record the request and return a prepared answer. This
// shows what is asked of a dialog and what is done with its answer afterwards.
TEST(FileDialogs, SeamsSeeTheFiltersAndSaveAddsTheExtension) {
    const FileType type = FileTypeFromDocString(kDocString);
    std::vector<FileDialogRequest> requests;
    // Shared by both handlers through a reference; assigning to it sets what the next call
    // returns.
    std::optional<std::string> answer = "/tmp/cams/a.txt";
    ScopedOpenFileHandler open([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return answer;
    });
    ScopedSaveFileHandler save([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return answer;
    });

    EXPECT_EQ(GetOpenFileName(type), "/tmp/cams/a.txt");
    ASSERT_EQ(requests.size(), 1u);
    // The document type supplies one filter, and a second one for all files is added to it.
    EXPECT_EQ(requests[0].filters,
              (std::vector<std::string>{"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)", "すべてのﾌｧｲﾙ (*)"}));

    answer = "/tmp/cams/tone";
    // The handler answered without an extension, so the addition happens to the returned path,
    // outside the dialog.
    EXPECT_EQ(GetSaveFileName(type, "無題.txt"), "/tmp/cams/tone.txt");
    EXPECT_EQ(requests.back().proposedName, "無題.txt");
    EXPECT_EQ(requests.back().defaultExtension, ".txt");
    EXPECT_EQ(requests.back().caption, "名前を付けて保存");
    answer = "/tmp/cams/tone.wav";
    // A different extension chosen by the user is kept and not doubled to ".wav.txt".
    EXPECT_EQ(GetSaveFileName(type, "無題.txt"), "/tmp/cams/tone.wav");
    answer.reset();
    // Cancelling gives no value; the extension step must not turn it into a path.
    EXPECT_EQ(GetSaveFileName(type, "無題.txt"), std::nullopt);
    EXPECT_EQ(GetOpenFileName(type), std::nullopt);
}

// The same saving path with the real dialog, up to the chosen name; the test itself writes no
// file.
TEST(FileDialogs, RealSaveDialogProposesTheNameAndAddsTheExtension) {
    const QString dir = QDir::tempPath() + "/lobrix-dialog-test";
    // The folder has to exist so that the dialog can open in it; mkpath also succeeds when it is
    // already there from an earlier run.
    QDir().mkpath(dir);
    const FileType type = FileTypeFromDocString(kDocString);
    testsupport::ModalWatchdog watchdog;
    WhenModalShown([](QWidget* w) {
        // The object name of the name field in Qt's own file dialog; a native system dialog would
        // have no such child.
        auto* name = w->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // The call passes a full path, but the field shows the file name alone, the folder having
        // become the dialog's directory.
        EXPECT_EQ(name->text(), QStringLiteral("無題.txt"));
        name->selectAll();
        QTest::keyClicks(name, "tone");
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto chosen = GetSaveFileName(type, (dir + "/無題.txt").toStdString());
    // The typed "tone" comes back with the proposed folder in front and the default extension
    // behind.
    EXPECT_EQ(chosen, (dir + "/tone.txt").toStdString());
}

} // namespace
