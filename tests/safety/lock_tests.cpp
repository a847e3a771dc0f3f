// SPDX-License-Identifier: GPL-3.0-or-later
#include "fault_support.h"
#include "kill_runner.h"
#include "store/store_backup.h"
#include "store/store_lock.h"
#include "tests/support/form_fixture.h"
#include "tests/support/named_case.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace hk::test {
namespace {

// Another program's transaction on the store (lock_holder.cpp).
class LockHolder {
public:
    LockHolder(const QString& storePath, const QString& kind) {
        process_.start(QStringLiteral(HK_LOCK_HOLDER_PATH), {storePath, kind});
        expect("held");
    }
    // Lets go without waiting for the holder's word: a destructor must not throw.
    ~LockHolder() {
        if (process_.state() == QProcess::Running) {
            process_.write("\n");
            process_.waitForFinished();
        }
    }

    void release() {
        if (process_.state() != QProcess::Running)
            return;
        process_.write("\n");
        expect("released");
        process_.waitForFinished();
    }

private:
    void expect(const char* word) {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(10000))
                throw std::runtime_error(std::string("the lock holder did not say ") + word + ": " +
                                         process_.readAllStandardError().toStdString());
        }
        if (process_.readLine().trimmed() != word)
            throw std::runtime_error(std::string("the lock holder did not say ") + word);
    }

    QProcess process_;
};

struct LockCase {
    const char* name;
    const char* lock;  // "read": a shell's or a backup's read; "exclusive": a writer's
    bool atStartUp;    // else during a registration
    bool outlastsWait; // held past the busy timeout
};

// A lock that another program holds while the window starts or registers: let go
// as soon as the program begins to wait for it, or kept past the busy timeout.
class HeldStore : public FormTest, public testing::WithParamInterface<LockCase> {
protected:
    void SetUp() override {
        if (GetParam().outlastsWait)
            lockWait_.timeoutMs = 300; // a short wait keeps the test short
        lockWait_.onWaitBegins = [this](const QString&) {
            ++waits_;
            if (!GetParam().outlastsWait && holder_)
                holder_->release();
        };
    }

    void registerDay(int day) {
        selectDay(2009, 8, day);
        typeInto(*input().edtRFootstep, "7000");
        typeInto(*input().edtRWeight, "60.5");
        typeInto(*input().edtRBFP, "21.5");
        clickRegister();
    }
    std::optional<LockHolder> holder_;
    int waits_ = 0;
};

TEST_P(HeldStore, IsWaitedForAndOtherwiseNamedWithoutHarm) {
    const QString inUse =
        QStringLiteral("データファイル \"%1\" はほかのプログラムが使用中です").arg(storePath());
    if (!GetParam().atStartUp) {
        startForm();
        ASSERT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
    }
    holder_.emplace(storePath(), QString::fromUtf8(GetParam().lock));
    const QByteArray before = fileBytes(storePath());
    if (GetParam().atStartUp)
        startForm();
    else
        registerDay(3);
    EXPECT_GE(waits_, 1) << "the program never waited for the lock";

    if (!GetParam().outlastsWait) {
        EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
        EXPECT_FALSE(form().endedAtStartUp());
        EXPECT_EQ(form().tabRunLog().edtStartRC->text(), "1");
        EXPECT_EQ(walkRecordCount(), GetParam().atStartUp ? 0 : 1);
        return;
    }
    // Each step that met the lock says so. A writer's lock stops the day's reading
    // too, and the registration then refuses a day not read.
    if (QString::fromUtf8(GetParam().lock) == "read" || GetParam().atStartUp) {
        EXPECT_EQ(dialogs_.messages, QStringList());
    }
    ASSERT_FALSE(dialogs_.errors.isEmpty());
    for (const QString& error : dialogs_.errors)
        EXPECT_TRUE(error.startsWith(inUse)) << error.toStdString();
    EXPECT_EQ(form().endedAtStartUp(), GetParam().atStartUp);
    if (QString::fromUtf8(GetParam().lock) == "exclusive") {
        EXPECT_EQ(fileBytes(storePath()), before); // not even to be read now
    } else {
        EXPECT_EQ(walkRecordCount(), 0);
    }

    // Once the other program lets go, the same window, or the next start, works.
    holder_->release();
    dialogs_.clear();
    if (GetParam().atStartUp) {
        startForm();
        EXPECT_FALSE(form().endedAtStartUp());
        EXPECT_EQ(form().tabRunLog().edtStartRC->text(), "1");
    }
    registerDay(4);
    EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
    EXPECT_EQ(walkRecordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Locks, HeldStore,
                         testing::Values(LockCase{"read_at_start_up", "read", true, false},
                                         LockCase{"read_at_start_up_too_long", "read", true, true},
                                         LockCase{"exclusive_at_start_up", "exclusive", true, false},
                                         LockCase{"exclusive_at_start_up_too_long", "exclusive", true, true},
                                         LockCase{"read_at_registration", "read", false, false},
                                         LockCase{"read_at_registration_too_long", "read", false, true},
                                         LockCase{"exclusive_at_registration", "exclusive", false, false},
                                         LockCase{"exclusive_at_registration_too_long", "exclusive", false,
                                                  true}),
                         CaseName());

// One program per store, in this process and in others.
using SecondCopy = FormTest;

TEST_F(SecondCopy, FindsTheStoreInUseAndEndsWithoutWriting) {
    startForm();
    ASSERT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
    const QString dump = storeDump(storePath());
    const QStringList backups = folderEntries(backupFolderOf(storePath()));

    RecordingDialogs secondDialogs;
    TForm1 second(folder(), clock_, secondDialogs);
    EXPECT_TRUE(second.endedAtStartUp());
    EXPECT_EQ(secondDialogs.errors, QStringList());
    EXPECT_EQ(secondDialogs.messages, QStringList{StoreLock(storePath()).inUseMessage() + '.'});
    EXPECT_EQ(storeDump(storePath()), dump);
    EXPECT_EQ(folderEntries(backupFolderOf(storePath())), backups);
    // The first copy goes on as before.
    selectDay(2009, 8, 3);
    typeInto(*input().edtRFootstep, "7000");
    typeInto(*input().edtRWeight, "60.5");
    typeInto(*input().edtRBFP, "21.5");
    clickRegister();
    EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
    EXPECT_EQ(walkRecordCount(), 1);
}

TEST(TwoPrograms, TheSecondRefusesAndAKilledFirstLeavesNoLockBehind) {
    TempStore store(TempStore::Content::Supplied, killScratchFolder());
    KillRunner first(store.folder());
    KillRunner second(store.folder());
    const qint64 pid = first.begin(0, {QStringLiteral("paced")});
    ASSERT_TRUE(first.nextLine().startsWith("ready"));
    const QString dump = storeDump(store.storePath());
    const QStringList backups = folderEntries(backupFolderOf(store.storePath()));

    const KillRunner::Run refused = second.run(0, {QStringLiteral("register")});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.errors.contains("すでに起動しているホコミチが使用中です"))
        << refused.errors.toStdString();
    EXPECT_EQ(storeDump(store.storePath()), dump);
    EXPECT_EQ(folderEntries(backupFolderOf(store.storePath())), backups);

    first.kill(pid);
    EXPECT_TRUE(first.finish().killed);
    const KillRunner::Run after = second.run(0, {QStringLiteral("register")});
    EXPECT_EQ(after.fault, QString());
    EXPECT_EQ(after.lines.filter("stored").size(), 1);
}

} // namespace
} // namespace hk::test
