// The document: model and tone ownership, cam text files and WAV saves, the Option and
// Check settings, and the design check of the computed design.
#include "doc/lobrixdoc.h"

#include "base/cnumbers.h"
#include "doc/camfile.h"
#include "export/exportfile.h"
#include "export/exportsettings.h"
#include "platform/archive.h"
#include "platform/paths.h"
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "res/resource.h"

#include <QUndoCommand>

#include <new>
#include <utility>
#include <vector>

namespace {

// QT_TRANSLATE_NOOP only marks the literal for the translation tools. The lookup happens where
// platform::Tr is called with the constant, so the context "Message" must be the same in both
// places.
constexpr const char* kReadError = QT_TRANSLATE_NOOP("Message", "データ読み込みエラー");
constexpr const char* kTooLarge =
    QT_TRANSLATE_NOOP("Message", "表が大きすぎてメモリーに収まりません。");

constexpr const char* kNotAnExportName =
    QT_TRANSLATE_NOOP("Message", "エクスポートできません: ファイル名の拡張子を .dxf, .svg, .csv, "
                                 ".wav, .stp, .step, .stl のいずれかにしてください。");

// The name of value `value` (from 1) of the parameter line or of a table row.
std::string ValueName(const CamTextProblem& p) {
    using platform::Format;
    using platform::Tr;
    static const char* const kParameters[] = {QT_TRANSLATE_NOOP("Message", "基礎円半径 Rg"),
                                              QT_TRANSLATE_NOOP("Message", "ローラ半径 Rr"),
                                              QT_TRANSLATE_NOOP("Message", "オフセット c"),
                                              QT_TRANSLATE_NOOP("Message", "リンク長"),
                                              QT_TRANSLATE_NOOP("Message", "カムの角度"),
                                              QT_TRANSLATE_NOOP("Message", "回転速度")};
    static const char* const kRowValues[] = {QT_TRANSLATE_NOOP("Message", "角度"),
                                             QT_TRANSLATE_NOOP("Message", "リフト"),
                                             QT_TRANSLATE_NOOP("Message", "曲線の種類")};
    if (p.line == 3) return Tr("Message", "表の行数");
    std::string name;
    // Values 1 to 6 index the array, 7 to 12 are the colours numbered from 0, and 13 is the
    // direction. For example, value 9 becomes "色 2 (9 番目の値)". Positions outside these ranges fall
    // through to the plain "値", which also keeps both array indexes in bounds.
    if (p.line == 2 && p.value >= 1 && p.value <= 6)
        name = Tr("Message", kParameters[p.value - 1]);
    else if (p.line == 2 && p.value >= 7 && p.value <= 12)
        name = Format(Tr("Message", "色 %1"), {std::to_string(p.value - 7)});
    else if (p.line == 2 && p.value == 13)
        name = Tr("Message", "回転方向");
    else if (p.line > 3 && p.value >= 1 && p.value <= 3)
        name = Tr("Message", kRowValues[p.value - 1]);
    else
        name = Tr("Message", "値");
    return Format(Tr("Message", "%1 (%2 番目の値)"), {name, std::to_string(p.value)});
}

// Why the file was refused, with its line: "行 3: 表の行数が数値ではありません。"
std::string ProblemText(const CamTextProblem& p) {
    using P = CamTextProblem;
    using platform::Format;
    using platform::Tr;
    const std::string line = std::to_string(p.line);
    switch (p.kind) {
    case P::None:
        break;
    case P::NoHeader:
        return Format(
            Tr("Message",
               "行 %1: Lobrix のカムファイルではありません (\"Lobrix\" で始まっていません)。"),
            {line});
    case P::LineMissing:
        if (p.line == 2)
            return Format(Tr("Message", "行 %1: パラメータの行の前でファイルが終わっています。"),
                          {line});
        if (p.line == 3)
            return Format(Tr("Message", "行 %1: 表の行数の前でファイルが終わっています。"), {line});
        return Format(Tr("Message", "行 %1: 表の行数 %2 のうち %3 行でファイルが終わっています。"),
                      {line, std::to_string(p.count), std::to_string(p.line - 4)});
    case P::NotANumber:
        return Format(Tr("Message", "行 %1: %2が数値ではありません。"), {line, ValueName(p)});
    case P::ValueMissing:
        return Format(Tr("Message", "行 %1: %2がありません。"), {line, ValueName(p)});
    case P::NotFinite:
        return Format(Tr("Message", "行 %1: %2が有限の数値ではありません。"), {line, ValueName(p)});
    case P::NegativeCount:
        return Format(Tr("Message", "行 %1: 表の行数が負です。"), {line});
    case P::LineTooLong:
        // The shift by 20 turns a length in bytes into whole MiB.
        return Format(Tr("Message", "行 %1: 行が %2 MiB より長く、カムファイルではありません。"),
                      {line, std::to_string(platform::Archive::kMaxLineLength >> 20)});
    }
    return {};
}

// The read error, then the file and, where it is known, why.
std::string ReadErrorText(const std::string& path, const std::string& reason) {
    std::string text = platform::Tr("Message", kReadError);
    // An empty path or reason adds no line, so the message has no blank lines in it.
    for (const std::string* line : {&path, &reason})
        if (!line->empty()) text += "\n" + *line;
    return text;
}

constexpr const char* kSaved = QT_TRANSLATE_NOOP("Message", "保存しました: %1");
constexpr const char* kExported = QT_TRANSLATE_NOOP("Message", "エクスポートしました: %1");

// Enough steps back for an afternoon's editing; each holds the displacement table twice.
constexpr int kUndoLimit = 100;

// One change of the design: what the file stores before and after it. The push runs redo
// once while the model already holds `after`: that first run changes nothing.
class DesignStep : public QUndoCommand {
  public:
    using Restore = std::function<void(const StoredDesign&)>;
    // A step keeps both whole designs rather than the command that was run, so undo and redo need
    // no knowledge of what changed. The callback reaches back into the document, so a step must
    // not run after the document is gone.
    DesignStep(const std::string& name, StoredDesign before, StoredDesign after, Restore restore)
        : QUndoCommand(QString::fromStdString(name)), before_(std::move(before)),
          after_(std::move(after)), restore_(std::move(restore)) {}

