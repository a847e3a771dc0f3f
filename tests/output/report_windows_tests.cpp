// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/sqlite_connection.h"
#include "tests/output/history_fixture.h"
#include "tests/output/pdf_text.h"
#include "tests/support/recording_dialogs.h"
#include "views/report/output_options_dialog.h"
#include "views/report/pdf_file_dialog.h"
#include "views/report/qt_report_windows.h"
#include "views/report/report_document.h"
#include "views/report/report_page_view.h"
#include "views/report/report_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// Drives the report preview, print, printer setup and status windows through real Qt widgets and
// checks what they show. The preview tests share one path: a store of consecutive days is turned
// into a report document, a zero timer is queued, and runPreview then holds the test in its event
// loop until the timer's code closes the preview. Timers must therefore be queued before the call
// that blocks, and results seen inside them are kept in locals and checked afterwards. Print
// dialogs are answered the same way, one timer for each nested loop. Errors land in
// RecordingDialogs instead of on screen.
ReportSettings clickSettings() {
    ReportSettings settings;
    settings.options = ReportOption::ShowStatus | ReportOption::AllowPreviewPrint;
    settings.previewState = ReportWindowState::Maximized;
    settings.setups = ReportSetups::fromInt(510);
    return settings;
}

// The checks run while the preview is open, and what is left to check after runPreview returns is
// that the window is gone and no error was recorded.
TEST(ReportWindows, PreviewIsMaximisedAtActualSizeNotModalAndCannotSave) {
    HistoryStore store(HistoryStore::consecutiveDays(100));
    const auto doc = generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                    store.history(), QString());
    ASSERT_TRUE(doc);
    RecordingDialogs dialogs;
    QWidget main;
    auto* button = new QPushButton(QStringLiteral("other"), &main);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    main.show();
    QtReportWindows windows(&main, dialogs);
    const ReportSettings settings = clickSettings();

    // An ASSERT inside the lambda leaves only the lambda, so this flag, set after the last check,
    // tells the test body that the checks were reached to their end.
    bool checked = false;
    QTimer::singleShot(0, [&] {
        ReportPreviewWindow* preview = windows.preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Report Preview"));
        EXPECT_TRUE(preview->windowState().testFlag(Qt::WindowMaximized));
        // Actual size means a custom zoom of exactly 1.0, so both values are checked: a fit mode
        // could also happen to arrive at a factor of 1.0.
        EXPECT_EQ(preview->pages()->zoomMode(), ReportPageView::ZoomMode::Custom);
        EXPECT_DOUBLE_EQ(preview->pages()->zoomFactor(), 1.0);
        EXPECT_EQ(preview->pages()->pageCount(), 3);
        EXPECT_TRUE(preview->printAction()->isEnabled());
        // Looks through the actions at any depth below the window, so a save command would be
        // found in a menu or a toolbar alike, in whatever letter case.
        for (const QAction* action : preview->findChildren<QAction*>())
            EXPECT_FALSE(action->text().contains(QStringLiteral("Save"), Qt::CaseInsensitive));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, 1) << "the main window keeps working";
        checked = true;
        preview->close();
    });
    windows.runPreview(settings, *doc);
    EXPECT_TRUE(checked);
    EXPECT_EQ(windows.preview(), nullptr) << "gone once closed";
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Whether a shot holds dark pixels: text drawn on the sheet.
bool hasInk(const QImage& shot) {
    // Looks at every second pixel of every second row, about a quarter of the image, which is
    // enough for text and quicker on large shots. An empty image has no rows and so gives false.
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            // qGray weighs red, green and blue as 11, 16 and 5 parts of 32, from 0 for black to
            // 255 for white. Black text counts; pure red gives 87 and does not, while pure blue
            // gives 39 and does.
            if (qGray(shot.pixel(x, y)) < 80)
                return true;
        }
    }
    return false;
}

