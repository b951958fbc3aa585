// The plots module's entry point, which LoadPlots looks up by name.
#include "report/plotsmodule.h"
#include "view/plotswnd.h"
#include "view/sizingdlg.h"

namespace {

std::unique_ptr<IPlotsWnd> MakeWindow(QWidget* owner, platform::Profile* profile) {
    return std::make_unique<CPlotsWnd>(owner, profile);
}

// Cancelling and a search that found nothing both give nullopt, so the caller cannot tell the two
// apart.
std::optional<SizingChoice> RunSizing(const CLobrix& cam, double pressureLimit, QWidget* owner) {
    CSizingDlg dlg(cam, pressureLimit, owner);
    if (dlg.exec() != QDialog::Accepted || !dlg.Result().found) return std::nullopt;
    return SizingChoice{dlg.Result().rg, dlg.Varied(), dlg.Result().param};
}

// Filled by position: the order must follow the fields of PlotsEntry.
const PlotsEntry kEntry = {MakeWindow, WriteDesignReportPdf, PrintDesignReport, ReportDate,
                           RunSizing};

} // namespace

// C linkage keeps the name unmangled and default visibility exports it, so the string LoadPlots
// passes can match.
extern "C" __attribute__((visibility("default"))) const PlotsEntry* lobrix_plots_entry() {
    return &kEntry;
}
