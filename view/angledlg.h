// The angle dialog (IDD_ANGLE): one real, the cam angle in degrees, taken as typed;
// the model's SetAngle brings it into [0, 360).
#pragma once

#include "platform/qtdialog.h"

class CAngleDlg : public platform::Dialog {
  public:
    explicit CAngleDlg(QWidget* owner = nullptr);

    double Angle = 0.0; // degrees, any real

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
};
