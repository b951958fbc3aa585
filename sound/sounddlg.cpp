// Sound settings dialog: switches, bits and rate, and the four numbers of the tone's
// pitch formula, exchanged as entered (no ranges).
#include "sound/sounddlg.h"

#include "res/dialogs.h"
#include "res/resource.h"

#include <string>

CSoundDlg::CSoundDlg(QWidget* owner) : platform::Dialog(res::DialogTemplateFor(IDD_SOUND), owner) {}

void CSoundDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Check(IDC_SOUND_ON, Sound);
    dx.Radio(IDC_SOUND_8BIT, BitsChoice);
    dx.Check(IDC_SOUND_RECALC, WaveCalc);
    dx.Real(IDC_SOUND_AMPLITUDE, WaveAmp);
    dx.Real(IDC_SOUND_FREQUENCY, WaveFreq);
    dx.Real(IDC_SOUND_ROTATION_SCALE, WaveRotSc);
    dx.Real(IDC_SOUND_ANGLE_SCALE, WaveAngSc);
}

bool CSoundDlg::OnInitDialog() {
    platform::Dialog::OnInitDialog();
    platform::ComboBoxRef combo = GetComboBox(IDC_RATE_COMBO);
    if (RateTable == nullptr) return true;
    // Unsorted: entry i is table row i, and its item data is the rate itself.
    int select = 0;
    bool found = false;
    for (int i = 0; RateTable[i] != 0; ++i) {
        const int index = combo.AddString(std::to_string(RateTable[i]) + " Hz");
        combo.SetItemData(index, RateTable[i]);
        if (!found && RateTable[i] == WaveSample) {
            select = i;
            found = true;
        }
    }
    combo.SetCurSel(select);
    return true;
}

void CSoundDlg::OnOK() {
    platform::ComboBoxRef combo = GetComboBox(IDC_RATE_COMBO);
    int index = combo.GetCurSel();
    if (index < 0) index = 0;
    WaveSample = static_cast<int>(combo.GetItemData(index));
    platform::Dialog::OnOK();
}

bool RunSoundSettings(SoundSettings& settings, QWidget* owner) {
    CSoundDlg dlg(owner);
    dlg.Sound = settings.Sound;
    dlg.WaveCalc = settings.WaveCalc;
    // Only 8 and 16 have a button; any other width selects none.
    dlg.BitsChoice = settings.WaveBit == 8 ? 0 : settings.WaveBit == 16 ? 1 : -1;
    dlg.WaveSample = settings.WaveSample;
    dlg.WaveAmp = settings.WaveAmp;
    dlg.WaveFreq = settings.WaveFreq;
    dlg.WaveRotSc = settings.WaveRotSc;
    dlg.WaveAngSc = settings.WaveAngSc;
    dlg.RateTable = kWaveRates;
    if (dlg.DoModal() != platform::kIdOk) return false;

    settings.Sound = dlg.Sound;
    settings.WaveCalc = dlg.WaveCalc;
    settings.WaveBit = dlg.BitsChoice * 8 + 8;
    settings.WaveSample = dlg.WaveSample;
    settings.WaveAmp = dlg.WaveAmp;
    settings.WaveFreq = dlg.WaveFreq;
    settings.WaveRotSc = dlg.WaveRotSc;
    settings.WaveAngSc = dlg.WaveAngSc;
    return true;
}
