// The cam parameter dialog: its exchange with the ranges a cam can be made in, and the
// greying of the roller radius and offset while a flat-faced follower is chosen.
#include "view/camparamdlg.h"

#include "base/cnumbers.h"
#include "model/follower.h"
#include "platform/translation.h"
#include "res/dialogs.h"
#include "res/resource.h"

#include <QtGlobal>
#include <cmath>

namespace {

// Which side the sign puts the follower on, and what it does to the rise: the model's
// tan φ = (v + c) / F turning clockwise, (v − c) / F counter-clockwise (see README).
constexpr const char* kOffsetSignTip =
    QT_TRANSLATE_NOOP("Dialog", "c > 0: 従節の移動線がカム中心の右。\n"
                                "CW では上昇の圧力角が大きく、CCW では小さくなります\n"
                                "(c < 0 はその逆)。");
constexpr const char* kPivotSideTip =
    QT_TRANSLATE_NOOP("Dialog", "+1: 従節の下のカム面が揺動中心へ向かって動きます。\n"
                                "−1: 揺動中心から遠ざかる向きに動きます。");

} // namespace

CCamParamDlg::CCamParamDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_CAMPARAM), owner) {}

void CCamParamDlg::Load(const CLobrix& m) {
    Follower = IsFlatFace(m.Follower) ? 1 : 0;
    Rg = m.Rg;
    Rr = m.Rr;
    c = m.c;
    Direction = m.Direction == Rotation::CounterClockwise ? 1 : 0;
    Family = IsOscillating(m.Follower) ? 1 : 0;
    Arm = m.Arm;
    Table = &m.LiftTable;
}

void CCamParamDlg::ApplyTo(CLobrix& m) const {
    const FollowerFamily family = FamilyOf(m.Follower);
    m.Follower = KindOf(Family > 0 ? FollowerFamily::Oscillating : FollowerFamily::Translating,
                        Follower > 0);
    m.Arm = Arm;
    m.FollowerDamaged = false; // the follower given here replaces a damaged block
    // Dynamics are in the units of their family (kg or kg m^2, N/mm or N m/rad): another
    // family's values mean nothing.
    if (FamilyOf(m.Follower) != family) m.Dynamics.reset();
    m.Rg = Rg;
    // A flat face keeps the greyed radius it was given, as a size only.
    m.Rr = std::fabs(Rr);
    m.c = c;
    m.Direction = Direction <= 0 ? Rotation::Clockwise : Rotation::CounterClockwise;
}

void CCamParamDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_CAM_BASE_RADIUS, Rg);
    dx.Real(IDC_CAM_ROLLER_RADIUS, Rr);
    dx.Real(IDC_CAM_OFFSET, c);
    dx.Radio(IDC_CAM_ROLLER_OR_KNIFE, Follower);
    dx.Radio(IDC_CAM_CW, Direction);
    dx.Radio(IDC_CAM_TRANSLATING, Family);
    dx.Real(IDC_CAM_PIVOT_DISTANCE, Arm.PivotDistance);
    dx.Real(IDC_CAM_ARM_LENGTH, Arm.ArmLength);
    dx.Real(IDC_CAM_FACE_OFFSET, Arm.FaceOffset);
    if (!dx.IsSaving()) side_ = Arm.PivotSide < 0 ? 1 : 0;
    dx.Radio(IDC_CAM_SIDE_TOWARD, side_);
    if (dx.IsSaving() && !dx.Failed()) Arm.PivotSide = side_ == 1 ? -1 : 1;
    if (!dx.IsSaving() || dx.Failed()) return;
    using platform::Tr;
    if (!(Rg > 0)) {
        dx.Fail(IDC_CAM_BASE_RADIUS,
                Tr("Message", "基礎円半径 Rg は 0 mm より大きい値を入力してください。"));
        return;
    }
    // A flat face uses neither (they are greyed, so they cannot be mended either).
    if (Follower == 0 && !(Rr >= 0)) {
        dx.Fail(IDC_CAM_ROLLER_RADIUS,
                Tr("Message", "ローラ半径 Rr は 0 mm 以上の値を入力してください (0 は刃状従節)。"));
        return;
    }
    if (Family == 1) {
        if (!clicking_) RefuseArm(dx);
        return;
    }
    if (Follower != 0) return;
    // The roller's centre runs on the circle of radius Rg + Rr; a line of motion that far off
    // the centre never meets it.
    if (!(std::fabs(c) < Rg + Rr))
        dx.Fail(
            IDC_CAM_OFFSET,
            platform::Format(Tr("Message", "オフセット c は -%1 mm より大きく %1 mm より小さい値を"
                                           "入力してください (Rg + Rr = %1 mm)。"),
                             {cnum::FormatReal(Rg + Rr)}));
}