TEST(ReportWindows, LongReportDrawsOnlyThePagesInViewAndGoesToTheLastAtOnce) {
    HistoryStore store(HistoryStore::consecutiveDays(2000));
    const auto doc = generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                    store.history(), QString());
    ASSERT_TRUE(doc);
    const int pageCount = int(doc->pages.size());
    // More than 40 pages makes the limit of 8 kept pages meaningful, and leaves room for the
    // twelve steps back from the end further down.
    ASSERT_GT(pageCount, 40);
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    // Pages in view at 100 percent on the test screen, and the few kept beyond them.
    constexpr int kHeld = 8;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        ReportPreviewWindow* preview = windows.preview();
        ReportPageView* pages = preview->pages();
        QLabel* number = preview->findChild<QLabel*>(QStringLiteral("pageNumber"));
        // Pages are not yet drawn when the timer fires, so this runs the event loop until the
        // first one is kept, and fails if none appears before the wait runs out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages->keptPageCount() > 0; }));
        EXPECT_EQ(pages->pageCount(), pageCount);
        EXPECT_LE(pages->keptPageCount(), kHeld);
        // grab() paints the viewport there and then, so the shot does not depend on a paint event
        // having arrived.
        const QImage firstShot = pages->viewport()->grab().toImage();
        EXPECT_TRUE(hasInk(firstShot));

        // No events are processed between this trigger and the checks below, so the page, its
        // number and its drawing must be right as soon as the action returns.
        preview->findChild<QAction*>(QStringLiteral("lastPage"))->trigger();
        EXPECT_EQ(pages->currentPage(), pageCount);
        // arg() fills both places marked %1, so a report of 45 pages must read "45 / 45".
        // simplified() drops any padding around the number.
        EXPECT_EQ(number->text().simplified(), QStringLiteral("%1 / %1").arg(pageCount));
        const QImage lastShot = pages->viewport()->grab().toImage();
        EXPECT_TRUE(hasInk(lastShot));
        // Guards against a page number that changes while the view stays where it was.
        EXPECT_NE(lastShot, firstShot);
        EXPECT_LE(pages->keptPageCount(), kHeld);

        QAction* previous = preview->findChild<QAction*>(QStringLiteral("previousPage"));
        for (int step = 0; step < 12; ++step) {
            previous->trigger();
            QCoreApplication::processEvents(); // the neighbours drawn when idle
            EXPECT_LE(pages->keptPageCount(), kHeld);
        }
        // Each trigger goes back exactly one page: from 45, twelve steps end on 33.
        EXPECT_EQ(pages->currentPage(), pageCount - 12);
        preview->findChild<QAction*>(QStringLiteral("firstPage"))->trigger();
        EXPECT_EQ(number->text().simplified(), QStringLiteral("1 / %1").arg(pageCount));
        checked = true;
        preview->close();
    });
    windows.runPreview(clickSettings(), *doc);
    EXPECT_TRUE(checked);
}

// The damage is made in the store file before the report is generated, and the page that holds it
// is then drawn. The check is that the page still has ink, not what its text says.
TEST(ReportWindows, APageWithAValueThatCannotBeReadSaysSoInsteadOfEndingTheProgram) {
    HistoryStore store(HistoryStore::consecutiveDays(100));
    {
        // A separate connection changes the file behind the history's back. The block ends its
        // life before the history is opened again.
        SqliteConnection damage(store.storePath());
        damage.execute(QStringLiteral(
            R"(UPDATE "kztorvan:kzrecord" SET rcd_date = '2009-09-20x' WHERE rcd_date = '2009-09-20')"));
    }
    // Opens the history anew after the change, so that the report is generated from the damaged
    // row and not from rows read earlier.
    store.history().reopen(sql::kKzrecordSort);
    const auto doc = generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                    store.history(), QString());
    ASSERT_TRUE(doc);
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    bool drawn = false;
    QTimer::singleShot(0, [&] {
        ReportPageView* pages = windows.preview()->pages();
        pages->setCurrentPage(2); // the damaged day's page
        drawn = hasInk(pages->viewport()->grab().toImage());
        windows.preview()->close();
    });
    windows.runPreview(clickSettings(), *doc);
    EXPECT_TRUE(drawn);
}

