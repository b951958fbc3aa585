// Modal dialogs built from DialogTemplate, their data exchange with the dialog's fields,
// and the standard dialogs (message box, colour picker, Open and Save As) with test seams.
#pragma once

#include "platform/dialogtemplate.h"
#include "platform/surface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QFont;
class QListWidget;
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

// Real numbers as a dialog shows them: the shortest form with at most 15 significant
// digits that reads back as the same double, else the 15-digit rounding; exponents as
// "%g" writes them; C locale (2 -> "2", 0.1 -> "0.1", 1e-20 -> "1e-20").
std::string FormatReal(double value);
// The whole text must be one finite number, blanks around it allowed, C locale.
std::optional<double> ParseReal(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

// The font a template names (substitutes for the Windows face names are installed) and
// its base units, as the dialog manager measures them.
QFont DialogFont(const DialogTemplate& tmpl);
BaseUnits MeasureBaseUnits(const QFont& font);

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
    void ComboIndex(int id, int& index); // selected row, -1 for none
    void ListIndex(int id, int& index);  // selected row, -1 for none

    // Ends the exchange with a message of the caller's own, focusing control id.
    void Fail(int id, std::string_view message);

private:
    bool Active() const { return !failed_; }

    Dialog& dialog_;
    bool saving_;
    bool failed_ = false;
};

// Typed access to a list box; every operation on a missing control is a no-op (-1, "").
// Rows are UTF-8 strings with an integer of data each.
class ListBoxRef {
public:
    explicit ListBoxRef(QListWidget* list) : list_(list) {}
    bool IsValid() const { return list_ != nullptr; }
    // A sorted list inserts in text order, after equal rows; returns the row's index.
    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text); // -1 appends
    // Many rows at once before `index` (-1 appends), in the given order: one insertion
    // for the whole list, however long. The caller keeps a sorted box in order.
    void InsertStrings(int index, const std::vector<std::string>& texts);
    // Replaces the text of a row in place (its data and selection stay).
    bool SetText(int index, std::string_view text);
    int DeleteString(int index);                        // rows left, -1 on a bad index
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    void SetCurSel(int index); // -1 clears the selection
    std::string GetText(int index) const;
    bool SetItemData(int index, std::intptr_t data);
    std::intptr_t GetItemData(int index) const; // 0 for a bad index
    // First row whose text equals `text` exactly, -1 if none.
    int FindStringExact(std::string_view text) const;

private:
    QListWidget* list_;
};

class ComboBoxRef {
public:
    explicit ComboBoxRef(QComboBox* combo) : combo_(combo) {}
    bool IsValid() const { return combo_ != nullptr; }
    int AddString(std::string_view text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    std::string GetText(int index) const;
    bool SetItemData(int index, std::intptr_t data);
    std::intptr_t GetItemData(int index) const;

private:
    QComboBox* combo_;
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

// ---- Standard dialogs --------------------------------------------------------------

// Caption of message boxes and the standard dialogs. Default "Lobrix".
void SetAppTitle(std::string title);
const std::string& GetAppTitle();

// Modal box with the text, an OK button and the application title as caption. Owner
// nullptr: over the active modal dialog or window.
void MessageBox(std::string_view text, QWidget* owner = nullptr);

// Modal question with はい, いいえ and キャンセル (the default is はい; Escape and the close box
// answer キャンセル) and the application title as caption. The document's save question
// has its own seam (SetSaveChangesHandler).
enum class Answer { Yes, No, Cancel };
Answer AskYesNoCancel(std::string_view text, QWidget* owner = nullptr);

// Returns the chosen colour when the user confirms, nothing on cancel.
std::optional<ColorRef> PickColor(ColorRef initial, QWidget* owner = nullptr);

// The file type of a document template: "ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)" and ".txt".
struct FileType {
    std::string filterName;
    std::string extension; // with its dot; empty for none
};
// Fields 4 and 5 of a document string "window\ndoc\nnew\nfilter\n.ext".
FileType FileTypeFromDocString(std::string_view docString);

// What a file dialog is asked to show. Filters are in Qt's "name (pattern)" form: the
// document's type, then all files.
struct FileDialogRequest {
    std::string caption;
    std::vector<std::string> filters;
    std::string proposedName; // Save As only
    std::string defaultExtension;
};

// The chosen path (UTF-8), nothing on cancel.
std::optional<std::string> GetOpenFileName(const FileType& type, QWidget* owner = nullptr);
// Adds type.extension to a chosen name without one.
std::optional<std::string> GetSaveFileName(const FileType& type, const std::string& proposedName,
                                           QWidget* owner = nullptr);
// Save dialog over several file types, the first one chosen at first (no "all files"); a
// name typed without an extension gets that of the type chosen when the dialog closed.
std::optional<std::string> GetSaveFileName(const std::string& caption,
                                           const std::vector<FileType>& types,
                                           const std::string& proposedName,
                                           QWidget* owner = nullptr);
// path + extension when the file name part has no extension ("tone" -> "tone.txt");
// "tone.wav" and "tone." keep theirs.
std::string AddDefaultExtension(const std::string& path, std::string_view extension);

// ---- Seams: a set handler replaces the real dialog; an empty one restores it ----------

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& caption)>;
using ColorPickerHandler = std::function<std::optional<ColorRef>(ColorRef initial)>;
// Returns the raw choice; GetSaveFileName still adds the extension.
using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// Each returns the handler it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
ColorPickerHandler SetColorPickerHandler(ColorPickerHandler handler);
FileDialogHandler SetOpenFileHandler(FileDialogHandler handler);
FileDialogHandler SetSaveFileHandler(FileDialogHandler handler);

// Installs a handler for one scope and puts the previous one back.
template <class Handler, Handler (*Install)(Handler)>
class ScopedHandler {
public:
    explicit ScopedHandler(Handler handler) : previous_(Install(std::move(handler))) {}
    ~ScopedHandler() { Install(std::move(previous_)); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    Handler previous_;
};
using ScopedMessageBoxHandler = ScopedHandler<MessageBoxHandler, &SetMessageBoxHandler>;
using ScopedColorPickerHandler = ScopedHandler<ColorPickerHandler, &SetColorPickerHandler>;
using ScopedOpenFileHandler = ScopedHandler<FileDialogHandler, &SetOpenFileHandler>;
using ScopedSaveFileHandler = ScopedHandler<FileDialogHandler, &SetSaveFileHandler>;

} // namespace platform
