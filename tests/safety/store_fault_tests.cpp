// SPDX-License-Identifier: GPL-3.0-or-later
#include "fault_support.h"
#include "store/sqlite_connection.h"
#include "store/store_check.h"
#include "store/store_components.h"
#include "tests/support/form_fixture.h"
#include "tests/support/named_case.h"
#include "values/failure.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

namespace hk::test {
namespace {

// Drives the real window over a store that cannot be written, is full or is damaged, and checks
// which boxes appear and that the stored data stays as it was. A base fixture seeds the store and
// wraps each user action so that it returns the boxes it caused. Two parameterized fixtures put an
// obstacle or some damage in place before start-up, while other tests fill the disk or cap the
// store under a window already open. Most then compare a dump, or the raw bytes, taken before and
// after.
const QString kFull = QStringLiteral("database or disk is full.");

// Every action of the user that writes to the store, each returning the boxes it
// showed, over a store that holds a finished challenge of 30 days before it opens.
class StoreFaults : public FormTest {
protected:
    // Runs before the test body, so the rows exist before startForm opens the store. The days are
    // 1 to 30 July 2009, which gives 30 x 6000 = 180000 steps.
    StoreFaults() {
        for (int day = 1; day <= 30; ++day)
            insertWalkRecord(1, 2009, 7, day, 6000, "4.2");
    }

    // Clearing first makes the result hold only what this action showed. Errors come before
    // messages in the returned list, so a test that must tell the two apart reads dialogs_
    // directly. It also means that earlier boxes are lost once an action has run.
    QStringList boxesOf(const std::function<void()>& action) {
        dialogs_.clear();
        action();
        return dialogs_.errors + dialogs_.messages;
    }
    // 3 August lies outside the seeded July days, so success adds a row and takes the count from
    // 30 to 31.
    QStringList registerNewDay(const QString& diary = QStringLiteral("散歩")) {
        return boxesOf([&] {
            selectDay(2009, 8, 3);
            typeWalk(diary);
        });
    }
    // 30 July is already seeded, so this registers over an existing record rather than adding one.
    QStringList registerStoredDayAgain() {
        return boxesOf([&] {
            selectDay(2009, 7, 30);
            typeWalk(QStringLiteral("もう一度"));
        });
    }
    // The update button is clicked before the name is typed, and only the second button registers
    // it.
    QStringList registerProfile(const QString& name = QStringLiteral("山田 花子")) {
        return boxesOf([&] {
            QTest::mouseClick(input().btnPinfoUpdate, Qt::LeftButton);
            typeInto(*input().dbeName, name);
            QTest::mouseClick(input().btnPinfoRegi, Qt::LeftButton);
        });
    }
    // The button is enabled only in the goal state; where a start-up ended before
    // the journey was computed, its handler is run all the same.
    QStringList startNextChallenge() {
        return boxesOf([&] {
            // A mouse click on a disabled button is dropped by Qt, whereas emitting the signal
            // reaches the handler whatever the button's state.
            if (input().btnNextChallenge->isEnabled())
                QTest::mouseClick(input().btnNextChallenge, Qt::LeftButton);
            else
                emit input().btnNextChallenge->clicked();
        });
    }
    QStringList exitProgram() {
        return boxesOf([&] { QTest::mouseClick(input().Button10, Qt::LeftButton); });
    }

    // Registers for whichever day is selected, so callers that need a certain day call selectDay
    // first. It does not clear the dialogs; wrap it in boxesOf to get its boxes.
    void typeWalk(const QString& diary) {
        typeInto(*input().edtRFootstep, "7000");
        typeInto(*input().edtRWeight, "60.5");
        typeInto(*input().edtRBFP, "21.5");
        typeInto(*input().edtRDiary, diary);
        clickRegister();
    }
};

// The name also selects the obstacle in makeObstacle, so a new case needs a branch there. The
// cause is the text expected in parentheses in the notice.
struct UnwritableCase {
    const char* name;
    const char* cause;
};

// A store whose place takes no writes: the window opens it for reading.
class UnwritableStore : public StoreFaults, public testing::WithParamInterface<UnwritableCase> {
protected:
    // False where this machine cannot make the obstacle (no tmpfs can be mounted).
    bool makeObstacle() {
        const QString kind = QString::fromUtf8(GetParam().name);
        if (kind == "file" || kind == "folder") {
            // Held in a member because the protection has to outlast this function and stay until
            // removeObstacle resets it.
            protection_.emplace(storePath(),
                                kind == "file" ? WriteProtected::Part::File : WriteProtected::Part::Folder);
            return true;
        }
        disk_.emplace(folder(), 1 << 20);
        if (!disk_->mounted())
            return false;
        // A failed remount returns false as well, so the test is skipped instead of running
        // against a writable place.
        if (kind == "mount")
            return disk_->setReadOnly(true);
        // Any name not handled above ends here and gets a full disk.
        disk_->fill();
        return true;
    }
    void removeObstacle() {
        protection_.reset();
        // Stays empty for the file and folder cases, where only protection_ was set. A read-only
        // mount is made writable first, then the space is released.
        if (disk_) {
            disk_->setReadOnly(false);
            disk_->release();
        }
    }

