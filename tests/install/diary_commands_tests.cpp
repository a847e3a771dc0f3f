// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/diary_commands.h"
#include "app/pages/walk_record_page.h"
#include "app/tform1.h"
#include "store/journal_check.h"
#include "store/store_backup.h"
#include "store/store_lock.h"
#include "tests/install/install_layout.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/scripted_save_dialog.h"
#include "tests/support/temp_store.h"
#include "tests/support/walk_days.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// A diary in a folder of its own, reached as --diary reaches it.
class DiaryCommand : public testing::Test {
protected:
    // Feeds the options through the real parser, with a program name in front as argv has it. A
    // parse error is recorded by EXPECT only, so the command still runs and its result is
    // returned.
    CommandResult run(const QStringList& options) {
        const ParsedCommandLine parsed = parseCommandLine(QStringList{"hokomichi"} + options);
        EXPECT_FALSE(parsed.error) << parsed.error.value_or(QString()).toStdString();
        // The diary folder is set on the places directly, so these runs carry no --diary option.
        return runDiaryCommand(parsed.commandLine,
                               StorePlaces::portable(QString()).withDiaryFolder(diary.folder()), clock);
    }
    // Builds the name only; the file may not exist yet.
    QString backupOf(int year, int month, int day) const {
        return backupPathFor(diary.storePath(), encodeDate(year, month, day));
    }
    // A dated copy of the diary as it is now, its walk days first topped up to days.
    void makeBackup(int year, int month, int day, int days) {
        // New days follow on from those stored, counted from 2009/06/01: with 3 stored and 12
        // wanted, 9 are added from 2009/06/04. Callers must therefore ask for at least as many
        // days as the diary holds.
        const int have = walkDays();
        insertWalkDays(diary.storePath(),
                       consecutiveWalkDays(decodeDate(encodeDate(2009, 6, 1) + have), days - have));
        // QFile::copy makes no folders, and mkpath is content when the folder is already there.
        QDir().mkpath(backupFolderOf(diary.storePath()));
        // QFile::copy does not overwrite, so each date can be backed up once per test. A failed
        // ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(QFile::copy(diary.storePath(), backupOf(year, month, day)));
    }
    // The table's name holds a colon, hence the quotes inside the SQL.
    int walkDays() const { return diary.scalar(R"(select count(*) from "kztorvan:kzrecord")").toInt(); }

    TempStore diary;
    // Fixed to the second because the name of the copy kept by a restore is built from it.
    FixedClock clock = FixedClock::at(2009, 8, 3, 21, 15, 42);
};

// Shortens the file at its end and leaves its beginning as it was, so damage shows only to a check
// that looks further than the start of the store.
void cutOnePage(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() - 4096));
}

