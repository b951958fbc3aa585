// Documents and views, the Open and Save As flows, and the single-document template.
#include "platform/qtdocument.h"

#include "platform/paths.h"
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/translation.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

namespace platform {

namespace {

// Carries a document from file to screen and back. SingleDocTemplate creates one document, frame
// and view, then reuses them: each new or opened file replaces the contents in place, and
// afterwards the views get OnInitialUpdate. An open probes the file first, asks about unsaved
// changes only once it proves readable, and then clears and loads. Saving runs from DoFileSave or
// DoSaveAs through DoSave, OnSaveDocument and WriteFile, so path, title and modified flag change
// only after the file is written. Documents and views hold plain pointers to each other, which
// both destructors clear.
SaveChangesHandler g_saveChanges;

// Works on the text alone: with /home/a as the current folder, "../b/x" becomes "/home/b/x". The
// file need not exist and links are not resolved. If the current folder cannot be found, the path
// comes back as given.
std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}

bool HasExtension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    // A leading dot does not count, so ".plan" has no extension, while "plan.v2" has one.
    return dot != std::string::npos && dot > 0;
}

// The reason of a failed save on a line of its own, when the system gave one.
std::string ReasonLine(int error) {
    if (error == 0) return {};
    // Appended rather than "\n" + text, which gcc 12 at -O3 warns of wrongly (-Wrestrict).
    std::string line = "\n";
    line += WriteErrorText(error);
    return line;
}

} // namespace

SaveChangesHandler SetSaveChangesHandler(SaveChangesHandler handler) {
    // The old handler is moved out before the new one goes in, so a caller can put it back later
    // by passing the returned value in again.
    SaveChangesHandler previous = std::move(g_saveChanges);
    g_saveChanges = std::move(handler);
    return previous;
}

// ---- View ------------------------------------------------------------------------

View::View() = default;

View::~View() {
    // The document keeps only a plain pointer to the view, so the view has to take itself out of
    // the list before it goes.
    if (document_ != nullptr) document_->RemoveView(this);
}

void View::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}
void View::OnUpdate(View*, long, void*) {
    InvalidateRect(true);
}
void View::OnDraw(Surface&) {}
void View::StopAnimation() {}

bool View::OnCmdMsg(int id, CmdMsg& msg) {
    if (OwnCmdMsg(id, msg)) return true;
    // A view without a document reports the command as not handled.
    return document_ != nullptr && document_->OnCmdMsg(id, msg);
}

// ---- Document --------------------------------------------------------------------

Document::Document() : title_(Tr("Document", kUntitled)) {
    AddCommand(kIdFileSave, [this] { DoFileSave(); });
    AddCommand(kIdFileSaveAs, [this] { DoSaveAs(); });
}

// Views can outlive the document. Clearing their back pointers keeps ~View from calling RemoveView
// on a destroyed document.
Document::~Document() {
    for (View* v : views_)
        v->document_ = nullptr;
}

void Document::SetTitle(const std::string& title) {
    title_ = title;
    UpdateFrameTitles();
}

void Document::SetPathName(const std::string& path, bool addToRecent) {
    // Stored as an absolute path, so a later save reaches the same file even if the current folder
    // has changed.
    path_ = AbsolutePath(path);
    SetTitle(FileNameOf(path_));
    Application* app = Application::Get();
    if (addToRecent && app != nullptr) app->AddToRecentFileList(path_);
}

void Document::UpdateFrameTitles() {
    std::string windowTitle;
    if (template_ != nullptr) windowTitle = template_->GetDocString().windowTitle;
    // The template's window title wins; the application's title stands in only when that is empty.
    // With neither, the caption is the document title alone.
    if (windowTitle.empty() && Application::Get() != nullptr)
        windowTitle = Application::Get()->GetAppTitle();
    // "[*]" is the place of the unsaved mark; one in a file name is written twice to be
    // shown as it is.
    std::string title = title_;
    // Steps over both copies after each insertion: "a[*]b" becomes "a[*][*]b", and the search goes
    // on at index 7, the "b". A smaller step would find the inserted mark again and never finish.
    for (std::size_t at = title.find("[*]"); at != std::string::npos;
         at = title.find("[*]", at + 6))
        title.insert(at, "[*]");
    title += "[*]";
    const std::string caption = windowTitle.empty() ? title : title + " - " + windowTitle;
    for (View* v : views_)
        if (FrameWindow* f = v->GetParentFrame()) f->SetWindowText(caption);
    UpdateModifiedMark();
}