    // Optional, since each case builds only one of the two. As members they are also destroyed
    // with the fixture, which undoes the obstacle when an assertion ends the test early.
    std::optional<WriteProtected> protection_;
    std::optional<SmallDisk> disk_;
};

TEST_P(UnwritableStore, OpensForReadingWithOneNoticeAndWritesNothing) {
    // The obstacle has to stand before startForm, because the store is opened during start-up.
    if (!makeObstacle())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString before = storeDump(storePath());
    // Bytes show that the file itself was untouched, while the dump taken above serves the
    // opposite check at the end, that writing works again.
    const QByteArray bytes = fileBytes(storePath());
    const QStringList entries = folderEntries(folder());
    startForm();
    form().show();

    EXPECT_EQ(dialogs_.errors, QStringList());
    // An ASSERT, since the next check indexes the first message.
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].startsWith(
        QStringLiteral("データファイル \"%1\" に書き込めません (%2)").arg(storePath(), GetParam().cause)))
        << dialogs_.messages[0].toStdString();
    // The whole diary shows: history, journey, a stored day.
    EXPECT_EQ(form().store().qrykzrecordSort.recordCount(), 30);
    // 30 days x 6000 steps.
    EXPECT_EQ(input().edtNowFootstepSum->text(), "180000");
    EXPECT_EQ(boxesOf([&] { selectDay(2009, 7, 12); }), QStringList());
    EXPECT_EQ(input().edtRFootstep->text(), "6000");
    // Nothing that writes can be used, even after a day was chosen and the goal is reached.
    for (QWidget* control : std::initializer_list<QWidget*>{input().edtRFootstep, input().edtRDiary,
                                                            input().btnWalkRecord, input().btnNextChallenge,
                                                            input().btnPinfoUpdate, input().btnPinfoRegi})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // A handler run all the same still writes nothing.
    EXPECT_EQ(boxesOf([&] { emit input().btnWalkRecord->clicked(); }).size(), 1);
    EXPECT_EQ(exitProgram(), QStringList());
    EXPECT_FALSE(form().isVisible());

    EXPECT_EQ(fileBytes(storePath()), bytes);
    QStringList left = folderEntries(folder());
    // The lock file may or may not have been created, depending on the obstacle; removeAll accepts
    // both.
    left.removeAll("kztorvan.nx1-lock");
    EXPECT_EQ(left, entries);

    removeObstacle();
    // A second start is needed to open the store for writing. The start count is 1 because the
    // read-only run left the file unchanged.
    startForm();
    EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
    EXPECT_EQ(form().tabRunLog().edtStartRC->text(), "1");
    EXPECT_EQ(registerNewDay(), QStringList());
    EXPECT_EQ(walkRecordCount(), 31);
    EXPECT_NE(storeDump(storePath()), before);
}

INSTANTIATE_TEST_SUITE_P(Places, UnwritableStore,
                         testing::Values(UnwritableCase{"file", "ファイルが読み取り専用です"},
                                         UnwritableCase{"folder", "ファイルのあるフォルダに書き込めません"},
                                         UnwritableCase{"mount", "ファイルのあるドライブが読み取り専用です"},
                                         UnwritableCase{"full_disk", "ディスクがいっぱいです"}),
                         CaseName());

