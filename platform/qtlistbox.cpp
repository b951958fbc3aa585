// List and combo boxes: the shared operations once, over a few primitives per widget.
#include "platform/qtlistbox.h"

#include "platform/qtdialogwindow.h"
#include "platform/qtstring.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVariant>

namespace platform {

namespace {

// The primitives that differ between the two widgets. None of them is seen by the
// dialog as a user's change: the callers block the widget's signals.
QString RowText(const QListWidget* list, int row) {
    // QListWidget::item gives null for a row outside the list, so the callers check the range
    // before they come here.
    return list->item(row)->text();
}
QString RowText(const QComboBox* combo, int row) {
    return combo->itemText(row);
}

void InsertRow(QListWidget* list, int row, const QString& text) {
    list->insertItem(row, text);
}
void InsertRow(QComboBox* combo, int row, const QString& text) {
    // Qt itself moves the current index when a row goes in above the selected one, so only the
    // case of no selection has to be put back afterwards.
    const int selected = combo->currentIndex();
    combo->insertItem(row, text);
    // Qt selects the first row a combo box gets; a new row must not change the selection.
    if (selected < 0) combo->setCurrentIndex(-1);
}

void RemoveRow(QListWidget* list, int row) {
    // takeItem only detaches the item and hands its ownership to the caller; without the delete it
    // would leak.
    delete list->takeItem(row);
}
void RemoveRow(QComboBox* combo, int row) {
    combo->removeItem(row);
}

int SelectedRow(const QListWidget* list) {
    // The selection is asked for, not the current row, because a list widget can have a current
    // row that isn't selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}
int SelectedRow(const QComboBox* combo) {
    return combo->currentIndex();
}

void SelectRow(QListWidget* list, int row) {
    // A list keeps its selection and its current row apart, so clearing has to drop both.
    if (row < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
}
void SelectRow(QComboBox* combo, int row) {
    combo->setCurrentIndex(row);
}

void SetRowData(QListWidget* list, int row, std::intptr_t data) {
    // The number travels as a qlonglong, which GetItemData reads back with toLongLong. UserRole is
    // also the role the combo box uses when none is named.
    list->item(row)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
}
void SetRowData(QComboBox* combo, int row, std::intptr_t data) {
    combo->setItemData(row, QVariant::fromValue<qlonglong>(data));
}

QVariant RowData(const QListWidget* list, int row) {
    return list->item(row)->data(Qt::UserRole);
}
QVariant RowData(const QComboBox* combo, int row) {
    return combo->itemData(row);
}

// Where AddString puts a row: at the end, or in a sorted box at the upper bound in
// case-insensitive text order, so equal rows keep the order they came in.
template <class Box> int AddPosition(const Box* box, const QString& text) {
    // Binary search that relies on the rows already being in order. Adding "PEAR" to apple, Pear,
    // pear: mid 1 compares equal, so low becomes 2; mid 2 is equal too, so low becomes 3 and the
    // row goes last. A box without the sorted property reads as false and appends.
    int low = 0, high = box->count();
    if (!box->property(kSortedProperty).toBool()) return high;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(RowText(box, mid), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

// Covers the missing control as well, so a caller that passes this check may use box_ directly.
template <class Box> bool BoxRef<Box>::HasRow(int index) const {
    return box_ != nullptr && index >= 0 && index < box_->count();
}

template <class Box> int BoxRef<Box>::AddString(std::string_view text) {
    if (!box_) return -1;
    const QString value = ToQ(text);
    const int index = AddPosition(box_, value);
    // Blocks only the widget's own signals, until the return; its model still tells the view about
    // the new row.
    const QSignalBlocker blocker(box_);
    InsertRow(box_, index, value);
    return index;
}

// Deleting the last remaining row returns 0, which is a success; only -1 means nothing was
// removed.
template <class Box> int BoxRef<Box>::DeleteString(int index) {
    if (!HasRow(index)) return -1;
    const QSignalBlocker blocker(box_);
    RemoveRow(box_, index);
    return box_->count();
}

template <class Box> int BoxRef<Box>::GetCount() const {
    return box_ ? box_->count() : -1;
}

template <class Box> int BoxRef<Box>::GetCurSel() const {
    return box_ ? SelectedRow(box_) : -1;
}

template <class Box> void BoxRef<Box>::SetCurSel(int index) {
    if (!box_) return;
    const QSignalBlocker blocker(box_);
    // An index past the end clears the selection just as -1 does: 5 in a box of three rows leaves
    // nothing selected.
    SelectRow(box_, HasRow(index) ? index : -1);
}

template <class Box> std::string BoxRef<Box>::GetText(int index) const {
    if (!HasRow(index)) return {};
    return FromQ(RowText(box_, index));
}

template <class Box> bool BoxRef<Box>::SetItemData(int index, std::intptr_t data) {
    if (!HasRow(index)) return false;
    const QSignalBlocker blocker(box_);
    SetRowData(box_, index, data);
    return true;
}

// A row that was never given data holds an invalid variant, which converts to 0, so 0 doesn't tell
// a bad index from an unset or a zero value.
template <class Box> std::intptr_t BoxRef<Box>::GetItemData(int index) const {
    if (!HasRow(index)) return 0;
    return static_cast<std::intptr_t>(RowData(box_, index).toLongLong());
}

// The member templates are defined in this file and the header declares these two instantiations
// extern, so a further box type needs a line in both places.
template class BoxRef<QListWidget>;
template class BoxRef<QComboBox>;

int ListBoxRef::InsertString(int index, std::string_view text) {
    if (!box_) return -1;
    // An index equal to the count is valid and appends. The sorted property isn't consulted here,
    // unlike in AddString.
    if (index < 0 || index > box_->count()) index = box_->count();
    const QSignalBlocker blocker(box_);
    InsertRow(box_, index, ToQ(text));
    return index;
}

void ListBoxRef::InsertStrings(int index, const std::vector<std::string>& texts) {
    if (!box_ || texts.empty()) return;
    if (index < 0 || index > box_->count()) index = box_->count();
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        rows.append(ToQ(text));
    const QSignalBlocker blocker(box_);
    box_->insertItems(index, rows);
}

bool ListBoxRef::SetText(int index, std::string_view text) {
    if (!HasRow(index)) return false;
    const QSignalBlocker blocker(box_);
    // The row stays where it is even in a sorted box, so a text that changes the order would
    // mislead the search in AddPosition.
    box_->item(index)->setText(ToQ(text));
    return true;
}

int ListBoxRef::FindStringExact(std::string_view text) const {
    if (!box_) return -1;
    const QString value = ToQ(text);
    // Case counts here, unlike in the sorted order: "Pear" doesn't find "pear".
    for (int row = 0; row < box_->count(); ++row)
        if (RowText(box_, row) == value) return row;
    return -1;
}

} // namespace platform
