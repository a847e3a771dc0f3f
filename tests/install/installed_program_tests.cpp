// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/run_log_page.h"
#include "app/pages/walk_record_page.h"
#include "app/read_only_run.h"
#include "app/tform1.h"
#include "tests/install/install_layout.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/qt_print.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/scripted_save_dialog.h"
#include "views/csv_export.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace hk::test {
namespace {

// The window as main() makes it for an installed program, over a temporary prefix
// and home.
class InstalledProgram : public testing::Test {
protected:
    ~InstalledProgram() override { QDir::setCurrent(startFolder_); }

    TForm1& start() {
        form_.reset(); // a program ends before the next one starts: it holds the store's lock
        form_ = std::make_unique<TForm1>(layout.places(), clock, dialogs);
        return *form_;
    }
    QString diaryStore() const { return QDir(layout.diaryFolder()).filePath("kztorvan.nx1"); }
    QString runsInDiary() const {
        return scalarOf(diaryStore(), R"(select count(*) from "kztorvan:gcount")");
    }

    // A CSV export into a folder of its own, which becomes the current folder.
    void exportElsewhere() {
        form_->setSaveDialog(
            std::make_unique<ScriptedSaveDialog>(QDir(elsewhere_.path()).filePath("history.txt")));
        form_->tabWalkRecord().Button11->click();
        ASSERT_EQ(QDir::currentPath(), elsewhere_.path());
    }
    QString elsewhere() const { return elsewhere_.path(); }

    // Clicks the report button; true when a preview opened (it is closed at once).
    bool previewOpens() {
        bool opened = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowTitle() == QStringLiteral("Report Preview")) {
                    opened = true;
                    window->close();
                }
            }
        });
        poll.start(20);
        form_->tabWalkRecord().Button12->click();
        return opened;
    }

    InstallLayout layout;
    FixedClock clock = FixedClock::at(2009, 8, 3, 21, 15, 42);
    RecordingDialogs dialogs;

private:
    QTemporaryDir elsewhere_;
    std::unique_ptr<TForm1> form_;
    QString startFolder_ = QDir::currentPath();
};

TEST_F(InstalledProgram, FirstStartMakesTheDiaryAndLaterStartsKeepItThere) {
    layout.installTemplate();
    layout.installReportDefinition();
    const QStringList prefix = layout.prefixSnapshot();

    TForm1& first = start();
    EXPECT_EQ(first.tabRunLog().edtStartRC->text(), "1");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(runsInDiary(), "1");
    // The day's copy is made beside the window, once the store is checked whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.storeWatch() && first.storeWatch()->isDone(); }, 60000));
    EXPECT_TRUE(QFileInfo::exists(QDir(layout.diaryFolder()).filePath("backup/kztorvan-20090803.nx1")));

    clock.advanceMs(std::int64_t{60} * 1000);
    EXPECT_EQ(start().tabRunLog().edtStartRC->text(), "2");
    EXPECT_EQ(runsInDiary(), "2");
    EXPECT_EQ(layout.prefixSnapshot(), prefix);
}

TEST_F(InstalledProgram, ReportIsFoundInTheShareFolderAfterAnExportElsewhere) {
    layout.installTemplate();
    start();
    exportElsewhere();
    // no copy anywhere: the message names the current folder
    EXPECT_FALSE(previewOpens());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors.first(),
              QStringLiteral("The following reporting project does not exist:\r\"%1\"")
                  .arg(QDir(elsewhere()).filePath("WalkRecord.rav")));

    dialogs.clear();
    layout.installReportDefinition();
    EXPECT_TRUE(previewOpens());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

TEST_F(InstalledProgram, ReportInTheDiaryFolderIsFoundAfterAnExportElsewhere) {
    layout.installTemplate();
    start();
    // the user's own definition, and none installed
    ASSERT_TRUE(QFile::copy(HK_REPORT_DEFINITION, QDir(layout.diaryFolder()).filePath("WalkRecord.rav")));
    exportElsewhere();
    EXPECT_TRUE(previewOpens());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

} // namespace
} // namespace hk::test
