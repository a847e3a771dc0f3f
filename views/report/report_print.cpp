#include "views/report/report_print.h"

#include "controls/busy_cursor.h"
#include "values/failure.h"
#include "views/report/report_painter.h"
#include "views/report/report_windows.h"

#include <QPainter>
#include <QPrinter>

namespace hk {

bool printReport(QPrinter& printer, const ReportDocument& doc, const ReportSettings& settings,
                 ReportWindows& windows) {
    printer.setDocName(settings.jobTitle);
    setReportPage(printer, doc);
    std::unique_ptr<ReportStatus> status;
    if (settings.options.testFlag(ReportOption::ShowStatus))
        status = windows.openStatus(settings);

    const BusyCursor busy;
    QPainter painter;
    if (!painter.begin(&printer))
        throw Failure(
            printer.outputFormat() == QPrinter::PdfFormat
                ? QStringLiteral("The file \"%1\" could not be written").arg(printer.outputFileName())
                : QStringLiteral("The printer \"%1\" could not be started").arg(printer.printerName()));
    const bool done = paintReport(painter, printer, doc, statusProgress(status.get(), settings.printingText),
                                  settings.printerScaleX / 100.0, settings.printerScaleY / 100.0);
    if (!done)
        printer.abort();
    painter.end();
    return done;
}

} // namespace hk
