// Modal dialogs built from DialogTemplate and their data exchange with the dialog's fields.
// The list and combo boxes, fonts and standard dialogs have headers of their own.
#pragma once

#include "platform/dialogtemplate.h"
#include "platform/qtfonts.h"
#include "platform/qtlistbox.h"
#include "platform/qtstddialogs.h"
#include "platform/surface.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QWidget;

namespace platform {

// Results of DoModal: the ids of the buttons that end a dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// What a control reports to Dialog::OnCommand.
enum class Notify {
    Clicked,   // push button, check box or radio button pressed by the user
    SelChange, // the user changed the selection of a list box or a combo box
    Change,    // the user edited the text of an edit box
};

class Dialog;
class DialogWindow;

// One run of data exchange in one direction. Loading writes fields into controls;
// saving reads and checks them in call order and stops at the first failure, which shows
// the standard message, focuses the control and leaves the later fields (and the
// failing one) unchanged.
class DataExchange {
  public:
    DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

    bool IsSaving() const { return saving_; }
    bool Failed() const { return failed_; }

    void Real(int id, double& value);
    void Real(int id, double& value, double min, double max); // inclusive range
    void Int(int id, int& value);
    void Int(int id, int& value, int min, int max);
    void Text(int id, std::string& value);
    void Check(int id, int& value); // 0 or 1; loading ticks the box for any non-zero value
    // Index of the checked button of the radio group that starts at firstId, -1 for none.
    void Radio(int firstId, int& index);
    // The selected row of a combo box, -1 for none. The sound dialog maps its rows to rates
    // itself; the tests exchange a combo's row through this.
    void ComboIndex(int id, int& index);

    // Ends the exchange with a message of the caller's own, focusing control id.
    void Fail(int id, std::string_view message);

  private:
    bool Active() const { return !failed_; }

    Dialog& dialog_;
    bool saving_;
    bool failed_ = false;
};

// A modal dialog on a template. Subclasses keep their fields as members, exchange them in
// DoDataExchange and react to controls in OnCommand. Controls exist only while DoModal
// runs; the fields outlive them.
class Dialog {
  public:
    explicit Dialog(DialogTemplate tmpl, QWidget* owner = nullptr);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Shows the dialog until EndDialog; returns its result (kIdOk, kIdCancel or the
    // value given to EndDialog).
    int DoModal();
    void EndDialog(int result);

    // saveAndValidate: controls -> fields (false on a refused entry); else fields -> controls.
    bool UpdateData(bool saveAndValidate = true);

    // Template, GetBaseUnits and IsDlgItemEnabled: the tests read layout and state with them.
    const DialogTemplate& Template() const { return template_; }
    QWidget* Widget() const; // the dialog window while it is open, else nullptr
    QWidget* GetDlgItem(int id) const;
    BaseUnits GetBaseUnits() const { return units_; }
    // The control's rectangle in the dialog's client pixels ({0,0,0,0} if none).
    Rect GetItemRect(int id) const;

    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, std::string_view text);
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);
    void EnableDlgItem(int id, bool enable);
    void SetDlgItemToolTip(int id, const std::string& text);
    bool IsDlgItemEnabled(int id) const;
    void GotoDlgCtrl(int id); // focus it; an edit box gets its whole text selected
    ListBoxRef GetListBox(int id) const;
    ComboBoxRef GetComboBox(int id) const;
    // Ids of the radio buttons of the group that starts at firstId, in template order.
    std::vector<int> RadioGroup(int firstId) const;

    // Repaints the whole dialog with background erase (OnPaint runs again).
    void Invalidate();

  protected:
    virtual void DoDataExchange(DataExchange& dx);
    // Default: UpdateData(false). Return true to focus the first control in tab order.
    virtual bool OnInitDialog();
    // Button 1 and Enter on it. Default: UpdateData(true), then EndDialog(kIdOk).
    virtual void OnOK();
    // Button 2, Escape and the close box. Default: EndDialog(kIdCancel).
    virtual void OnCancel();
    // Every other control: button presses, selection and text changes by the user.
    virtual void OnCommand(int id, Notify code);
    // Paints on the dialog's background, under the controls, in client pixels.
    virtual void OnPaint(QPainter& painter);

  private:
    friend class DialogWindow;
    void Dispatch(int id, Notify code);
    void Paint(QPainter& painter) { OnPaint(painter); }
    void Cancel() { OnCancel(); }
    void BuildControls();

    DialogTemplate template_;
    QWidget* owner_;
    BaseUnits units_;
    std::unique_ptr<DialogWindow> window_;
};

// Fills a rectangle of client pixels with a 0x00BBGGRR colour (for OnPaint).
void FillSolidRect(QPainter& painter, const Rect& rect, ColorRef color);

} // namespace platform
