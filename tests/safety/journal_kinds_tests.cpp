// SPDX-License-Identifier: GPL-3.0-or-later
// A hot journal is judged by what it would do, through the real start-up: the
// rollback when it gives a whole store, the store as it lies when that is whole,
// and nothing written when neither is.

#include "app/read_only_run.h"
#include "fault_support.h"
#include "store/journal_check.h"
#include "store/sqlite_connection.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "tests/support/form_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/walk_days.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

constexpr qint64 kSector = 512;
constexpr qint64 kRecordBytes = 4 + 4096 + 4;

void setBytes(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(at));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray be32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QString journalOf(const QString& storePath) {
    return storePath + QStringLiteral("-journal");
}

QStringList backupNames(const QString& storePath) {
    return folderEntries(backupFolderOf(storePath));
}

class JournalAtStartUp : public FormTest {
protected:
    // 400 days up to the day before the clock's.
    JournalAtStartUp() { insertWalkDays(storePath(), consecutiveWalkDays({2008, 6, 29}, 400)); }

    // The store and journal as a kill leaves them in the middle of a large write of
    // another copy (spilling pages before page 1 with a cache of one page), the copy
    // being the store itself or one that has moved on since.
    void leaveJournalOf(const QString& sql, bool fromACopyThatMovedOn) {
        QTemporaryDir live;
        const QString copy = QDir(live.path()).filePath("kztorvan.nx1");
        ASSERT_TRUE(QFile::copy(storePath(), copy));
        SqliteConnection writer(copy);
        if (fromACopyThatMovedOn) { // a short walk today: it sorts first by steps
            std::vector<WalkDay> today = consecutiveWalkDays({2009, 8, 3}, 1);
            today[0].steps = 1;
            insertWalkDays(copy, today);
        }
        writer.execute(QStringLiteral("PRAGMA cache_size=1; BEGIN; ") + sql);
        if (!fromACopyThatMovedOn) {
            ASSERT_TRUE(QFile::remove(storePath()));
            ASSERT_TRUE(QFile::copy(copy, storePath()));
        }
        ASSERT_TRUE(QFile::copy(journalOf(copy), journalOf(storePath())));
        writer.execute(QStringLiteral("ROLLBACK"));
    }
    void leaveHalfWrittenWrite() {
        leaveJournalOf(QStringLiteral(R"(UPDATE "kztorvan:kzrecord" SET rcd_footstep = rcd_footstep + 1,
            diary = 'メモ' || rcd_dateInt)"),
                       false);
    }
    void leaveJournalOfAnotherCopy() {
        // The first days: the last page it changes is one that today's walk left alone.
        leaveJournalOf(QStringLiteral(R"(UPDATE "kztorvan:kzrecord" SET rcd_footstep = rcd_footstep + 1
            WHERE rcd_dateInt < 20080710)"),
                       true);
    }
    int journalRecords() const {
        return static_cast<int>((QFileInfo(journalOf(storePath())).size() - kSector) / kRecordBytes);
    }
};

// The journal of another copy that holds no page 1 passes the format checks; only
// playing it back shows that it would break the store.
TEST_F(JournalAtStartUp, AnotherCopysJournalWithoutPageOneIsSetAsideAndTheStoreOpensAsItIs) {
    const QString before = storeDump(storePath());
    leaveJournalOfAnotherCopy();
    ASSERT_EQ(readJournal(storePath()).verdict, JournalVerdict::Belongs)
        << readJournal(storePath()).reason.toStdString();
    const QByteArray journal = fileBytes(journalOf(storePath()));

    startForm();
    ASSERT_EQ(dialogs_.errors, QStringList());
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].contains("このデータファイルのものではありません"))
        << dialogs_.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(journalOf(storePath())));
    const QStringList unmatched =
        QDir(backupFolderOf(storePath())).entryList({"*-crash.nx1-journal.unmatched"});
    ASSERT_EQ(unmatched.size(), 1);
    EXPECT_EQ(fileBytes(QDir(backupFolderOf(storePath())).filePath(unmatched[0])), journal);
    // The run's record is the only change, and the store stays whole through a registration.
    waitForStoreCheck();
    selectDay(2009, 8, 3);
    typeInto(*input().edtRFootstep, "7000");
    typeInto(*input().edtRWeight, "60.5");
    typeInto(*input().edtRBFP, "21.5");
    clickRegister();
    clickRegister();
    EXPECT_EQ(dialogs_.errors + dialogs_.messages.mid(1), QStringList());
    EXPECT_EQ(storedText(R"(SELECT count(*) FROM "kztorvan:kzrecord" WHERE rcd_dateInt = 20090803)"), "1");
    EXPECT_EQ(wholeStoreFault(storePath()), std::nullopt);
    EXPECT_EQ(wholeStoreFault(backupPathFor(storePath(), clock_.now())), std::nullopt);
    EXPECT_NE(storeDump(storePath()), before);
}