    void undo() override { restore_(before_); }
    void redo() override {
        if (pushed_) restore_(after_);
        pushed_ = true;
    }

  private:
    StoredDesign before_, after_;
    Restore restore_;
    bool pushed_ = false;
};

// The menu text of 元に戻す or やり直し: the step's name after the command's own.
std::string StepMenuText(const char* command, const char* withStep, const QString& step) {
    // QUndoStack gives an empty text when there is no step to undo or redo; the item then shows
    // the bare command without a colon.
    if (step.isEmpty()) return platform::Tr("Menu", command);
    return platform::Format(platform::Tr("Menu", withStep), {step.toStdString()});
}

} // namespace

CLobrixDoc::CLobrixDoc() {
    AddCommand(
        ID_FILE_EXPORT, [this] { OnFileExport(); },
        [this](platform::CmdUI& ui) { ui.Enable(!Lobrix.LiftTable.empty()); });
    AddCommand(
        ID_EDIT_UNDO, [this] { OnEditUndo(); },
        [this](platform::CmdUI& ui) {
            ui.Enable(history_.canUndo());
            ui.SetText(StepMenuText(QT_TRANSLATE_NOOP("Menu", "元に戻す"),
                                    QT_TRANSLATE_NOOP("Menu", "元に戻す: %1"),
                                    history_.undoText()));
        });
    AddCommand(
        ID_EDIT_REDO, [this] { OnEditRedo(); },
        [this](platform::CmdUI& ui) {
            ui.Enable(history_.canRedo());
            ui.SetText(StepMenuText(QT_TRANSLATE_NOOP("Menu", "やり直し"),
                                    QT_TRANSLATE_NOOP("Menu", "やり直し: %1"),
                                    history_.redoText()));
        });
    // Qt accepts a new limit only while the stack is empty, so this must come before the first
    // push.
    history_.setUndoLimit(kUndoLimit);
    // An undo or redo can reach or leave the saved step without SetModifiedFlag being called. This
    // signal is what refreshes the modified mark then.
    QObject::connect(&history_, &QUndoStack::cleanChanged, &history_,
                     [this] { UpdateModifiedMark(); });
    // Without an application there is no profile to read, and the settings keep their defaults.
    if (platform::Application* app = platform::Application::Get()) {
        cam_export::LoadExportOptions(app->GetProfile(), exportOptions_);
        cam_export::LoadGcodeOptions(app->GetProfile(), Gcode);
        Lobrix.LoadOptions(app->GetProfile());
        LoadSoundSettings(app->GetProfile(), Tone);
        LoadCheckSettings(app->GetProfile(), CheckLimits);
    }
}

