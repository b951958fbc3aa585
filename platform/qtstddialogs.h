// The standard dialogs (message box, colour picker, Open and Save As) with the seams the
// tests replace them by.
#pragma once

#include "platform/surface.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platform {

// ---- Standard dialogs --------------------------------------------------------------

// Caption of message boxes and the standard dialogs. Default "Lobrix".
void SetAppTitle(std::string title);
const std::string& GetAppTitle();

// Modal box with the text, an OK button and the application title as caption. Owner
// nullptr: over the active modal dialog or window.
void MessageBox(std::string_view text, QWidget* owner = nullptr);

// Modal question with はい(Y), いいえ(N) and キャンセル (the default is はい; Y and N press
// their buttons; Escape and the close box answer キャンセル) and the application title as caption.
// The document's save question has its own seam (SetSaveChangesHandler).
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

// The kinds of files whose dialogs each open in the folder last chosen for that kind,
// kept in the profile's [Folders] section across runs.
enum class FolderKind { Designs, Exports, Images };
inline constexpr const char* kFoldersSection = "Folders";
// The profile key of a kind: "Designs", "Exports", "Images".
const char* FolderKey(FolderKind kind);
// The folder last chosen for the kind while it still exists; empty for none.
std::string LastFolder(FolderKind kind);

// What a file dialog is asked to show. Filters are in Qt's "name (pattern)" form: the
// document's type, then all files.
struct FileDialogRequest {
    std::string caption;
    std::vector<std::string> filters;
    std::string proposedName; // Save As only
    std::string defaultExtension;
    std::string folder; // where it opens: LastFolder of its kind (a proposed path's wins)
};

// The chosen path (UTF-8), nothing on cancel. A choice makes its folder the last one of
// its kind.
std::optional<std::string> GetOpenFileName(const FileType& type, QWidget* owner = nullptr,
                                           FolderKind kind = FolderKind::Designs);
// Adds type.extension to a chosen name without one.
std::optional<std::string> GetSaveFileName(const FileType& type, const std::string& proposedName,
                                           QWidget* owner = nullptr,
                                           FolderKind kind = FolderKind::Designs);
// Save dialog over several file types, the first one chosen at first, with "all files"
// last when allFiles; a name typed without an extension gets that of the type chosen when
// the dialog closed (the first type's under "all files").
std::optional<std::string> GetSaveFileName(const std::string& caption,
                                           const std::vector<FileType>& types,
                                           const std::string& proposedName, FolderKind kind,
                                           QWidget* owner = nullptr, bool allFiles = false);
// The caption of Save As.
std::string SaveAsCaption();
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
template <class Handler, Handler (*Install)(Handler)> class ScopedHandler {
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
