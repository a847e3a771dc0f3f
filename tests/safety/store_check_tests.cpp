// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/db_grid.h"
#include "fault_support.h"
#include "store/journal_check.h"
#include "store/sqlite_connection.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "store/store_components.h"
#include "tests/support/failure_of.h"
#include "tests/support/form_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/walk_days.h"
#include "values/failure.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// The message verifyStore fails with, or "".
QString storeCheckFailure(const QString& path) {
    return failureOf([&] { verifyStore(path); });
}

// Cuts the file down to its first size bytes; 0 leaves an empty file in place.
void resizeTo(const QString& path, qint64 size) {
    ASSERT_TRUE(QFile::resize(path, size));
}

// Replaces everything from the given offset to the end and keeps the file's size. The generator
// has a fixed seed, so each run writes the same noise and a failure can be repeated.
void overwrite(const QString& path, qint64 from) {
    QFile file(path);
    // ReadWrite keeps the content; WriteOnly alone would truncate the file, and the size taken
    // below would be 0.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray noise(file.size() - from, Qt::Uninitialized);
    QRandomGenerator generator(8);
    for (char& byte : noise)
        byte = static_cast<char>(generator.bounded(256));
    file.seek(from);
    ASSERT_EQ(file.write(noise), noise.size());
}

// A sound SQLite file that some other program made.
void replaceWithForeignDatabase(const QString& path) {
    // SQLite takes an empty file for a new database, so the statements below build a sound one
    // under the store's own name.
    ASSERT_TRUE(QFile::resize(path, 0));
    SqliteConnection(path).execute(
        QStringLiteral("CREATE TABLE notes(text); INSERT INTO notes VALUES('x');"));
}

// One way to spoil a store: damage is applied to the path of a fresh copy, and says is UTF-8 text
// that the failure message must contain.
struct DamageCase {
    const char* name;
    void (*damage)(const QString& path);
    const char* says;
};

class DamagedStore : public testing::TestWithParam<DamageCase> {};

// Both snapshots are taken after the damage and before the check, so a repair, a journal or any
// other file left by the check shows up as a difference.
TEST_P(DamagedStore, FailsNamingTheFileAndLeavesEverythingAsItWas) {
    TempStore store;
    GetParam().damage(store.storePath());
    const QByteArray before = fileBytes(store.storePath());
    const QStringList entries = folderEntries(store.folder());

    const QString message = storeCheckFailure(store.storePath());
    EXPECT_TRUE(message.startsWith(QStringLiteral("データファイル \"%1\" ").arg(store.storePath())))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().says))) << message.toStdString();
    EXPECT_EQ(fileBytes(store.storePath()), before);
    EXPECT_EQ(folderEntries(store.folder()), entries);
}

// The sizes decide which layer complains. 50 bytes is less than SQLite's 100-byte header, so the
// file is no database at all. 20480 bytes is five whole 4096-byte pages, so the header still reads
// but promises more pages than there are, as it does with one page cut off. Noise from offset 0
// destroys the header; noise from 100 spares it, and the fault is met only in the pages' content.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStore,
    testing::Values(
        DamageCase{"missing", [](const QString& p) { QFile::remove(p); }, "が見つかりません"},
        DamageCase{"folder", [](const QString& p) { QFile::remove(p) && QDir().mkdir(p); },
                   "はファイルではありません"},
        DamageCase{"zero_length", [](const QString& p) { resizeTo(p, 0); }, "は空です"},
        DamageCase{"half", [](const QString& p) { resizeTo(p, 20480); }, "database disk image is malformed"},
        DamageCase{"header_cut", [](const QString& p) { resizeTo(p, 50); }, "file is not a database"},
        DamageCase{"one_page_short", [](const QString& p) { resizeTo(p, QFileInfo(p).size() - 4096); },
                   "database disk image is malformed"},
        DamageCase{"garbage", [](const QString& p) { overwrite(p, 0); }, "file is not a database"},
        DamageCase{"garbage_after_header", [](const QString& p) { overwrite(p, 100); },
                   "database disk image is malformed"},
        DamageCase{"foreign", replaceWithForeignDatabase, "はホコミチのデータファイルではありません"},
        DamageCase{"newer_version", makeNewerVersion,
                   "は新しい版のホコミチのものです (データの版 2、この版が読めるのは 1 まで)"}),
    CaseName());

