// The cam parameter dialog: its exchange with the ranges a cam can be made in, and the
// greying of the roller radius and offset while a flat-faced follower is chosen.
#include "view/camparamdlg.h"

#include "base/cnumbers.h"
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

} // namespace

CCamParamDlg::CCamParamDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_CAMPARAM), owner) {}

void CCamParamDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_CAM_BASE_RADIUS, Rg);
    dx.Real(IDC_CAM_ROLLER_RADIUS, Rr);
    dx.Real(IDC_CAM_OFFSET, c);
    dx.Radio(IDC_CAM_ROLLER_OR_KNIFE, Follower);
    dx.Radio(IDC_CAM_CW, Direction);
    if (!dx.IsSaving() || dx.Failed()) return;
    using platform::Tr;
    if (!(Rg > 0)) {
        dx.Fail(IDC_CAM_BASE_RADIUS,
                Tr("Message", "基礎円半径 Rg は 0 mm より大きい値を入力してください。"));
        return;
    }
    // A flat face uses neither (they are greyed, so they cannot be mended either).
    if (Follower != 0) return;
    if (!(Rr >= 0)) {
        dx.Fail(IDC_CAM_ROLLER_RADIUS,
                Tr("Message", "ローラ半径 Rr は 0 mm 以上の値を入力してください (0 は刃状従節)。"));
        return;
    }
    // The roller's centre runs on the circle of radius Rg + Rr; a line of motion that far off
    // the centre never meets it.
    if (!(std::fabs(c) < Rg + Rr))
        dx.Fail(
            IDC_CAM_OFFSET,
            platform::Format(Tr("Message", "オフセット c は -%1 mm より大きく %1 mm より小さい値を"
                                           "入力してください (Rg + Rr = %1 mm)。"),
                             {cnum::FormatReal(Rg + Rr)}));
}

bool CCamParamDlg::OnInitDialog() {
    const bool focusFirst = platform::Dialog::OnInitDialog();
    SetDlgItemToolTip(IDC_CAM_OFFSET, platform::Tr("Dialog", kOffsetSignTip));
    EnableFollowerFields();
    return focusFirst;
}

void CCamParamDlg::OnCommand(int id, platform::Notify code) {
    if (code != platform::Notify::Clicked) return;
    if (id != IDC_CAM_ROLLER_OR_KNIFE && id != IDC_CAM_FLAT_FACED) return;
    // A refused edit stops the exchange before Follower, which then keeps its value.
    UpdateData(true);
    EnableFollowerFields();
}

void CCamParamDlg::EnableFollowerFields() {
    const bool roller = Follower == 0;
    EnableDlgItem(IDC_CAM_ROLLER_RADIUS, roller);
    EnableDlgItem(IDC_CAM_OFFSET, roller);
}
