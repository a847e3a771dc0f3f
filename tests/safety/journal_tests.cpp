// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tform1.h"
#include "fault_support.h"
#include "kill_runner.h"
#include "store/journal_check.h"
#include "store/sqlite_connection.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/named_case.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/temp_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// The walk records in short: how many, the last day, and a digest of all of them.
QString walkRows(const QString& storePath) {
    SqliteConnection connection(storePath, SqliteConnection::Mode::ReadOnly);
    // The inner select hands the rows over in rowid order, so that equal records give an equal
    // digest.
    SqliteStatement rows(connection, QStringLiteral(R"(SELECT count(*), max(rcd_dateInt),
        group_concat(rcd_dateInt || ':' || rcd_footstep || ':' || diary, ',')
        FROM (SELECT * FROM "kztorvan:kzrecord" ORDER BY rowid))"));
    if (!rows.step())
        return QString();
    // The count stands first, before a space, because the end of the restore test cuts it out
    // again to compare numbers of days.
    return QStringLiteral("%1 days to %2, %3")
        .arg(rows.columnText(0), rows.columnText(1),
             QString::fromLatin1(
                 QCryptographicHash::hash(rows.columnText(2).toUtf8(), QCryptographicHash::Sha1).toHex()));
}

// A long history fills hundreds of pages, of which a registration's journal holds a few.
void addYearsOfDays(const TempStore& store) {
    // Gives 1000 rows, i from 0 to 999, one a day from 1990-01-01 to 1992-09-26. For i = 31 the
    // day is 1990-02-01, its key 19900201, its month 1990/02 and its steps 6031. The values follow
    // the table's column order, as no columns are named.
    store.execute(QStringLiteral(R"(WITH RECURSIVE n(i, day) AS (SELECT 0, '1990-01-01' UNION ALL
        SELECT i + 1, date(day, '+1 day') FROM n WHERE i < 999)
        INSERT INTO "kztorvan:kzrecord" SELECT 1, day, CAST(replace(day, '-', '') AS INTEGER), '月',
        replace(substr(day, 1, 7), '-', '/'), 6000 + i, 8000, 75, 70, 4.2, 170, 65.5, 22.6644, 20, 39,
        'メモ ' || i, '2009-08-03 21:15:42.000' FROM n)"));
}

struct RestoreCase {
    const char* name;
    bool largeStore;
    const char* putBack; // "kept": a copy the user made; "backup": the program's dated copy; "": nothing
    // The kill at the n-th write into the store file during a registration: 1 leaves the
    // file as it was (the journal synced), 2 after its page 1 was written.
    int killAtStoreWrite;
};

// Register, close, keep a copy; register more, crash during a registration (a hot
// journal is left); put a copy back with the journal still beside it; start.
class RestoredBesideAJournal : public testing::TestWithParam<RestoreCase> {
protected:
    // The long history goes in before any program runs, so the kept copy and the dated backup hold
    // it as well.
    RestoredBesideAJournal() : store_(TempStore::Content::Supplied, killScratchFolder()) {
        if (GetParam().largeStore)
            addYearsOfDays(store_);
    }

    QString folder() const { return store_.folder(); }
    QString storePath() const { return store_.storePath(); }
    // Gives a path only when exactly one file matches. None or several give an empty string, which
    // the callers assert against, so a stray second backup fails the test instead of being picked
    // by chance.
    QString backupFile(const QString& pattern) const {
        const QStringList names = QDir(backupFolderOf(storePath())).entryList({pattern}, QDir::Files);
        return names.size() == 1 ? QDir(backupFolderOf(storePath())).filePath(names.front()) : QString();
    }

    TempStore store_;
    // The crash pair's name comes from this time: 20300102-030405.
    FixedClock clock_ = FixedClock::at(2030, 1, 2, 3, 4, 5);
    RecordingDialogs dialogs_;
};

// Takes three states in turn: the kept copy, the rows before the crash, and the files as the kill
// left them. What the start-up must show depends on which store then lies beside the journal.
TEST_P(RestoredBesideAJournal, OpensTheRestoredStoreAsItIsOrRollsItsOwnJournalBack) {
    QTemporaryDir kept;
    const QString keptCopy = QDir(kept.path()).filePath("kztorvan.nx1");
    QString keptRows;
    QString beforeCrashRows;
    QByteArray journal;
    {
        KillRunner program(folder());
        // The first argument is the index of the first planned day. Both registrations here are
        // for day 0, a first and a second pass, and the next run does the same for day 1.
        ASSERT_EQ(program.run(0, {"register", "register"}).fault, QString());
        ASSERT_TRUE(QFile::copy(storePath(), keptCopy));
        keptRows = walkRows(keptCopy);
        // Moves the store on past the kept copy, so the journal of the later crash starts from a
        // state which that copy never had.
        ASSERT_EQ(program.run(1, {"register", "register"}).fault, QString());
        beforeCrashRows = walkRows(storePath());
        // With killAtStoreWrite 2 the step reads register@2:kztorvan.nx1. Only calls on the store
        // file count, so writes to the journal do not shift the moment of the kill.
        const KillRunner::Run crash =
            program.run(2, {QStringLiteral("register@%1:kztorvan.nx1").arg(GetParam().killAtStoreWrite)});
        ASSERT_TRUE(crash.killed);
        // Read now, since the start-up moves the journal away.
        journal = fileBytes(storePath() + "-journal");
        ASSERT_EQ(readJournal(storePath()).verdict, JournalVerdict::Belongs)
            << "the crash left no hot journal";
    }
    const QString putBack = QString::fromUtf8(GetParam().putBack);
    // Holds when nothing is put back: rolling back undoes the killed registration and leaves days
    // 0 and 1.
    QString expectedRows = beforeCrashRows;
    if (!putBack.isEmpty()) {
        // Each question mark stands for one character, so the pattern takes names with an
        // eight-character date and not the longer ones that end in -crash.
        const QString from = putBack == "kept" ? keptCopy : backupFile("kztorvan-????????.nx1");
        ASSERT_FALSE(from.isEmpty());
        expectedRows = walkRows(from);
        // QFile::copy does not overwrite, so the store is removed first. The journal stays where
        // it is.
        ASSERT_TRUE(QFile::remove(storePath()) && QFile::copy(from, storePath()));
        // The same journal that belonged to the crashed store is now judged foreign, though its
        // own bytes have not changed.
        EXPECT_EQ(readJournal(storePath()).verdict, JournalVerdict::Foreign);
    }
    // Taken before the window opens, because the start-up may write to the store.
    const QByteArray restored = fileBytes(storePath());

    {
        TForm1 form(folder(), clock_, dialogs_);
        EXPECT_EQ(dialogs_.errors, QStringList());
        EXPECT_FALSE(QFile::exists(storePath() + "-journal"));
        EXPECT_EQ(walkRows(storePath()), expectedRows);
        EXPECT_NO_THROW(verifyStore(storePath()));
        // Store and journal as they were found, in a dated pair.
        const QString pair = backupFile("kztorvan-20300102-030405-crash.nx1");
        ASSERT_FALSE(pair.isEmpty());
        EXPECT_EQ(fileBytes(pair), restored);
        // The store's own journal keeps the plain -journal name in the pair, so the two still work
        // together as a store and its hot journal.
        if (putBack.isEmpty()) {
            EXPECT_EQ(dialogs_.messages, QStringList());
            EXPECT_EQ(fileBytes(pair + "-journal"), journal);
        } else {
            ASSERT_EQ(dialogs_.messages.size(), 1);
            EXPECT_TRUE(dialogs_.messages[0].contains("このデータファイルのものではありません"))
                << dialogs_.messages[0].toStdString();
            EXPECT_TRUE(dialogs_.messages[0].contains(pair + "-journal.unmatched"));
            // The added suffix matters: SQLite looks for a journal under the store's name plus
            // -journal, and would try to play this one back into the crash copy if it lay there.
            EXPECT_EQ(fileBytes(pair + "-journal.unmatched"), journal);
            EXPECT_FALSE(QFile::exists(pair + "-journal"));
        }
    }
    // The store goes on as usual.
    KillRunner program(folder());
    // Day 10 is used by none of the earlier runs, which had days 0, 1 and 2, so one registration
    // must add exactly one row.
    const KillRunner::Run after = program.run(10, {"register"});
    EXPECT_EQ(after.fault, QString());
    // For a text that begins "1002 days to", the part before the first space gives 1002, and 1003
    // is expected.
    EXPECT_EQ(walkRows(storePath()).section(u' ', 0, 0).toInt(),
              expectedRows.section(u' ', 0, 0).toInt() + 1);
}

// Five cases put a copy back and two leave the crashed store in place. Both kinds occur with small
// and large stores, and with kills at the first and the second store write.
INSTANTIATE_TEST_SUITE_P(Stores, RestoredBesideAJournal,
                         testing::Values(RestoreCase{"small_kept_copy", false, "kept", 1},
                                         RestoreCase{"small_kept_copy_page_one_written", false, "kept", 2},
                                         RestoreCase{"small_dated_backup", false, "backup", 1},
                                         RestoreCase{"large_kept_copy", true, "kept", 2},
                                         RestoreCase{"large_dated_backup", true, "backup", 1},
                                         RestoreCase{"small_own_journal", false, "", 1},
                                         RestoreCase{"large_own_journal_page_one_written", true, "", 2}),
                         CaseName());

} // namespace
} // namespace hk::test
