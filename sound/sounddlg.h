// The sound settings dialog (template 138) and the part of the sound settings command
// that runs it: copy the settings in, show it, copy them back on OK.
#pragma once

#include "platform/qtdialog.h"
#include "sound/tone.h"

class QWidget;

class CSoundDlg : public platform::Dialog {
  public:
    explicit CSoundDlg(QWidget* owner = nullptr);

    int Sound = 0;       // check box 1008
    int BitsChoice = -1; // radio group 1012: 0 "8 bit", 1 "16 bit", -1 none
    int WaveCalc = 0;    // check box 1009
    double WaveAmp = 0, WaveFreq = 0, WaveRotSc = 0, WaveAngSc = 0; // edits 1000 to 1003
    int WaveSample = 0; // samples per second, chosen in combo box 1018
    // The rates offered, ending with 0 (kWaveRates).
    const int* RateTable = nullptr;

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
};

// Shows the dialog with `settings`; on OK writes the entries back and returns true, on
// any other ending changes nothing. A WaveBit other than 8 or 16 shows no bits button
// and, unless one is chosen, comes back as 0; a WaveSample not offered comes back as 8000.
bool RunSoundSettings(SoundSettings& settings, QWidget* owner = nullptr);
