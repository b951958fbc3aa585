// Documents, views and the single-document template: title, path, modified flag and
// views of a document, the Open and Save As flows over platform::Archive, and the
// template that creates document, frame and view together.
#pragma once

#include "platform/archive.h"
#include "platform/qtframe.h"
#include "platform/qtstddialogs.h"
#include "platform/qtwindow.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Document;
class SingleDocTemplate;

// Title given to a document that has no file.
inline constexpr const char* kUntitled = QT_TRANSLATE_NOOP("Document", "無題");

// Asked when a modified document would be replaced or closed: Save saves (to the
// document's own file, or through Save As), Discard goes on without saving, Cancel keeps
// the document as it is. Without a handler the question is AskYesNoCancel's box.
enum class SaveChoice { Save, Discard, Cancel };
using SaveChangesHandler = std::function<SaveChoice(const std::string& title)>;
// Test seam: replaces the question box until reset with an empty handler; returns the
// previous one.
SaveChangesHandler SetSaveChangesHandler(SaveChangesHandler handler);

class View : public Window {
  public:
    View();
    ~View() override; // leaves its document

    Document* GetDocument() const { return document_; }
    FrameWindow* GetParentFrame() const { return frame_; }

    // The view is shown for a new or opened document. Default: OnUpdate(nullptr, 0,
    // nullptr).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews). Default: InvalidateRect(true).
    virtual void OnUpdate(View* sender, long hint, void* object);
    // Draws the view; the paint of the view calls it with the paint surface.
    virtual void OnDraw(Surface& dc);
    // The document is about to change its contents (new or opened file): a view that
    // plays or animates from them stops now. Default: nothing.
    virtual void StopAnimation();

    // View, then its document.
    bool OnCmdMsg(int id, CmdMsg& msg) override;

  protected:
    void OnPaint(Surface& dc) override { OnDraw(dc); }

  private:
    friend class Document;
    friend class FrameWindow;
    Document* document_ = nullptr;
    FrameWindow* frame_ = nullptr;
};

class Document : public CommandTarget {
  public:
    // Save (kIdFileSave) and Save As (kIdFileSaveAs) are in the document's command table.
    Document();
    ~Document() override;

    // GetTitle and GetPathName: the tests read what a document was opened or saved as.
    const std::string& GetTitle() const { return title_; }
    // Also updates the caption of the frames of its views: "title - window title", with
    // "*" after the title while the document is modified.
    void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return path_; }
    // Takes the path and makes its file name the title; the path joins the
    // application's recent-file list when addToRecent.
    void SetPathName(const std::string& path, bool addToRecent = true);
    // Empties the path (the title stays).
    void ClearPathName() { path_.clear(); }
    virtual bool IsModified() const { return modified_; }
    // Also the frames' unsaved mark.
    virtual void SetModifiedFlag(bool modified = true);

    void AddView(View* view);
    void RemoveView(View* view);
    const std::vector<View*>& GetViews() const { return views_; }
    View* GetFirstView() const { return views_.empty() ? nullptr : views_.front(); }
    // OnUpdate of every view except the sender.
    void UpdateAllViews(View* sender, long hint = 0, void* object = nullptr);

    SingleDocTemplate* GetDocTemplate() const { return template_; }

    // Framework flow, overridable.
    virtual void DeleteContents();
    // DeleteContents, empty path, modified flag cleared; true.
    virtual bool OnNewDocument();
    // Checks that the file can be read and opens it (a message and false otherwise, the
    // document untouched), then ReadDocument with a loading archive, or DeleteContents
    // for an empty file; clears the modified flag on success. The caller takes the path.
    virtual bool OnOpenDocument(const std::string& path);
    // Reads an open file into the document; false when the file was refused (reported),
    // which leaves the contents as they were, or when ConfirmReplace said no. Default:
    // ConfirmReplace, DeleteContents, then Serialize.
    virtual bool ReadDocument(Archive& ar);
    // True when the last open ended at the unsaved-changes question (キャンセル).
    bool OpenCancelled() const { return cancelled_; }
    // WriteFile, then clears the modified flag.
    virtual bool OnSaveDocument(const std::string& path);
    virtual void Serialize(Archive& ar);
    // Asked before the contents are replaced or the program ends: true to go on. A
    // document that is not modified goes on at once; otherwise the user chooses, and
    // Save goes on only when the document was saved (DoFileSave, no longer modified).
    virtual bool SaveModified();

    // Save As: the save dialog proposes the path, or else the title plus the template's
    // extension; a name typed without extension gets it (or that of the other type
    // chosen). On success the document takes the new path. False when cancelled or failed.
    bool DoSaveAs();
    // Types Save As offers after the template's own, before all files. Default: none.
    virtual std::vector<FileType> OtherSaveTypes() const { return {}; }
    // Saves under path and takes it (the part of Save As after the dialog).
    virtual bool DoSave(const std::string& path);
    // Save (kIdFileSave): to the document's own path, or Save As when it has none.
    bool DoFileSave();

  protected:
    // Serialize with a storing archive; the file is replaced only when everything was
    // written (a message and false otherwise, the old file kept). The modified flag stays.
    bool WriteFile(const std::string& path);
    // Reports a failure of the file system with the application's message box.
    void ReportError(const std::string& text) const;
    // ReadDocument calls this once the file is known to be readable, just before the
    // contents are replaced: the unsaved-changes question, when the open asks it. False:
    // the user kept the document as it is.
    bool ConfirmReplace();
    // The frames' unsaved mark follows IsModified(); a document that keeps the flag in its
    // own way calls this whenever the flag may have changed.
    void UpdateModifiedMark();

  private:
    friend class SingleDocTemplate;
    void UpdateFrameTitles();

    std::string title_;
    std::string path_;
    bool modified_ = false;
    bool refused_ = false; // the last open read the file and refused its contents
    // During an open: the question is still to be asked; the user cancelled it; the answer
    // saved the design over the very file being opened, which is then read again.
    bool askBeforeReplace_ = false;
    bool cancelled_ = false;
    bool savedOverOpening_ = false;
    std::string opening_;
    std::vector<View*> views_;
    SingleDocTemplate* template_ = nullptr;
};

