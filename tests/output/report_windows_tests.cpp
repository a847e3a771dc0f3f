#include "tests/output/history_fixture.h"
#include "tests/support/recording_dialogs.h"
#include "views/report/output_options_dialog.h"
#include "views/report/qt_report_windows.h"
#include "views/report/report_document.h"
#include "views/report/report_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

ReportSettings clickSettings() {
    ReportSettings settings;
    settings.options = ReportOption::ShowStatus | ReportOption::AllowPreviewPrint;
    settings.previewState = ReportWindowState::Maximized;
    settings.setups = ReportSetups::fromInt(510);
    return settings;
}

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

    bool checked = false;
    QTimer::singleShot(0, [&] {
        ReportPreviewWindow* preview = windows.preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Report Preview"));
        EXPECT_TRUE(preview->windowState().testFlag(Qt::WindowMaximized));
        EXPECT_EQ(preview->pages()->zoomMode(), QPrintPreviewWidget::CustomZoom);
        EXPECT_DOUBLE_EQ(preview->pages()->zoomFactor(), 1.0);
        EXPECT_EQ(preview->pages()->pageCount(), 3);
        EXPECT_TRUE(preview->printAction()->isEnabled());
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

TEST(ReportWindows, PrintAsksForOutputOptionsAndReportsAMissingPrinter) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed: the test would print on it";
    HistoryStore store(HistoryStore::consecutiveDays(3));
    const auto doc = generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                    store.history(), QString());
    ASSERT_TRUE(doc);
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    QString optionsTitle;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* options = qobject_cast<OutputOptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            optionsTitle = options->windowTitle();
            options->accept();
        });
        windows.preview()->printAction()->trigger();
        windows.preview()->close();
    });
    windows.runPreview(clickSettings(), *doc);
    EXPECT_EQ(optionsTitle, QStringLiteral("Output Options"));
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("No printer is installed.")});
}

TEST(ReportWindows, StatusWindowShowsTheTextAndTakesCancel) {
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    std::unique_ptr<ReportStatus> status = windows.openStatus(clickSettings());
    QPointer<QDialog> dialog;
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
    cancel->click();
    EXPECT_TRUE(status->cancelRequested());
    status.reset();
    EXPECT_FALSE(dialog) << "closes by itself";
}

TEST(ReportWindows, OutputOptionsOfferTheSetupsAndWriteThePrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    ReportSettings settings = clickSettings();
    {
        OutputOptionsDialog dialog(printer, settings);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Output Options"));
        for (QWidget* choice :
             {static_cast<QWidget*>(dialog.copies), static_cast<QWidget*>(dialog.collate),
              static_cast<QWidget*>(dialog.duplex), static_cast<QWidget*>(dialog.printerSetup)})
            EXPECT_TRUE(choice->isVisibleTo(&dialog)) << choice->objectName().toStdString();
        dialog.copies->setValue(3);
        dialog.collate->setChecked(true);
        dialog.accept();
    }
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
