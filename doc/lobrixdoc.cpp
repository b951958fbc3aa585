// The document: model ownership, cam text files and WAV saves, the Option settings.
#include "doc/lobrixdoc.h"

#include "platform/paths.h"
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/translation.h"

#include <cctype>
#include <utility>

namespace {

constexpr const char* kReadError = QT_TRANSLATE_NOOP("Message", "データ読み込みエラー");
constexpr const char* kNoWavWriter = QT_TRANSLATE_NOOP(
    "Message", "WAV ファイルを保存できません: 音のデータを書き出す準備ができていません。");

} // namespace

CLobrixDoc::CLobrixDoc() {
    if (platform::Application* app = platform::Application::Get())
        Lobrix.LoadOptions(app->GetProfile());
}

CLobrixDoc::~CLobrixDoc() {
    if (platform::Application* app = platform::Application::Get())
        Lobrix.SaveOptions(app->GetProfile());
}

bool CLobrixDoc::IsWavFileName(const std::string& fileName) {
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos) return false;
    const std::string ext = fileName.substr(dot + 1);
    if (ext.size() != 3) return false;
    const char* wav = "wav";
    for (std::size_t i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(ext[i])) != wav[i]) return false;
    return true;
}

void CLobrixDoc::Serialize(platform::Archive& ar) {
    if (ar.IsLoading()) {
        ReadDocument(ar);
        return;
    }
    if (!IsWavFileName(ar.GetFileName()))
        Lobrix.WriteText(ar);
    else if (!WriteWav(ar))
        ar.Abandon(); // the save then fails as a whole and the old file stays
}

bool CLobrixDoc::ReadDocument(platform::Archive& ar) {
    // The fresh model keeps what a cleared one keeps (scales, fills, step), as DeleteContents
    // before the read always left it.
    CLobrix staged = Lobrix;
    staged.Clear();
    if (!staged.ReadText(ar)) {
        platform::AppMessageBox(platform::Tr("Message", kReadError));
        return false;
    }
    DeleteContents();
    Lobrix = std::move(staged);
    return true;
}

bool CLobrixDoc::DoSave(const std::string& path) {
    if (!IsWavFileName(platform::FileNameOf(path))) return Document::DoSave(path);
    // An export: the design is neither saved nor renamed by it.
    const bool modified = IsModified();
    const bool written = OnSaveDocument(path);
    SetModifiedFlag(modified);
    return written;
}

bool CLobrixDoc::WriteWav(platform::Archive& ar) {
    if (!wavWriter_) return false;
    return wavWriter_(ar);
}

bool CLobrixDoc::OnSaveDocument(const std::string& path) {
    // Without the tone's writer a WAV save could only leave an empty file behind.
    if (IsWavFileName(platform::FileNameOf(path)) && !wavWriter_) {
        platform::AppMessageBox(platform::Tr("Message", kNoWavWriter));
        return false;
    }
    return Document::OnSaveDocument(path);
}

void CLobrixDoc::DeleteContents() {
    // The tone is rendered from the tables on the audio thread: stop it before they go.
    for (platform::View* v : std::vector<platform::View*>(GetViews()))
        v->StopAnimation();
    Lobrix.Clear();
    Document::DeleteContents();
}

void CLobrixDoc::Recalculate(bool asUntitled) {
    if (asUntitled) {
        SetTitle(platform::Tr("Document", platform::kUntitled));
        ClearPathName();
        SetModifiedFlag(false);
    }
    Lobrix.Compute();
    UpdateAllViews(nullptr, 0, nullptr);
}
