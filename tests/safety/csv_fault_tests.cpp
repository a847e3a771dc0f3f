#include "fault_support.h"
#include "store/store_components.h"
#include "tests/support/form_fixture.h"
#include "values/failure.h"
#include "views/csv_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

namespace hk::test {
namespace {

class ChosenFile final : public SaveFileDialog {
public:
    explicit ChosenFile(QString path) : path_(std::move(path)) {}
    std::optional<QString> chooseSaveFile() override { return path_; }

private:
    QString path_;
};

// Takes `capacity` bytes, then fails as a device that breaks down does.
class BreakingDevice final : public QIODevice, public SystemErrorSource {
public:
    explicit BreakingDevice(qint64 capacity) : capacity_(capacity) { open(WriteOnly); }
    int systemError() const override { return broken_ ? EIO : 0; }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 n = std::min(size, capacity_ - written.size());
        written.append(data, n);
        broken_ = n < size;
        return n > 0 ? n : -1;
    }

private:
    qint64 capacity_;
    bool broken_ = false;
};

// The window over a history of 1,500 days: its CSV is about 200 KB.
class CsvFaults : public FormTest {
protected:
    CsvFaults() {
        execSql(QStringLiteral(R"(WITH RECURSIVE n(i, day) AS (SELECT 0, '2005-01-01' UNION ALL
            SELECT i + 1, date(day, '+1 day') FROM n WHERE i < 1499)
            INSERT INTO "kztorvan:kzrecord" SELECT 1, day, CAST(replace(day, '-', '') AS INTEGER), '月',
            replace(substr(day, 1, 7), '-', '/'), 6000 + i, 8000, 75, 70, 4.2, 170, 65.5, 22.6644, 20, 39,
            'メモ ' || i, '2009-08-03 21:15:42.000' FROM n)"));
        startForm();
    }

    DataSet& history() { return form().store().qrykzrecordSort; }

    // The message the error box shows for an export into path; empty when it worked.
    QString exportInto(const QString& path) {
        ChosenFile dialog(path);
        try {
            exportHistoryCsv(dialog, history());
        } catch (const Failure& failure) {
            return withFullStop(failure.message());
        }
        return QString();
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
        GTEST_SKIP()
            << "no tmpfs can be mounted here; the breaking device covers a write that fails part-way";

    const QString path = QDir(mountPoint).filePath("history.txt");
    EXPECT_EQ(exportInto(path), "ディスクがいっぱいです.");
    const QByteArray written = fileBytes(path);
    EXPECT_GT(written.size(), 0);
    EXPECT_TRUE(whole.startsWith(written)) << written.size() << " bytes written";
    EXPECT_FALSE(history().isEof()); // it stays on the row being written
}

TEST_F(CsvFaults, DeviceThatFailsPartWayKeepsWhatWasWrittenBeforeIt) {
    const QByteArray whole = wholeExport();
    BreakingDevice device(100000);
    QString message;
    try {
        writeHistoryCsv(history(), device);
    } catch (const Failure& failure) {
        message = withFullStop(failure.message());
    }
    EXPECT_EQ(message, "I/O エラー (5)"); // no full stop after ")"
    EXPECT_EQ(device.written, whole.left(100000));
    EXPECT_FALSE(history().isEof());
}

} // namespace
} // namespace hk::test