TEST_F(StoreFaults, FullDiskShowsItsMessageForEveryWriteKeepsEverythingAndRecovers) {
    SmallDisk disk(folder(), 1 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; FullStoreRefusesWhatNeedsNewPages covers a full store";
    // Started while there is still room, so the window opens for writing and the disk fills under
    // it, unlike the full_disk case above.
    startForm();
    form().show();
    ASSERT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    // Makes sure startNextChallenge uses a real click here and not its fallback.
    ASSERT_TRUE(input().btnNextChallenge->isEnabled());
    disk.fill();
    // Taken after start-up, so anything start-up wrote belongs to the baseline.
    const QString before = storeDump(storePath());

    EXPECT_EQ(registerNewDay(), QStringList{kFull});
    EXPECT_EQ(registerStoredDayAgain(), QStringList{kFull});
    EXPECT_EQ(registerProfile(), QStringList{kFull});
    EXPECT_EQ(startNextChallenge(), QStringList{kFull});
    EXPECT_EQ(exitProgram(), QStringList{kFull});
    // A failed exit must leave the window open, and the second half of the test goes on using it.
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(storeDump(storePath()), before);

    // Once there is room again the same window stores all of it.
    disk.release();
    EXPECT_EQ(registerNewDay(), QStringList());
    EXPECT_EQ(registerProfile(), QStringList());
    EXPECT_EQ(startNextChallenge(), QStringList());
    EXPECT_EQ(exitProgram(), QStringList());
    EXPECT_FALSE(form().isVisible());
    EXPECT_NO_THROW(verifyStore(storePath()));
    EXPECT_EQ(
        storedText(R"(select rcd_footstep || diary from "kztorvan:kzrecord" where rcd_dateInt = 20090803)"),
        "7000散歩");
    // The two columns are joined: the new name, then challenge count 2 after the one successful
    // start of the next challenge.
    EXPECT_EQ(storedText(R"(select bsc_name || cha_count from "kztorvan:gbasic")"), "山田 花子2");
    EXPECT_EQ(walkRecordCount(), 31);
}

TEST_F(StoreFaults, FullStoreRefusesWhatNeedsNewPagesAndKeepsEverything) {
    startForm();
    ASSERT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    // The engine's page limit, on the window's own connection, stands for a full disk.
    SqliteConnection& connection = form().store().nxDatabase1.connectionFor(QString());
    // SQLite does not go below the current size, so a limit of 1 freezes the store at the pages it
    // has. The limit belongs to the connection and is not kept in the file, which is why the
    // window's own connection must be used.
    connection.execute(QStringLiteral("PRAGMA max_page_count = 1"));
    const QString before = storeDump(storePath());
    // Small writes could still fit into existing pages. 20000 characters take at least 40000
    // bytes, many times SQLite's default page of 4096, so new pages are needed.
    const QString longText(20000, QChar(u'歩'));

    EXPECT_EQ(registerNewDay(longText), QStringList{kFull});
    EXPECT_EQ(registerProfile(longText), QStringList{kFull});
    EXPECT_EQ(storeDump(storePath()), before);

    connection.execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    EXPECT_EQ(registerNewDay(longText), QStringList());
    // length() counts characters of text, not bytes, so the full text gives 20000.
    EXPECT_EQ(storedText(R"(select length(diary) from "kztorvan:kzrecord" where rcd_dateInt = 20090803)"),
              "20000");
}

// The other tests rely on equal dumps meaning equal data. This shows that a change of 0.0001 in
// one value or one missing row alters the dump, and that restoring the value restores it.
TEST_F(StoreFaults, NegativeControlTheDumpSeesALostOrChangedValue) {
    const QString before = storeDump(storePath());
    execSql(R"(UPDATE "kztorvan:kzrecord" SET rcd_km = 4.2001 WHERE rcd_dateInt = 20090715)");
    EXPECT_NE(storeDump(storePath()), before);
    execSql(R"(UPDATE "kztorvan:kzrecord" SET rcd_km = 4.2 WHERE rcd_dateInt = 20090715)");
    EXPECT_EQ(storeDump(storePath()), before);
    execSql(R"(DELETE FROM "kztorvan:kzrecord" WHERE rcd_dateInt = 20090730)");
    EXPECT_NE(storeDump(storePath()), before);
}

// The damage is a plain function pointer, so named functions and lambdas without captures both
// fit. The last field is only a part of the expected error.
struct DamagedCase {
    const char* name;
    void (*damage)(const QString& path);
    const char* startUpSays;
};

class DamagedStoreAtStartUp : public StoreFaults, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreAtStartUp, EndsStartUpAndNoActionEverTouchesTheFile) {
    GetParam().damage(storePath());
    // Read after the damage, since the damaged state is what must survive.
    const QByteArray bytes = fileBytes(storePath());
    const QStringList entries = folderEntries(folder());
    startForm();
    form().show();

    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(
        dialogs_.errors.first().startsWith(QStringLiteral("データファイル \"%1\" ").arg(storePath())));
    EXPECT_TRUE(dialogs_.errors.first().contains(QString::fromUtf8(GetParam().startUpSays)))
        << dialogs_.errors.first().toStdString();
    // Copied now because the actions below clear the dialogs.
    const QString startUpMessage = dialogs_.errors.first();
    // as after a failed open: the design-time texts
    EXPECT_EQ(input().edtChallengeKM->text(), "edtChallengeKM");
    EXPECT_EQ(input().edtRestFootstep->text(), "edtRestFootstep");

