// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/report_print.h"

#include "controls/busy_cursor.h"
#include "values/failure.h"
#include "views/csv_export.h"
#include "views/replacing_file.h"
#include "views/report/report_painter.h"
#include "views/report/report_windows.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cerrno>

namespace hk {
namespace {

QString pdfFailure(const QString& path, int systemError) {
    return QStringLiteral("PDF ファイル \"%1\" を書き出せませんでした: %2")
        .arg(path, fileErrorMessage(systemError != 0 ? systemError : EIO));
}

// The PDF goes into a file of its own beside the chosen one, which it replaces
// only once every page is written and on the disk: a full disk, a folder that
// cannot be written or Cancel leave the chosen file as it was.
bool printPdf(const QPrinter& printer, const ReportDocument& doc, const ReportSettings& settings,
              const std::function<bool(int page)>& beforePage) {
    const QString path = printer.outputFileName();
    ReplacingFile file;
    switch (file.open(path)) {
    case ReplacingFile::Outcome::Ready:
        break;
    case ReplacingFile::Outcome::NotRegular:
        throw Failure(notRegularFileMessage(path));
    case ReplacingFile::Outcome::SystemError:
        throw Failure(pdfFailure(path, file.systemError()));
    }
    QPdfWriter pdf(&file.device());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    pdf.setResolution(printer.resolution());
    setReportPage(pdf, doc);
    QPainter painter;
    if (!painter.begin(&pdf))
        throw Failure(pdfFailure(path, file.systemError()));
    const bool done = paintReport(painter, pdf, doc, beforePage, settings.printerScaleX / 100.0,
                                  settings.printerScaleY / 100.0);
    const bool ended = painter.end();
    if (!done)
        return false; // the partial file goes with `file`
    if (!ended || file.systemError() != 0 || !file.commit())
        throw Failure(pdfFailure(path, file.systemError()));
    return true;
}

} // namespace

bool printReport(QPrinter& printer, const ReportDocument& doc, const ReportSettings& settings,
                 ReportWindows& windows) {
    printer.setDocName(settings.jobTitle);
    setReportPage(printer, doc);
    std::unique_ptr<ReportStatus> status;
    if (settings.options.testFlag(ReportOption::ShowStatus))
        status = windows.openStatus(settings);

    const BusyCursor busy;
    const auto progress = statusProgress(status.get(), settings.printingText);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printPdf(printer, doc, settings, progress);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Failure(QStringLiteral("The printer \"%1\" could not be started").arg(printer.printerName()));
    const bool done = paintReport(painter, printer, doc, progress, settings.printerScaleX / 100.0,
                                  settings.printerScaleY / 100.0);
    if (!done)
        printer.abort();
    painter.end();
    return done;
}

} // namespace hk
