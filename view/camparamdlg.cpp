// The cam parameter dialog: its exchange, and the greying of the roller radius and
// offset while a flat-faced follower is chosen.
#include "view/camparamdlg.h"

#include "res/dialogs.h"
#include "res/resource.h"

CCamParamDlg::CCamParamDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_CAMPARAM), owner) {}

void CCamParamDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_EDIT_1000, Rg);
    dx.Real(IDC_EDIT_1001, Rr);
    dx.Real(IDC_EDIT_1002, c);
    dx.Radio(IDC_RADIO_1012, Follower);
    dx.Radio(IDC_RADIO_1014, Direction);
}

bool CCamParamDlg::OnInitDialog() {
    const bool focusFirst = platform::Dialog::OnInitDialog();
    EnableFollowerFields();
    return focusFirst;
}

void CCamParamDlg::OnCommand(int id, platform::Notify code) {
    if (code != platform::Notify::Clicked) return;
    if (id != IDC_RADIO_1012 && id != IDC_RADIO_1013) return;
    // A refused edit stops the exchange before Follower, which then keeps its value.
    UpdateData(true);
    EnableFollowerFields();
}

void CCamParamDlg::EnableFollowerFields() {
    const bool roller = Follower == 0;
    EnableDlgItem(IDC_EDIT_1001, roller);
    EnableDlgItem(IDC_EDIT_1002, roller);
}
