// The follower-dynamics dialog: its exchange with the limits of each value, and the value
// fields greyed while the dynamics are off.
#include "view/dynamicsdlg.h"

#include "platform/translation.h"
#include "res/dialogs.h"
#include "res/resource.h"

#include <cmath>

namespace {

// Edits whether a follower has dynamics, and their values, in one of two templates picked by the
// follower family. The On switch rules both halves: it decides whether a save reads the value
// fields and whether they can be edited. The family is fixed at construction, and the exchange and
// the greying both use it to address the inertia or the mass field.
constexpr double kLargest = 1e9; // far above any follower; keeps the values finite

} // namespace

CDynamicsDlg::CDynamicsDlg(QWidget* owner, FollowerFamily family)
    : platform::Dialog(res::DialogTemplateFor(
                           family == FollowerFamily::Oscillating ? IDD_DYNAMICS_ARM : IDD_DYNAMICS),
                       owner),
      family_(family) {}

void CDynamicsDlg::DoDataExchange(platform::DataExchange& dx) {
    // Exchanged first, since the early return below depends on the fresh state.
    dx.Check(IDC_DYNAMICS_ON, On);
    // Switched off, the fields keep what they show and nothing is checked.
    if (dx.IsSaving() && On == 0) return;
    if (family_ == FollowerFamily::Oscillating) {
        dx.Real(IDC_DYNAMICS_INERTIA, Values.Inertia, 0.0, kLargest);
        // The range admits 0, so zero is refused separately, and only if no earlier field has
        // failed.
        if (dx.IsSaving() && !dx.Failed() && !(Values.Inertia > 0))
            dx.Fail(IDC_DYNAMICS_INERTIA,
                    platform::Tr("Message",
                                 "慣性モーメントは 0 kg·m² より大きい値を入力してください。"));
    } else {
        dx.Real(IDC_DYNAMICS_MASS, Values.Mass, 0.0, kLargest);
        if (dx.IsSaving() && !dx.Failed() && !(Values.Mass > 0))
            dx.Fail(IDC_DYNAMICS_MASS,
                    platform::Tr("Message", "質量は 0 kg より大きい値を入力してください。"));
    }
    dx.Real(IDC_DYNAMICS_SPRING, Values.Spring, 0.0, kLargest);
    dx.Real(IDC_DYNAMICS_PRELOAD, Values.Preload, 0.0, kLargest);
    dx.Real(IDC_DYNAMICS_DAMPING, Values.Damping, 0.0, 1.0);
    // Keeps the upper end open: 0.99 passes, 1 does not.
    if (dx.IsSaving() && !dx.Failed() && !(Values.Damping < 1))
        dx.Fail(IDC_DYNAMICS_DAMPING,
                platform::Tr("Message", "減衰比は 0 以上 1 未満の値を入力してください。"));
    // The one value here that may be negative.
    dx.Real(IDC_DYNAMICS_LOAD, Values.Load, -kLargest, kLargest);
}

bool CDynamicsDlg::OnInitDialog() {
    const bool focusFirst = platform::Dialog::OnInitDialog();
    // OnCommand greys only on a click, so the opening state is set here.
    EnableValueFields();
    return focusFirst;
}

void CDynamicsDlg::OnCommand(int id, platform::Notify code) {
    if (code != platform::Notify::Clicked || id != IDC_DYNAMICS_ON) return;
    // Reads just the check box, so a half-typed value is not checked on a toggle.
    On = IsDlgButtonChecked(IDC_DYNAMICS_ON) ? 1 : 0;
    EnableValueFields();
}

void CDynamicsDlg::EnableValueFields() {
    // The first id must follow the same family test as the constructor's template.
    for (int id :
         {family_ == FollowerFamily::Oscillating ? IDC_DYNAMICS_INERTIA : IDC_DYNAMICS_MASS,
          IDC_DYNAMICS_SPRING, IDC_DYNAMICS_PRELOAD, IDC_DYNAMICS_DAMPING, IDC_DYNAMICS_LOAD})
        EnableDlgItem(id, On != 0);
}