void CCamParamDlg::RefuseArm(platform::DataExchange& dx) {
    using platform::Tr;
    using V = FollowerRefusal::Value;
    CLobrix probe;
    probe.Rg = Rg;
    probe.Rr = Rr;
    probe.Follower = KindOf(FollowerFamily::Oscillating, Follower != 0);
    probe.Arm = Arm;
    if (Table != nullptr) probe.LiftTable = *Table;
    const std::optional<FollowerRefusal> r = RefuseFollower(probe);
    if (!r) return;
    const auto num = [](double v) { return cnum::FormatReal(v); };
    const bool flat = Follower != 0;
    switch (r->value) {
    case V::PivotDistance:
        dx.Fail(IDC_CAM_PIVOT_DISTANCE,
                Tr("Message", "揺動中心距離 a は 0 mm より大きい値を入力してください。"));
        return;
    case V::ArmLength:
        dx.Fail(IDC_CAM_ARM_LENGTH,
                Tr("Message", "腕の長さ L は 0 mm より大きい値を入力してください。"));
        return;
    case V::FaceOffset:
        dx.Fail(IDC_CAM_FACE_OFFSET,
                Tr("Message", "面のオフセット e は有限の値を入力してください。"));
        return;
    case V::PivotSide: // the buttons give +1 or -1 only
        return;
    case V::Reach:
        if (flat)
            dx.Fail(IDC_CAM_FACE_OFFSET,
                    platform::Format(Tr("Message", "Rg + e = %1 mm は 0 mm より大きく揺動中心距離 "
                                                   "a = %2 mm より小さくしてください "
                                                   "(面が基礎円に接しません)。"),
                                     {num(r->given), num(r->high)}));
        else
            dx.Fail(IDC_CAM_ARM_LENGTH,
                    platform::Format(Tr("Message", "Rg + Rr = %1 mm は |a − L| = %2 mm より大きく "
                                                   "a + L = %3 mm より小さくしてください "
                                                   "(腕が基礎円に届きません)。"),
                                     {num(r->given), num(r->low), num(r->high)}));
        return;
    case V::Swing:
        dx.Fail(flat ? IDC_CAM_FACE_OFFSET : IDC_CAM_ARM_LENGTH,
                platform::Format(Tr("Message", "揺動角 %1° で腕の角度が %2° になり、0° から %3° "
                                               "の範囲を外れます。"),
                                 {num(r->swing), num(r->given), num(r->high)}));
        return;
    }
}

bool CCamParamDlg::OnInitDialog() {
    const bool focusFirst = platform::Dialog::OnInitDialog();
    SetDlgItemToolTip(IDC_CAM_OFFSET, platform::Tr("Dialog", kOffsetSignTip));
    SetDlgItemToolTip(IDC_CAM_SIDE_TOWARD, platform::Tr("Dialog", kPivotSideTip));
    SetDlgItemToolTip(IDC_CAM_SIDE_AWAY, platform::Tr("Dialog", kPivotSideTip));
    EnableFollowerFields();
    return focusFirst;
}

void CCamParamDlg::OnCommand(int id, platform::Notify code) {
    if (code != platform::Notify::Clicked) return;
    if (id != IDC_CAM_ROLLER_OR_KNIFE && id != IDC_CAM_FLAT_FACED && id != IDC_CAM_TRANSLATING &&
        id != IDC_CAM_OSCILLATING)
        return;
    // A refused edit stops the exchange before Follower, which then keeps its value. An arm
    // half entered is refused on OK only.
    clicking_ = true;
    UpdateData(true);
    clicking_ = false;
    EnableFollowerFields();
}

void CCamParamDlg::EnableFollowerFields() {
    const bool roller = Follower == 0, arm = Family == 1;
    EnableDlgItem(IDC_CAM_ROLLER_RADIUS, roller);
    EnableDlgItem(IDC_CAM_OFFSET, roller && !arm);
    EnableDlgItem(IDC_CAM_PIVOT_DISTANCE, arm);
    EnableDlgItem(IDC_CAM_ARM_LENGTH, arm && roller);
    EnableDlgItem(IDC_CAM_FACE_OFFSET, arm && !roller);
    EnableDlgItem(IDC_CAM_SIDE_TOWARD, arm);
    EnableDlgItem(IDC_CAM_SIDE_AWAY, arm);
}
