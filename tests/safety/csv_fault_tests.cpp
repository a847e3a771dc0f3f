// SPDX-License-Identifier: GPL-3.0-or-later
#include "fault_support.h"
#include "store/store_components.h"
#include "tests/support/failing_device.h"
#include "tests/support/failure_of.h"
#include "tests/support/form_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/scripted_save_dialog.h"
#include "tests/support/walk_days.h"
#include "values/failure.h"
#include "views/csv_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

TEST_F(CsvFaults, FullDiskLeavesThePreviousFileWhole) {
    const QByteArray whole = wholeExport();
    ASSERT_GT(whole.size(), 150000);
    const QString mountPoint = QDir(scratch_.path()).filePath("small");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    SmallDisk disk(mountPoint, qint64{64} * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; the sweep of kill points covers a cut-off export";
    const QString path = QDir(mountPoint).filePath("history.txt");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier export\r\n");
    }

    EXPECT_EQ(exportInto(path), "ディスクがいっぱいです.");
    EXPECT_EQ(fileBytes(path), "earlier export\r\n");
    EXPECT_EQ(folderEntries(mountPoint), QStringList{"history.txt"}); // nothing half-written left
    EXPECT_FALSE(history().isEof());                                  // it stays on the row being written

    // Negative control: with room on the disk the same export replaces the file.
    disk.release();
    const QString roomy = QDir(scratch_.path()).filePath("history.txt");
    QFile::copy(path, roomy);
    EXPECT_EQ(exportInto(roomy), QString());
    EXPECT_EQ(fileBytes(roomy), whole);
}

struct SpecialFileCase {
    const char* name;
    // Makes the special file at the path; returns what the test must keep open.
    int (*make)(const QString& path);
};

// A reader waits on the pipe without blocking, so an export that opened it would
// neither hang the test nor go unseen: what it wrote would be there to read.
int makeFifoWithReader(const QString& path) {
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        return -1;
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min<size_t>(name.size(), sizeof address.sun_path - 1));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
        return -1;
    return fd;
}

int linkToDevice(const QString& path) {
    return QFile::link(QStringLiteral("/dev/full"), path) ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
}

class SpecialTarget : public CsvFaults, public testing::WithParamInterface<SpecialFileCase> {};

TEST_P(SpecialTarget, IsRefusedWithoutOpeningIt) {
    const QString path = QDir(scratch_.path()).filePath("history.txt");
    const int kept = GetParam().make(path);
    ASSERT_GE(kept, 0) << std::strerror(errno);
    const QStringList entries = folderEntries(scratch_.path());
    const int row = history().currentRow();

    EXPECT_EQ(
        exportInto(path),
        QStringLiteral("\"%1\" はパイプやデバイスなど、通常のファイルではないため書き出せません.").arg(path));
    char byte = 0;
    if (QString::fromUtf8(GetParam().name) == "fifo") {
        EXPECT_LE(::read(kept, &byte, 1), 0) << "the export wrote into the pipe";
    }
    EXPECT_EQ(folderEntries(scratch_.path()), entries);
    EXPECT_EQ(history().currentRow(), row) << "the data set does not move";
    ::close(kept);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialTarget,
                         testing::Values(SpecialFileCase{"fifo", makeFifoWithReader},
                                         SpecialFileCase{"socket", makeSocket},
                                         SpecialFileCase{"link_to_a_device", linkToDevice}),
                         CaseName());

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
