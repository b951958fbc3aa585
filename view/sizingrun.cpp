// 寸法決定 from the view: the dialog through the hook the program sets, its choice applied as
// one step of the undo history.
#include "view/sizingrun.h"

#include "doc/camfile.h"
#include "doc/lobrixdoc.h"
#include "res/resource.h"
#include "view/lobrixview.h"

namespace {

SizingDialogFn sizingDialog = nullptr;

} // namespace

void SetSizingDialog(SizingDialogFn fn) {
    sizingDialog = fn;
}

// 適用 sets Rg (and the offset) as one step of the undo history.
void CLobrixView::OnSizing() {
    CLobrix* m = Model();
    CLobrixDoc* doc = GetDocument();
    if (m == nullptr || doc == nullptr || sizingDialog == nullptr) return;
    const std::optional<SizingChoice> choice =
        sizingDialog(*m, doc->CheckLimits.PressureLimit, DialogOwner());
    if (!choice) return;
    Stop();
    const StoredDesign before = StoredDesign::Of(*m);
    m->Rg = choice->rg;
    SetParameter(*m, choice->varied, choice->param);
    doc->RecordDesignChange(ID_SIZING, before);
    doc->Recalculate(false);
    BuildWaveBuffers();
}