CLobrixDoc::~CLobrixDoc() {
    // The history goes after this body: its last signals must not reach a half-gone document.
    QObject::disconnect(&history_, nullptr, nullptr, nullptr);
    if (platform::Application* app = platform::Application::Get()) {
        // The sound keys first, as they were written when the view kept them.
        SaveSoundSettings(app->GetProfile(), Tone);
        // The export, G-code and check settings are not written here: AskExportOptions and
        // SetPressureLimit store them at the moment they are accepted.
        Lobrix.SaveOptions(app->GetProfile());
    }
}

bool CLobrixDoc::IsWavFileName(const std::string& fileName) {
    return platform::LowerExtensionOf(fileName) == "wav";
}

platform::FileType CLobrixDoc::WavFileType() {
    return {platform::Tr("Dialog", "WAV 音声 (*.wav)"), ".wav"};
}

// When storing, the archive's file name alone selects the writer. The solid and the shape do not
// come through the archive: the save methods lend them by member pointers for the length of one
// write, and a null pointer means that no one prepared the data.
void CLobrixDoc::Serialize(platform::Archive& ar) {
    if (ar.IsLoading()) {
        ReadDocument(ar);
        return;
    }
    const std::string name = ar.GetFileName();
    if (const auto solid = cam_export::SolidFormatOfFileName(name)) {
        // Only SavePlate lends a solid; WriteStep and WriteStl abandon a failed write.
        if (exportSolid_ == nullptr)
            ar.Abandon();
        else if (*solid == cam_export::SolidFormat::Step)
            cam_export::WriteStep(*exportSolid_, PlateProductName(), ar);
        else
            cam_export::WriteStl(*exportSolid_, exportSolidTolerance_, ar);
    } else if (cam_export::IsGcodeFileName(name)) {
        // Only SaveGcode lends the shape to cut along.
        if (exportShape_ == nullptr)
            ar.Abandon();
        else
            cam_export::WriteGcode(*exportShape_, GcodeOfDesign(), ar);
    } else if (const auto format = cam_export::FormatOfFileName(name)) {
        // A lent shape has already passed PrepareExport, so it is written as it is instead of
        // being built a second time. Without one, Export builds the shape from the last options
        // and does its own refusing.
        if (exportShape_ != nullptr)
            cam_export::WriteShape(Lobrix, *format, *exportShape_, ar); // abandons a failed write
        else
            cam_export::Export(Lobrix, *format, exportOptions_, ar); // abandons what it refuses
    } else if (!IsWavFileName(name))
        Lobrix.WriteText(ar);
    else if (!WriteWav(ar))
        ar.Abandon(); // the save then fails as a whole and the old file stays
}

bool CLobrixDoc::IsExportFileName(const std::string& fileName) {
    return IsWavFileName(fileName) || cam_export::FormatOfFileName(fileName).has_value() ||
           cam_export::SolidFormatOfFileName(fileName).has_value() ||
           cam_export::IsGcodeFileName(fileName);
}

