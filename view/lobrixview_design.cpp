// The cam view's commands that change the design: colours, cam parameters, displacement
// table, dynamics and tone settings, each through its dialog and, where the file keeps what it
// changes, one step of the document's undo history.
#include "view/lobrixview.h"

#include "doc/lobrixdoc.h"
#include "figure/figwnd.h"
#include "platform/qtdialog.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "sound/sounddlg.h"
#include "view/camparamdlg.h"
#include "view/colordlg.h"
#include "view/dynamicsdlg.h"
#include "view/liftcurvedlg.h"

namespace {

constexpr const char* kNoLiftData = QT_TRANSLATE_NOOP("Message", "変位曲線データがありません。");
constexpr const char* kZeroLift = QT_TRANSLATE_NOOP("Message", "リフト量が 0 です。");

} // namespace

void CLobrixView::OnColorSettings() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    // The cam goes on turning behind this dialog: colours change neither the tables
    // nor the tone.
    CColorDlg dlg(DialogOwner());
    for (int i = 0; i < 6; ++i)
        dlg.Color[i] = m->Color[i];
    for (int i = 0; i < 3; ++i)
        dlg.Fill[i] = m->Display.Fill[i] != 0 ? 1 : 0;
    if (dlg.DoModal() != platform::kIdOk) return;
    const StoredDesign before = StoredDesign::Of(*m);
    for (int i = 0; i < 6; ++i)
        m->Color[i] = dlg.Color[i];
    for (int i = 0; i < 3; ++i)
        m->Display.Fill[i] = dlg.Fill[i] != 0 ? 1 : 0;
    // The colours are saved with the design (the fills only in the profile).
    GetDocument()->RecordDesignChange(ID_COLOR_SETTINGS, before);
    if (CFigWnd* fig = FigWnd()) fig->InvalidateRect(true);
    InvalidateRect(true);
}

bool CLobrixView::AskCamParameters() {
    CLobrix* m = Model();
    if (m == nullptr) return false;
    CCamParamDlg dlg(DialogOwner());
    Stop();
    dlg.Load(*m);
    if (dlg.DoModal() != platform::kIdOk) return false;
    dlg.ApplyTo(*m);
    m->SetAngle(0.0);
    return true;
}

void CLobrixView::OnCamNew() {
    if (!AskCamParameters()) return;
    GetDocument()->Recalculate(true);
    // The design keeps its table but lost its file: a change until it is saved.
    GetDocument()->SetModifiedFlag(true);
    BuildWaveBuffers();
}

void CLobrixView::OnCamParameters() {
    const CLobrix* m = Model();
    if (m == nullptr) return;
    const StoredDesign before = StoredDesign::Of(*m);
    if (!AskCamParameters()) return;
    GetDocument()->RecordDesignChange(ID_CAM_PARAMETERS, before);
    GetDocument()->Recalculate(false);
    BuildWaveBuffers();
}

void CLobrixView::OnLiftCurve() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    Stop();
    CLiftCurveDlg dlg(DialogOwner());
    const StoredDesign before = StoredDesign::Of(*m);
    dlg.Table = &m->LiftTable;
    dlg.LiftUnit = LiftUnit(m->Follower);
    dlg.Step = m->CalcStep;
    if (dlg.DoModal() != platform::kIdOk) return;
    m->CalcStep = dlg.Step;
    if (!(m->CalcStep > 0.0)) m->CalcStep = 2.0;
    // A step near 0 would ask for a profile of unbounded size.
    if (m->CalcStep < CLobrix::MinCalcStep) m->CalcStep = CLobrix::MinCalcStep;
    // OK without an edit is no change (bit for bit, so a NaN from a file is no change
    // either). The change is the table as the dialog left it; closing its turn follows.
    GetDocument()->RecordDesignChange(ID_LIFT_CURVE, before);
    m->CloseTurn();
    m->SetAngle(0.0);
    GetDocument()->Recalculate(false);
    BuildWaveBuffers();
    if (m->LiftTable.empty() || m->Profile.ProfileTable.empty())
        ShowMessage(platform::Tr("Message", kNoLiftData).c_str());
    else if (m->Profile.MaxLift == 0.0)
        ShowMessage(platform::Tr("Message", kZeroLift).c_str());
}

void CLobrixView::OnDynamicsSettings() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    const bool arm = IsOscillating(m->Follower);
    CDynamicsDlg dlg(DialogOwner(), FamilyOf(m->Follower));
    dlg.On = m->Dynamics ? 1 : 0;
    // Switched on for the first time: a light follower on a soft spring to start from (an
    // arm: J 0.01 kg m^2, k 5 N m/rad, T0 2 N m).
    dlg.Values = m->Dynamics.value_or(arm ? FollowerDynamics{0.0, 5.0, 2.0, 0.0, 0.0, 0.01}
                                          : FollowerDynamics{0.5, 10.0, 50.0, 0.0, 0.0});
    if (dlg.DoModal() != platform::kIdOk) return;
    const StoredDesign before = StoredDesign::Of(*m);
    if (dlg.On != 0)
        m->Dynamics = dlg.Values;
    else
        m->Dynamics.reset();
    m->DynamicsDamaged = false; // the values given here replace a damaged block
    // The dynamics are saved with the design: like a table edit, a change of them is a
    // change of the design that the save question at exit asks about.
    CLobrixDoc* doc = GetDocument();
    doc->RecordDesignChange(ID_DYNAMICS_SETTINGS, before);
    doc->UpdateDesignCheck();
    doc->UpdateAllViews(nullptr, 0, nullptr);
}

void CLobrixView::OnSoundSettings() {
    Stop();
    CLobrixDoc* doc = GetDocument();
    if (doc != nullptr && RunSoundSettings(doc->Tone, DialogOwner())) {
        SoundOffRate.reset(); // a new choice is tried afresh, even of the same rate
        BuildWaveBuffers();
        InvalidateRect(true);
    }
}
