// The plots module's entry point, which LoadPlots looks up by name.
#include "report/plotsmodule.h"
#include "view/plotswnd.h"

namespace {

std::unique_ptr<IPlotsWnd> MakeWindow(QWidget* owner, platform::Profile* profile) {
    return std::make_unique<CPlotsWnd>(owner, profile);
}

const PlotsEntry kEntry = {MakeWindow, WriteDesignReportPdf, PrintDesignReport, ReportDate};

} // namespace

extern "C" __attribute__((visibility("default"))) const PlotsEntry* lobrix_plots_entry() {
    return &kEntry;
}
