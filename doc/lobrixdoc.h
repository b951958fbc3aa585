// The one document: owns the cam model and its tone, reads and writes cam text files,
// writes the tone as WAV, and keeps the display and sound settings in the profile.
#pragma once

#include "doc/camfile.h"
#include "export/camshape.h"
#include "export/gcodewriter.h"
#include "export/solid.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "platform/qtdocument.h"
#include "sound/tone.h"
#include "sound/waveengine.h"

#include <QUndoStack>

#include <functional>
#include <string>
#include <vector>

class CLobrixDoc : public platform::Document {
  public:
    // Loads the Option settings into the model and Tone, and the Check settings, from the
    // application's profile.
    CLobrixDoc();
    // Saves Tone's and the model's Option settings to the application's profile.
    ~CLobrixDoc() override;

    CLobrix Lobrix;
    // The sound keys of the profile; Tone.Sound switches the tone on while the cam turns.
    SoundSettings Tone;
    // The tone of Lobrix with Tone, played by the view's animation and written by WriteWav.
    CWaveEngine Engine;
    CheckSettings CheckLimits;
    // The G-code's own values the export dialog sets (the profile's [GCode]); its cutter radius
    // and tolerance are the export options'.
    cam_export::GcodeOptions Gcode;
    // The design check of the design as last computed, with CheckLimits.
    CheckReport DesignCheck;

    // Runs the design check again (after a change of the design, the speed or the limit).
    void UpdateDesignCheck();
    // A limit inside (0, 90) degrees is taken, written to the profile's [Check] at once and
    // the check run again; any other is refused (false).
    bool SetPressureLimit(double degrees);

    // Loading: ReadDocument. Storing: WriteWav for a file name whose last extension is
    // "wav" in any case, the export with the last export options for "dxf", "svg" and
    // "csv", WriteText for every other name.
    void Serialize(platform::Archive& ar) override;
    // ReadText into a fresh model (the current one with its contents cleared); only a
    // file read as a whole replaces the design. Otherwise (also when its table does not
    // fit in memory) "データ読み込みエラー" with the file, its line and the reason below it,
    // and false, the design on screen untouched. A file read as a whole asks the open's
    // unsaved-changes question (ConfirmReplace) before it replaces the design.
    bool ReadDocument(platform::Archive& ar) override;
    // A WAV or export name writes the tone or the export only: path, title, modified flag
    // and recent files stay as they were. Any other name saves the design and takes the path.
    // Either is confirmed in the message pane with the file's path.
    bool DoSave(const std::string& path) override;
    // Stops the views' animation and the tone first, so the tables are never emptied or
    // refilled while the tone plays; then the model's Clear and an empty undo history.
    void DeleteContents() override;
    // An export the user cancels in the options prompt or the design cannot give (no
    // contour, a cutter that would gouge: said in a message) is refused before any file is
    // touched. An export leaves the modified flag as it was.
    bool OnSaveDocument(const std::string& path) override;

    // ---- changes of the design and their undo history ----
    // After a command changed the model: when what the cam file stores differs from
    // `before`, one undo step named after the command (its tool tip's text), and true.
    bool RecordDesignChange(int commandId, const StoredDesign& before);
    // 元に戻す (ID_EDIT_UNDO, Ctrl+Z) and やり直し (ID_EDIT_REDO, Ctrl+Y, Ctrl+Shift+Z): the design
    // of the step comes back, recomputed, at angle 0; the menu item names the step.
    void OnEditUndo();
    void OnEditRedo();
    // Modified while the history is away from the step last saved, or after a change the
    // history does not hold (a new cam keeps its table but has no file).
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    // The hint of the views' update after an undo or redo: the stored design came back.
    static constexpr long kHintDesignRestored = 2;

    // ﾌｧｲﾙ → エクスポート… (ID_FILE_EXPORT): the options prompt, then a save dialog for DXF, SVG,
    // CSV, STEP, STL, G-code or WAV, then the export (the tone for WAV); the design keeps its
    // name. Enabled with a displacement table.
    void OnFileExport();