// The folder listing must hold the store alone, so the check may leave no journal, lock or copy
// beside it.
TEST(StoreCheck, PassesTheSuppliedStoreWithoutTouchingIt) {
    TempStore store;
    const QByteArray before = fileBytes(store.storePath());
    EXPECT_EQ(storeCheckFailure(store.storePath()), QString());
    EXPECT_EQ(fileBytes(store.storePath()), before);
    EXPECT_EQ(folderEntries(store.folder()), QStringList{"kztorvan.nx1"});
}

// The files as a kill -9 leaves them in the middle of a write: the store already
// holds new pages, the journal the old ones.
void copyMidTransaction(const TempStore& from, const QString& toFolder) {
    SqliteConnection writer(from.storePath());
    // A cache of one page cannot hold 2000 rows of 200 digits each, so SQLite has to write changed
    // pages into the store before any commit, and must sync the journal before that. With the
    // default cache the changes could stay in memory, and the copied store would still be the old
    // one.
    writer.execute(QStringLiteral(
        "PRAGMA cache_size=1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
        "i<2000) "
        "INSERT INTO \"kztorvan:gcount\" (START_DATE_TIME) SELECT printf('%0200d', i) FROM n;"));
    // Copied while the transaction is open: ending it first would leave no cut-off write to copy.
    for (const QString& name : {QStringLiteral("kztorvan.nx1"), QStringLiteral("kztorvan.nx1-journal")})
        ASSERT_TRUE(QFile::copy(QDir(from.folder()).filePath(name), QDir(toFolder).filePath(name)));
    // Puts the source store back to its old pages; the copies in toFolder keep the interrupted
    // state.
    writer.execute(QStringLiteral("ROLLBACK"));
}

TEST(StoreCheck, RollsBackAWriteThatWasCutOffAndPasses) {
    TempStore original;
    // Dumped before the cut-off write, this is the content the rollback has to bring back.
    const QString expected = storeDump(original.storePath());
    QTemporaryDir crashed;
    copyMidTransaction(original, crashed.path());
    const QString path = QDir(crashed.path()).filePath("kztorvan.nx1");
    // Guards the test itself: if no new page had reached the copied store, the dump below would
    // match without any rollback.
    ASSERT_NE(fileBytes(path), fileBytes(original.storePath()));

    // The rollback is a step of its own that comes before the check. Afterwards the journal must
    // be gone as well, or a later open could find it again.
    rollBackJournal(path);
    EXPECT_EQ(storeCheckFailure(path), QString());
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    EXPECT_EQ(storeDump(path), expected);
}

TEST(StoreCheck, LeavesALaterProgramsStoreAndItsJournalAlone) {
    TempStore original;
    // The version is raised before the interrupted write, so the copied store and its journal both
    // come from the newer store.
    makeNewerVersion(original.storePath());
    QTemporaryDir crashed;
    copyMidTransaction(original, crashed.path());
    const QString path = QDir(crashed.path()).filePath("kztorvan.nx1");
    const QByteArray store = fileBytes(path);
    const QByteArray journal = fileBytes(path + "-journal");

    // An ordinary SQLite open rolls a leftover journal back at its first read, changing the store
    // and removing the journal. That both files keep their bytes shows that the version is found
    // out without such an open.
    EXPECT_TRUE(storeCheckFailure(path).contains("は新しい版のホコミチのものです"));
    EXPECT_EQ(fileBytes(path), store);
    EXPECT_EQ(fileBytes(path + "-journal"), journal);
}

TEST(StoreCheck, NeverRollsAJournalIntoAFileThatIsNotOurs) {
    TempStore original;
    QTemporaryDir crashed;
    copyMidTransaction(original, crashed.path());
    const QString path = QDir(crashed.path()).filePath("kztorvan.nx1");
    // Only the store is overwritten; the journal beside it is still one that SQLite could play
    // back.
    overwrite(path, 0);
    const QByteArray store = fileBytes(path);
    const QByteArray journal = fileBytes(path + "-journal");

    // With a journal present the message leaves open whether the file is foreign or broken, unlike
    // the "garbage" case of DamagedStore, where SQLite's own words are expected.
    EXPECT_TRUE(storeCheckFailure(path).contains("はホコミチのデータファイルではないか、壊れています"));
    EXPECT_EQ(fileBytes(path), store);
    EXPECT_EQ(fileBytes(path + "-journal"), journal);
}

// One state of the journal: change is given the journal's path, not the store's, and verdict is
// what readJournal must make of the pair.
struct JournalCase {
    const char* name;
    void (*change)(const QString& journalPath);
    JournalVerdict verdict;
};

