// The one document: owns the cam model, reads and writes cam text files, hands WAV
// saves to the view's tone, and keeps the display settings in the profile.
#pragma once

#include "model/lobrix.h"
#include "platform/qtdocument.h"

#include <functional>
#include <string>

class CLobrixDoc : public platform::Document {
  public:
    // Loads the Option settings into the model from the application's profile.
    CLobrixDoc();
    // Saves the model's Option settings to the application's profile.
    ~CLobrixDoc() override;

    CLobrix Lobrix;

    // Loading: ReadDocument. Storing: WriteWav for a file name whose last extension is
    // "wav" in any case, WriteText for every other name.
    void Serialize(platform::Archive& ar) override;
    // ReadText into a fresh model (the current one with its contents cleared); only a
    // file read as a whole replaces the design. Otherwise "データ読み込みエラー" and false,
    // the design on screen untouched.
    bool ReadDocument(platform::Archive& ar) override;
    // A WAV name writes the tone only: path, title, modified flag and recent files stay
    // as they were. Any other name saves the design and takes the path.
    bool DoSave(const std::string& path) override;
    // Stops the views' animation first, so the tables are never emptied or refilled
    // while the tone plays; then the model's Clear.
    void DeleteContents() override;
    // A WAV save without a writer for the tone is refused before any file is touched.
    bool OnSaveDocument(const std::string& path) override;

    // asUntitled: title "無題", no path, not modified. Then Compute and an update of all
    // views (no sender, hint 0).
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
    WavWriter wavWriter_;
};