// One preview goes through all the zoom commands in turn, so each check starts from the zoom the
// previous one left. Page 3 is chosen at the start and must still be current after the fit
// commands.
TEST(ReportWindows, ZoomStepsFitsAndStaysOnThePage) {
    HistoryStore store(HistoryStore::consecutiveDays(200));
    const auto doc = generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                    store.history(), QString());
    ASSERT_TRUE(doc);
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    QTimer::singleShot(0, [&] {
        ReportPreviewWindow* preview = windows.preview();
        ReportPageView* pages = preview->pages();
        // Finds an action by its object name. findChild gives null for an unknown name and the
        // result is used directly, so the names here must match those of the preview.
        const auto trigger = [&](const char* name) {
            preview->findChild<QAction*>(QLatin1String(name))->trigger();
        };
        pages->setCurrentPage(3);
        trigger("zoomIn");
        EXPECT_DOUBLE_EQ(pages->zoomFactor(), 1.25);
        EXPECT_EQ(pages->currentPage(), 3) << "zooming keeps the page being read";
        trigger("zoomOut");
        EXPECT_DOUBLE_EQ(pages->zoomFactor(), 1.0);
        // Far more steps than the range needs: once the limit is reached, further presses must
        // leave the factor at kMaxZoom and not push it beyond.
        for (int i = 0; i < 30; ++i)
            trigger("zoomIn");
        EXPECT_DOUBLE_EQ(pages->zoomFactor(), ReportPageView::kMaxZoom);
        EXPECT_TRUE(hasInk(pages->viewport()->grab().toImage()));
        EXPECT_EQ(pages->keptPageCount(), 0) << "sheets that large are drawn only where seen";
        // Starts from the upper limit, so the steps have to cross the whole range before the lower
        // limit can hold.
        for (int i = 0; i < 40; ++i)
            trigger("zoomOut");
        EXPECT_DOUBLE_EQ(pages->zoomFactor(), ReportPageView::kMinZoom);

        trigger("fitWidth");
        EXPECT_EQ(pages->zoomMode(), ReportPageView::ZoomMode::FitWidth);
        // The paper size is in millimetres: divided by 25.4 it is in inches, and times the
        // screen's dots per inch it is in pixels at zoom 1.0. A sheet 210 mm wide at 96 dpi comes
        // to about 794 pixels.
        const double sheetWidth = doc->geometry.paper.width() / 25.4 * pages->logicalDpiX();
        // Fitting leaves 32 pixels of the viewport free in total. With a viewport 1032 wide the
        // sheet must be 1000 pixels, give or take one for rounding.
        EXPECT_NEAR(sheetWidth * pages->zoomFactor(), pages->viewport()->width() - 32, 1.0);
        trigger("fitPage");
        const double sheetHeight = doc->geometry.paper.height() / 25.4 * pages->logicalDpiY();
        // Only an upper bound, because a fitted page may be held back by its width and then stay
        // lower than the viewport allows.
        EXPECT_LE(sheetHeight * pages->zoomFactor(), pages->viewport()->height() - 32 + 1.0);
        EXPECT_EQ(pages->currentPage(), 3);
        trigger("actualSize");
        EXPECT_EQ(pages->zoomMode(), ReportPageView::ZoomMode::Custom);
        EXPECT_DOUBLE_EQ(pages->zoomFactor(), 1.0);
        preview->close();
    });
    windows.runPreview(clickSettings(), *doc);
}

// The answers to the dialogs of one print from the preview: Output Options, then
// the name of the PDF file (empty: Cancel).
struct PrintAnswers {
    QString pdfFile;
    // Written by printFromThePreview, as is proposedFile, so that the caller can check them once
    // the dialogs are gone. Only pdfFile is an input.
    QString optionsTitle;
    QString proposedFile;
};

// Prints once from the open preview and answers both dialogs. The print action does not return
// until they are closed, which is why the timers may hold references to the arguments. Call it
// only while runPreview is running, since it uses windows.preview().
void printFromThePreview(QtReportWindows& windows, PrintAnswers& answers) {
    QTimer::singleShot(0, [&] {
        auto* options = qobject_cast<OutputOptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        answers.optionsTitle = options->windowTitle();
        // Queued before the options are accepted, so it fires in the event loop of the file dialog
        // that follows. Queued after accept() it would still be in time, but an ASSERT or a return
        // added between the two could leave that dialog unanswered.
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            // value(0) gives an empty string when nothing is selected, where an index would fail.
            answers.proposedFile = files->selectedFiles().value(0);
            if (answers.pdfFile.isEmpty()) {
                files->reject();
                return;
            }
            files->selectFile(answers.pdfFile);
            // accept() is virtual, so the call through QDialog still runs the file dialog's own
            // version.
            static_cast<QDialog*>(files)->accept(); // QFileDialog keeps its own accept protected
        });
        options->accept();
    });
    windows.preview()->printAction()->trigger();
}

