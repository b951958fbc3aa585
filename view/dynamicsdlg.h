// The follower-dynamics dialog (IDD_DYNAMICS): whether the design has dynamics, and its
// mass, spring rate, preload, damping ratio and external load; for an oscillating follower
// (IDD_DYNAMICS_ARM) the arm's moment of inertia, torsion spring, preload torque, damping
// ratio and load torque.
#pragma once

#include "model/lobrix.h"
#include "platform/qtdialog.h"

class CDynamicsDlg : public platform::Dialog {
  public:
    explicit CDynamicsDlg(QWidget* owner = nullptr,
                          FollowerFamily family = FollowerFamily::Translating);

    int On = 0; // 1: the design has the dynamics below
    FollowerDynamics Values;

  protected:
    // Checked on OK while On: mass (an arm's inertia) > 0, k >= 0, F0 >= 0, 0 <= zeta < 1, a
    // finite load.
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnCommand(int id, platform::Notify code) override;

  private:
    FollowerFamily family_;
    // The values are editable only while the switch is on.
    void EnableValueFields();
};
