// The sound settings dialog (IDD_SOUND) and the part of the sound settings command
// that runs it: copy the settings in, show it, copy them back on OK.
#pragma once

#include "platform/qtdialog.h"
#include "sound/tone.h"

class QWidget;

class CSoundDlg : public platform::Dialog {
  public:
    explicit CSoundDlg(QWidget* owner = nullptr);

    int Sound = 0;       // check box IDC_SOUND_ON
    int BitsChoice = -1; // IDC_SOUND_8BIT 0, IDC_SOUND_16BIT 1, -1 none
    int WaveCalc = 0;    // check box IDC_SOUND_RECALC
    // IDC_SOUND_AMPLITUDE, IDC_SOUND_FREQUENCY, IDC_SOUND_ROTATION_SCALE, IDC_SOUND_ANGLE_SCALE
    double WaveAmp = 0, WaveFreq = 0, WaveRotSc = 0, WaveAngSc = 0;
    int WaveSample = 0; // samples per second, chosen in IDC_RATE_COMBO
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
