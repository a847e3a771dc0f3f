// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_japanese.h"
#include "tests/support/qt_print.h"
#include "tests/support/recording_dialogs.h"
#include "views/report/output_options_dialog.h"
#include "views/report/qt_report_windows.h"
#include "views/report/report_document.h"
#include "views/report/report_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// Installs the Japanese translation of Qt's own texts on the running application, then reads texts
// back from the translator, a message box and the report windows. Buttons and toolbar entries must
// come out in Japanese, while the report windows' titles stay in English.
TEST(QtJapanese, QtsOwnTextsAreJapaneseAndTheFixedTitlesStayAsTheyAre) {
    QTranslator* translator = installQtJapanese(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    // The translator applies to the whole application, so it is taken off again for the tests that
    // follow, even when an assertion ends this one early.
    const auto uninstall = qScopeGuard([translator] {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    });

    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("名前を付けて保存"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("アドレス:"));
    // Button texts are looked up when the box is made, so it has to come after the install.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ホコミチ 1.0"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));

    ReportSettings settings;
    ReportDocument empty;
    RecordingDialogs dialogs;
    QtReportWindows windows(nullptr, dialogs);
    ReportPreviewWindow preview(settings, empty, windows, dialogs);
    QStringList toolbar;
    // The actions are searched by text, so their order in the toolbar does not matter.
    for (const QAction* action : preview.findChildren<QAction*>())
        toolbar << action->text();
    for (const char* word : {"最初のページ", "次のページ", "印刷", "閉じる", "幅をあわせる"})
        EXPECT_TRUE(toolbar.contains(QString::fromUtf8(word)))
            << word << " in " << toolbar.join(' ').toStdString();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Report Preview"));

    QPrinter printer;
    OutputOptionsDialog options(printer, settings);
    EXPECT_EQ(options.collate->text(), QStringLiteral("丁合い"));
    EXPECT_EQ(options.windowTitle(), QStringLiteral("Output Options"));
    // Held until the end of the test: the status window is looked for while its owner is alive.
    const std::unique_ptr<ReportStatus> status = windows.openStatus(settings);
    QStringList statusTitles;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Found by object name, so the title can be compared independently.
        if (window->objectName() == QStringLiteral("ReportStatus") && window->isVisible())
            statusTitles << window->windowTitle();
    }
    EXPECT_EQ(statusTitles, QStringList{"Report Status"});
}

} // namespace
} // namespace hk::test