// Writes over bytes in place. The rest of the file stays, so a case differs from the journal as
// left only in the bytes it names.
void setJournalBytes(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite) && file.seek(at))
        file.write(bytes);
}

// The change counter in the journal's saved copy of page 1 (records of 4 + 4096 + 4
// bytes after a 512-byte header), one more than the store's own: a copy of another
// moment of the store. The checksum does not sample those bytes.
void advanceSavedPageOnesCounter(const QString& path) {
    const QByteArray journal = fileBytes(path);
    // Records start at 512, 4616, 8720 and so on; the bound lets only whole records be read, so a
    // cut-off last one is passed over.
    for (qsizetype at = 512; at + 4104 <= journal.size(); at += 4104) {
        // Each record opens with its page number, big-endian. Page 1 is looked for because it
        // carries the database header, and the search ends at the first copy found.
        if (qFromBigEndian<quint32>(journal.constData() + at) == 1) {
            // Skips the 4-byte page number, then 24 bytes into the page, where SQLite keeps the
            // change counter. For a record at 512 that is offset 540.
            const quint32 counter = qFromBigEndian<quint32>(journal.constData() + at + 4 + 24);
            QByteArray advanced(4, 0);
            qToBigEndian<quint32>(counter + 1, advanced.data());
            setJournalBytes(path, at + 4 + 24, advanced);
            return;
        }
    }
}

class JournalBesideTheStore : public testing::TestWithParam<JournalCase> {};

// Over the files a large write leaves when it is cut off after its journal was synced.
TEST_P(JournalBesideTheStore, IsJudgedFromTheTwoFilesFormats) {
    TempStore original;
    QTemporaryDir crashed;
    copyMidTransaction(original, crashed.path());
    const QString path = QDir(crashed.path()).filePath("kztorvan.nx1");
    GetParam().change(path + "-journal");
    // Taken after the change, so the comparisons below cover the judging alone: readJournal may
    // neither roll back nor tidy up.
    const QByteArray store = fileBytes(path);
    const QByteArray journal = fileBytes(path + "-journal");

    EXPECT_EQ(readJournal(path).verdict, GetParam().verdict);
    EXPECT_EQ(fileBytes(path), store);
    EXPECT_EQ(fileBytes(path + "-journal"), journal);
}

// None means there is nothing to roll back, Foreign that the journal must not be applied to this
// store. Twelve zero bytes blank the journal's magic and record count, which is how an unsynced
// header looks, whereas noise there is Foreign. Offset 24 holds the journal's page size; hex
// 00000400 is 1024, against the store's 4096.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JournalBesideTheStore,
    testing::Values(
        JournalCase{"as_left", [](const QString&) {}, JournalVerdict::Belongs},
        JournalCase{"empty", [](const QString& p) { resizeTo(p, 0); }, JournalVerdict::None},
        // Its first segment never synced: the engine does not roll it back.
        JournalCase{"header_never_synced", [](const QString& p) { setJournalBytes(p, 0, QByteArray(12, 0)); },
                    JournalVerdict::None},
        JournalCase{"garbage", [](const QString& p) { overwrite(p, 0); }, JournalVerdict::Foreign},
        JournalCase{"another_page_size",
                    [](const QString& p) { setJournalBytes(p, 24, QByteArray::fromHex("00000400")); },
                    JournalVerdict::Foreign},
        JournalCase{"page_one_of_another_moment", advanceSavedPageOnesCounter, JournalVerdict::Foreign}),
    CaseName());

// Gives each test its own store and a clock that moves only when told to, so the names of the
// day's copies are known beforehand.
class Backup : public testing::Test {
protected:
    QString backupFolder() const { return backupFolderOf(store.storePath()); }
    QString copyOf(int year, int month, int day) const {
        return backupPathFor(store.storePath(), encodeDate(year, month, day));
    }
    void touch(const QString& path) const {
        // The backup folder does not exist until something is put there, so it is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This text is no database; finding it unchanged later proves that the file was neither
        // replaced nor rewritten.
        file.write("kept as it is");
    }

    TempStore store;
    FixedClock clock = FixedClock::at(2009, 8, 3, 21, 15, 42);
};