// Prints twice from one preview, first cancelling the file dialog and then naming a file, which
// also shows that a cancelled print leaves the preview able to print again.
TEST(ReportWindows, WithoutAPrinterThePrintGoesToAPdfTheUserNames) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed: the test would print on it";
    HistoryStore store(HistoryStore::consecutiveDays(3));
    const auto doc = generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                    store.history(), QStringLiteral("歩野 太郎"));
    ASSERT_TRUE(doc);
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    QTemporaryDir out;
    // The name holds a space and Japanese characters, so the path has to come through the dialog
    // and the PDF writer unharmed.
    const QString pdf = QDir(out.path()).filePath("歩行記録 8月.pdf");
    // Its pdfFile stays empty, which printFromThePreview answers with Cancel.
    PrintAnswers cancelled;
    PrintAnswers named{pdf, {}, {}};
    QTimer::singleShot(0, [&] {
        printFromThePreview(windows, cancelled);
        EXPECT_TRUE(QDir(out.path()).isEmpty()) << "Cancel prints nothing";
        printFromThePreview(windows, named);
        windows.preview()->close();
    });
    windows.runPreview(clickSettings(), *doc);

    EXPECT_EQ(named.optionsTitle, QStringLiteral("Output Options"));
    EXPECT_EQ(named.proposedFile, defaultPdfPath());
    EXPECT_TRUE(defaultPdfPath().endsWith(QStringLiteral("/歩行記録.pdf")));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    // Read back from the written file, one entry for each page; three days of records fit on a
    // single page.
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1) << pages.join("\n--\n").toStdString();
    const QString text = pages.first().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("歩行記録"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("歩野 太郎"))) << text.toStdString();
    // The store keeps dates with hyphens, as the UPDATE further up shows, while the report prints
    // them with slashes.
    EXPECT_TRUE(text.contains(QStringLiteral("2009/08/03"))) << text.toStdString();
}

TEST(ReportWindows, WithoutTheFileDestinationAMissingPrinterIsReported) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed: the test would print on it";
    HistoryStore store(HistoryStore::consecutiveDays(3));
    const auto doc = generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                    store.history(), QString());
    ASSERT_TRUE(doc);
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    ReportSettings settings = clickSettings();
    // Clears this one flag and leaves the other setups as they were, so the missing file
    // destination is the only difference from the test before.
    settings.setups &= ~ReportSetups(ReportSetup::DestinationFile);
    QTimer::singleShot(0, [&] {
        // The inner timer is queued before the print action runs, so it fires while Output Options
        // is open. The outer one then goes on to close the preview once the action has returned.
        QTimer::singleShot(0, [&] {
            auto* options = qobject_cast<OutputOptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            options->accept();
        });
        windows.preview()->printAction()->trigger();
        windows.preview()->close();
    });
    windows.runPreview(settings, *doc);
    // Compares the whole list, so a second message or a different one fails as well.
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("No printer is installed.")});
}

TEST(ReportWindows, PrinterSetupOffersAPdfFileWithTheFileDestination) {
    QPrinter printer(QPrinter::HighResolution);
    for (const bool toFile : {true, false}) {
        // Settings are made afresh for each round, so the flag removed in one cannot carry over to
        // another.
        ReportSettings settings = clickSettings();
        if (!toFile)
            settings.setups &= ~ReportSetups(ReportSetup::DestinationFile);
        OutputOptionsDialog options(printer, settings);
        // Stays empty if the timer never reaches the printer dialog. An empty optional equals
        // neither true nor false, so the check below then fails in both rounds.
        std::optional<bool> offered;
        QTimer::singleShot(0, [&] {
            auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr);
            offered = setup->testOption(QAbstractPrintDialog::PrintToFile);
            setup->reject();
        });
        // Blocks in the printer dialog until the timer rejects it, so the answer is there for the
        // next line.
        options.printerSetup->click();
        EXPECT_EQ(offered, toFile);
    }
}