    // Registration calls typeWalk directly: selecting a day already shows a box of its own here,
    // and registerNewDay would return both.
    const std::vector<std::pair<const char*, std::function<QStringList()>>> actions{
        {"calendar", [&] { return boxesOf([&] { selectDay(2009, 7, 12); }); }},
        {"registration", [&] { return boxesOf([&] { typeWalk(QStringLiteral("散歩")); }); }},
        {"profile", [&] { return registerProfile(); }},
        {"next challenge", [&] { return startNextChallenge(); }},
        {"exit", [&] { return exitProgram(); }}};
    for (const auto& [name, action] : actions) {
        const QStringList boxes = action();
        EXPECT_EQ(boxes.size(), 1) << name << ": " << boxes.join('\n').toStdString();
    }
    // a query that some later step opens is refused too, with the check's message
    Query& history = form().store().qrykzrecordSort;
    // Only Failure is caught. Its message is given a full stop to match the text shown in the box.
    try {
        history.open();
        ADD_FAILURE() << "the refused store was opened";
    } catch (const Failure& failure) {
        EXPECT_EQ(withFullStop(failure.message()), startUpMessage);
    }
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(fileBytes(storePath()), bytes);
    // Beside a file that is there, only the run's lock file, which holds nothing.
    QStringList expected = entries;
    // With the file missing, no lock file may appear either, so the folder must stay exactly as it
    // was.
    if (entries.contains("kztorvan.nx1"))
        expected << "kztorvan.nx1-lock";
    EXPECT_EQ(folderEntries(folder()), expected);
}

// The first half keeps the SQLite header, so the file is still taken for a database and is
// reported as malformed.
void cutInHalf(const QString& path) {
    QFile::resize(path, QFileInfo(path).size() / 2);
}
// SQLite itself accepts a zero-length file as a new, empty database, so the refusal has to come
// from the program's own check.
void emptyIt(const QString& path) {
    QFile::resize(path, 0);
}
// WriteOnly truncates the file, so nothing of the old store is left, and the repeated byte forms
// no SQLite header.
void fillWithGarbage(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(16384, '\x5a'));
}
// The id sits in the database header and the tables stay intact, so only the id marks the file as
// foreign. The temporary connection is gone before the form starts.
void makeForeign(const QString& path) {
    SqliteConnection(path).execute(QStringLiteral("PRAGMA application_id = 7"));
}

// The truncated and garbage cases expect SQLite's own English texts; the others expect the
// program's wording.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreAtStartUp,
    testing::Values(DamagedCase{"missing", [](const QString& p) { QFile::remove(p); }, "が見つかりません"},
                    DamagedCase{"zero_length", emptyIt, "は空です"},
                    DamagedCase{"truncated", cutInHalf, "database disk image is malformed"},
                    DamagedCase{"garbage", fillWithGarbage, "file is not a database"},
                    DamagedCase{"foreign", makeForeign, "はホコミチのデータファイルではありません"},
                    DamagedCase{"newer_version", makeNewerVersion, "は新しい版のホコミチのものです"}),
    CaseName());

} // namespace
} // namespace hk::test