struct DamagedJournalCase {
    const char* name;
    void (*damage)(const QString& journal, int records);
    bool rollsBackWhole; // the damage leaves a journal that still restores every page
};

class DamagedOwnJournal : public JournalAtStartUp, public testing::WithParamInterface<DamagedJournalCase> {};

TEST_P(DamagedOwnJournal, NeverOpensAHalfWrittenStoreForWriting) {
    const QString before = storeDump(storePath());
    leaveHalfWrittenWrite();
    ASSERT_GT(journalRecords(), 4);
    {
        QTemporaryDir scratch;
        const QString asItLies = QDir(scratch.path()).filePath("kztorvan.nx1");
        ASSERT_TRUE(QFile::copy(storePath(), asItLies));
        ASSERT_NE(wholeStoreFault(asItLies), std::nullopt) << "the write left the store whole as it lies";
    }
    GetParam().damage(journalOf(storePath()), journalRecords());
    const QByteArray store = fileBytes(storePath());
    const QByteArray journal = fileBytes(journalOf(storePath()));

    startForm();
    if (GetParam().rollsBackWhole) {
        EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
        EXPECT_FALSE(QFile::exists(journalOf(storePath())));
        EXPECT_TRUE(input().btnWalkRecord->isEnabled());
        form().RecordRunEnd();
        EXPECT_EQ(wholeStoreFault(storePath()), std::nullopt);
        EXPECT_EQ(storeDump(storePath()).section("[kztorvan:gcount]", 0, 0),
                  before.section("[kztorvan:gcount]", 0, 0));
        return;
    }
    ASSERT_EQ(dialogs_.messages.size(), 1);
    const QString& message = dialogs_.messages[0];
    EXPECT_TRUE(message.contains(
        QStringLiteral("データファイル \"%1\" は書き込みの途中で止まっています").arg(storePath())))
        << message.toStdString();
    EXPECT_TRUE(message.contains("記録を見ることだけができます")) << message.toStdString();
    EXPECT_TRUE(message.contains("正常なバックアップはありません")) << message.toStdString();
    // Every page shows what it can; nothing is written, at start, on exit, or by a second start.
    EXPECT_FALSE(input().btnWalkRecord->isEnabled());
    EXPECT_FALSE(input().btnPinfoUpdate->isEnabled());
    EXPECT_EQ(form().storeWatch(), nullptr);
    form().RecordRunEnd();
    startForm();
    EXPECT_EQ(fileBytes(storePath()), store);
    EXPECT_EQ(fileBytes(journalOf(storePath())), journal);
    const QStringList pair = backupNames(storePath());
    ASSERT_EQ(pair.size(), 2) << pair.join(' ').toStdString();
    EXPECT_TRUE(pair[0].endsWith("-crash.nx1") && pair[1] == pair[0] + "-journal")
        << pair.join(' ').toStdString();
    EXPECT_EQ(fileBytes(QDir(backupFolderOf(storePath())).filePath(pair[1])), journal);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedOwnJournal,
    testing::Values(
        DamagedJournalCase{"as_left", [](const QString&, int) {}, true},
        DamagedJournalCase{"cut_to_its_header", [](const QString& j, int) { QFile::resize(j, kSector); },
                           false},
        DamagedJournalCase{"cut_inside_its_records",
                           [](const QString& j, int records) {
                               QFile::resize(j, kSector + kRecordBytes * (records / 2) + 100);
                           },
                           false},
        DamagedJournalCase{"another_page_size", [](const QString& j, int) { setBytes(j, 24, be32(1024)); },
                           false},
        DamagedJournalCase{"another_nonce",
                           [](const QString& j, int) {
                               const QByteArray nonce = fileBytes(j).mid(12, 4);
                               setBytes(j, 12, be32(qFromBigEndian<quint32>(nonce.constData()) + 1));
                           },
                           false},
        DamagedJournalCase{
            "bad_checksum_of_its_first_record",
            [](const QString& j, int) { setBytes(j, kSector + 4 + 4096, QByteArray(4, '\x5a')); }, false},
        DamagedJournalCase{"garbage",
                           [](const QString& j, int) {
                               QByteArray noise(static_cast<qsizetype>(QFileInfo(j).size()), '\0');
                               QRandomGenerator random(20);
                               for (char& byte : noise)
                                   byte = static_cast<char>(random.bounded(1, 256));
                               setBytes(j, 0, noise);
                           },
                           false},
        DamagedJournalCase{"record_count_all",
                           [](const QString& j, int) { setBytes(j, 8, be32(0xFFFFFFFF)); }, false}),
    CaseName());