TEST_F(DiaryCommand, CheckTellsAWholeStoreFromADamagedOneAndWritesNothing) {
    const CommandResult whole = run({"--check"});
    EXPECT_EQ(whole.status, kExitDone);
    EXPECT_EQ(whole.out, QStringLiteral("データファイル \"%1\" は正常です。\n").arg(diary.storePath()));

    cutOnePage(diary.storePath());
    // Bytes and folder listing are taken after the cut, so any later difference was made by the
    // check itself.
    const QByteArray damaged = bytesOf(diary.storePath());
    const QStringList files = QDir(diary.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const CommandResult result = run({"--check"});
    EXPECT_EQ(result.status, kExitFailed);
    EXPECT_TRUE(result.out.isEmpty());
    // Either message will do: the damage may be reported by the check or already stop the store
    // from being read.
    EXPECT_TRUE(result.err.contains(QStringLiteral("\"%1\" は壊れています").arg(diary.storePath())) ||
                result.err.contains(QStringLiteral("\"%1\" を読めません").arg(diary.storePath())))
        << result.err.toStdString();
    EXPECT_EQ(bytesOf(diary.storePath()), damaged);
    EXPECT_EQ(QDir(diary.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
}

TEST_F(DiaryCommand, CheckLeavesAJournalForTheWindowToRollBack) {
    QFile journal(journalPathOf(diary.storePath()));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    // Non-zero filling matters: SQLite takes a journal whose first byte is zero as finished and
    // would have nothing to roll back.
    journal.write(QByteArray(512, '\x01'));
    // Closing flushes the bytes, so the command meets the whole journal on disk.
    journal.close();
    const QByteArray store = bytesOf(diary.storePath());

    const CommandResult result = run({"--check"});
    EXPECT_EQ(result.status, kExitFailed);
    // The message has to name the journal, since the store itself is not what stops the check.
    EXPECT_TRUE(result.err.contains(journalPathOf(diary.storePath()))) << result.err.toStdString();
    EXPECT_EQ(bytesOf(diary.storePath()), store);
    EXPECT_EQ(bytesOf(journalPathOf(diary.storePath())), QByteArray(512, '\x01'));
}

TEST_F(DiaryCommand, MissingDiaryIsNamedAndNotMade) {
    QTemporaryDir empty;
    // The folder is named but not created, inside a temporary folder that is otherwise empty.
    const QString folder = QDir(empty.path()).filePath("none");
    for (const QStringList& options :
         {QStringList{"--check"}, QStringList{"--export-csv", empty.filePath("a.txt")}}) {
        // Here --diary is parsed as well, which run() leaves out, and the places point to the same
        // folder.
        const ParsedCommandLine parsed =
            parseCommandLine(QStringList{"hokomichi", "--diary", folder} + options);
        const CommandResult result = runDiaryCommand(
            parsed.commandLine, StorePlaces::portable(QString()).withDiaryFolder(folder), clock);
        EXPECT_EQ(result.status, kExitFailed);
        EXPECT_TRUE(result.err.contains("が見つかりません")) << result.err.toStdString();
    }
    // One listing covers both runs: neither the diary folder nor the export file a.txt may have
    // appeared.
    EXPECT_EQ(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(DiaryCommand, BackupsAreListedNewestFirstWithTheirDaysAndCheck) {
    // With no backup made yet, the answer is a sentence naming the folder, not an empty list.
    EXPECT_EQ(run({"--backups"}).out,
              QStringLiteral("バックアップはありません (%1)。\n").arg(backupFolderOf(diary.storePath())));
    makeBackup(2009, 8, 1, 3);
    // The second copy holds 12 days against 3, so a count printed on the wrong line would show.
    makeBackup(2009, 8, 2, 12);
    cutOnePage(backupOf(2009, 8, 2));
    // A copy kept by a restore lies in the same folder and carries a date too, but must not be
    // listed as a backup of that day.
    QFile::copy(diary.storePath(),
                QDir(backupFolderOf(diary.storePath())).filePath("kztorvan-20090802-101010-crash.nx1"));

    const CommandResult result = run({"--backups"});
    // A damaged backup is a finding in the list, not a failure of the command.
    EXPECT_EQ(result.status, kExitDone);
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    // One line ahead of the two backups; a fourth would mean the crash copy was listed.
    ASSERT_EQ(lines.size(), 3) << result.out.toStdString();
    // No day count can be given for the damaged copy, so a dash stands in its place. Only the
    // start is compared, as the wording after the path is left open.
    EXPECT_TRUE(lines[1].startsWith(
        QStringLiteral("2009/08/02      - 日分  異常: データファイル \"%1\"").arg(backupOf(2009, 8, 2))))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("2009/08/01      3 日分  正常"));
}

TEST_F(DiaryCommand, RestorePutsTheBackupInPlaceAndKeepsTheDiaryAndItsJournal) {
    makeBackup(2009, 8, 1, 3);
    // Takes the diary two days past the backup, so the two files differ and a restore that did
    // nothing would be noticed.
    insertWalkDays(diary.storePath(), consecutiveWalkDays({2009, 7, 20}, 2));
    const QByteArray current = bytesOf(diary.storePath());
    QFile journal(journalPathOf(diary.storePath()));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("left by a crash");
    journal.close();

    {
        // The lock lasts to the end of this block; the second restore below needs it released.
        const StoreLock running(diary.storePath()); // the window on this diary
        const CommandResult refused = run({"--restore", "2009-08-01"});
        EXPECT_EQ(refused.status, kExitDiaryInUse);
        EXPECT_TRUE(refused.err.contains("起動しているホコミチが使用中です")) << refused.err.toStdString();
        EXPECT_EQ(bytesOf(diary.storePath()), current);
    }
    // The date is accepted without hyphens as well as with them.
    const CommandResult result = run({"--restore", "20090801"});
    ASSERT_EQ(result.status, kExitDone) << result.err.toStdString();
    EXPECT_EQ(bytesOf(diary.storePath()), bytesOf(backupOf(2009, 8, 1)));
    EXPECT_EQ(walkDays(), 3);
    // A journal left here would belong to the former diary, and SQLite could roll its pages into
    // the restored store.
    EXPECT_FALSE(QFileInfo::exists(journalPathOf(diary.storePath())));
    // The name comes from the fixture's clock: 2009/08/03 21:15:42 gives 20090803-211542.
    const QString kept =
        QDir(backupFolderOf(diary.storePath())).filePath("kztorvan-20090803-211542-crash.nx1");
    EXPECT_EQ(bytesOf(kept), current);
    // The journal moves under the kept copy's new name, so the pair still belongs together.
    EXPECT_EQ(bytesOf(kept + "-journal"), QByteArray("left by a crash"));
    EXPECT_TRUE(result.out.contains(kept)) << result.out.toStdString();
    EXPECT_EQ(run({"--check"}).status, kExitDone);
}

TEST_F(DiaryCommand, RestoreRefusesAMissingOrDamagedBackupAndLeavesTheDiary) {
    makeBackup(2009, 8, 1, 3);
    cutOnePage(backupOf(2009, 8, 1));
    const QByteArray current = bytesOf(diary.storePath());
    // The first date has a backup that is cut short, the second has none at all.
    for (const char* date : {"2009-08-01", "2009-08-02"}) {
        const CommandResult result = run({"--restore", date});
        EXPECT_EQ(result.status, kExitFailed) << date;
        EXPECT_EQ(bytesOf(diary.storePath()), current) << date;
    }
    // No crash copy appears either, so the refusal comes before the diary is set aside.
    EXPECT_EQ(QDir(backupFolderOf(diary.storePath())).entryList(QDir::Files),
              QStringList{"kztorvan-20090801.nx1"});
}

// The page's export and the command line's, over the same diary.
TEST_F(DiaryCommand, ExportCsvWritesTheBytesOfThePagesExport) {
    std::vector<WalkDay> days = consecutiveWalkDays({2009, 7, 30}, 4);
    // A comma and quotes inside the text make the export quote and escape the field.
    days[1].diary = QStringLiteral("朝と夕方に, \"散歩\"");
    // These three values are optional; without them the day must still give a full row.
    days[2].weightUnits.reset();
    days[2].bmiUnits.reset();
    days[2].bfpUnits.reset();
    // Midnight is a time like others and must not be taken for a missing one.
    days[3].registered = TimeOfDay{0, 0, 0, 0};
    insertWalkDays(diary.storePath(), days);
    QTemporaryDir out;
    const QString pagePath = out.filePath("page.txt");
    {
        // The block closes the window before the command line opens the same diary.
        RecordingDialogs dialogs;
        TForm1 form(diary.folder(), clock, dialogs);
        form.setSaveDialog(std::make_unique<ScriptedSaveDialog>(pagePath));
        // click() runs the export before it returns, so errors and file can be looked at straight
        // away.
        form.tabWalkRecord().Button11->click();
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    }
    const QString linePath = out.filePath("line.txt");
    const CommandResult result = run({"--export-csv", linePath});
    ASSERT_EQ(result.status, kExitDone) << result.err.toStdString();
    EXPECT_EQ(bytesOf(linePath), bytesOf(pagePath));
    // Four days and one further line, each ended by CR LF; the diary text adds no line break of
    // its own.
    EXPECT_EQ(bytesOf(linePath).count("\r\n"), 5);

    // The device exists and could be opened for writing, so it is refused for its kind, not for a
    // failed open.
    const CommandResult device = run({"--export-csv", "/dev/null"});
    EXPECT_EQ(device.status, kExitFailed);
    EXPECT_TRUE(device.err.contains("通常のファイルではない")) << device.err.toStdString();
}

} // namespace
} // namespace hk::test