TEST(ReportWindows, StatusWindowShowsTheTextAndTakesCancel) {
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    std::unique_ptr<ReportStatus> status = windows.openStatus(clickSettings());
    // QPointer turns null when the dialog is destroyed, which lets the last check look at it after
    // the status is gone.
    QPointer<QDialog> dialog;
    // ReportStatus gives the test no access to its window, so the window is looked up among the
    // visible top-level ones by its object name.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("ReportStatus") && widget->isVisible())
            dialog = qobject_cast<QDialog*>(widget);
    }
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Report Status"));
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    status->setText(QStringLiteral("Generating page 7"));
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), QStringLiteral("Generating page 7"));
    EXPECT_FALSE(status->cancelRequested());
    QPushButton* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    // The click is only noted in the status; the code doing the work has to ask cancelRequested()
    // to learn of it.
    cancel->click();
    EXPECT_TRUE(status->cancelRequested());
    // The window belongs to the status object and must be destroyed with it at once, as no events
    // are processed before the next check.
    status.reset();
    EXPECT_FALSE(dialog) << "closes by itself";
}

// The status window shown now, or null.
QDialog* shownStatus() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("ReportStatus") && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
}

TEST(ReportWindows, StatusStandsOverTheMainWindowWhileGeneratingAndOverThePreviewWhilePrinting) {
    HistoryStore store(HistoryStore::consecutiveDays(3));
    const auto doc = generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                    store.history(), QString());
    ASSERT_TRUE(doc);
    RecordingDialogs dialogs;
    QWidget main;
    main.show();
    QtReportWindows windows(&main, dialogs);
    {
        // Held in a block of its own, so this status is gone before the second one opens and
        // shownStatus() cannot find the wrong window.
        const std::unique_ptr<ReportStatus> generating = windows.openStatus(clickSettings());
        ASSERT_NE(shownStatus(), nullptr);
        EXPECT_EQ(shownStatus()->parentWidget(), &main);
    }
    std::optional<bool> overThePreview;
    QTimer::singleShot(0, [&] {
        {
            // The preview is open now, so the same openStatus call must choose it as the parent
            // instead of the main window. The block ends the status before its parent is closed.
            const std::unique_ptr<ReportStatus> printing = windows.openStatus(clickSettings());
            ASSERT_NE(shownStatus(), nullptr);
            overThePreview = shownStatus()->parentWidget() == windows.preview();
        }
        windows.preview()->close();
    });
    windows.runPreview(clickSettings(), *doc);
    EXPECT_EQ(overThePreview, true);
}

TEST(ReportWindows, OutputOptionsOfferTheSetupsAndWriteThePrinter) {
    QPrinter printer(QPrinter::HighResolution);
    // PDF output lets the printer object keep copies and collation on a machine without a printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    ReportSettings settings = clickSettings();
    {
        OutputOptionsDialog dialog(printer, settings);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Output Options"));
        // The dialog is never shown, so isVisible() would be false for each control. isVisibleTo()
        // asks whether it would appear if the dialog did.
        for (QWidget* choice :
             {static_cast<QWidget*>(dialog.copies), static_cast<QWidget*>(dialog.collate),
              static_cast<QWidget*>(dialog.duplex), static_cast<QWidget*>(dialog.printerSetup)})
            EXPECT_TRUE(choice->isVisibleTo(&dialog)) << choice->objectName().toStdString();
        dialog.copies->setValue(3);
        dialog.collate->setChecked(true);
        dialog.accept();
    }
    // Read after the dialog is destroyed, so the values must have been written to the printer
    // itself when it was accepted.
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_TRUE(printer.collateCopies());
    // (A PDF printer keeps no duplex setting: that choice is seen only with a real printer.)

    settings.setups &= ~ReportSetups(ReportSetup::Copies | ReportSetup::Duplex);
    OutputOptionsDialog narrower(printer, settings);
    EXPECT_FALSE(narrower.copies->isVisibleTo(&narrower));
    EXPECT_FALSE(narrower.duplex->isVisibleTo(&narrower));
    EXPECT_TRUE(narrower.collate->isVisibleTo(&narrower));
}

} // namespace
} // namespace hk::test
