// The document: model ownership, cam text files and WAV saves, the Option and Check
// settings, and the design check of the computed design.
#include "doc/lobrixdoc.h"

#include "doc/cnumbers.h"
#include "export/exportfile.h"
#include "export/exportsettings.h"
#include "platform/paths.h"
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/translation.h"
#include "res/resource.h"

#include <new>
#include <utility>
#include <vector>

namespace {

constexpr const char* kReadError = QT_TRANSLATE_NOOP("Message", "データ読み込みエラー");
constexpr const char* kNoWavWriter = QT_TRANSLATE_NOOP(
    "Message", "WAV ファイルを保存できません: 音のデータを書き出す準備ができていません。");

constexpr const char* kNotAnExportName = QT_TRANSLATE_NOOP(
    "Message",
    "エクスポートできません: ファイル名の拡張子を .dxf, .svg, .csv のいずれかにしてください。");

} // namespace

CLobrixDoc::CLobrixDoc() {
    AddCommand(
        ID_FILE_EXPORT, [this] { OnFileExport(); },
        [this](platform::CmdUI& ui) { ui.Enable(!Lobrix.LiftTable.empty()); });
    if (platform::Application* app = platform::Application::Get()) {
        cam_export::LoadExportOptions(app->GetProfile(), exportOptions_);
        Lobrix.LoadOptions(app->GetProfile());
        LoadCheckSettings(app->GetProfile(), CheckLimits);
    }
}

CLobrixDoc::~CLobrixDoc() {
    if (platform::Application* app = platform::Application::Get())
        Lobrix.SaveOptions(app->GetProfile());
}

bool CLobrixDoc::IsWavFileName(const std::string& fileName) {
    return platform::LowerExtensionOf(fileName) == "wav";
}

void CLobrixDoc::Serialize(platform::Archive& ar) {
    if (ar.IsLoading()) {
        ReadDocument(ar);
        return;
    }
    const std::string name = ar.GetFileName();
    if (const auto format = cam_export::FormatOfFileName(name))
        cam_export::Export(Lobrix, *format, exportOptions_, ar); // abandons what it refuses
    else if (!IsWavFileName(name))
        Lobrix.WriteText(ar);
    else if (!WriteWav(ar))
        ar.Abandon(); // the save then fails as a whole and the old file stays
}

bool CLobrixDoc::IsExportFileName(const std::string& fileName) {
    return IsWavFileName(fileName) || cam_export::FormatOfFileName(fileName).has_value();
}

std::string CLobrixDoc::ExportErrorText(const cam_export::ShapeError& e) {
    using cam_export::ShapeError;
    using platform::Format;
    using platform::Tr;
    switch (e.kind) {
    case ShapeError::None:
        break;
    case ShapeError::NoTable:
        return Tr("Message", "エクスポートできません: 変位曲線データがありません。");
    case ShapeError::NoContour:
        return Tr("Message", "エクスポートできません: このオフセットではカムの輪郭ができません "
                             "(|c| が Rg + Rr 以上)。");
    case ShapeError::BadTolerance:
        return Format(
            Tr("Message",
               "エクスポートできません: 許容誤差は %1 mm から %2 mm の間にしてください。"),
            {cnum::Shortest(cam_export::MinTolerance), cnum::Shortest(cam_export::MaxTolerance)});
    case ShapeError::BadCutter:
        return Tr("Message", "エクスポートできません: カッター半径は 0 mm 以上にしてください。");
    case ShapeError::CutterTooLarge:
        return Format(Tr("Message",
                         "エクスポートできません: カッター半径 %1 mm が凹部の最小曲率半径 "
                         "%2 mm (θ = %3°) より大きく、工具がカムを削り込みます。"),
                      {cnum::Shortest(e.CutterRadius), cnum::Fixed(e.ConcaveRadius, 4),
                       cnum::Fixed(e.ConcaveAt, 3)});
    }
    return {};
}