namespace {

// "19.800°–29.056°, ...", as the message texts show angles.
std::string UndercutRangesText(const std::vector<AngleRange>& ranges) {
    // A range whose ends are equal is shown as a single angle: 45 to 45 gives "45.000°", while
    // 19.8 to 29.056 gives both ends with a dash between.
    std::string text;
    for (const AngleRange& r : ranges) {
        if (!text.empty()) text += ", ";
        text += cnum::Fixed(r.from, 3) + "°";
        if (r.to != r.from) text += "–" + cnum::Fixed(r.to, 3) + "°";
    }
    return text;
}

} // namespace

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
    case ShapeError::Undercut:
        return Format(
            Tr("Message",
               "エクスポートできません: θ = %1 にアンダーカットがあり、従節が設計どおり"
               "に輪郭をたどれず、輪郭が自己交差します。カッターが実際に残す輪郭を書き"
               "出すには、エクスポートの設定で「アンダーカットを許す」を選んでください。"),
            {UndercutRangesText(e.UndercutRanges)});
    case ShapeError::TooLarge: {
        const std::string limit = cnum::Shortest(cam_export::MaxCamSize);
        // The lift is handled apart because its message also needs the angle at which the value
        // occurs.
        if (e.Large == ShapeError::Lift)
            return Format(Tr("Message", "エクスポートできません: θ = %1° のリフト %2 mm "
                                        "は大きすぎます (カムの寸法は %3 mm まで)。"),
                          {cnum::Shortest(e.LargeAt), cnum::Shortest(e.LargeValue), limit});
        // Indexed by e.Large, so the order here must match the order of the enumerators in
        // ShapeError. Lift has already returned above and needs no entry.
        static const char* const symbols[] = {"Rg", "Rr", "c"};
        return Format(Tr("Message", "エクスポートできません: %1 = %2 mm は大きすぎます "
                                    "(カムの寸法は %3 mm まで)。"),
                      {symbols[e.Large], cnum::Shortest(e.LargeValue), limit});
    }
    case ShapeError::TooManyVertices:
        // A positive FitTolerance is a tolerance the user can be told to use. Otherwise the
        // message says that even the largest allowed tolerance does not fit.
        if (e.FitTolerance > 0)
            return Format(Tr("Message", "エクスポートできません: 許容誤差 %1 mm では曲線の頂点が "
                                        "%2 個を超えます。許容誤差を %3 mm 以上にしてください。"),
                          {cnum::Shortest(e.Tolerance), std::to_string(e.MaxVertices),
                           cnum::Shortest(e.FitTolerance)});
        return Format(Tr("Message", "エクスポートできません: 許容誤差 %1 mm では曲線の頂点が "
                                    "%2 個を超え、%3 mm でも収まりません。"),
                      {cnum::Shortest(e.Tolerance), std::to_string(e.MaxVertices),
                       cnum::Shortest(cam_export::MaxTolerance)});
    }
    return {};
}

bool CLobrixDoc::ReadDocument(platform::Archive& ar) {
    // The fresh model keeps what a cleared one keeps (scales, fills, step), as DeleteContents
    // before the read always left it.
    CLobrix staged = Lobrix;
    // The copy brings along the settings a cleared model keeps; Clear then drops the old design
    // from it, so the reader fills an empty model while the one on screen stays whole.
    staged.Clear();
    bool ok = false;
    CamTextProblem problem;
    std::string reason;
    // Reading and closing the turn both can enlarge the table, so both are inside the try. When
    // memory runs out, ok may already be true only if CloseTurn threw.
    try {
        ok = ReadCamText(staged, ar, &problem);
        // The table read is taken as every table is: its turn closed.
        if (ok) staged.CloseTurn();
        if (!ok) reason = ProblemText(problem);
    } catch (const std::bad_alloc&) {
        // A table too large for memory is as damaged as any other; the staged copy goes.
        reason = platform::Tr("Message", kTooLarge);
    }
    // A failed read ends here, before any view, tone or undo step has been disturbed.
    if (!ok) {
        platform::AppMessageBox(ReadErrorText(ar.GetPath(), reason));
        return false;
    }
    // Only now that the file is known to be a design: the unsaved-changes question.
    if (!ConfirmReplace()) return false;
    // Must come before the move: it stops the animation and the tone, which read the tables about
    // to be replaced, and it drops undo steps that belong to the old design.
    DeleteContents();
    // The design is moved in without a Compute call here; Recalculate is the method that brings
    // the check and the views up to date.
    Lobrix = std::move(staged);
    return true;
}

