// Data exchange between a dialog's fields and its controls: numbers checked against their
// ranges, check boxes, radio groups and selections; the first refused entry ends a run.
#include "base/cnumbers.h"
#include "platform/qtdialog.h"
#include "platform/qtstddialogs.h"
#include "platform/translation.h"

#include <limits>
#include <string>

namespace platform {

namespace {

std::string NotNumber() {
    return Tr("Message", "数値を入力してください。");
}
std::string NotInteger() {
    return Tr("Message", "整数を入力してください。");
}
std::string RealRange(const std::string& min, const std::string& max) {
    return Format(Tr("Message", "%1 から %2 の間の数値を入力してください。"), {min, max});
}
std::string IntRange(const std::string& min, const std::string& max) {
    return Format(Tr("Message", "%1 から %2 の間の整数を入力してください。"), {min, max});
}

// The selected row of a list or combo box (a ListBoxRef or ComboBoxRef), read or set.
template <class Box> void ExchangeSelection(Box box, bool saving, int& index) {
    // Leaves index alone when the ref has no box behind it, as when the id names another kind of
    // control.
    if (!box.IsValid()) return;
    if (saving)
        index = box.GetCurSel();
    else
        box.SetCurSel(index);
}

} // namespace

void DataExchange::Fail(int id, std::string_view message) {
    // The first failure wins: a later Fail in the same run shows no second message and moves no
    // focus.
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

// Loading shows the field without a range check, so a value outside min..max appears as it is and
// is refused only when saved back.
void DataExchange::Real(int id, double& value, double min, double max) {
    // A control the dialog lacks is skipped without failing the run: value stays and later fields
    // are still exchanged.
    if (!Active() || !dialog_.GetDlgItem(id)) return;
    if (!saving_) {
        dialog_.SetDlgItemText(id, cnum::FormatReal(value));
        return;
    }
    const auto parsed = cnum::ParseReal(dialog_.GetDlgItemText(id));
    if (!parsed) return Fail(id, NotNumber());
    // Both bounds pass: with 0 and 10, an entry of 10 is stored and 10.5 is refused with a message
    // naming 0 and 10.
    if (*parsed < min || *parsed > max)
        return Fail(id, RealRange(cnum::FormatReal(min), cnum::FormatReal(max)));
    value = *parsed;
}

void DataExchange::Int(int id, int& value) {
    // The bounds are those of int, so an entry that fits the type passes the range check.
    Int(id, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void DataExchange::Int(int id, int& value, int min, int max) {
    if (!Active() || !dialog_.GetDlgItem(id)) return;
    if (!saving_) {
        dialog_.SetDlgItemText(id, std::to_string(value));
        return;
    }
    const auto parsed = cnum::ParseInt(dialog_.GetDlgItemText(id));
    if (!parsed) return Fail(id, NotInteger());
    if (*parsed < min || *parsed > max)
        return Fail(id, IntRange(std::to_string(min), std::to_string(max)));
    value = *parsed;
}

// No entry is refused here; an empty box saves an empty string.
void DataExchange::Text(int id, std::string& value) {
    if (!Active() || !dialog_.GetDlgItem(id)) return;
    if (saving_)
        value = dialog_.GetDlgItemText(id);
    else
        dialog_.SetDlgItemText(id, value);
}

void DataExchange::Check(int id, int& value) {
    if (!Active() || !dialog_.GetDlgItem(id)) return;
    // Saving normalizes the field: 5 ticks the box on loading and comes back as 1.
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
        // Stays -1 when no button is checked; with the second of three checked, the loop stops at
        // 1.
        index = -1;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (dialog_.IsDlgButtonChecked(ids[i])) {
                index = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    // Clearing first lets an index of -1 or past the end leave the whole group unchecked, instead
    // of keeping the previous choice.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (dialog_.IsDlgButtonChecked(ids[i])) dialog_.CheckDlgButton(ids[i], false);
    if (index >= 0 && index < static_cast<int>(ids.size()))
        dialog_.CheckDlgButton(ids[static_cast<std::size_t>(index)], true);
}

void DataExchange::ComboIndex(int id, int& index) {
    if (Active()) ExchangeSelection(dialog_.GetComboBox(id), saving_, index);
}

} // namespace platform
