// SPDX-License-Identifier: GPL-3.0-or-later
// What cut-off runs of the program leave behind is removed at the next start; what
// may hold the user's data is not.

#include "fault_support.h"
#include "store/store_backup.h"
#include "tests/support/form_fixture.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace hk::test {
namespace {

using Leftovers = FormTest;

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left behind");
}

TEST_F(Leftovers, PartialFilesWhoseWriterIsGoneGoAndCrashPairPiecesStay) {
    const QDir diary(folder());
    const QDir backup(backupFolderOf(storePath()));
    touch(diary.filePath("kztorvan.nx1.Ab12Cd.partial")); // a seeding that was killed
    touch(diary.filePath("kztorvan.nx1.Ef34Gh.partial")); // a seeding that goes on
    touch(diary.filePath("notes.partial"));
    touch(diary.filePath("kztorvan.nx1.partial")); // a restore that was killed
    for (const char* name :
         {"kztorvan-20090802.nx1.partial", "kztorvan-rollback.nx1.partial",
          "kztorvan-rollback.nx1.partial-journal", "kztorvan-20090801-101010-crash.nx1.partial",
          "kztorvan-20090801-101010-crash.nx1-journal", "kztorvan-20090701-090909-crash.nx1",
          "other.nx1.partial"})
        touch(backup.filePath(QLatin1String(name)));
    const int seeding =
        ::open(QFile::encodeName(diary.filePath("kztorvan.nx1.Ef34Gh.partial")).constData(), O_RDONLY);
    ASSERT_GE(seeding, 0);
    ASSERT_EQ(::flock(seeding, LOCK_EX), 0);

    startForm();
    ::close(seeding);
    EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
    EXPECT_EQ(folderEntries(folder()), (QStringList{"backup", "kztorvan.nx1", "kztorvan.nx1-lock",
                                                    "kztorvan.nx1.Ef34Gh.partial", "notes.partial"}));
    EXPECT_EQ(folderEntries(backup.path()),
              (QStringList{"kztorvan-20090701-090909-crash.nx1", "kztorvan-20090801-101010-crash.nx1-journal",
                           "other.nx1.partial"}));
}

} // namespace
} // namespace hk::test
