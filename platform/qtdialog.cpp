// Template dialogs over QDialog, their data exchange, and the standard dialogs (message
// box, colour picker, Open, Save As) with the seams the tests replace them by.
#include "platform/qtdialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace platform {

// ---- Numbers -----------------------------------------------------------------------

namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// from_chars takes no '+'; people type one.
std::string_view SkipPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        return text.substr(1);
    return text;
}

} // namespace

// The 15-digit rounding (trailing zeros dropped) is the shortest form that reads back
// whenever one with at most 15 digits exists; fewer digits would also switch "%g" to
// exponents too early (200 as "2e+02").
std::string FormatReal(double value) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, written.ptr);
}

std::optional<double> ParseReal(std::string_view text) {
    text = SkipPlus(TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Infinities and NaN would pass every range check and poison the model.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    text = SkipPlus(TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, 10);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// ---- Fonts -------------------------------------------------------------------------

namespace {

// The templates name the Windows gothic faces; the IPA fonts have the same metrics.
void InstallDialogFontSubstitutions() {
    static const char* const kFaces[][2] = {{"ＭＳ Ｐゴシック", "IPAPGothic"},
                                            {"ＭＳ ゴシック", "IPAGothic"}};
    for (const auto& face : kFaces) {
        const QString name = QString::fromUtf8(face[0]);
        const QString substitute = QString::fromUtf8(face[1]);
        if (!QFont::substitutes(name).contains(substitute))
            QFont::insertSubstitution(name, substitute);
    }
}

QString ToQ(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string FromQ(const QString& text) { return text.toUtf8().toStdString(); }

} // namespace

QFont DialogFont(const DialogTemplate& tmpl) {
    InstallDialogFontSubstitutions();
    QFont font(ToQ(tmpl.fontFace));
    font.setPointSize(tmpl.pointSize > 0 ? tmpl.pointSize : 9);
    return font;
}

BaseUnits MeasureBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    BaseUnits units{(width + 26) / 52, metrics.height()};
    if (units.x < 1) units.x = 1;
    if (units.y < 1) units.y = 1;
    return units;
}

// ---- The dialog window -------------------------------------------------------------

namespace {
const char* const kSortedProperty = "lobrixSorted";
} // namespace

class DialogWindow final : public QDialog {
public:
    DialogWindow(Dialog& dialog, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
          dialog_(dialog) {}

    std::vector<QWidget*> controls; // parallel to the template's controls
    bool ended = false;
    int result = kIdCancel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        dialog_.Paint(painter);
    }
    // Escape and the close box arrive here; the dialog decides whether it ends.
    void reject() override { dialog_.Cancel(); }
    void accept() override { dialog_.Dispatch(kIdOk, Notify::Clicked); }

private:
    Dialog& dialog_;
};

Dialog::Dialog(DialogTemplate tmpl, QWidget* owner) : template_(std::move(tmpl)), owner_(owner) {}

Dialog::~Dialog() = default;

QWidget* Dialog::Widget() const { return window_.get(); }

QWidget* Dialog::GetDlgItem(int id) const {
    if (!window_ || id == kNoId) return nullptr;
    for (std::size_t i = 0; i < template_.controls.size(); ++i)
        if (template_.controls[i].id == id) return window_->controls[i];
    return nullptr;
}

Rect Dialog::GetItemRect(int id) const {
    if (const QWidget* w = GetDlgItem(id)) {
        const QRect g = w->geometry();
        return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
    }
    return {0, 0, 0, 0};
}

void Dialog::BuildControls() {
    DialogWindow& window = *window_;
    const QFont font = DialogFont(template_);
    units_ = MeasureBaseUnits(font);
    window.setFont(font);
    window.setWindowTitle(ToQ(template_.caption));
    window.setFixedSize(DluToPixelsX(template_.cx, units_), DluToPixelsY(template_.cy, units_));

    QButtonGroup* radioGroup = nullptr;
    const int lineHeight = QFontMetrics(font).height();
    for (const Control& c : template_.controls) {
        const QRect rect(DluToPixelsX(c.rect.x, units_), DluToPixelsY(c.rect.y, units_),
                         DluToPixelsX(c.rect.cx, units_), DluToPixelsY(c.rect.cy, units_));
        const QString text = ToQ(c.text);
        QWidget* widget = nullptr;
        // Labels, frames and pictures let clicks through to what lies under them.
        bool transparent = false;
        if (c.kind != ControlKind::RadioButton) radioGroup = nullptr;

        switch (c.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(text, &window);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            Qt::Alignment align = Qt::AlignLeft;
            if (c.flags & style::Center) align = Qt::AlignHCenter;
            if (c.flags & style::Right) align = Qt::AlignRight;
            label->setAlignment(align | Qt::AlignTop);
            if (c.flags & style::Sunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            widget = label;
            transparent = true;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(text, &window);
            edit->setCursorPosition(0);
            widget = edit;
            QObject::connect(edit, &QLineEdit::textEdited, &window,
                             [this, id = c.id] { Dispatch(id, Notify::Change); });
            break;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, &window);
            button->setAutoDefault(true);
            if (c.flags & style::Default) button->setDefault(true);
            widget = button;
            QObject::connect(button, &QPushButton::clicked, &window,
                             [this, id = c.id] { Dispatch(id, Notify::Clicked); });
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(text, &window);
            widget = box;
            QObject::connect(box, &QCheckBox::clicked, &window,
                             [this, id = c.id] { Dispatch(id, Notify::Clicked); });
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, &window);
            // The group, not the parent, makes radio buttons exclusive: one dialog holds
            // several groups side by side.
            radio->setAutoExclusive(false);
            if (!radioGroup || (c.flags & style::Group)) {
                radioGroup = new QButtonGroup(&window);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(radio);
            widget = radio;
            QObject::connect(radio, &QRadioButton::clicked, &window,
                             [this, id = c.id] { Dispatch(id, Notify::Clicked); });
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(&window);
            combo->setEditable(false);
            combo->setProperty(kSortedProperty, (c.flags & style::Sorted) != 0);
            widget = combo;
            QObject::connect(combo, &QComboBox::activated, &window,
                             [this, id = c.id] { Dispatch(id, Notify::SelChange); });
            break;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(&window);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setUniformItemSizes(true);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setVerticalScrollBarPolicy((c.flags & style::VScroll) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
            list->setProperty(kSortedProperty, (c.flags & style::Sorted) != 0);
            widget = list;
            if (c.flags & style::Notify)
                QObject::connect(list, &QListWidget::itemSelectionChanged, &window,
                                 [this, id = c.id] { Dispatch(id, Notify::SelChange); });
            break;
        }
        case ControlKind::GroupBox: {
            auto* group = new QGroupBox(text, &window);
            group->setFocusPolicy(Qt::NoFocus);
            // The title sits on the frame's top line, as dialog templates are drawn for.
            group->setStyleSheet(
                "QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                " left: 6px; padding: 0 2px; }");
            widget = group;
            transparent = true;
            break;
        }
        case ControlKind::Icon: {
            auto* picture = new QLabel(&window);
            QPixmap pixmap(text);
            if (text.isEmpty() || pixmap.isNull())
                pixmap = QApplication::windowIcon().pixmap(32, 32);
            // An icon control takes the icon's size, whatever the template says.
            if (!pixmap.isNull()) pixmap = pixmap.scaled(32, 32, Qt::KeepAspectRatio);
            picture->setPixmap(pixmap);
            widget = picture;
            transparent = true;
            break;
        }
        case ControlKind::Frame: {
            auto* frame = new QFrame(&window);
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(1);
            QPalette palette = frame->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            frame->setPalette(palette);
            widget = frame;
            transparent = true;
            break;
        }
        }

        QRect geometry = rect;
        if (c.kind == ControlKind::ComboBox) {
            // The template's height includes the opened list; the closed box is one line.
            auto* combo = static_cast<QComboBox*>(widget);
            const int closed = std::min(rect.height(), combo->sizeHint().height());
            geometry.setHeight(closed);
            combo->setMaxVisibleItems(std::max(1, (rect.height() - closed) / lineHeight));
        } else if (c.kind == ControlKind::Icon) {
            geometry.setSize(QSize(32, 32));
        }
        widget->setGeometry(geometry);
        if (transparent) widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (c.kind == ControlKind::GroupBox) widget->lower();
        if (c.flags & style::Disabled) widget->setEnabled(false);
        window.controls.push_back(widget);
    }
}

int Dialog::DoModal() {
    if (window_) return kIdCancel; // already open: a second run would share its controls
    QWidget* parent = owner_;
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
    const int result = window_->ended ? window_->result : window_->exec();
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
    if (!UpdateData(true)) return;
    EndDialog(kIdOk);
}
void Dialog::OnCancel() { EndDialog(kIdCancel); }
void Dialog::OnCommand(int, Notify) {}
void Dialog::OnPaint(QPainter&) {}

void Dialog::Dispatch(int id, Notify code) {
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
        button->setChecked(checked);
    }
}

void Dialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* w = GetDlgItem(id)) w->setEnabled(enable);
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

