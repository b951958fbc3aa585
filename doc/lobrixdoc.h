// The one document: owns the cam model, reads and writes cam text files, hands WAV
// saves to the view's tone, and keeps the display settings in the profile.
#pragma once

#include "export/camshape.h"
#include "model/check.h"
#include "model/lobrix.h"
#include "platform/qtdocument.h"

#include <functional>
#include <string>

class CLobrixDoc : public platform::Document {
  public:
    // Loads the Option settings into the model and the Check settings from the
    // application's profile.
    CLobrixDoc();
    // Saves the model's Option settings to the application's profile.
    ~CLobrixDoc() override;

    CLobrix Lobrix;
    CheckSettings CheckLimits;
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
    // fit in memory) "データ読み込みエラー" and false, the design on screen untouched.
    bool ReadDocument(platform::Archive& ar) override;
    // A WAV or export name writes the tone or the export only: path, title, modified flag
    // and recent files stay as they were. Any other name saves the design and takes the path.
    bool DoSave(const std::string& path) override;
    // Stops the views' animation first, so the tables are never emptied or refilled
    // while the tone plays; then the model's Clear.
    void DeleteContents() override;
    // A WAV save without a writer for the tone is refused before any file is touched; so
    // is an export the user cancels in the options prompt or the design cannot give
    // (no contour, a cutter that would gouge: said in a message).
    bool OnSaveDocument(const std::string& path) override;

    // ﾌｧｲﾙ → エクスポート… (ID_FILE_EXPORT): the options prompt, then a save dialog for DXF, SVG or
    // CSV, then the export; the design keeps its name. Enabled with a displacement table.
    void OnFileExport();

    // Asks for the export options (the view registers its dialog); false when cancelled.
    // The options start from the profile's [Export] section and go back there.
    using ExportPrompt = std::function<bool(cam_export::ExportOptions& options)>;
    void SetExportPrompt(ExportPrompt prompt) { exportPrompt_ = std::move(prompt); }
    const cam_export::ExportOptions& GetExportOptions() const { return exportOptions_; }

    // WAV or one of the export formats, by the last extension in any case.
    static bool IsExportFileName(const std::string& fileName);
    // The message that says why an export of the design was refused.
    static std::string ExportErrorText(const cam_export::ShapeError& error);

    // asUntitled: title "無題", no path, not modified. Then Compute, the design check and an
    // update of all views (no sender, hint 0). Tables too large to compute are dropped as
    // unreadable.
    void Recalculate(bool asUntitled);

    // The WAV export of the view's tone; the view registers it. Returns false when
    // nothing could be written.
    using WavWriter = std::function<bool(platform::Archive& ar)>;
    void SetWavWriter(WavWriter writer) { wavWriter_ = std::move(writer); }
    bool HasWavWriter() const { return static_cast<bool>(wavWriter_); }
    bool WriteWav(platform::Archive& ar);

    // True when the text after the file name's last dot is "wav" ignoring case.
    static bool IsWavFileName(const std::string& fileName);

  private:
    // The prompt, when one is registered; accepted options go to the profile's [Export].
    bool AskExportOptions();
    // The export after its options were taken: refused designs get a message first.
    bool SaveExport(const std::string& path);
    // The model's Clear, with the tables' memory given back.
    void ReleaseTables();

    WavWriter wavWriter_;
    ExportPrompt exportPrompt_;
    cam_export::ExportOptions exportOptions_;
};
