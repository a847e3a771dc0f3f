#include "fault_support.h"
#include "store/store_components.h"
#include "tests/support/failing_device.h"
#include "tests/support/failure_of.h"
#include "tests/support/form_fixture.h"
#include "tests/support/scripted_save_dialog.h"
#include "tests/support/walk_days.h"
#include "values/failure.h"
#include "views/csv_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

namespace hk::test {
namespace {

// The window over a history of 1,500 days: its CSV is about 200 KB.
class CsvFaults : public FormTest {
protected:
    CsvFaults() {
        std::vector<WalkDay> days = consecutiveWalkDays({2005, 1, 1}, 1500);
        for (int i = 0; i < 1500; ++i) {
            days[i].steps = 6000 + i;
            days[i].kmUnits = 42000;
            days[i].weightUnits = 655000;
            days[i].bmiUnits = 226644;
            days[i].bfpUnits = 200000;
            days[i].diary = QStringLiteral("メモ %1").arg(i);
            days[i].rateUnits = 750000;
        }
        insertWalkDays(storePath(), days);
        startForm();
    }

    DataSet& history() { return form().store().qrykzrecordSort; }

    // The message the error box shows for an export into path; empty when it worked.
    QString exportInto(const QString& path) {
        ScriptedSaveDialog dialog(path);
        return withFullStop(failureOf([&] { exportHistoryCsv(dialog, history()); }));
    }

    QByteArray wholeExport() {
        const QString path = QDir(scratch_.path()).filePath("whole.txt");
        EXPECT_EQ(exportInto(path), QString());
        return fileBytes(path);
    }

    QTemporaryDir scratch_;
};

TEST_F(CsvFaults, UnwritableFolderIsRefusedAndAFileThereKeepsItsContent) {
    // Only the folder itself is closed: the way to it stays open to anyone.
    QFile::setPermissions(scratch_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther);
    const QString folder = QDir(scratch_.path()).filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = QDir(folder).filePath("history.txt");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier export\r\n");
    }
    {
        const WriteProtected locked(existing);
        EXPECT_EQ(exportInto(QDir(folder).filePath("new.txt")), "ファイルへのアクセスが拒否されました.");
        EXPECT_EQ(exportInto(existing), "ファイルへのアクセスが拒否されました.");
    }
    EXPECT_EQ(folderEntries(folder), QStringList{"history.txt"});
    EXPECT_EQ(fileBytes(existing), "earlier export\r\n");

    // Negative control: once the folder may be written, the same export replaces it.
    EXPECT_EQ(exportInto(existing), QString());
    EXPECT_EQ(fileBytes(existing), wholeExport());
}

TEST_F(CsvFaults, FullDeviceGivesTheDiskFullMessage) {
    EXPECT_EQ(exportInto(QStringLiteral("/dev/full")), "ディスクがいっぱいです.");
}

TEST_F(CsvFaults, DiskThatFillsUpPartWayKeepsWhatWasWrittenBeforeIt) {
    const QByteArray whole = wholeExport();
    ASSERT_GT(whole.size(), 150000);
    const QString mountPoint = QDir(scratch_.path()).filePath("small");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    SmallDisk disk(mountPoint, 64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; the failing device covers a write that fails part-way";

    const QString path = QDir(mountPoint).filePath("history.txt");
    EXPECT_EQ(exportInto(path), "ディスクがいっぱいです.");
    const QByteArray written = fileBytes(path);
    EXPECT_GT(written.size(), 0);
    EXPECT_TRUE(whole.startsWith(written)) << written.size() << " bytes written";
    EXPECT_FALSE(history().isEof()); // it stays on the row being written
}

TEST_F(CsvFaults, DeviceThatFailsPartWayKeepsWhatWasWrittenBeforeIt) {
    const QByteArray whole = wholeExport();
    FailingDevice device(100000, EIO);
    EXPECT_EQ(withFullStop(failureOf([&] { writeHistoryCsv(history(), device); })),
              "I/O エラー (5)"); // no full stop after ")"
    EXPECT_EQ(device.written, whole.left(100000));
    EXPECT_FALSE(history().isEof());
}

} // namespace
} // namespace hk::test
