// The angle dialog: IDC_ANGLE_THETA holds the angle; a text that is no number is refused.
#include "view/angledlg.h"

#include "res/dialogs.h"
#include "res/resource.h"

CAngleDlg::CAngleDlg(QWidget* owner) : platform::Dialog(res::DialogTemplateFor(IDD_ANGLE), owner) {}

void CAngleDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_ANGLE_THETA, Angle);
}
