// Every dialog in both languages on real widgets: each static text, push button, check
// box and radio button holds its whole text in the rectangle its template gives it
// (font metrics of the dialog's own font); every text is drawn in the language's one
// proportional face, with no glyph from a fallback face (list boxes in its fixed-pitch
// companion), as are the menus and standard dialogs; no label's text touches a button;
// no wrapped label is set one letter per line. With LOBRIX_SCREENSHOT_DIR set, each dialog
// is also saved there as <language>_<id>.png.
#include "app/app_fixture.h"
#include "platform/qtdialog.h"
#include "platform/qtfonts.h"
#include "platform/translation.h"
#include "res/dialogs.h"
#include "res/resource.h"
#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The text as drawn: "&" marks an access key and takes no room.
QString Shown(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    out.remove(QLatin1Char('&'));
    out.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return out;
}

// What does not fit, one line per control; empty when all do.
std::vector<std::string> Clipped(QWidget* dialog) {
    std::vector<std::string> out;
    auto report = [&](QWidget* w, const QString& text, const QSize& need, const QSize& room) {
        out.push_back("\"" + text.toStdString() + "\" needs " + std::to_string(need.width()) +
                      " x " + std::to_string(need.height()) + ", has " +
                      std::to_string(room.width()) + " x " + std::to_string(room.height()) + " (" +
                      w->metaObject()->className() + ")");
    };
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const QRect room = label->contentsRect();
        const QFontMetrics fm(label->font());
        const QRect need =
            fm.boundingRect(QRect(0, 0, room.width(), INT_MAX),
                            int(label->alignment()) | Qt::TextWordWrap, label->text());
        if (need.width() > room.width() || need.height() > room.height())
            report(label, label->text(), need.size(), room.size());
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        const QString text = Shown(button->text());
        if (text.isEmpty()) continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button)) {
            contents = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<QRadioButton*>(button)) {
            contents = QStyle::SE_RadioButtonContents;
        } else if (!qobject_cast<QPushButton*>(button)) {
            continue;
        }
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const QFontMetrics fm(button->font());
        const QSize need(fm.horizontalAdvance(text), fm.height());
        if (need.width() > room.width() || need.height() > room.height())
            report(button, text, need, room.size());
    }
    return out;
}

// The faces the glyphs of `text` come from when drawn in `font`; more than one means a
// fallback face fills in what the first lacks.
std::set<std::string> FacesOfGlyphs(const QFont& font, const QString& text) {
    std::set<std::string> faces;
    if (text.isEmpty()) return faces;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        faces.insert(run.rawFont().familyName().toLower().remove(QLatin1Char(' ')).toStdString());
    return faces;
}

bool FixedPitch(const QFont& font) {
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(QLatin1Char('i')) == fm.horizontalAdvance(QLatin1Char('M'));
}

// The texts a control draws, in its own font.
std::vector<QString> TextsOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return {l->text()};
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return {Shown(b->text())};
    if (auto* g = qobject_cast<QGroupBox*>(w)) return {g->title()};
    if (auto* e = qobject_cast<QLineEdit*>(w)) return {e->text()};
    std::vector<QString> out;
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            out.push_back(c->itemText(i));
    if (auto* list = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->text());
    return out;
}

// The face of every text of the dialog: one proportional face for all but list boxes, one
// fixed-pitch face for those; faults name the control.
struct Faces {
    std::set<std::string> proportional, fixed;
    std::vector<std::string> faults;
};
void CollectFaces(QWidget* dialog, Faces& faces) {
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        const bool list = qobject_cast<QListWidget*>(w) != nullptr;
        for (const QString& text : TextsOf(w)) {
            const std::set<std::string> used = FacesOfGlyphs(w->font(), text);
            if (used.size() > 1)
                faces.faults.push_back("\"" + text.toStdString() + "\" mixes " +
                                       std::to_string(used.size()) + " faces");
            (list ? faces.fixed : faces.proportional).insert(used.begin(), used.end());
        }
        if ((list || !TextsOf(w).empty()) && FixedPitch(w->font()) != list)
            faces.faults.push_back(std::string(w->metaObject()->className()) +
                                   (list ? " is not fixed-pitch" : " is fixed-pitch"));
    }
}

// Where a control draws: a label its text (as aligned and wrapped in its contents), a
// push button its whole face, a check box or radio button its mark and text.
QRect TextRect(QLabel* label) {
    const QRect room = label->contentsRect();
    const QFontMetrics fm(label->font());
    const int flags = int(label->alignment()) | Qt::TextWordWrap;
    return fm.boundingRect(room, flags, label->text()).translated(label->pos());
}
QRect ButtonRect(QAbstractButton* button) {
    if (qobject_cast<QPushButton*>(button)) return button->geometry();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    const QRect mark = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
    QRect text = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
    const QString shown = Shown(button->text());
    text.setWidth(shown.isEmpty() ? 0 : QFontMetrics(button->font()).horizontalAdvance(shown));
    return mark.united(text).translated(button->pos());
}

