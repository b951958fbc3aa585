// The plots window, the design report and the sizing dialog live in a module of their own
// (liblobrix_plots.so, with Qt Charts and PrintSupport), loaded on first use so that neither
// library costs the program's start-up. This is what the program sees of them.
#pragma once

#include "report/designreport.h"
#include "view/iplotswnd.h"
#include "view/sizingrun.h"

#include <memory>
#include <string>

class QWidget;

namespace platform {
class Profile;
}

struct PlotsEntry {
    std::unique_ptr<IPlotsWnd> (*makeWindow)(QWidget* owner, platform::Profile* profile);
    bool (*writeReportPdf)(const std::string& path, const ReportSource& source);
    bool (*printReport)(const ReportSource& source, QWidget* owner);
    std::string (*reportDate)();
    SizingDialogFn runSizing;
};

// The module's entry: from the process when its code is linked in (lobrix-report, the
// tests), else from the module beside the program or in its installed library folder;
// nullptr, with the reason in `error`, when it cannot be loaded.
const PlotsEntry* LoadPlots(std::string* error = nullptr);
