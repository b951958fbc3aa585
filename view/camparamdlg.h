// The cam parameter dialog (IDD_CAMPARAM): base-circle radius, follower kind, roller
// radius, offset and direction of rotation of a new cam design.
#pragma once

#include "platform/qtdialog.h"

class CCamParamDlg : public platform::Dialog {
  public:
    explicit CCamParamDlg(QWidget* owner = nullptr);

    // Exchanged in this order; taking them refuses Rg <= 0 and, for a roller or knife
    // edge, Rr < 0 and an offset with |c| >= Rg + Rr, naming the field and its range.
    // The offset's tool tip says which side a positive c puts the follower on and what that
    // does to the rise's pressure angle.
    double Rg = 0.0;
    double Rr = 0.0;
    double c = 0.0;
    // 0 roller or knife edge, 1 flat face (IDC_CAM_ROLLER_OR_KNIFE, IDC_CAM_FLAT_FACED)
    int Follower = 0;
    int Direction = 0; // 0 CW, 1 CCW (IDC_CAM_CW, IDC_CAM_CCW)

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    // The follower buttons take the values and grey what a flat face does not use.
    void OnCommand(int id, platform::Notify code) override;

  private:
    // Roller radius and offset are editable only for a roller or knife-edge follower.
    void EnableFollowerFields();
};
