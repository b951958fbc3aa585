// Template dialogs over QDialog: running one, and access to its controls by id.
#include "platform/qtdialog.h"

#include "platform/qtdialogwindow.h"
#include "platform/qtstring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <utility>

namespace platform {

Dialog::Dialog(DialogTemplate tmpl, QWidget* owner) : template_(std::move(tmpl)), owner_(owner) {}

// Defined here because destroying window_ needs the complete DialogWindow, which the header only
// declares.
Dialog::~Dialog() = default;

QWidget* Dialog::Widget() const {
    return window_.get();
}

QWidget* Dialog::GetDlgItem(int id) const {
    if (!window_ || id == kNoId) return nullptr;
    // Template controls and window widgets run in parallel, since BuildControls pushes one widget
    // per control in template order; the index found in one serves the other. The first of
    // duplicate ids wins.
    for (std::size_t i = 0; i < template_.controls.size(); ++i)
        if (template_.controls[i].id == id) return window_->controls[i];
    return nullptr;
}

Rect Dialog::GetItemRect(int id) const {
    if (const QWidget* w = GetDlgItem(id)) {
        const QRect g = w->geometry();
        // Right and bottom are exclusive: x 10 and width 50 give a right of 60, where
        // QRect::right() would say 59.
        return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
    }
    return {0, 0, 0, 0};
}

int Dialog::DoModal() {
    if (window_) return kIdCancel; // already open: a second run would share its controls
    QWidget* parent = owner_;
    // With no owner, an open modal dialog is preferred as parent, so a nested dialog belongs to
    // the one it was opened from.
    if (!parent) parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    window_ = std::make_unique<DialogWindow>(*this, parent);
    BuildControls();

    if (OnInitDialog() && !window_->ended) {
        for (QWidget* w : window_->controls) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
                break;
            }
        }
    }
    // OnInitDialog may already have called EndDialog; exec would then show the dialog and wait, so
    // the stored result is taken directly.
    const int result = window_->ended ? window_->result : window_->exec();
    // Destroys the controls and makes GetDlgItem return null again; result was copied out first,
    // and DoModal can now be called again.
    window_.reset();
    return result;
}

void Dialog::EndDialog(int result) {
    if (!window_ || window_->ended) return;
    window_->ended = true;
    window_->result = result;
    window_->done(result);
}

bool Dialog::UpdateData(bool saveAndValidate) {
    if (!window_) return false;
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void Dialog::DoDataExchange(DataExchange&) {}
bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}
void Dialog::OnOK() {
    // A refused entry keeps the dialog open, but fields exchanged before it already hold their new
    // values.
    if (!UpdateData(true)) return;
    EndDialog(kIdOk);
}
void Dialog::OnCancel() {
    EndDialog(kIdCancel);
}
void Dialog::OnCommand(int, Notify) {}
void Dialog::OnPaint(QPainter&) {}

void Dialog::Dispatch(int id, Notify code) {
    // Clicks of the two standard buttons go to OnOK and OnCancel instead of OnCommand, so an
    // override of OnCommand does not see them.
    if (code == Notify::Clicked && id == kIdOk) {
        OnOK();
    } else if (code == Notify::Clicked && id == kIdCancel) {
        OnCancel();
    } else {
        OnCommand(id, code);
    }
}

void Dialog::Invalidate() {
    if (window_) window_->update();
}

std::string Dialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQ(edit->text());
    if (auto* label = qobject_cast<QLabel*>(w)) return FromQ(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQ(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) return FromQ(group->title());
    if (auto* combo = qobject_cast<QComboBox*>(w)) return FromQ(combo->currentText());
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        ListBoxRef ref(list);
        return ref.GetText(ref.GetCurSel());
    }
    return {};
}

// Combo and list boxes are ignored here, although GetDlgItemText reads them. Setting an edit box
// emits no textEdited, so OnCommand gets no Change.
void Dialog::SetDlgItemText(int id, std::string_view text) {
    QWidget* w = GetDlgItem(id);
    const QString value = ToQ(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(value);
        // Show the beginning of a text longer than the box.
        edit->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(value);
    }
}

bool Dialog::IsDlgButtonChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return button && button->isChecked();
}

void Dialog::CheckDlgButton(int id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button) return;
    QButtonGroup* group = button->group();
    if (group && !checked && button->isChecked()) {
        // An exclusive group refuses to lose its last checked button.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
    } else {
        // setChecked emits no clicked, so a change made by code sends no Notify::Clicked.
        button->setChecked(checked);
    }
}

void Dialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* w = GetDlgItem(id)) w->setEnabled(enable);
}

void Dialog::SetDlgItemToolTip(int id, const std::string& text) {
    if (QWidget* w = GetDlgItem(id)) w->setToolTip(ToQ(text));
}

bool Dialog::IsDlgItemEnabled(int id) const {
    QWidget* w = GetDlgItem(id);
    return w && w->isEnabled();
}

void Dialog::GotoDlgCtrl(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

ListBoxRef Dialog::GetListBox(int id) const {
    return ListBoxRef(qobject_cast<QListWidget*>(GetDlgItem(id)));
}

ComboBoxRef Dialog::GetComboBox(int id) const {
    return ComboBoxRef(qobject_cast<QComboBox*>(GetDlgItem(id)));
}

// Example: radio buttons 10, 11, 12 with style::Group, and 13 in a row. firstId 10 gives {10, 11}
// and 12 gives {12, 13}; an unknown id or one of another kind of control gives an empty list.
std::vector<int> Dialog::RadioGroup(int firstId) const {
    std::vector<int> ids;
    const auto& controls = template_.controls;
    std::size_t i = 0;
    while (i < controls.size() && controls[i].id != firstId)
        ++i;
    for (; i < controls.size() && controls[i].kind == ControlKind::RadioButton; ++i) {
        // The first button's own Group flag opens the group, so the flag ends it only from the
        // second button on, matching how MakeRadioButton splits its groups.
        if (!ids.empty() && (controls[i].flags & style::Group)) break;
        ids.push_back(controls[i].id);
    }
    return ids;
}

void FillSolidRect(QPainter& painter, const Rect& rect, ColorRef color) {
    // QColor takes red first, while ColorRef keeps red in the low byte: 0x000000FF fills in pure
    // red.
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                     QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

} // namespace platform