// Pairs of a label and a button less than four pixels apart (a third of a line), either
// way.
std::vector<std::string> Touching(QWidget* dialog) {
    std::vector<std::string> out;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const QRect text = TextRect(label);
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            const QRect b = ButtonRect(button);
            if (text.adjusted(-4, -4, 4, 4).intersects(b))
                out.push_back("\"" + label->text().toStdString() + "\" touches \"" +
                              Shown(button->text()).toStdString() + "\"");
        }
    }
    return out;
}

// Labels set a letter a line ("F", "i", "l", "l"), by their wrapping or by their text's
// own line breaks.
std::vector<std::string> OneLetterLines(QWidget* dialog) {
    std::vector<std::string> out;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        const QString text = label->text();
        int singles = 0;
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(label->contentsRect().width());
                if (paragraph.mid(line.textStart(), line.textLength()).trimmed().size() == 1)
                    ++singles;
            }
            layout.endLayout();
        }
        if (singles > 1) out.push_back("\"" + text.toStdString() + "\" is set a letter a line");
    }
    return out;
}

struct LanguageCase {
    const char* name;
    platform::Language language;
};

class DialogTextFit : public ::testing::TestWithParam<LanguageCase> {
  protected:
    static void SetUpTestSuite() { platform::InstallFontSubstitutions(); }
    void SetUp() override { ASSERT_TRUE(platform::InstallLanguage(GetParam().language)); }
    void TearDown() override { platform::InstallLanguage(platform::Language::Japanese); }
};

TEST_P(DialogTextFit, EveryTextOfEveryDialogFitsItsControl) {
    const char* shots = std::getenv("LOBRIX_SCREENSHOT_DIR");
    int dialogs = 0;
    for (int id = 1; id < 1000; ++id) {
        const platform::DialogTemplate* tmpl = res::LoadDialogTemplate(id);
        if (tmpl == nullptr) continue;
        ++dialogs;
        SCOPED_TRACE("dialog " + std::to_string(id));
        platform::Dialog dialog(*tmpl);
        std::vector<std::string> clipped;
        std::string caption;
        testsupport::WhenModalShown([&](QWidget* modal) {
            clipped = Clipped(modal);
            for (const auto& faults : {Touching(modal), OneLetterLines(modal)})
                clipped.insert(clipped.end(), faults.begin(), faults.end());
            caption = modal->windowTitle().toStdString();
            if (shots != nullptr)
                modal->grab().save(QString::fromUtf8(shots) + "/" + GetParam().name + "_" +
                                   QString::number(id) + ".png");
            modal->close();
        });
        testsupport::ModalWatchdog watchdog;
        dialog.DoModal();
        EXPECT_FALSE(caption.empty());
        for (const std::string& c : clipped)
            ADD_FAILURE() << c;
    }
    EXPECT_GE(dialogs, 8);
}

// One face per language for every dialog's texts, the same face as the menus, the
// status bar and the standard dialogs (the application's font), with no fallback glyphs:
// an English font with Japanese filled in from a Japanese face is two faces side by side.
TEST_P(DialogTextFit, EveryDialogMenuAndMessageSpeaksInOneProportionalFace) {
    testsupport::RunningApp program; // sets the application's font as the program does
    ASSERT_TRUE(program.Ok());
    ASSERT_TRUE(platform::InstallLanguage(GetParam().language));
    Faces faces;
    for (int id = 1; id < 1000; ++id) {
        const platform::DialogTemplate* tmpl = res::LoadDialogTemplate(id);
        if (tmpl == nullptr) continue;
        SCOPED_TRACE("dialog " + std::to_string(id));
        platform::Dialog dialog(*tmpl);
        testsupport::WhenModalShown([&](QWidget* modal) {
            CollectFaces(modal, faces);
            modal->close();
        });
        testsupport::ModalWatchdog watchdog;
        dialog.DoModal();
    }
    for (const std::string& f : faces.faults)
        ADD_FAILURE() << f;
    ASSERT_EQ(faces.proportional.size(), 1u);
    const std::string face = *faces.proportional.begin();
    EXPECT_LE(faces.fixed.size(), 1u);
    // The menus, the status bar, message boxes and file dialogs take the application's.
    const QFont app = QApplication::font();
    EXPECT_FALSE(FixedPitch(app));
    const QString samples[] = {QString::fromUtf8("ﾌｧｲﾙ(F) 編集(E) θ=  0.0 ψ=  0.0 ﾚﾃﾞｨ"),
                               QStringLiteral("File Edit Ready y =  0.0")};
    const QString& sample = samples[GetParam().language == platform::Language::Japanese ? 0 : 1];
    EXPECT_EQ(FacesOfGlyphs(app, sample), std::set<std::string>{face});
    QMessageBox box(QMessageBox::Question, "Lobrix", sample);
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(FacesOfGlyphs(label->font(), label->text()), std::set<std::string>{face});
        }
    }
}

const LanguageCase kLanguages[] = {{"ja", platform::Language::Japanese},
                                   {"en", platform::Language::English}};

INSTANTIATE_TEST_SUITE_P(Languages, DialogTextFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