void Document::SetModifiedFlag(bool modified) {
    modified_ = modified;
    UpdateModifiedMark();
}

void Document::UpdateModifiedMark() {
    // Asks the virtual IsModified() instead of reading modified_, so a document that keeps the
    // flag in its own way still gets the right mark.
    const bool modified = IsModified();
    for (View* v : views_)
        if (FrameWindow* f = v->GetParentFrame()) f->SetWindowModified(modified);
}

void Document::AddView(View* view) {
    // Null and a view already in the list are ignored, so no view is listed, and thus updated,
    // twice.
    if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
    // A view belongs to one document at a time; it leaves the old list before it joins this one.
    if (view->document_ != nullptr && view->document_ != this) view->document_->RemoveView(view);
    views_.push_back(view);
    view->document_ = this;
    UpdateFrameTitles();
}

void Document::RemoveView(View* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    // The back pointer is cleared only if it points here, so removing a view that belongs to
    // another document does not detach it from that one.
    if (view != nullptr && view->document_ == this) view->document_ = nullptr;
}

void Document::UpdateAllViews(View* sender, long hint, void* object) {
    // A copy: an update may add or remove views.
    const std::vector<View*> views = views_;
    // Each view is looked up in the live list before it is called, because an earlier OnUpdate may
    // have removed or even destroyed it. Views added during the round are not called in it.
    for (View* v : views)
        if (v != sender && std::find(views_.begin(), views_.end(), v) != views_.end())
            v->OnUpdate(sender, hint, object);
}

void Document::DeleteContents() {}
void Document::Serialize(Archive&) {}

void Document::ReportError(const std::string& text) const {
    AppMessageBox(text);
}

