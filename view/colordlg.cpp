// The colour settings dialog: swatches painted under their frames, a picker per slot.
#include "view/colordlg.h"

#include "res/dialogs.h"
#include "res/resource.h"

CColorDlg::CColorDlg(QWidget* owner) : platform::Dialog(res::DialogTemplateFor(IDD_COLOR), owner) {}

void CColorDlg::DoDataExchange(platform::DataExchange& dx) {
    for (int i = 0; i < 3; ++i)
        dx.Check(IDC_COLOR_FILL0 + i, Fill[i]);
}

void CColorDlg::OnCommand(int id, platform::Notify code) {
    if (code != platform::Notify::Clicked) return;
    const int slot = id - IDC_COLOR_BUTTON0;
    if (slot < 0 || slot >= 6) return;
    // The picker has no owner of ours: it sits over this dialog as the active modal one.
    const auto picked = platform::PickColor(static_cast<platform::ColorRef>(Color[slot]));
    if (!picked) return;
    Color[slot] = static_cast<int>(*picked);
    Invalidate();
}

void CColorDlg::OnPaint(QPainter& painter) {
    for (int i = 0; i < 6; ++i) {
        const platform::Rect rc = GetItemRect(IDC_COLOR_SWATCH0 + i);
        platform::FillSolidRect(painter, rc, static_cast<platform::ColorRef>(Color[i]));
    }
}
