// The cam parameter dialog (IDD_CAMPARAM): base-circle radius, follower family and face,
// roller radius, offset, an oscillating follower's arm and direction of rotation.
#pragma once

#include "model/lobrix.h"
#include "platform/qtdialog.h"

#include <vector>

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
    // 0 translating, 1 oscillating (IDC_CAM_TRANSLATING, IDC_CAM_OSCILLATING)
    int Family = 0;
    // An oscillating follower's a, L (a roller's), e (a flat face's); its PivotSide is taken
    // from the side buttons (IDC_CAM_SIDE_TOWARD +1, IDC_CAM_SIDE_AWAY -1). An oscillating
    // follower is refused as the model's RefuseFollower refuses it, over the swings of
    // `Table` when one is given, naming the value.
    FollowerArm Arm;
    const std::vector<LiftPoint>* Table = nullptr;

    // The fields from the design (its table for the arm's refusal, which must outlive the
    // dialog), and the design from the fields once OK took them.
    void Load(const CLobrix& m);
    void ApplyTo(CLobrix& m) const;

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    // The follower buttons take the values and grey what a flat face does not use.
    void OnCommand(int id, platform::Notify code) override;

  private:
    // Each field is editable only for the followers that use it: Rr for rollers, c for a
    // translating roller, the arm for an oscillating follower (L a roller's, e a face's).
    void EnableFollowerFields();
    // The model's refusal of the oscillating follower the fields describe, on its field.
    void RefuseArm(platform::DataExchange& dx);
    int side_ = 0;          // the side buttons' index: 0 for +1, 1 for -1
    bool clicking_ = false; // exchanging for a follower button, not for OK
};
