// The display settings dialog (IDD_DISPLAY): speed in rpm, stem length, the two display
// scales and the sound switch. The view fills it and applies what comes back.
#pragma once

#include "platform/qtdialog.h"

class CDisplayDlg : public platform::Dialog {
  public:
    explicit CDisplayDlg(QWidget* owner = nullptr);

    // Named after their profile keys; exchanged in this order.
    double rpm = 0.0;        // 1 to 200
    double LinkLen = 0.0;    // pixels, 0 to 1000
    double CamScale = 0.0;   // no range: the view mends sign and tiny values
    double CurveScale = 0.0; // likewise
    int Sound = 0;

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
};
