// The document: model ownership, cam text files and WAV saves, the Option and Check
// settings, and the design check of the computed design.
#include "doc/lobrixdoc.h"

#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/paths.h"

#include <cctype>

namespace {

constexpr const char* kReadError = "データ読み込みエラー";
constexpr const char* kNoWavWriter =
    "WAV ファイルを保存できません: 音のデータを書き出す準備ができていません。";

} // namespace

CLobrixDoc::CLobrixDoc() {
    if (platform::Application* app = platform::Application::Get()) {
        Lobrix.LoadOptions(app->GetProfile());
        LoadCheckSettings(app->GetProfile(), CheckLimits);
    }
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
        if (!Lobrix.ReadText(ar)) platform::AppMessageBox(kReadError);
        return;
    }
    if (!IsWavFileName(ar.GetFileName()))
        Lobrix.WriteText(ar);
    else if (!WriteWav(ar))
        ar.Abandon(); // the save then fails as a whole and the old file stays
}

bool CLobrixDoc::WriteWav(platform::Archive& ar) {
    if (!wavWriter_) return false;
    return wavWriter_(ar);
}

bool CLobrixDoc::OnSaveDocument(const std::string& path) {
    // Without the tone's writer a WAV save could only leave an empty file behind.
    if (IsWavFileName(platform::FileNameOf(path)) && !wavWriter_) {
        platform::AppMessageBox(kNoWavWriter);
        return false;
    }
    return Document::OnSaveDocument(path);
}

void CLobrixDoc::DeleteContents() {
    // The tone is rendered from the tables on the audio thread: stop it before they go.
    for (platform::View* v : std::vector<platform::View*>(GetViews()))
        v->StopAnimation();
    Lobrix.Clear();
    DesignCheck = CheckReport{};
    Document::DeleteContents();
}

void CLobrixDoc::Recalculate(bool asUntitled) {
    if (asUntitled) {
        SetTitle(platform::kUntitled);
        ClearPathName();
        SetModifiedFlag(false);
    }
    Lobrix.Compute();
    UpdateDesignCheck();
    UpdateAllViews(nullptr, 0, nullptr);
}

void CLobrixDoc::UpdateDesignCheck() {
    DesignCheck = RunCheck(Lobrix, CheckLimits.PressureLimit);
}

bool CLobrixDoc::SetPressureLimit(double degrees) {
    if (!ValidPressureLimit(degrees)) return false;
    CheckLimits.PressureLimit = degrees;
    if (platform::Application* app = platform::Application::Get())
        SaveCheckSettings(app->GetProfile(), CheckLimits);
    UpdateDesignCheck();
    return true;
}
