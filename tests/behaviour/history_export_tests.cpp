// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/data_set_model.h"
#include "controls/db_grid.h"
#include "store/store_components.h"
#include "tests/support/form_fixture.h"
#include "tests/support/scripted_save_dialog.h"
#include "tests/support/walk_days.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace hk::test {
namespace {

// Enough rows for the export to exceed 20000 bytes, which the test with the size limit needs to
// stop it between the first and the last row.
constexpr int kDays = 400;

// The CSV export from the history page, with its list on screen.
class HistoryExport : public FormTest {
protected:
    HistoryExport() {
        std::vector<WalkDay> days = consecutiveWalkDays({2008, 7, 1}, kDays);
        // Gives 134 of the 400 days, index 0 to 399 in threes, a memo with a comma and multi-byte
        // text.
        for (std::size_t i = 0; i < days.size(); i += 3)
            days[i].diary = QStringLiteral("朝と夕方に散歩, 川沿い");
        insertWalkDays(storePath(), days);
        startForm();
        form().show();
        // EXPECT and not ASSERT, as a fatal assertion cannot stand in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }

    Query& history() { return form().store().qrykzrecordSort; }
    const DbGrid& list() { return *form().tabWalkRecord().dbgWalkRecord; }
    void showPage(int page) {
        form().PageControl1().setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    // Each export gets a new dialog that answers with the path. A file that cannot be opened gives
    // an empty array, the same as an empty file.
    QByteArray exportTo(const QString& name) {
        const QString path = QDir(folder()).filePath(name);
        form().setSaveDialog(std::make_unique<ScriptedSaveDialog>(path));
        QTest::mouseClick(form().tabWalkRecord().Button11, Qt::LeftButton);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The row the list shows as current: selected, marked and kept in view.
    int listRow() {
        // The negative results match no real row and tell the failures apart: -2 when the
        // selection is not one row or differs from the current index, -3 when the row header lacks
        // the mark.
        const QModelIndexList selected = list().selectionModel()->selectedRows();
        if (selected.size() != 1 || selected.front().row() != list().currentIndex().row())
            return -2;
        const int row = selected.front().row();
        if (list().model()->headerData(row, Qt::Vertical).toString() !=
            QString::fromUtf8(DataSetModel::kCurrentRowMark))
            return -3;
        return row;
    }

private:
    // Taken before the constructor body starts the form, so that the destructor can undo a change
    // of folder made during the test.
    QString startFolder_ = QDir::currentPath();

protected:
    ~HistoryExport() override { QDir::setCurrent(startFolder_); }
};

TEST_F(HistoryExport, OverTheShownListEndsOnTheLastRowAfterOneMoveAndWritesWhatAHiddenListWould) {
    showPage(1);
    history().moveTo(10);
    ASSERT_EQ(listRow(), 10);
    // Created after moveTo(10), so that this move is not counted.
    QSignalSpy moves(&history(), &DataSet::currentChanged);
    const QByteArray shown = exportTo(QStringLiteral("shown.txt"));
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(moves.count(), 1) << "the list catches up once, not once per row";
    EXPECT_EQ(history().currentRow(), kDays - 1);
    EXPECT_TRUE(history().isEof());
    EXPECT_EQ(listRow(), kDays - 1);

    showPage(0);
    history().moveTo(10);
    const QByteArray hidden = exportTo(QStringLiteral("hidden.txt"));
    // 401 line breaks: one line per day and one more. The memos hold no line break that would
    // upset the count.
    EXPECT_EQ(shown.count('\n'), kDays + 1);
    EXPECT_EQ(shown, hidden);
}

// A file that may not grow past a size, as a full disk would stop it mid-way.
class FileSizeLimit {
public:
    // Lowers the soft limit alone; with the hard one untouched, the destructor may raise it again
    // without privileges. SIGXFSZ is ignored first, because its default action ends the process.
    // Once ignored, an oversized write fails with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = saved_;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    // The limit goes back before the signal handler, so that no write meets the low limit with the
    // default action in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(HistoryExport, TheWaitCursorStandsWhileItWritesAndIsGoneAfterAlsoWhenItFails) {
    showPage(1);
    // Gets one entry per move of the current row, so comparing it with a list of one true checks
    // the number of moves and the cursor together.
    QList<bool> busyWhenTheListFollows;
    QObject::connect(&history(), &DataSet::currentChanged, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busyWhenTheListFollows << (cursor && cursor->shape() == Qt::WaitCursor);
    });
    exportTo(QStringLiteral("whole.txt"));
    EXPECT_EQ(busyWhenTheListFollows, QList<bool>{true});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    history().moveTo(0);
    // The moveTo(0) above may add an entry of its own, so the list is emptied after it and not
    // before.
    busyWhenTheListFollows.clear();
    {
        // The limit holds for every file the process writes, so the block ends right after the
        // export.
        const FileSizeLimit limit(20000);
        exportTo(QStringLiteral("cut.txt"));
    }
    // 27 is EFBIG on Linux, the error of a write past the size limit.
    EXPECT_EQ(dialogs_.errors, QStringList{"I/O エラー (27)"});
    EXPECT_EQ(busyWhenTheListFollows, QList<bool>{true});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(history().isEof());
    EXPECT_GT(history().currentRow(), 0);
    EXPECT_EQ(listRow(), history().currentRow()) << "the list shows the row being written";
}

} // namespace
} // namespace hk::test
