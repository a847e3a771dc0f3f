// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/report_preview.h"

#include "controls/dialogs.h"
#include "values/failure.h"
#include "views/report/output_options_dialog.h"
#include "views/report/pdf_file_dialog.h"
#include "views/report/report_document.h"
#include "views/report/report_page_view.h"
#include "views/report/report_print.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace hk {

// Builds the preview window, shows it and sends its pages to a printer or a PDF file. The toolbar
// actions drive the page view, whose currentPageChanged signal comes back to refresh the page
// label. Printing uses the document and settings on show: it settles a destination first, hands
// the job to printReport and reports a failure in a message box. Document, settings, windows and
// dialogs are held as references, so they must outlive the window.
ReportPreviewWindow::ReportPreviewWindow(const ReportSettings& settings, const ReportDocument& doc,
                                         ReportWindows& windows, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), doc_(doc), windows_(windows), dialogs_(dialogs),
      pages_(new ReportPageView(doc, this)), pageNumber_(new QLabel(this)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(settings.previewTitle);
    pages_->setObjectName(QStringLiteral("pages"));
    pageNumber_->setObjectName(QStringLiteral("pageNumber"));
    connect(pages_, &ReportPageView::currentPageChanged, this, &ReportPreviewWindow::showPageNumber);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [&](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = bar->addAction(text, this, slot);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        return action;
    };
    // Qt's own preview speaks these words: with Qt's translations they are Japanese.
    const auto qt = [](const char* context, const char* text) {
        return QCoreApplication::translate(context, text);
    };
    // Pages count from 1. The window sets no limits itself: Previous page on page 1 asks the view
    // for page 0.
    const auto go = [this](int page) { pages_->setCurrentPage(page); };
    add("firstPage", qt("QPrintPreviewDialog", "First page"), QKeySequence(Qt::Key_Home), [go] { go(1); });
    add("previousPage", qt("QPrintPreviewDialog", "Previous page"), QKeySequence(Qt::Key_PageUp),
        [this, go] { go(pages_->currentPage() - 1); });
    bar->addWidget(pageNumber_);
    add("nextPage", qt("QPrintPreviewDialog", "Next page"), QKeySequence(Qt::Key_PageDown),
        [this, go] { go(pages_->currentPage() + 1); });
    add("lastPage", qt("QPrintPreviewDialog", "Last page"), QKeySequence(Qt::Key_End),
        [this, go] { go(pages_->pageCount()); });
    bar->addSeparator();
    add("zoomIn", qt("QPrintPreviewDialog", "Zoom in"), QKeySequence::ZoomIn, [this] { pages_->zoomIn(); });
    add("zoomOut", qt("QPrintPreviewDialog", "Zoom out"), QKeySequence::ZoomOut,
        [this] { pages_->zoomOut(); });
    add("actualSize", qt("QPrintPreviewDialog", "%1%").arg(100), QKeySequence(),
        [this] { pages_->setZoomFactor(1.0); });
    add("fitWidth", qt("QPrintPreviewDialog", "Fit width"), QKeySequence(), [this] { pages_->fitToWidth(); });
    add("fitPage", qt("QPrintPreviewDialog", "Fit page"), QKeySequence(), [this] { pages_->fitInView(); });
    bar->addSeparator();
    print_ = add("print", qt("QPrintPreviewDialog", "Print"), QKeySequence::Print, [this] { print(); });
    // Disabling the action also turns off its shortcut, so neither the button nor the key can
    // print.
    print_->setEnabled(settings.options.testFlag(ReportOption::AllowPreviewPrint));
    add("close", qt("QPlatformTheme", "Close"), QKeySequence(Qt::Key_Escape), [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(pages_, 1);

    // The setting is in percent and the view takes a factor: 75 becomes 0.75. Dividing by 100.0
    // keeps the fraction.
    pages_->setZoomFactor(settings.previewZoom / 100.0);
    resize(900, 700);
}

// Modality is set before the show calls because Qt does not apply a change of it to a window
// already visible. The page label is filled at the end, so it has text even if the view has
// reported no page change yet.
void ReportPreviewWindow::showAsSet() {
    if (settings_.options.testFlag(ReportOption::ModalPreview))
        setWindowModality(Qt::ApplicationModal);
    switch (settings_.previewState) {
    case ReportWindowState::Maximized:
        showMaximized();
        break;
    case ReportWindowState::Minimized:
        showMinimized();
        break;
    case ReportWindowState::Normal:
        showNormal();
        break;
    }
    showPageNumber();
}

void ReportPreviewWindow::showPageNumber() {
    pageNumber_->setText(QStringLiteral("  %1 / %2  ").arg(pages_->currentPage()).arg(pages_->pageCount()));
}

// Whether the printer knows where its pages go: a printer, or a file chosen in the
// print dialog.
static bool hasDestination(const QPrinter& printer) {
    // PDF output needs a file name, other output a printer name. PDF format with an empty file
    // name therefore gives false, and print() goes on to ask for a file.
    return printer.outputFormat() == QPrinter::PdfFormat ? !printer.outputFileName().isEmpty()
                                                         : !printer.printerName().isEmpty();
}

void ReportPreviewWindow::print() {
    // Errors are shown here: nothing may leave a slot of the preview's event loop.
    try {
        QPrinter printer(QPrinter::HighResolution);
        // The options dialog gets the printer before the destination is tested, so what is set
        // there counts. Rejecting it ends the print without a message.
        if (settings_.setups.testFlag(ReportSetup::SetupWhenPreviewPrinting)) {
            OutputOptionsDialog options(printer, settings_, this);
            if (options.exec() != QDialog::Accepted)
                return;
        }
        if (!hasDestination(printer)) {
            // No printer is installed: the pages go into a PDF file that the user names.
            if (!settings_.setups.testFlag(ReportSetup::DestinationFile))
                throw Failure(QStringLiteral("No printer is installed"));
            const std::optional<QString> file = choosePdfFile(this);
            if (!file)
                return;
            // The format is set outright, so PDF output does not depend on the suffix of the name;
            // printReport picks its PDF path by this format.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(*file);
        }
        printReport(printer, doc_, settings_, windows_);
    } catch (const Failure& failure) {
        showError(withFullStop(failure.message()));
    } catch (const std::exception& error) {
        showError(withFullStop(QString::fromLocal8Bit(error.what())));
    }
}

// Only a MessageBoxDialogs has its owner switched; with another kind of Dialogs the error is shown
// as it is. The former owner is read first and put back once showError returns, because dialogs_
// is only borrowed here.
void ReportPreviewWindow::showError(const QString& message) {
    // The box stands over the preview: closing it must not bring the main window
    // up over the preview.
    auto* boxes = dynamic_cast<MessageBoxDialogs*>(&dialogs_);
    QWidget* const owner = boxes ? boxes->owner() : nullptr;
    if (boxes)
        boxes->setOwner(this);
    dialogs_.showError(message);
    if (boxes)
        boxes->setOwner(owner);
}

// closed() goes out while the close event is still being handled, so a directly connected slot
// must not delete the window on the spot.
void ReportPreviewWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace hk