TEST_F(Backup, WritesTheDaysCopyThatPassesTheCheckAndHoldsEveryRow) {
    // An empty optional is success; a failure would carry its message.
    EXPECT_EQ(backupStore(store.storePath(), clock), std::nullopt);
    const QString copy = QDir(store.folder()).filePath("backup/kztorvan-20090803.nx1");
    ASSERT_EQ(copyOf(2009, 8, 3), copy);
    EXPECT_EQ(storeCheckFailure(copy), QString());
    EXPECT_EQ(storeDump(copy), storeDump(store.storePath()));
    // The exact listing also shows that no partial file or journal outlives a finished backup.
    EXPECT_EQ(folderEntries(backupFolder()), QStringList{"kztorvan-20090803.nx1"});
    EXPECT_EQ(folderEntries(store.folder()), (QStringList{"backup", "kztorvan.nx1"}));
}

TEST_F(Backup, ALaterStartTheSameDayReplacesThatDaysCopy) {
    ASSERT_EQ(backupStore(store.storePath(), clock), std::nullopt);
    store.execute(R"(INSERT INTO "kztorvan:gcount" (START_DATE_TIME) VALUES ('2009-08-03 22:00:00.000'))");
    // From 21:15:42 to 22:15:42, still 3 August, so the second backup has the same file name as
    // the first.
    clock.advanceMs(std::int64_t{3600} * 1000);
    ASSERT_EQ(backupStore(store.storePath(), clock), std::nullopt);
    // The row added between the two backups is in the store's dump, so the first copy could not
    // pass here.
    EXPECT_EQ(storeDump(copyOf(2009, 8, 3)), storeDump(store.storePath()));
    EXPECT_EQ(folderEntries(backupFolder()), QStringList{"kztorvan-20090803.nx1"});
}

TEST_F(Backup, IsMadeOnlyWhenTheStoreChangedSinceTheNewestCopy) {
    const std::atomic<bool> never{false};
    ASSERT_TRUE(checkAndBackUp(store.storePath(), clock.now(), never).written);
    const QByteArray first = fileBytes(copyOf(2009, 8, 3));
    // A full day on, a new copy would be named for 4 August; that none appears is due to the
    // unchanged store and not to a name already taken.
    clock.advanceMs(std::int64_t{24} * 3600 * 1000);
    const CheckedCopy unchanged = checkAndBackUp(store.storePath(), clock.now(), never);
    EXPECT_FALSE(unchanged.written);
    EXPECT_EQ(unchanged.failure, std::nullopt);
    EXPECT_EQ(folderEntries(backupFolder()), QStringList{"kztorvan-20090803.nx1"});
    EXPECT_EQ(fileBytes(copyOf(2009, 8, 3)), first);

    store.execute(R"(INSERT INTO "kztorvan:gcount" (START_DATE_TIME) VALUES ('2009-08-04 21:00:00.000'))");
    EXPECT_TRUE(checkAndBackUp(store.storePath(), clock.now(), never).written);
    EXPECT_EQ(folderEntries(backupFolder()), (QStringList{"kztorvan-20090803.nx1", "kztorvan-20090804.nx1"}));
    EXPECT_EQ(storeDump(copyOf(2009, 8, 4)), storeDump(store.storePath()));
}

// Twelve July copies and the new one make thirteen. The seven newest stay: 26 to 31 July and 3
// August. What counts is the number of copies, not the calendar: seven calendar days back from 3
// August would reach only to 28 July.
TEST_F(Backup, KeepsTheLastSevenDaysAndNoOtherFileIsTouched) {
    for (int day = 20; day <= 31; ++day)
        touch(copyOf(2009, 7, day));
    // Near misses of the copies' name pattern: a date too short, a further suffix, another prefix.
    // None may be taken for an old copy and deleted.
    const QStringList others{"kztorvan-2009.nx1", "kztorvan-20090801.nx1.bak", "notes.txt",
                             "other-20090801.nx1"};
    for (const QString& name : others)
        touch(QDir(backupFolder()).filePath(name));
    // Absent from the expected list, so it has to go, although the finished copy of the same day
    // stays.
    touch(QDir(backupFolder()).filePath("kztorvan-20090731.nx1.partial")); // left by a cut-off backup

    ASSERT_EQ(backupStore(store.storePath(), clock), std::nullopt);
    QStringList expected = others;
    for (int day = 26; day <= 31; ++day)
        expected << QStringLiteral("kztorvan-200907%1.nx1").arg(day);
    expected << "kztorvan-20090803.nx1";
    // List comparison depends on order, so the names are brought into the order of the folder
    // listing.
    expected.sort();
    EXPECT_EQ(folderEntries(backupFolder()), expected);
    for (const QString& name : others)
        EXPECT_EQ(fileBytes(QDir(backupFolder()).filePath(name)), "kept as it is");
}

