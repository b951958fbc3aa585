// The design report: a paged document of the design for handing on (title block, the cam
// drawn to a stated scale, parameters, the displacement table, the plots, the design check
// and the dynamics), painted onto a PDF writer or a printer alike. Every page is numbered.
#pragma once

#include "model/check.h"
#include "model/lobrix.h"

#include <string>

class QPagedPaintDevice;
class QWidget;

struct ReportSource {
    const CLobrix* cam = nullptr; // computed
    const CheckReport* check = nullptr;
    std::string file; // the design file's name as shown; empty for an unsaved design
    std::string date; // as printed, YYYY-MM-DD
};

// Today's date as the report prints it (SOURCE_DATE_EPOCH's when that is set).
std::string ReportDate();
// The report's pages, A4 portrait. False when the device could not be painted on.
bool PaintDesignReport(QPagedPaintDevice& device, const ReportSource& source);
// The PDF through the safe save: the old file stays unless the whole report was written.
bool WriteDesignReportPdf(const std::string& path, const ReportSource& source);
// The system print dialog, then the same report on the printer chosen. False when cancelled
// or the printer could not be painted on.
bool PrintDesignReport(const ReportSource& source, QWidget* owner);