    // Asks for the export options (the view registers its dialog); false when cancelled.
    // The options start from the profile's [Export] section and go back there.
    using ExportPrompt = std::function<bool(cam_export::ExportOptions& options)>;
    void SetExportPrompt(ExportPrompt prompt) { exportPrompt_ = std::move(prompt); }
    const cam_export::ExportOptions& GetExportOptions() const { return exportOptions_; }

    // "保存しました: <path>" or "エクスポートしました: <path>" in the main frame's message pane.
    void ConfirmWritten(const std::string& path, bool exported) const;

    // WAV or one of the export formats (the plate's STEP and STL, the G-code among them), by the
    // last extension in any case.
    static bool IsExportFileName(const std::string& fileName);
    // The message that says why an export of the design was refused.
    static std::string ExportErrorText(const cam_export::ShapeError& error);

    // ---- the plate's solid (doc/platesave.cpp) ----
    // The plate the STEP and STL are made of: the design's, else CamPlate's defaults.
    CamPlate PlateOfDesign() const { return Lobrix.Plate.value_or(CamPlate{}); }
    // A plate other than PlateOfDesign becomes the design's, one undo step of the export.
    void SetPlate(const CamPlate& plate);
    // The STEP's product: the design's title without its extension, as lobrix-cli names it.
    std::string PlateProductName() const;
    // The message that says why the plate's solid was refused.
    static std::string PlateErrorText(const cam_export::PlateError& error);

    // asUntitled: title "無題", no path, not modified, no undo history. Then Compute, the
    // design check and an update of all views (no sender, the hint). Tables too large to
    // compute are dropped as unreadable.
    void Recalculate(bool asUntitled, long hint = 0);

    // The tone of the design as a WAV file: Engine's WriteWav with Tone, the bytes
    // lobrix-cli wav writes for the same cam and settings (or, after the tone played with
    // WaveCalc on, the revolution last rendered). False when a write failed; virtual for
    // the tests' writers that fail.
    virtual bool WriteWav(platform::Archive& ar);

    // True when the text after the file name's last dot is "wav" ignoring case.
    static bool IsWavFileName(const std::string& fileName);
    // The tone as a WAV file, offered by Save As and the export beside the design's own type.
    static platform::FileType WavFileType();
    std::vector<platform::FileType> OtherSaveTypes() const override {
        return {WavFileType(), GcodeFileType()};
    }

    // ---- the profile cut as G-code (doc/gcodesave.cpp) ----
    static platform::FileType GcodeFileType();
    // Gcode with the export's cutter radius and tolerance and the design's file name, as
    // lobrix-cli export --gcode takes them.
    cam_export::GcodeOptions GcodeOfDesign() const;
    // The message that says why the G-code was refused.
    static std::string GcodeErrorText(cam_export::GcodeIssue issue,
                                      const cam_export::GcodeOptions& options);

  private:
    // The prompt, when one is registered; accepted options go to the profile's [Export].
    bool AskExportOptions();
    // The export after its options were taken: refused designs get a message first.
    bool SaveExport(const std::string& path);
    // The same for a STEP or STL of the plate (doc/platesave.cpp).
    bool SavePlate(const std::string& path);
    // Writes `shape` through Serialize into `path`, then warns of an allowed undercut.
    bool WriteShapeFile(const std::string& path, const cam_export::CamShape& shape);
    // The same for the G-code (doc/gcodesave.cpp).
    bool SaveGcode(const std::string& path);
    // After an export that an allowed undercut let through: what was written instead.
    static void ShowUndercutWarning(const std::vector<AngleRange>& undercut);
    // The model's Clear, with the tables' memory given back.
    void ReleaseTables();
    // Before the tables change: the views' animation and tone stop.
    void StopViews();
    // An undo or redo: the views stop, the design is put back and recomputed.
    void RestoreDesign(const StoredDesign& design);
    platform::FrameWindow* Frame() const;

    ExportPrompt exportPrompt_;
    cam_export::ExportOptions exportOptions_;
    // The shape SaveExport built to find refusals, which Serialize then writes.
    const cam_export::CamShape* exportShape_ = nullptr;
    // The solid SavePlate built, which Serialize then writes, and the tolerance of its mesh.
    const cam_export::PlateSolid* exportSolid_ = nullptr;
    double exportSolidTolerance_ = cam_export::DefaultTolerance;
    QUndoStack history_;
};