bool CLobrixDoc::DoSave(const std::string& path) {
    // An export neither saves nor renames the design.
    const bool exported = IsExportFileName(platform::FileNameOf(path));
    // Exports go straight to OnSaveDocument, bypassing the base class's DoSave, which would make
    // the export's path the document's own.
    if (!(exported ? OnSaveDocument(path) : Document::DoSave(path))) return false;
    // After a design save the path is asked of the document rather than taken from the argument,
    // so the message names the file the document now has.
    ConfirmWritten(exported ? path : GetPathName(), exported);
    return true;
}

bool CLobrixDoc::WriteWav(platform::Archive& ar) {
    return Engine.WriteWav(ar, Lobrix, Tone);
}

// The extension decides the route. The options prompt comes before each export, so a cancel
// returns false with no file opened. A WAV has no options to ask for and is written directly, and
// other names go to the base class as the design itself.
bool CLobrixDoc::OnSaveDocument(const std::string& path) {
    if (cam_export::SolidFormatOfFileName(platform::FileNameOf(path))) {
        if (!AskExportOptions()) return false;
        return SavePlate(path);
    }
    if (cam_export::FormatOfFileName(platform::FileNameOf(path))) {
        if (!AskExportOptions()) return false;
        return SaveExport(path);
    }
    if (cam_export::IsGcodeFileName(platform::FileNameOf(path))) {
        if (!AskExportOptions()) return false;
        return SaveGcode(path);
    }
    if (IsWavFileName(platform::FileNameOf(path))) return WriteFile(path);
    return Document::OnSaveDocument(path);
}

void CLobrixDoc::StopViews() {
    // The tone is rendered from the tables on the audio thread: stop it before they change.
    for (platform::View* v : std::vector<platform::View*>(GetViews()))
        v->StopAnimation();
    // Comes after the animations have stopped, because they are what plays the tone.
    Engine.CloseWave();
}

void CLobrixDoc::DeleteContents() {
    StopViews();
    Lobrix.Clear();
    // The old report describes a design that no longer exists, so it is reset together with the
    // model.
    DesignCheck = CheckReport{};
    // Clearing also puts the stack back in its clean state, so the empty history does not count as
    // a modification.
    history_.clear();
    Document::DeleteContents();
}

void CLobrixDoc::ReleaseTables() {
    Lobrix.Clear();
    // Clearing a vector keeps its capacity. Swapping with an empty temporary hands the buffer to
    // the temporary, which frees it at the end of the statement; that matters here because memory
    // has just run out.
    std::vector<LiftPoint>().swap(Lobrix.LiftTable);
    std::vector<ProfilePoint>().swap(Lobrix.Profile.ProfileTable);
}

void CLobrixDoc::Recalculate(bool asUntitled, long hint) {
    // The untitled state is set up before the computation, so it holds even if the tables turn out
    // too large. RestoreDesign must pass false, since this branch would clear the history in the
    // middle of an undo.
    if (asUntitled) {
        history_.clear();
        SetTitle(platform::Tr("Document", platform::kUntitled));
        ClearPathName();
        SetModifiedFlag(false);
    }
    try {
        Lobrix.Compute();
    } catch (const std::bad_alloc&) {
        // Only a table read from a file can be this large: it is reported as unreadable.
        ReleaseTables();
        // If the path was cleared above, GetPathName is empty and ReadErrorText leaves its line
        // out.
        platform::AppMessageBox(ReadErrorText(GetPathName(), platform::Tr("Message", kTooLarge)));
    }
    // Runs after a failed Compute too, so the report and the views follow the emptied model
    // instead of showing the previous design.
    UpdateDesignCheck();
    UpdateAllViews(nullptr, hint, nullptr);
}

void CLobrixDoc::UpdateDesignCheck() {
    // Judges the model as it stands, so after a change of the design it has to follow Compute.
    DesignCheck = RunCheck(Lobrix, CheckLimits.PressureLimit);
}