std::vector<int> Dialog::RadioGroup(int firstId) const {
    std::vector<int> ids;
    const auto& controls = template_.controls;
    std::size_t i = 0;
    while (i < controls.size() && controls[i].id != firstId) ++i;
    for (; i < controls.size() && controls[i].kind == ControlKind::RadioButton; ++i) {
        if (!ids.empty() && (controls[i].flags & style::Group)) break;
        ids.push_back(controls[i].id);
    }
    return ids;
}

void FillSolidRect(QPainter& painter, const Rect& rect, ColorRef color) {
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                     QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

// ---- Data exchange -----------------------------------------------------------------

namespace {

const char* const kNotNumber = "数値を入力してください。";
const char* const kNotInteger = "整数を入力してください。";

std::string RangeMessage(const std::string& min, const std::string& max, const char* what) {
    return min + " から " + max + " の間の" + what + "を入力してください。";
}

// The selected row of a list or combo box (a ListBoxRef or ComboBoxRef), read or set.
template <class BoxRef>
void ExchangeSelection(BoxRef box, bool saving, int& index) {
    if (!box.IsValid()) return;
    if (saving)
        index = box.GetCurSel();
    else
        box.SetCurSel(index);
}

} // namespace

void DataExchange::Fail(int id, std::string_view message) {
    if (failed_) return;
    failed_ = true;
    MessageBox(message, dialog_.Widget());
    dialog_.GotoDlgCtrl(id);
}

// Without a range the whole of the type is the range, infinities included, so no number
// read can fail the range check.
void DataExchange::Real(int id, double& value) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Real(id, value, -kInfinity, kInfinity);
}

