// The standard dialogs (message box, colour picker, Open, Save As) and the seams the tests
// replace them by.
#include "platform/qtstddialogs.h"

#include "platform/qtapp.h"
#include "platform/qtstring.h"
#include "platform/translation.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace platform {

namespace {

// Runs the message box, colour picker and file dialogs on Qt, and lets a test handler stand in for
// those that have a seam. The title and the handlers live in function-local statics, so both exist
// from first use and are shared by the callers. A file call builds a FileDialogRequest, opens it
// in the remembered folder, and hands it to the handler or to a QFileDialog. The path that comes
// back updates the remembered folder and, for saving, gains an extension if its name has none. The
// extension step runs after the handler too, so tests exercise it as well.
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
// Returned by reference so that the setters can swap a handler in place. The handlers start empty,
// which means the real dialogs run.
Seams& TheSeams() {
    static Seams seams;
    return seams;
}

// The modal widget is tried before the active window, so a box raised from within a dialog belongs
// to that dialog. The result can still be nullptr when neither exists, which gives a box without a
// parent.
QWidget* OwnerOr(QWidget* owner) {
    if (owner) return owner;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// On Linux "*.*" would hide files without a dot, so all files are "*".
const char* const kAllFilesFilter = QT_TRANSLATE_NOOP("Dialog", "すべてのﾌｧｲﾙ (*)");
// Only marked for translation here. MakeRequest and SaveAsCaption pass it through Tr when they use
// it.
const char* const kSaveAsCaption = QT_TRANSLATE_NOOP("Dialog", "名前を付けて保存");

// Brings both spellings to one form with the dot: "txt" and ".txt" give ".txt", while "" and a
// lone "." give the empty string, which the callers read as no extension.
std::string NormalisedExtension(std::string_view extension) {
    if (extension.empty() || extension == ".") return {};
    std::string ext(extension);
    if (ext.front() != '.') ext.insert(ext.begin(), '.');
    return ext;
}

// "name (*.ext)": a type's name gets its pattern when it has none.
std::string FilterOf(const FileType& type) {
    const std::string extension = NormalisedExtension(type.extension);
    std::string name = type.filterName;
    if (!name.empty() && name.find('(') == std::string::npos && !extension.empty())
        name += " (*" + extension + ")";
    return name;
}

// A chosen file's folder becomes the last of its kind; without an application (some
// tests) there is no profile to keep it in.
void RememberFolder(FolderKind kind, const std::string& chosen) {
    // The folder is taken as an absolute path, so "/a/b/tone.txt" stores "/a/b". An empty choice
    // has to be turned away on its own, since an empty path could otherwise resolve to some folder
    // nobody chose.
    Application* app = Application::Get();
    const QString folder = QFileInfo(ToQ(chosen)).absolutePath();
    if (app == nullptr || chosen.empty() || folder.isEmpty()) return;
    app->GetProfile().WriteProfileString(kFoldersSection, FolderKey(kind), FromQ(folder));
}

// Takes the caption untranslated and translates it here. A type without a name adds no filter,
// leaving all files as the sole one. The folder and the proposed name are left for the caller to
// fill in.
FileDialogRequest MakeRequest(const char* caption, const FileType& type) {
    FileDialogRequest request;
    request.caption = Tr("Dialog", caption);
    request.defaultExtension = NormalisedExtension(type.extension);
    const std::string name = FilterOf(type);
    if (!name.empty()) request.filters.push_back(name);
    request.filters.push_back(Tr("Dialog", kAllFilesFilter));
    return request;
}

QStringList ToQList(const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items)
        list << ToQ(item);
    return list;
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save,
                                         QWidget* owner) {
    QFileDialog dialog(OwnerOr(owner), ToQ(request.caption));
    // Set before selectFile below, so that a proposed name carrying its own path can still move
    // the dialog to that path.
    if (!request.folder.empty()) dialog.setDirectory(ToQ(request.folder));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet; ExistingFile holds Open to a file
    // that is there.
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

void SetAppTitle(std::string title) {
    AppTitle() = std::move(title);
}
// The reference is to the stored title itself, so a later SetAppTitle changes what a holder of it
// reads.
const std::string& GetAppTitle() {
    return AppTitle();
}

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

// There is no handler check here: the box runs whichever handlers are set. The buttons belong to
// the box, so their pointers are good for the comparisons after exec.
Answer AskYesNoCancel(std::string_view text, QWidget* owner) {
    QMessageBox box(QMessageBox::Question, ToQ(AppTitle()), ToQ(text), QMessageBox::NoButton,
                    OwnerOr(owner));
    // Our own texts, as the program's other dialogs have them; Y and N press them, as the
    // letters do in a message box (QMessageBox takes a button's mnemonic without Alt).
    QPushButton* yes = box.addButton(ToQ(Tr("Message", "はい(&Y)")), QMessageBox::YesRole);
    QPushButton* no = box.addButton(ToQ(Tr("Message", "いいえ(&N)")), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(ToQ(Tr("Message", "キャンセル")), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Closing the box without pressing a button counts as a click on this one, so clickedButton
    // then matches neither yes nor no and the answer falls through to Cancel.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

std::optional<ColorRef> PickColor(ColorRef initial, QWidget* owner) {
    if (const ColorPickerHandler& handler = TheSeams().colorPicker) {
        // Copied before the call for the same reason as in MessageBox: replacing the stored
        // handler during the call would destroy the function being run.
        ColorPickerHandler call = handler;
        return call(initial);
    }
    QColorDialog dialog(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)),
                        OwnerOr(owner));
    dialog.setWindowTitle(ToQ(Tr("Dialog", "色の設定")));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return std::nullopt;
    return RGB(chosen.red(), chosen.green(), chosen.blue());
}

// Splits at each newline and keeps empty fields, so positions hold: "a\n\nc" gives "a", "" and
// "c". A string with too few fields leaves the missing members empty.
FileType FileTypeFromDocString(std::string_view docString) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = docString.find('\n', start);
        fields.push_back(docString.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    FileType type;
    // Indexes count from 0, so fields[3] is the fourth field and fields[4] the fifth.
    if (fields.size() > 3) type.filterName = std::string(fields[3]);
    if (fields.size() > 4) type.extension = std::string(fields[4]);
    return type;
}

std::string AddDefaultExtension(const std::string& path, std::string_view extension) {
    const std::string ext = NormalisedExtension(extension);
    // Only the part after the last slash is searched for a dot, so a dot in a folder name does not
    // count: "/a.b/tone" with "txt" becomes "/a.b/tone.txt". A path ending in a slash has no name
    // and comes back unchanged.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (ext.empty() || nameStart >= path.size()) return path;
    // A leading dot names a hidden file; it is no extension.
    const std::size_t dot = path.find('.', nameStart + 1);
    if (dot != std::string::npos) return path;
    return path + ext;
}

// These strings are the keys under which folders are stored, so changing one loses the folder
// remembered for that kind. Images leaves the switch by break and shares the final return, which
// also gives a value outside the enum a valid key.
const char* FolderKey(FolderKind kind) {
    switch (kind) {
    case FolderKind::Designs:
        return "Designs";
    case FolderKind::Exports:
        return "Exports";
    case FolderKind::Images:
        break;
    }
    return "Images";
}

std::string LastFolder(FolderKind kind) {
    Application* app = Application::Get();
    if (app == nullptr) return {};
    const std::string folder =
        app->GetProfile().GetProfileString(kFoldersSection, FolderKey(kind), "");
    // An edited profile or a folder removed since: the dialog's own default.
    const QFileInfo info(ToQ(folder));
    // Checked on each read, and the stored entry is left alone, so a folder that is missing now is
    // offered again once it is back. A relative path is refused because its meaning would depend
    // on the working directory.
    if (folder.empty() || !info.isAbsolute() || !info.isDir()) return {};
    return folder;
}

std::optional<std::string> GetOpenFileName(const FileType& type, QWidget* owner, FolderKind kind) {
    FileDialogRequest request = MakeRequest(QT_TRANSLATE_NOOP("Dialog", "開く"), type);
    request.folder = LastFolder(kind);
    std::optional<std::string> chosen;
    if (const FileDialogHandler& handler = TheSeams().openFile) {
        FileDialogHandler call = handler;
        chosen = call(request);
    } else {
        chosen = RunFileDialog(request, false, owner);
    }
    // Unlike the save functions, an empty string from a handler is returned as it is;
    // RememberFolder ignores it.
    if (chosen) RememberFolder(kind, *chosen);
    return chosen;
}

std::string SaveAsCaption() {
    return Tr("Dialog", kSaveAsCaption);
}

std::optional<std::string> GetSaveFileName(const FileType& type, const std::string& proposedName,
                                           QWidget* owner, FolderKind kind) {
    FileDialogRequest request = MakeRequest(kSaveAsCaption, type);
    request.proposedName = proposedName;
    request.folder = LastFolder(kind);
    std::optional<std::string> chosen;
    if (const FileDialogHandler& handler = TheSeams().saveFile) {
        FileDialogHandler call = handler;
        chosen = call(request);
    } else {
        chosen = RunFileDialog(request, true, owner);
    }
    // An empty path counts as a cancel. It must stop here, before it can reach the folder and
    // extension steps.
    if (!chosen || chosen->empty()) return std::nullopt;
    RememberFolder(kind, *chosen);
    return AddDefaultExtension(*chosen, request.defaultExtension);
}

// The caption is used as passed, so the caller supplies it already translated.
std::optional<std::string> GetSaveFileName(const std::string& caption,
                                           const std::vector<FileType>& types,
                                           const std::string& proposedName, FolderKind kind,
                                           QWidget* owner, bool allFiles) {
    FileDialogRequest request;
    request.caption = caption;
    request.proposedName = proposedName;
    request.folder = LastFolder(kind);
    // One filter is added per type, even for an empty name, so that a filter's index is also its
    // type's index. extensionOf below relies on this, and all files must therefore come last.
    for (const FileType& t : types)
        request.filters.push_back(FilterOf(t));
    if (allFiles) request.filters.push_back(Tr("Dialog", kAllFilesFilter));
    if (!types.empty()) request.defaultExtension = NormalisedExtension(types.front().extension);
    std::optional<std::string> chosen;
    // The first type's extension stands unless the real dialog picks another; a handler returns
    // only a path, so its choice is completed with this one.
    std::string extension = request.defaultExtension;
    if (const FileDialogHandler& handler = TheSeams().saveFile) {
        FileDialogHandler call = handler;
        chosen = call(request);
    } else {
        QFileDialog dialog(OwnerOr(owner), ToQ(request.caption));
        if (!request.folder.empty()) dialog.setDirectory(ToQ(request.folder));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        const QStringList filters = ToQList(request.filters);
        dialog.setNameFilters(filters);
        // Maps a filter's text back to its type. With two types, all files sits at index 2, which
        // is past the end of types, and so gets the first type's extension. Types need distinct
        // filter texts, since indexOf finds the first match.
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
        // Called once by hand because filterSelected reports later choices, not the filter the
        // dialog starts with.
        follow(dialog.selectedNameFilter());
        if (!proposedName.empty()) dialog.selectFile(ToQ(proposedName));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            // Read again from the final state, so the result does not depend on the signal having
            // fired for the last change.
            extension = extensionOf(dialog.selectedNameFilter());
            chosen = FromQ(dialog.selectedFiles().front());
        }
    }
    if (!chosen || chosen->empty()) return std::nullopt;
    RememberFolder(kind, *chosen);
    return AddDefaultExtension(*chosen, extension);
}

// Handing back the old handler is what lets ScopedHandler restore it, so nested scopes unwind to
// the handler that was set before them. The other three setters work the same way.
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