bool CLobrixDoc::SetPressureLimit(double degrees) {
    // A refused limit leaves the current limit, the profile and the last report as they were.
    if (!ValidPressureLimit(degrees)) return false;
    CheckLimits.PressureLimit = degrees;
    if (platform::Application* app = platform::Application::Get())
        SaveCheckSettings(app->GetProfile(), CheckLimits);
    // Refreshes the report but does not update the views; that is left to the caller.
    UpdateDesignCheck();
    return true;
}

bool CLobrixDoc::SaveExport(const std::string& path) {
    // Refusals are found before the file is touched, so the old file stays and the message
    // says why rather than that the file could not be written.
    const cam_export::Format format =
        cam_export::FormatOfFileName(platform::FileNameOf(path)).value_or(cam_export::Format::Dxf);
    // The design's bore is drawn on the MARK layer.
    exportOptions_.BoreDiameter = PlateOfDesign().Bore;
    cam_export::CamShape shape;
    const cam_export::ShapeError e =
        cam_export::PrepareExport(Lobrix, format, exportOptions_, shape);
    if (e.kind != cam_export::ShapeError::None) {
        platform::AppMessageBox(ExportErrorText(e));
        return false;
    }
    return WriteShapeFile(path, shape);
}

bool CLobrixDoc::WriteShapeFile(const std::string& path, const cam_export::CamShape& shape) {
    {
        // Serialize writes this shape; the pointer goes however the save ends.
        struct Lend {
            const cam_export::CamShape*& to;
            ~Lend() { to = nullptr; }
        } lend{exportShape_};
        exportShape_ = &shape;
        if (!WriteFile(path)) return false;
    }
    // Reached only after the file was written, since the text says what was written. The block
    // above has closed by then, so the lent pointer is already null while the message box is open.
    ShowUndercutWarning(shape.Undercut);
    return true;
}

void CLobrixDoc::ShowUndercutWarning(const std::vector<AngleRange>& undercut) {
    if (undercut.empty()) return;
    platform::AppMessageBox(platform::Format(
        platform::Tr("Message",
                     "θ = %1 のアンダーカットのため、設計どおりの輪郭ではなく、カッターが実際"
                     "に残す輪郭 (内側の包絡線、ループを除いたもの) を書き出しました。"),
        {UndercutRangesText(undercut)}));
}

bool CLobrixDoc::AskExportOptions() {
    // With no prompt registered the last options stand and the save goes on, as if the user had
    // accepted them.
    if (!exportPrompt_) return true;
    if (!exportPrompt_(exportOptions_)) return false;
    // Reached only when the prompt was accepted. The prompt receives just exportOptions_, but the
    // dialog's G-code values live in Gcode, so both are stored.
    if (platform::Application* app = platform::Application::Get()) {
        cam_export::SaveExportOptions(app->GetProfile(), exportOptions_);
        cam_export::SaveGcodeOptions(app->GetProfile(), Gcode);
    }
    return true;
}

