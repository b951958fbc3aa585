// Every dialog in both languages on real widgets: each static text, push button, check
// box and radio button holds its whole text in the rectangle its template gives it
// (font metrics of the dialog's own font, the IPA faces the templates map to). With
// LOBRIX_SCREENSHOT_DIR set, each dialog is also saved there as <language>_<id>.png.
#include "platform/qtdialog.h"
#include "platform/qtfonts.h"
#include "platform/translation.h"
#include "res/dialogs.h"
#include "res/resource.h"
#include "support/modal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Check boxes drawn only as their box: the template gives no room for a text, and the
// text ("Check1") is never meant to be read (the fill boxes beside the colours).
std::vector<QWidget*> IndicatorOnly(platform::Dialog& dialog, int dialogId) {
    std::vector<QWidget*> out;
    if (dialogId == IDD_COLOR)
        for (int i = 0; i < 3; ++i)
            out.push_back(dialog.GetDlgItem(IDC_COLOR_FILL0 + i));
    return out;
}

// The text as drawn: "&" marks an access key and takes no room.
QString Shown(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    out.remove(QLatin1Char('&'));
    out.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return out;
}

// What does not fit, one line per control; empty when all do.
std::vector<std::string> Clipped(QWidget* dialog, const std::vector<QWidget*>& skip) {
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
            if (std::find(skip.begin(), skip.end(), button) != skip.end()) continue;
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
            clipped = Clipped(modal, IndicatorOnly(dialog, id));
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

const LanguageCase kLanguages[] = {{"ja", platform::Language::Japanese},
                                   {"en", platform::Language::English}};

INSTANTIATE_TEST_SUITE_P(Languages, DialogTextFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
