// The colour settings dialog (IDD_COLOR): six colour slots shown as swatches and set
// with the colour picker, and the fill switches of slots 0 to 2.
#pragma once

#include "platform/qtdialog.h"

class CColorDlg : public platform::Dialog {
  public:
    explicit CColorDlg(QWidget* owner = nullptr);

    int Color[6] = {0, 0, 0, 0, 0, 0}; // 0x00BBGGRR, slots as in the model
    int Fill[3] = {0, 0, 0};           // 0 or 1, check boxes IDC_COLOR_FILL0 + i

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    // Buttons IDC_COLOR_BUTTON0 + i open the picker on colour i.
    void OnCommand(int id, platform::Notify code) override;
    // Fills each swatch's rectangle with its colour; the swatch draws its frame over it.
    void OnPaint(QPainter& painter) override;
};