void CLobrixDoc::OnFileExport() {
    if (!AskExportOptions()) return;
    std::string proposed = GetTitle();
    // Cuts the last extension from the title: "cam.v2.txt" proposes "cam.v2". A dot in first place
    // is kept, because cutting there would leave an empty name.
    if (const std::size_t dot = proposed.find_last_of('.'); dot != std::string::npos && dot > 0)
        proposed.resize(dot);
    platform::FrameWindow* frame = Frame();
    QWidget* owner = frame != nullptr ? frame->GetWidget() : nullptr;
    const std::optional<std::string> path =
        platform::GetSaveFileName(platform::Tr("Dialog", "エクスポート"),
                                  {{platform::Tr("Dialog", "DXF ﾌｧｲﾙ (*.dxf)"), ".dxf"},
                                   {platform::Tr("Dialog", "SVG ﾌｧｲﾙ (*.svg)"), ".svg"},
                                   {platform::Tr("Dialog", "CSV ﾌｧｲﾙ (*.csv)"), ".csv"},
                                   {platform::Tr("Dialog", "STEP 立体 (*.stp)"), ".stp"},
                                   {platform::Tr("Dialog", "STL メッシュ (*.stl)"), ".stl"},
                                   GcodeFileType(),
                                   WavFileType()},
                                  proposed, platform::FolderKind::Exports, owner);
    // No path means the dialog was cancelled. The options accepted before it remain in force and
    // in the profile.
    if (!path) return;
    const std::string name = platform::FileNameOf(*path);
    // These flags choose the save below. The shape, solid and G-code saves are called directly,
    // because OnSaveDocument would show the options prompt a second time; for a WAV it asks
    // nothing, so that one can go through it.
    const bool wav = IsWavFileName(name);
    const bool solid = cam_export::SolidFormatOfFileName(name).has_value();
    const bool gcode = cam_export::IsGcodeFileName(name);
    // The user may type any extension. A name that no export recognises must stop here, because
    // Serialize would take it for a cam text file and write the design into it.
    if (!wav && !solid && !gcode && !cam_export::FormatOfFileName(name)) {
        platform::AppMessageBox(platform::Tr("Message", kNotAnExportName));
        return;
    }
    // The export keeps the design's name, modified flag and recent files.
    const bool written = wav     ? OnSaveDocument(*path)
                         : solid ? SavePlate(*path)
                         : gcode ? SaveGcode(*path)
                                 : SaveExport(*path);
    // A refused or failed export gets no confirmation.
    if (written) ConfirmWritten(*path, true);
}

platform::FrameWindow* CLobrixDoc::Frame() const {
    // Null when the document has no view yet, or its view no frame; both callers test for it.
    platform::View* v = GetFirstView();
    return v != nullptr ? v->GetParentFrame() : nullptr;
}

void CLobrixDoc::ConfirmWritten(const std::string& path, bool exported) const {
    if (platform::FrameWindow* frame = Frame())
        frame->SetMessageText(
            platform::Format(platform::Tr("Message", exported ? kExported : kSaved), {path}));
}

// ---- changes of the design and their undo history -----------------------------------

bool CLobrixDoc::RecordDesignChange(int commandId, const StoredDesign& before) {
    // The caller took `before` ahead of its change, and this snapshot is taken after it, so the
    // pair spans exactly one command.
    StoredDesign after = StoredDesign::Of(Lobrix);
    // An unchanged design must not be pushed: a push throws away the steps waiting for redo and
    // would add an undo that does nothing.
    if (after == before) return false;
    // The stack takes ownership of the step and runs its redo at once. The step's name is the tool
    // tip part of the command's resource string.
    history_.push(new DesignStep(
        platform::SplitCommandString(platform::LoadString(commandId)).toolTip, before,
        std::move(after), [this](const StoredDesign& design) { RestoreDesign(design); }));
    return true;
}

void CLobrixDoc::RestoreDesign(const StoredDesign& design) {
    // Must precede ApplyTo, which rewrites the tables that the audio thread may be reading.
    StopViews();
    design.ApplyTo(Lobrix);
    Lobrix.SetAngle(0.0);
    // The hint lets the views tell a restored design from other updates.
    Recalculate(false, kHintDesignRestored);
}

void CLobrixDoc::OnEditUndo() {
    // Runs DesignStep::undo, which ends in RestoreDesign with the earlier design. QUndoStack
    // ignores the call when there is nothing to undo.
    history_.undo();
}

void CLobrixDoc::OnEditRedo() {
    history_.redo();
}

bool CLobrixDoc::IsModified() const {
    // Either source is enough. After a save, one edit makes the history unclean, and undoing it
    // makes it clean again; the base flag covers changes made without a step, which no undo can
    // take back.
    return Document::IsModified() || !history_.isClean();
}

void CLobrixDoc::SetModifiedFlag(bool modified) {
    // Clearing the flag makes the present step the saved one. Setting it leaves the clean step
    // where it is and raises just the base flag.
    if (!modified) history_.setClean();
    Document::SetModifiedFlag(modified);
}