// A journal that looks hot but whose write goes on in another program (the sqlite3
// shell, mid-transaction with its pages spilled): waited for, then left alone.
TEST_F(JournalAtStartUp, AJournalOfAWriteThatGoesOnIsLeftToItsWriter) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {storePath()});
    ASSERT_TRUE(shell.waitForStarted()) << "the sqlite3 shell is needed here";
    shell.write(R"(PRAGMA cache_size=1; BEGIN; UPDATE "kztorvan:kzrecord" SET rcd_footstep = rcd_footstep + 1;
.print held
)");
    while (!shell.readAllStandardOutput().contains("held"))
        ASSERT_TRUE(shell.waitForReadyRead(10000)) << shell.readAllStandardError().toStdString();
    ASSERT_NE(readJournal(storePath()).verdict, JournalVerdict::Foreign);
    const QByteArray store = fileBytes(storePath());
    const QByteArray journal = fileBytes(journalOf(storePath()));
    ASSERT_FALSE(journal.isEmpty());
    lockWait_.timeoutMs = 300;

    startForm();
    EXPECT_TRUE(form().endedAtStartUp());
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors[0].contains("はほかのプログラムが使用中です"))
        << dialogs_.errors[0].toStdString();
    EXPECT_EQ(fileBytes(storePath()), store);
    EXPECT_EQ(fileBytes(journalOf(storePath())), journal);
    EXPECT_FALSE(QFile::exists(backupFolderOf(storePath())));
    shell.write("ROLLBACK;\n.quit\n");
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished());
}

// A store that passes every check of the start-up but not the whole one: the
// journal of another copy rolled in, as a program without the judgement did.
TEST_F(JournalAtStartUp, AStoreThatFailsTheWholeCheckRunsReadOnlyAndNamesTheNewestGoodCopy) {
    QDir().mkpath(backupFolderOf(storePath()));
    const QString good = backupPathFor(storePath(), encodeDate(2009, 8, 1));
    ASSERT_TRUE(QFile::copy(storePath(), good));
    leaveJournalOfAnotherCopy();
    rollBackJournal(storePath());
    ASSERT_NE(wholeStoreFault(storePath()), std::nullopt);
    QFile::copy(storePath(), backupPathFor(storePath(), encodeDate(2009, 8, 2))); // a damaged copy, newer

    startForm();
    ASSERT_EQ(dialogs_.errors + dialogs_.messages, QStringList()) << "the first paint waits for nothing";
    ASSERT_TRUE(input().btnWalkRecord->isEnabled());
    waitForStoreCheck();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    const QString& message = dialogs_.messages[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("データファイル \"%1\" は壊れています: ").arg(storePath())))
        << message.toStdString();
    EXPECT_TRUE(message.contains("in index kzrecord_")) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("正常な最新のバックアップ \"%1\"").arg(good)))
        << message.toStdString();
    EXPECT_FALSE(input().btnWalkRecord->isEnabled());
    EXPECT_FALSE(input().btnPinfoUpdate->isEnabled());
    EXPECT_FALSE(input().edtRFootstep->isEnabled());

    const QByteArray store = fileBytes(storePath());
    form().RecordRunEnd();
    EXPECT_EQ(fileBytes(storePath()), store);
    EXPECT_EQ(backupNames(storePath()), (QStringList{"kztorvan-20090801.nx1", "kztorvan-20090802.nx1"}));
}

} // namespace
} // namespace hk::test
