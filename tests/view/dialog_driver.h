// Test helper: reaches the controls of an open template dialog by their ids and drives
// them with real mouse and key events.
#pragma once

#include "platform/qtdialog.h"
#include "res/dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

// The widget of control `controlId` of template `templateId` in an open dialog: the
// direct child standing where the template puts that control (its left, top and width
// in pixels of the template's font).
inline QWidget* DlgItem(QWidget* dialog, int templateId, int controlId) {
    const platform::DialogTemplate* t = res::LoadDialogTemplate(templateId);
    if (dialog == nullptr || t == nullptr) return nullptr;
    const platform::Control* c = platform::FindControl(*t, controlId);
    if (c == nullptr) return nullptr;
    const platform::BaseUnits units = platform::DialogBaseUnits(*t);
    const QPoint topLeft(platform::DluToPixelsX(c->rect.x, units),
                         platform::DluToPixelsY(c->rect.y, units));
    const int width = platform::DluToPixelsX(c->rect.cx, units);
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->geometry().topLeft() == topLeft && w->width() == width) return w;
    return nullptr;
}

inline QLineEdit* DlgEdit(QWidget* dialog, int templateId, int id) {
    return qobject_cast<QLineEdit*>(DlgItem(dialog, templateId, id));
}
inline QAbstractButton* DlgButton(QWidget* dialog, int templateId, int id) {
    return qobject_cast<QAbstractButton*>(DlgItem(dialog, templateId, id));
}
inline QListWidget* DlgList(QWidget* dialog, int templateId, int id) {
    return qobject_cast<QListWidget*>(DlgItem(dialog, templateId, id));
}
inline QComboBox* DlgCombo(QWidget* dialog, int templateId, int id) {
    return qobject_cast<QComboBox*>(DlgItem(dialog, templateId, id));
}

inline std::string TextOf(QLineEdit* edit) {
    return edit != nullptr ? edit->text().toStdString() : std::string("<no edit>");
}

// Replaces an edit's text as a user would: click into it, select everything, type.
inline void TypeInto(QLineEdit* edit, const std::string& text) {
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromStdString(text));
}

inline void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks row `row` of a list box.
inline void ClickRow(QListWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->count());
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
}

inline std::vector<std::string> Rows(QListWidget* list) {
    std::vector<std::string> rows;
    if (list == nullptr) return rows;
    for (int i = 0; i < list->count(); ++i)
        rows.push_back(list->item(i)->text().toStdString());
    return rows;
}

// Whether the dialog is still the modal window on top.
inline bool StillOpen(QWidget* dialog) {
    return dialog != nullptr && dialog->isVisible() && QApplication::activeModalWidget() == dialog;
}

} // namespace testsupport