bool CLobrixDoc::ReadDocument(platform::Archive& ar) {
    // The fresh model keeps what a cleared one keeps (scales, fills, step), as DeleteContents
    // before the read always left it.
    CLobrix staged = Lobrix;
    staged.Clear();
    bool ok = false;
    try {
        ok = staged.ReadText(ar);
    } catch (const std::bad_alloc&) {
        // A table too large for memory is as damaged as any other; the staged copy goes.
    }
    if (!ok) {
        platform::AppMessageBox(platform::Tr("Message", kReadError));
        return false;
    }
    DeleteContents();
    Lobrix = std::move(staged);
    return true;
}

bool CLobrixDoc::DoSave(const std::string& path) {
    if (!IsExportFileName(platform::FileNameOf(path))) return Document::DoSave(path);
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
    if (cam_export::FormatOfFileName(platform::FileNameOf(path))) {
        if (!AskExportOptions()) return false;
        return SaveExport(path);
    }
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
    DesignCheck = CheckReport{};
    Document::DeleteContents();
}

void CLobrixDoc::ReleaseTables() {
    Lobrix.Clear();
    std::vector<LiftPoint>().swap(Lobrix.LiftTable);
    std::vector<ProfilePoint>().swap(Lobrix.ProfileTable);
}

void CLobrixDoc::Recalculate(bool asUntitled) {
    if (asUntitled) {
        SetTitle(platform::Tr("Document", platform::kUntitled));
        ClearPathName();
        SetModifiedFlag(false);
    }
    try {
        Lobrix.Compute();
    } catch (const std::bad_alloc&) {
        // Only a table read from a file can be this large: it is reported as unreadable.
        ReleaseTables();
        platform::AppMessageBox(platform::Tr("Message", kReadError));
    }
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

bool CLobrixDoc::SaveExport(const std::string& path) {
    // Refusals are found before the file is touched, so the old file stays and the message
    // says why rather than that the file could not be written.
    cam_export::CamShape shape;
    const cam_export::ShapeError e = cam_export::BuildCamShape(Lobrix, exportOptions_, shape);
    if (e.kind != cam_export::ShapeError::None) {
        platform::AppMessageBox(ExportErrorText(e));
        return false;
    }
    return Document::OnSaveDocument(path);
}

bool CLobrixDoc::AskExportOptions() {
    if (!exportPrompt_) return true;
    if (!exportPrompt_(exportOptions_)) return false;
    if (platform::Application* app = platform::Application::Get())
        cam_export::SaveExportOptions(app->GetProfile(), exportOptions_);
    return true;
}

void CLobrixDoc::OnFileExport() {
    if (!AskExportOptions()) return;
    std::string proposed = GetTitle();
    if (const std::size_t dot = proposed.find_last_of('.'); dot != std::string::npos && dot > 0)
        proposed.resize(dot);
    QWidget* owner = nullptr;
    if (platform::View* v = GetFirstView(); v != nullptr && v->GetParentFrame() != nullptr)
        owner = v->GetParentFrame()->GetWidget();
    const std::optional<std::string> path =
        platform::GetSaveFileName(platform::Tr("Dialog", "エクスポート"),
                                  {{platform::Tr("Dialog", "DXF ﾌｧｲﾙ (*.dxf)"), ".dxf"},
                                   {platform::Tr("Dialog", "SVG ﾌｧｲﾙ (*.svg)"), ".svg"},
                                   {platform::Tr("Dialog", "CSV ﾌｧｲﾙ (*.csv)"), ".csv"}},
                                  proposed, platform::FolderKind::Exports, owner);
    if (!path) return;
    if (!cam_export::FormatOfFileName(platform::FileNameOf(*path))) {
        platform::AppMessageBox(platform::Tr("Message", kNotAnExportName));
        return;
    }
    // The export keeps the design's name, modified flag and recent files.
    const bool modified = IsModified();
    SaveExport(*path);
    SetModifiedFlag(modified);
}