// Asks nothing about unsaved changes; OpenNewDocument calls SaveModified before it gets here. The
// title is left alone as well, since the template sets it.
bool Document::OnNewDocument() {
    DeleteContents();
    path_.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::string& path) {
    refused_ = false;
    // Everything the file system can refuse is found out before the contents go.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    std::uintmax_t size = 0;
    // Folders and other things that are not regular files are turned down here, before an archive
    // is made for them.
    bool readable = !ec && std::filesystem::is_regular_file(status);
    if (readable) {
        size = std::filesystem::file_size(path, ec);
        readable = !ec;
    }
    std::unique_ptr<Archive> ar;
    // An empty file gets no archive. Past the readable check, a null ar therefore means "empty",
    // and the document is just cleared without Serialize.
    if (readable && size > 0) {
        ar = std::make_unique<Archive>(path, Archive::Mode::Load);
        readable = ar->IsOpen();
    }
    if (!readable) {
        ReportError(Tr("Message", "ファイルを開けません。") + "\n" + path);
        return false;
    }

    // ConfirmReplace compares the document's own path with this one to see whether the user's save
    // went into the file being opened.
    opening_ = path;
    savedOverOpening_ = false;
    if (ar == nullptr) {
        if (!ConfirmReplace()) return false;
        DeleteContents();
    } else {
        const bool read = ReadDocument(*ar);
        ar->Close();
        if (!read) {
            // ReadDocument returns false both for bad contents and for a cancelled question. Only
            // the first counts as refused, which OpenDocumentFile uses to decide whether a newly
            // created document stays.
            refused_ = !cancelled_;
            return false;
        }
        if (savedOverOpening_) {
            // The file was read before the answer wrote the design into it: read what is
            // there now.
            savedOverOpening_ = false;
            Archive again(path, Archive::Mode::Load);
            // This second read does not ask again, because ConfirmReplace cleared
            // askBeforeReplace_ the first time.
            if (again.IsOpen()) ReadDocument(again);
        }
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::ReadDocument(Archive& ar) {
    if (!ConfirmReplace()) return false;
    DeleteContents();
    Serialize(ar);
    return true;
}

bool Document::ConfirmReplace() {
    if (!askBeforeReplace_) return true;
    // Cleared before asking, so one open asks at most once however often ReadDocument runs.
    askBeforeReplace_ = false;
    const bool wasModified = IsModified();
    if (!SaveModified()) {
        cancelled_ = true;
        return false;
    }
    // True only after a real save: Discard also lets SaveModified succeed, but leaves the document
    // modified.
    if (wasModified && !IsModified() && !path_.empty()) {
        std::error_code ec;
        // Equal text settles it at once; equivalent() also catches the same file reached through a
        // link or another spelling. If it fails, it returns false and the files count as
        // different.
        savedOverOpening_ = path_ == opening_ || std::filesystem::equivalent(path_, opening_, ec);
    }
    return true;
}

bool Document::OnSaveDocument(const std::string& path) {
    if (!WriteFile(path)) return false;
    SetModifiedFlag(false);
    return true;
}

// Failures are reported here, so callers just pass the false on. The modified flag is left to
// OnSaveDocument, which lets a document write a file without counting as saved.
bool Document::WriteFile(const std::string& path) {
    Archive ar(path, Archive::Mode::Store);
    if (!ar.IsOpen()) {
        // A link is written through; one that points into a missing folder cannot be.
        const std::string& target = ar.GetTargetPath();
        if (!target.empty() && target != path && ar.Error() == ENOENT)
            ReportError(
                Tr("Message", "ファイルを作成できません。リンク先のフォルダーがありません。") +
                "\n" + path + "\n→ " + target);
        else
            ReportError(Tr("Message", "ファイルを作成できません。") + "\n" + path +
                        ReasonLine(ar.Error()));
        return false;
    }
    try {
        Serialize(ar);
    } catch (const std::bad_alloc&) {
        // Running out of memory is handed to the archive as an error code, so it is reported by
        // the same Close() branch as a failed write. Other exceptions from Serialize pass through
        // to the caller.
        ar.Abandon(ENOMEM); // the old file stays; the message says why
    }
    // The save counts only once Close() succeeds; until then the document must keep its modified
    // flag.
    if (!ar.Close()) {
        // Only a file that was there can have been kept.
        ReportError(
            (ar.ReplacesExisting()
                 ? Tr("Message", "ファイルに書き込めません。元のファイルは変更されていません。")
                 : Tr("Message", "ファイルに書き込めません。")) +
            "\n" + path + ReasonLine(ar.Error()));
        return false;
    }
    return true;
}

bool Document::SaveModified() {
    if (!IsModified()) return true;
    SaveChoice choice = SaveChoice::Cancel;
    if (g_saveChanges) {
        // An installed handler replaces the box entirely, so no owner window is looked up for it.
        choice = g_saveChanges(title_);
    } else {
        QWidget* owner = nullptr;
        if (View* v = GetFirstView(); v != nullptr && v->GetParentFrame() != nullptr)
            owner = v->GetParentFrame()->GetWidget();
        switch (
            AskYesNoCancel(Format(Tr("Message", "%1 への変更を保存しますか?"), {title_}), owner)) {
        case Answer::Yes:
            choice = SaveChoice::Save;
            break;
        case Answer::No:
            choice = SaveChoice::Discard;
            break;
        case Answer::Cancel:
            choice = SaveChoice::Cancel;
            break;
        }
    }
    switch (choice) {
    case SaveChoice::Save:
        // A save that wrote something else (an export) leaves the changes unsaved.
        return DoFileSave() && !IsModified();
    case SaveChoice::Discard:
        // The modified flag stays set here; it is cleared later, when the new contents are in
        // place.
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

bool Document::DoFileSave() {
    if (path_.empty()) return DoSaveAs();
    return DoSave(path_);
}

bool Document::DoSaveAs() {
    FileType type;
    if (template_ != nullptr) type = {template_->GetFilterName(), template_->GetDefaultExtension()};
    std::string proposed = path_;
    if (proposed.empty()) {
        proposed = title_;
        // A title "draft" with the extension ".ext" is proposed as "draft.ext", while "plan.v2"
        // already has a dot and stays as it is.
        if (!HasExtension(proposed) && !type.extension.empty()) proposed += type.extension;
    }
    QWidget* owner = nullptr;
    if (View* v = GetFirstView(); v != nullptr && v->GetParentFrame() != nullptr)
        owner = v->GetParentFrame()->GetWidget();
    std::vector<FileType> types = OtherSaveTypes();
    std::optional<std::string> chosen;
    if (types.empty()) {
        chosen = GetSaveFileName(type, proposed, owner);
    } else {
        // The template's own type goes first in the list, ahead of the others.
        types.insert(types.begin(), type);
        chosen =
            GetSaveFileName(SaveAsCaption(), types, proposed, FolderKind::Designs, owner, true);
    }
    // Cancelling is no error, so false is returned without a message.
    if (!chosen || chosen->empty()) return false;
    return DoSave(AddDefaultExtension(*chosen, type.extension));
}

bool Document::DoSave(const std::string& path) {
    // A failed write returns before SetPathName, so the document keeps its old path and title.
    if (!OnSaveDocument(path)) return false;
    SetPathName(path);
    return true;
}

// ---- DocString -------------------------------------------------------------------

DocString DocString::Parse(std::string_view text) {
    DocString d;
    std::string* fields[] = {&d.windowTitle, &d.docName, &d.fileNewName, &d.filterName,
                             &d.filterExt};
    std::size_t start = 0;
    for (std::string* field : fields) {
        // Missing fields stay empty. For "A\nB" the second field ends at 3, start becomes 4, past
        // the size of 3, and the loop stops. Text after a fifth line break is ignored.
        if (start > text.size()) break;
        const std::size_t nl = text.find('\n', start);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        *field = std::string(text.substr(start, end - start));
        start = end + 1;
    }
    return d;
}

// ---- SingleDocTemplate -----------------------------------------------------------

SingleDocTemplate::SingleDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame,
                                     ViewFactory view)
    : resourceId_(resourceId), makeDocument_(std::move(document)), makeFrame_(std::move(frame)),
      makeView_(std::move(view)), docString_(DocString::Parse(LoadString(resourceId))) {}

SingleDocTemplate::~SingleDocTemplate() {
    CloseAllDocuments();
}

bool SingleDocTemplate::CreateAll() {
    if (!makeDocument_ || !makeFrame_) return false;
    document_ = makeDocument_();
    if (document_ == nullptr) return false;
    // Set before the frame is created, so that a caption built while the view is attached can
    // already read the template's window title.
    document_->template_ = this;
    frame_ = makeFrame_();
    std::unique_ptr<View> view = makeView_ ? makeView_() : nullptr;
    if (frame_ == nullptr ||
        !frame_->Create(docString_.windowTitle, resourceId_, std::move(view), document_.get())) {
        // The frame goes first because it was handed a plain pointer to the document. Both end up
        // null, so the next open starts again from nothing.
        frame_.reset();
        document_.reset();
        return false;
    }
    document_->UpdateFrameTitles();
    return true;
}

Document* SingleDocTemplate::OpenNewDocument() {
    const bool created = document_ == nullptr;
    if (created) {
        if (!CreateAll()) return nullptr;
    } else if (!document_->SaveModified()) {
        return nullptr;
    }
    document_->SetTitle(Tr("Document", kUntitled));
    if (!document_->OnNewDocument()) {
        // Only a document made by this call is closed again; one that was already there stays.
        if (created) CloseAllDocuments();
        return nullptr;
    }
    // Loops over a copy, since OnInitialUpdate is overridable and may change the document's view
    // list.
    for (View* v : std::vector<View*>(document_->GetViews()))
        v->OnInitialUpdate();
    return document_.get();
}

Document* SingleDocTemplate::OpenDocumentFile(const std::string& path, bool askToSave) {
    const bool created = document_ == nullptr;
    if (created) {
        if (!CreateAll()) return nullptr;
    }
    // A document created just now has nothing to lose, so the question is dropped even when the
    // caller wants it.
    document_->askBeforeReplace_ = askToSave && !created;
    document_->cancelled_ = false;
    const bool opened = document_->OnOpenDocument(path);
    // A file that could not be read returns before ConfirmReplace used the flag up; left set, it
    // would bring the question into a later read.
    document_->askBeforeReplace_ = false;
    if (!opened) {
        // A refused file leaves an existing document exactly as it was; a first document
        // goes on untitled after a file it could open but not read.
        if (created && document_->refused_ && document_->OnNewDocument()) {
            document_->SetTitle(Tr("Document", kUntitled));
            for (View* v : std::vector<View*>(document_->GetViews()))
                v->OnInitialUpdate();
        } else if (created) {
            CloseAllDocuments();
        }
        return nullptr;
    }
    // The path is taken before the views update, so OnInitialUpdate sees the new title and path.
    document_->SetPathName(path);
    for (View* v : std::vector<View*>(document_->GetViews()))
        v->OnInitialUpdate();
    return document_.get();
}

// Can be called again at any time: both pointers are null after the first call, so nothing more
// happens. The destructor relies on this.
void SingleDocTemplate::CloseAllDocuments() {
    if (frame_ != nullptr) {
        frame_->DestroyWindow();
        frame_.reset();
    }
    if (document_ != nullptr) {
        // Called while the object is still whole, so an overriding DeleteContents runs; from
        // ~Document only the base version would be reached.
        document_->DeleteContents();
        document_.reset();
    }
}

} // namespace platform