// Fields of a document string "window title\ndoc name\nnew file name\nfilter name\n.ext".
struct DocString {
    std::string windowTitle, docName, fileNewName, filterName, filterExt;
    static DocString Parse(std::string_view text);
};

// Creates one document, one frame and one view, and reuses the document for every new
// or opened file.
class SingleDocTemplate {
  public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    using FrameFactory = std::function<std::unique_ptr<FrameWindow>()>;
    using ViewFactory = std::function<std::unique_ptr<View>()>;

    // resourceId names the menu, accelerators, icon and document string of the frame.
    SingleDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame,
                      ViewFactory view);
    ~SingleDocTemplate(); // closes what is still open
    SingleDocTemplate(const SingleDocTemplate&) = delete;
    SingleDocTemplate& operator=(const SingleDocTemplate&) = delete;

    // A new untitled document: on the first call document, frame and view are created
    // (in that order), then OnNewDocument and the view's OnInitialUpdate run. nullptr on
    // failure.
    Document* OpenNewDocument();
    // Opens a file into the document (creating document, frame and view on the first
    // call): OnOpenDocument, the path, OnInitialUpdate.
    // nullptr when the file could not be opened (reported; an existing document is kept
    // as it was). A document created for a file that cannot be opened is closed again;
    // one created for a file whose contents were refused stays, as a new untitled one.
    // With askToSave, the unsaved-changes question comes once the file has been read
    // (a file that cannot be read is reported and asks nothing); false: the caller has
    // already asked.
    Document* OpenDocumentFile(const std::string& path, bool askToSave = true);
    // Destroys the frame (which destroys its view), runs DeleteContents and deletes the
    // document, in that order.
    void CloseAllDocuments();

    Document* GetDocument() const { return document_.get(); }
    FrameWindow* GetFrame() const { return frame_.get(); }
    const DocString& GetDocString() const { return docString_; }
    // The document's file type for the file dialogs.
    std::string GetFilterName() const { return docString_.filterName; }
    std::string GetDefaultExtension() const { return docString_.filterExt; }

  private:
    bool CreateAll();

    int resourceId_;
    DocumentFactory makeDocument_;
    FrameFactory makeFrame_;
    ViewFactory makeView_;
    DocString docString_;
    std::unique_ptr<Document> document_;
    std::unique_ptr<FrameWindow> frame_;
};

} // namespace platform