void DataExchange::Real(int id, double& value, double min, double max) {
    if (!Active() || !dialog_.GetDlgItem(id)) return;
    if (!saving_) {
        dialog_.SetDlgItemText(id, FormatReal(value));
        return;
    }
    const auto parsed = ParseReal(dialog_.GetDlgItemText(id));
    if (!parsed) return Fail(id, kNotNumber);
    if (*parsed < min || *parsed > max)
        return Fail(id, RangeMessage(FormatReal(min), FormatReal(max), "数値"));
    value = *parsed;
}

void DataExchange::Int(int id, int& value) {
    Int(id, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void DataExchange::Int(int id, int& value, int min, int max) {
    if (!Active() || !dialog_.GetDlgItem(id)) return;
    if (!saving_) {
        dialog_.SetDlgItemText(id, std::to_string(value));
        return;
    }
    const auto parsed = ParseInt(dialog_.GetDlgItemText(id));
    if (!parsed) return Fail(id, kNotInteger);
    if (*parsed < min || *parsed > max)
        return Fail(id, RangeMessage(std::to_string(min), std::to_string(max), "整数"));
    value = *parsed;
}

void DataExchange::Text(int id, std::string& value) {
    if (!Active() || !dialog_.GetDlgItem(id)) return;
    if (saving_)
        value = dialog_.GetDlgItemText(id);
    else
        dialog_.SetDlgItemText(id, value);
}

void DataExchange::Check(int id, int& value) {
    if (!Active() || !dialog_.GetDlgItem(id)) return;
    if (saving_)
        value = dialog_.IsDlgButtonChecked(id) ? 1 : 0;
    else
        dialog_.CheckDlgButton(id, value != 0);
}

void DataExchange::Radio(int firstId, int& index) {
    if (!Active()) return;
    const std::vector<int> ids = dialog_.RadioGroup(firstId);
    if (ids.empty()) return;
    if (saving_) {
        index = -1;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (dialog_.IsDlgButtonChecked(ids[i])) {
                index = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (dialog_.IsDlgButtonChecked(ids[i])) dialog_.CheckDlgButton(ids[i], false);
    if (index >= 0 && index < static_cast<int>(ids.size()))
        dialog_.CheckDlgButton(ids[static_cast<std::size_t>(index)], true);
}

void DataExchange::ComboIndex(int id, int& index) {
    if (Active()) ExchangeSelection(dialog_.GetComboBox(id), saving_, index);
}

void DataExchange::ListIndex(int id, int& index) {
    if (Active()) ExchangeSelection(dialog_.GetListBox(id), saving_, index);
}

// ---- List and combo boxes ----------------------------------------------------------

namespace {

// A list or combo box that exists and has that row.
template <class Box>
bool HasRow(const Box* box, int index) {
    return box != nullptr && index >= 0 && index < box->count();
}

// Where AddString puts a row: at the end, or in a sorted box at the upper bound in
// case-insensitive text order, so equal rows keep the order they came in.
template <class Box, class TextAt>
int AddPosition(const Box* box, const QString& text, TextAt textAt) {
    int low = 0, high = box->count();
    if (!box->property(kSortedProperty).toBool()) return high;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(textAt(mid), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

int ListBoxRef::AddString(std::string_view text) {
    if (!list_) return -1;
    const int index =
        AddPosition(list_, ToQ(text), [this](int row) { return list_->item(row)->text(); });
    return InsertString(index, text);
}

int ListBoxRef::InsertString(int index, std::string_view text) {
    if (!list_) return -1;
    if (index < 0 || index > list_->count()) index = list_->count();
    const QSignalBlocker blocker(list_);
    list_->insertItem(index, ToQ(text));
    return index;
}

void ListBoxRef::InsertStrings(int index, const std::vector<std::string>& texts) {
    if (!list_ || texts.empty()) return;
    if (index < 0 || index > list_->count()) index = list_->count();
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        rows.append(ToQ(text));
    const QSignalBlocker blocker(list_);
    list_->insertItems(index, rows);
}

bool ListBoxRef::SetText(int index, std::string_view text) {
    if (!HasRow(list_, index)) return false;
    const QSignalBlocker blocker(list_);
    list_->item(index)->setText(ToQ(text));
    return true;
}

int ListBoxRef::DeleteString(int index) {
    if (!HasRow(list_, index)) return -1;
    const QSignalBlocker blocker(list_);
    delete list_->takeItem(index);
    return list_->count();
}

void ListBoxRef::ResetContent() {
    if (!list_) return;
    const QSignalBlocker blocker(list_);
    list_->clear();
}

int ListBoxRef::GetCount() const { return list_ ? list_->count() : -1; }

int ListBoxRef::GetCurSel() const {
    if (!list_) return -1;
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void ListBoxRef::SetCurSel(int index) {
    if (!list_) return;
    const QSignalBlocker blocker(list_);
    if (!HasRow(list_, index)) {
        list_->clearSelection();
        list_->setCurrentRow(-1);
    } else {
        list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

std::string ListBoxRef::GetText(int index) const {
    if (!HasRow(list_, index)) return {};
    return FromQ(list_->item(index)->text());
}

bool ListBoxRef::SetItemData(int index, std::intptr_t data) {
    if (!HasRow(list_, index)) return false;
    const QSignalBlocker blocker(list_);
    list_->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    return true;
}

std::intptr_t ListBoxRef::GetItemData(int index) const {
    if (!HasRow(list_, index)) return 0;
    return static_cast<std::intptr_t>(list_->item(index)->data(Qt::UserRole).toLongLong());
}

int ListBoxRef::FindStringExact(std::string_view text) const {
    if (!list_) return -1;
    const QString value = ToQ(text);
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->text() == value) return row;
    return -1;
}

int ComboBoxRef::AddString(std::string_view text) {
    if (!combo_) return -1;
    const QString value = ToQ(text);
    const int index = AddPosition(combo_, value, [this](int row) { return combo_->itemText(row); });
    const QSignalBlocker blocker(combo_);
    const int selected = combo_->currentIndex();
    combo_->insertItem(index, value);
    // Qt selects the first row a list gets; a new row must not change the selection.
    if (selected < 0)
        combo_->setCurrentIndex(-1);
    return index;
}

int ComboBoxRef::DeleteString(int index) {
    if (!HasRow(combo_, index)) return -1;
    const QSignalBlocker blocker(combo_);
    combo_->removeItem(index);
    return combo_->count();
}

void ComboBoxRef::ResetContent() {
    if (!combo_) return;
    const QSignalBlocker blocker(combo_);
    combo_->clear();
}

int ComboBoxRef::GetCount() const { return combo_ ? combo_->count() : -1; }

int ComboBoxRef::GetCurSel() const { return combo_ ? combo_->currentIndex() : -1; }

void ComboBoxRef::SetCurSel(int index) {
    if (!combo_) return;
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(HasRow(combo_, index) ? index : -1);
}

std::string ComboBoxRef::GetText(int index) const {
    if (!HasRow(combo_, index)) return {};
    return FromQ(combo_->itemText(index));
}

bool ComboBoxRef::SetItemData(int index, std::intptr_t data) {
    if (!HasRow(combo_, index)) return false;
    combo_->setItemData(index, QVariant::fromValue<qlonglong>(data));
    return true;
}

std::intptr_t ComboBoxRef::GetItemData(int index) const {
    if (!HasRow(combo_, index)) return 0;
    return static_cast<std::intptr_t>(combo_->itemData(index).toLongLong());
}

// ---- Standard dialogs --------------------------------------------------------------

namespace {

std::string& AppTitle() {
    static std::string title = "Lobrix";
    return title;
}
// The handlers tests put in place of the real dialogs; empty ones let the dialogs run.
struct Seams {
    MessageBoxHandler messageBox;
    ColorPickerHandler colorPicker;
    FileDialogHandler openFile;
    FileDialogHandler saveFile;
};
Seams& TheSeams() {
    static Seams seams;
    return seams;
}

QWidget* OwnerOr(QWidget* owner) {
    if (owner) return owner;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// On Linux "*.*" would hide files without a dot, so all files are "*".
const char* const kAllFilesFilter = "すべてのﾌｧｲﾙ (*)";

std::string NormalisedExtension(std::string_view extension) {
    if (extension.empty() || extension == ".") return {};
    std::string ext(extension);
    if (ext.front() != '.') ext.insert(ext.begin(), '.');
    return ext;
}

FileDialogRequest MakeRequest(const char* caption, const FileType& type) {
    FileDialogRequest request;
    request.caption = caption;
    request.defaultExtension = NormalisedExtension(type.extension);
    std::string name = type.filterName;
    if (!name.empty() && name.find('(') == std::string::npos && !request.defaultExtension.empty())
        name += " (*" + request.defaultExtension + ")";
    if (!name.empty()) request.filters.push_back(name);
    request.filters.push_back(kAllFilesFilter);
    return request;
}

QStringList ToQList(const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items) list << ToQ(item);
    return list;
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save,
                                         QWidget* owner) {
    QFileDialog dialog(OwnerOr(owner), ToQ(request.caption));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(ToQList(request.filters));
    if (save) {
        // Qt's own suffix makes its overwrite question ask about the right file.
        if (!request.defaultExtension.empty())
            dialog.setDefaultSuffix(ToQ(request.defaultExtension).mid(1));
        if (!request.proposedName.empty()) dialog.selectFile(ToQ(request.proposedName));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return FromQ(files.front());
}

} // namespace

void SetAppTitle(std::string title) { AppTitle() = std::move(title); }
const std::string& GetAppTitle() { return AppTitle(); }

void MessageBox(std::string_view text, QWidget* owner) {
    const std::string message(text);
    if (const MessageBoxHandler& handler = TheSeams().messageBox) {
        // A copy: the handler may replace itself while it runs.
        MessageBoxHandler call = handler;
        call(message, AppTitle());
        return;
    }
    QMessageBox box(QMessageBox::Warning, ToQ(AppTitle()), ToQ(message), QMessageBox::Ok,
                    OwnerOr(owner));
    box.exec();
}

Answer AskYesNoCancel(std::string_view text, QWidget* owner) {
    QMessageBox box(QMessageBox::Question, ToQ(AppTitle()), ToQ(text), QMessageBox::NoButton,
                    OwnerOr(owner));
    // Our own texts: Qt's would follow the system language.
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

std::optional<ColorRef> PickColor(ColorRef initial, QWidget* owner) {
    if (const ColorPickerHandler& handler = TheSeams().colorPicker) {
        ColorPickerHandler call = handler;
        return call(initial);
    }
    QColorDialog dialog(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)),
                        OwnerOr(owner));
    dialog.setWindowTitle(QStringLiteral("色の設定"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return std::nullopt;
    return RGB(chosen.red(), chosen.green(), chosen.blue());
}

FileType FileTypeFromDocString(std::string_view docString) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = docString.find('\n', start);
        fields.push_back(docString.substr(start, end == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    FileType type;
    if (fields.size() > 3) type.filterName = std::string(fields[3]);
    if (fields.size() > 4) type.extension = std::string(fields[4]);
    return type;
}

std::string AddDefaultExtension(const std::string& path, std::string_view extension) {
    const std::string ext = NormalisedExtension(extension);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (ext.empty() || nameStart >= path.size()) return path;
    // A leading dot names a hidden file; it is no extension.
    const std::size_t dot = path.find('.', nameStart + 1);
    if (dot != std::string::npos) return path;
    return path + ext;
}

std::optional<std::string> GetOpenFileName(const FileType& type, QWidget* owner) {
    const FileDialogRequest request = MakeRequest("開く", type);
    if (const FileDialogHandler& handler = TheSeams().openFile) {
        FileDialogHandler call = handler;
        return call(request);
    }
    return RunFileDialog(request, false, owner);
}

std::optional<std::string> GetSaveFileName(const FileType& type, const std::string& proposedName,
                                           QWidget* owner) {
    FileDialogRequest request = MakeRequest("名前を付けて保存", type);
    request.proposedName = proposedName;
    std::optional<std::string> chosen;
    if (const FileDialogHandler& handler = TheSeams().saveFile) {
        FileDialogHandler call = handler;
        chosen = call(request);
    } else {
        chosen = RunFileDialog(request, true, owner);
    }
    if (!chosen || chosen->empty()) return std::nullopt;
    return AddDefaultExtension(*chosen, request.defaultExtension);
}

std::optional<std::string> GetSaveFileName(const std::string& caption,
                                           const std::vector<FileType>& types,
                                           const std::string& proposedName, QWidget* owner) {
    FileDialogRequest request;
    request.caption = caption;
    request.proposedName = proposedName;
    for (const FileType& t : types)
        request.filters.push_back(t.filterName);
    if (!types.empty()) request.defaultExtension = NormalisedExtension(types.front().extension);
    std::optional<std::string> chosen;
    std::string extension = request.defaultExtension;
    if (const FileDialogHandler& handler = TheSeams().saveFile) {
        FileDialogHandler call = handler;
        chosen = call(request);
    } else {
        QFileDialog dialog(OwnerOr(owner), ToQ(request.caption));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        const QStringList filters = ToQList(request.filters);
        dialog.setNameFilters(filters);
        auto extensionOf = [&](const QString& filter) {
            const qsizetype i = filters.indexOf(filter);
            return i >= 0 && static_cast<std::size_t>(i) < types.size()
                       ? NormalisedExtension(types[static_cast<std::size_t>(i)].extension)
                       : request.defaultExtension;
        };
        // The suffix follows the chosen type, so Qt's overwrite question names the right file.
        auto follow = [&](const QString& filter) {
            extension = extensionOf(filter);
            dialog.setDefaultSuffix(ToQ(extension).mid(1));
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
        follow(dialog.selectedNameFilter());
        if (!proposedName.empty()) dialog.selectFile(ToQ(proposedName));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            extension = extensionOf(dialog.selectedNameFilter());
            chosen = FromQ(dialog.selectedFiles().front());
        }
    }
    if (!chosen || chosen->empty()) return std::nullopt;
    return AddDefaultExtension(*chosen, extension);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(TheSeams().messageBox, std::move(handler));
}
ColorPickerHandler SetColorPickerHandler(ColorPickerHandler handler) {
    return std::exchange(TheSeams().colorPicker, std::move(handler));
}
FileDialogHandler SetOpenFileHandler(FileDialogHandler handler) {
    return std::exchange(TheSeams().openFile, std::move(handler));
}
FileDialogHandler SetSaveFileHandler(FileDialogHandler handler) {
    return std::exchange(TheSeams().saveFile, std::move(handler));
}

} // namespace platform