TEST_F(Backup, FailureIsReportedAndLeavesTheStoreAndTheOldCopies) {
    touch(copyOf(2009, 8, 2));
    // A folder where the copy should go: it cannot be renamed into place.
    QDir().mkpath(copyOf(2009, 8, 3));
    const QByteArray before = fileBytes(store.storePath());

    const std::optional<QString> failure = backupStore(store.storePath(), clock);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->startsWith(
        QStringLiteral("バックアップ \"%1\" を作れませんでした: ").arg(copyOf(2009, 8, 3))))
        << failure->toStdString();
    EXPECT_EQ(fileBytes(store.storePath()), before);
    EXPECT_EQ(fileBytes(copyOf(2009, 8, 2)), "kept as it is");
    // Both entries were there before the attempt: the old copy and the folder in the way. A
    // partial file left by the failed rename would be a third.
    EXPECT_EQ(folderEntries(backupFolder()), (QStringList{"kztorvan-20090802.nx1", "kztorvan-20090803.nx1"}));
}

TEST_F(Backup, FullDiskLeavesNoHalfCopyBehind) {
    SmallDisk disk(store.folder(), qint64{256} * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // The older copy and the snapshot come before the fill, while there is still room to write the
    // file.
    touch(copyOf(2009, 8, 2));
    const QByteArray before = fileBytes(store.storePath());
    disk.fill();

    const std::optional<QString> failure = backupStore(store.storePath(), clock);
    ASSERT_TRUE(failure.has_value());
    // This is SQLite's own text for a full disk, so the backup failed for the reason the test set
    // up.
    EXPECT_TRUE(failure->contains("database or disk is full")) << failure->toStdString();
    EXPECT_EQ(folderEntries(backupFolder()), QStringList{"kztorvan-20090802.nx1"});
    EXPECT_EQ(fileBytes(store.storePath()), before);
}

using StartUpSafety = FormTest;

TEST_F(StartUpSafety, BacksTheStoreUpBesideTheWindowOnceItIsCheckedWhole) {
    startForm();
    // Looked at before waitForStoreCheck, since the copy is made only after the window is up;
    // later the file would rightly exist.
    EXPECT_FALSE(QFile::exists(backupPathFor(storePath(), clock_.now()))) << "made before the first paint";
    waitForStoreCheck();
    EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
    EXPECT_EQ(storeDump(backupPathFor(storePath(), clock_.now())), storeDump(storePath()));
    EXPECT_EQ(folderEntries(backupFolderOf(storePath())), QStringList{"kztorvan-20090803.nx1"});
}

// A week of starts, then a week with the clock ten years ahead, then a week set right.
TEST_F(StartUpSafety, AClockThatJumpsNeverLeavesFewerRealDaysNorDeletesTheLastGoodCopy) {
    // One whole start on the given day. The clock is set before the form is built, and the wait
    // lets the check and its backup finish before the next start or listing.
    const auto startOn = [&](int year, int month, int day) {
        clock_ = FixedClock::at(year, month, day, 21, 0, 0);
        startForm();
        waitForStoreCheck();
        ASSERT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    };
    const auto copies = [&] { return folderEntries(backupFolderOf(storePath())); };
    // The expected names in listing order, with month and day padded to two digits: 2009, 8, 1, 7
    // gives kztorvan-20090801.nx1 to kztorvan-20090807.nx1.
    const auto named = [](int year, int month, int from, int to) {
        QStringList names;
        for (int day = from; day <= to; ++day)
            names << QStringLiteral("kztorvan-%1%2%3.nx1")
                         .arg(year)
                         .arg(month, 2, 10, QChar('0'))
                         .arg(day, 2, 10, QChar('0'));
        return names;
    };
    for (int day = 1; day <= 7; ++day)
        startOn(2009, 8, day);
    EXPECT_EQ(copies(), named(2009, 8, 1, 7));
    for (int day = 8; day <= 14; ++day)
        startOn(2019, 8, day);
    EXPECT_EQ(copies(), named(2019, 8, 8, 14)); // as far as this clock can tell, ten years of days

    // Set back: the copies dated ahead hold the latest diary and stay until seven real
    // days hold more.
    for (int day = 15; day <= 20; ++day) {
        startOn(2009, 8, day);
        // Names of 2009 sort before those of 2019, so joining the lists gives the folder's order.
        // The folder may exceed seven for now: on the 20th it holds six copies of 2009 and seven
        // of 2019.
        EXPECT_EQ(copies(), named(2009, 8, 15, day) + named(2019, 8, 8, 14)) << "2009-08-" << day;
    }
    // The seventh day after the clock was set back; only now may all the copies dated ahead go.
    startOn(2009, 8, 21);
    EXPECT_EQ(copies(), named(2009, 8, 15, 21));
    // The names alone would not show a damaged copy, so each one left is put through the store
    // check too.
    for (const QString& name : copies())
        EXPECT_NO_THROW(verifyStore(QDir(backupFolderOf(storePath())).filePath(name)));
}

TEST_F(StartUpSafety, FailedBackupIsShownAndStartUpGoesOn) {
    // A plain file where the backup folder belongs, so the folder cannot be created and the backup
    // must fail.
    QFile blocker(QDir(folder()).filePath("backup"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    startForm();
    waitForStoreCheck();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors.first().startsWith("バックアップ ")) << dialogs_.errors.first().toStdString();
    // These fields are filled from the store, so the window did load its data despite the error.
    EXPECT_EQ(form().tabRunLog().edtStartRC->text(), "1");
    EXPECT_EQ(input().edtRestFootstep->text(), "179000");
}

// Garbage over the cell pointers of an index's last leaf: the table still reads, the
// index does not, and the whole check finds a fault in every cell of that leaf.
class DamagedIndexAtStartUp : public FormTest {
protected:
    void damageIndex(const QString& index) {
        // SQLite records each index's top page in its schema table; the number is read while the
        // file is still sound.
        const qint64 rootPage =
            storedText(QStringLiteral("select rootpage from sqlite_schema where name = '%1'").arg(index))
                .toLongLong();
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Pages are numbered from 1, so page 3 starts at byte 8192.
        ASSERT_TRUE(file.seek((rootPage - 1) * 4096));
        const QByteArray root = file.read(12);
        // Type 2 is an inner index page; a leaf would be 10. Only an inner page has the child
        // pointer used next, so too few rows would stop the test here.
        ASSERT_EQ(root.at(0), 2) << "the index's top page holds no leaves below it";
        // Bytes 8 to 11 of an inner page's header point to its rightmost child, the last leaf if
        // the tree has two levels.
        const qint64 lastLeaf = qFromBigEndian<quint32>(root.constData() + 8);
        // The leaf's 8-byte header is spared, so its type and cell count still read. The 400 bytes
        // of ff that follow overwrite up to 200 two-byte cell pointers with 65535, far outside a
        // 4096-byte page.
        ASSERT_TRUE(file.seek((lastLeaf - 1) * 4096 + 8));
        ASSERT_EQ(file.write(QByteArray(400, '\xff')), 400);
    }
};

TEST_F(DamagedIndexAtStartUp, SaysSoOnceInAShortMessageAndShowsWhatReads) {
    // 900 days make the index outgrow a single page, which damageIndex needs. The rows go in
    // before the damage, as inserting them afterwards would have to use the broken index.
    insertWalkDays(storePath(), consecutiveWalkDays({2007, 1, 1}, 900));
    damageIndex("kzrecord_most_steps");
    startForm();
    waitForStoreCheck();
    // Opens still waiting would leave the list unfilled, so they are let finish before the page is
    // changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form().store().nxDatabase1.hasWaitingOpens(); }));
    form().PageControl1().setCurrentIndex(6); // the list read through the damaged index

    EXPECT_EQ(dialogs_.errors, QStringList());
    ASSERT_EQ(dialogs_.messages.size(), 1);
    const QString& message = dialogs_.messages[0];
    EXPECT_TRUE(message.contains("は壊れています")) << message.toStdString();
    EXPECT_TRUE(message.contains("記録を見ることだけができます")) << message.toStdString();
    // The limits on lines and length keep the many faults of that leaf from being listed one by
    // one.
    EXPECT_LE(message.count('\n'), 4) << message.toStdString();
    EXPECT_LT(message.size(), 800) << message.toStdString();
    EXPECT_FALSE(input().btnWalkRecord->isEnabled());
    // Every row is shown although the index is damaged, while registering is switched off.
    EXPECT_EQ(form().tabWalkRecord().dbgWalkRecord->model()->rowCount(), 900);
}

} // namespace
} // namespace hk::test
