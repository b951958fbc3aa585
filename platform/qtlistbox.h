// Typed access to the list and combo boxes of a dialog: one shared base over the two Qt
// widgets. Every operation on a missing control is a no-op (-1, "", 0 or false). Rows are
// UTF-8 strings with an integer of data each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QListWidget;

namespace platform {

template <class Box> class BoxRef {
  public:
    explicit BoxRef(Box* box) : box_(box) {}
    bool IsValid() const { return box_ != nullptr; }
    // A sorted box inserts in case-insensitive text order, after equal rows; returns the
    // row's index.
    int AddString(std::string_view text);
    int DeleteString(int index); // rows left, -1 on a bad index
    int GetCount() const;
    int GetCurSel() const;     // -1 for none
    void SetCurSel(int index); // -1 clears the selection
    std::string GetText(int index) const;
    bool SetItemData(int index, std::intptr_t data);
    std::intptr_t GetItemData(int index) const; // 0 for a bad index

  protected:
    bool HasRow(int index) const;
    Box* box_;
};

class ListBoxRef : public BoxRef<QListWidget> {
  public:
    using BoxRef::BoxRef;
    int InsertString(int index, std::string_view text); // -1 appends
    // Many rows at once before `index` (-1 appends), in the given order: one insertion
    // for the whole list, however long. The caller keeps a sorted box in order.
    void InsertStrings(int index, const std::vector<std::string>& texts);
    // Replaces the text of a row in place (its data and selection stay).
    bool SetText(int index, std::string_view text);
    // First row whose text equals `text` exactly, -1 if none. Only the tests ask this of a
    // list; it is kept beside the list's other queries so they can.
    int FindStringExact(std::string_view text) const;
};

class ComboBoxRef : public BoxRef<QComboBox> {
  public:
    using BoxRef::BoxRef;
};

extern template class BoxRef<QListWidget>;
extern template class BoxRef<QComboBox>;

} // namespace platform
