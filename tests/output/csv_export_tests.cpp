// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/output/history_fixture.h"
#include "tests/support/failing_device.h"
#include "tests/support/failure_of.h"
#include "tests/support/named_case.h"
#include "tests/support/scripted_save_dialog.h"
#include "values/failure.h"
#include "views/csv_export.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace hk::test {
namespace {

// Exports walk histories through a scripted save dialog, or straight into a device, and compares
// the bytes, the error message and the row the history is left on. Expected failures come from
// real refusals by the system as well as from devices that stop taking data. The fixture supplies
// a temporary folder and puts the current folder back, since a successful export changes it.
// Reading a file that cannot be opened gives a marker text, so a missing file is not taken for an
// empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Writing moves through the history's rows, so afterwards it stands past its last one. Writing the
// same history again has to start from the first row by itself.
QByteArray csvOf(Query& history) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeHistoryCsv(history, buffer);
    return buffer.data();
}

// Restores the process's current folder, which an export changes.
class CsvExportTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time that folder is removed.
    ~CsvExportTest() override { QDir::setCurrent(startFolder_); }
    QTemporaryDir target;

private:
    QString startFolder_ = QDir::currentPath();
};

// The header constant carries no line end of its own.
const QByteArray kHeaderLine = QByteArray(kHistoryCsvHeader) + "\r\n";

TEST_F(CsvExportTest, EmptyHistoryGivesTheHeaderLineAlone) {
    HistoryStore store({});
    ScriptedSaveDialog dialog(target.filePath("empty.txt"));
    exportHistoryCsv(dialog, store.history());
    EXPECT_EQ(readFile(target.filePath("empty.txt")), kHeaderLine);
    // With no rows there is no current one, which reads as -1.
    EXPECT_EQ(store.history().currentRow(), -1);
}

TEST_F(CsvExportTest, LinesHoldEveryFieldTextAndThePythonCsvReaderGetsThemBack) {
    // Distances are given in ten-thousandths: 48000 appears in the file as 4.8.
    WalkDay plain{.day = 3, .steps = 12345, .kmUnits = 48000, .diary = "朝と夕方に散歩"};
    // The three missing values must leave their places empty, so that the later fields keep their
    // columns: height 170, three empty fields, then 39.
    WalkDay noWeight{.day = 4,
                     .weightUnits = std::nullopt,
                     .bmiUnits = std::nullopt,
                     .bfpUnits = std::nullopt,
                     .diary = "雨, 傘をさして \"速歩\""};
    // A time of exactly midnight is written as the date alone. Without a blank in it the field
    // needs no quotes.
    WalkDay midnight{.day = 5, .diary = "", .registered = TimeOfDay{0, 0, 0, 0}};
    // Handed over out of order on purpose to the checks below, which expect the days as 3, 4 and
    // 5.
    HistoryStore store({midnight, plain, noWeight});
    const QString path = target.filePath("history.txt");
    ScriptedSaveDialog dialog(path);
    exportHistoryCsv(dialog, store.history());

    const QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.startsWith(kHeaderLine)) << "no byte-order mark, the header exactly";
    const QList<QByteArray> lines = bytes.split('\n');
    // Splitting after the final line end yields an empty fifth piece.
    ASSERT_EQ(lines.size(), 5) << "four lines, each ended by CRLF";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(QString::fromUtf8(lines[1]),
              QStringLiteral("1,2009/08/03,20090803,月,2009/08,12345,8000,100,70,4.8,170,65,22.4913,20.1,39,"
                             "朝と夕方に散歩,\"2009/08/03 21:15:42\"\r"));
    EXPECT_TRUE(lines[2].contains(",170,,,,39,\"雨, 傘をさして \"\"速歩\"\"\",")) << lines[2].constData();
    EXPECT_TRUE(lines[3].endsWith(",39,,2009/08/05\r")) << lines[3].constData();

    // The byte checks above have already run at this point; only the comparison with another
    // reader is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess python;
    // newline='' stops Python from translating line ends, so its csv reader meets the CRLFs as
    // written.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys; print(json.dumps(list(csv.reader("
                                 "open(sys.argv[1], encoding='utf-8', newline='')))))"),
                  path});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toArray().size(), 17);
    Query& history = store.history();
    for (int row = 0; row < history.recordCount(); ++row) {
        // Row 0 of the parsed file is the header, so each record is found one further down.
        const QJsonArray values = rows[row + 1].toArray();
        ASSERT_EQ(values.size(), 17) << row;
        for (int field = 0; field < 17; ++field)
            EXPECT_EQ(values[field].toString(), history.displayText(row, field)) << row << "/" << field;
    }
    EXPECT_EQ(history.currentRow(), 2);
    EXPECT_TRUE(history.isEof()) << "the history stands past its last row";
}

TEST_F(CsvExportTest, CancelTouchesNothing) {
    HistoryStore store(HistoryStore::consecutiveDays(3));
    // Starts on a middle row, so that a move to either end would be noticed.
    store.history().moveTo(1);
    const QString before = QDir::currentPath();
    ScriptedSaveDialog dialog(std::nullopt);
    exportHistoryCsv(dialog, store.history());
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(store.history().currentRow(), 1);
    EXPECT_FALSE(store.history().isEof());
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(CsvExportTest, ReplacesAnExistingFileAndMakesItsFolderCurrent) {
    HistoryStore store({});
    QDir(target.path()).mkdir("out");
    const QString path = target.filePath("out/old.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Far longer than the header line, so any old content left behind the new would show. The
        // block closes the file before the export opens it.
        old.write(QByteArray(5000, 'x'));
    }
    ScriptedSaveDialog dialog(path);
    exportHistoryCsv(dialog, store.history());
    EXPECT_EQ(readFile(path), kHeaderLine);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(target.filePath("out")).canonicalPath());
}

TEST_F(CsvExportTest, RelativeNameIsTakenFromTheFolderBeforeIt) {
    HistoryStore store({});
    QDir::setCurrent(target.path());
    QDir(target.path()).mkdir("sub");
    ScriptedSaveDialog dialog(QStringLiteral("sub/relative.txt"));
    exportHistoryCsv(dialog, store.history());
    EXPECT_EQ(readFile(target.filePath("sub/relative.txt")), kHeaderLine);
    // This is where the file would land if the name were resolved after its folder had become the
    // current one.
    EXPECT_FALSE(QFile::exists(target.filePath("sub/sub/relative.txt")));
}

TEST_F(CsvExportTest, FailingDeviceKeepsWhatWasWrittenAndStopsOnTheRowBeingWritten) {
    HistoryStore store(HistoryStore::consecutiveDays(800));
    const QByteArray whole = csvOf(store.history());
    ASSERT_GT(whole.size(), 80000) << "large enough to go out in several pieces";

    // Takes 50000 bytes, then refuses with the code for a full disk.
    FailingDevice device(50000, ENOSPC);
    EXPECT_EQ(failureOf([&] { writeHistoryCsv(store.history(), device); }),
              QStringLiteral("ディスクがいっぱいです"));
    EXPECT_EQ(device.written, whole.left(50000));
    const int row = store.history().currentRow();
    EXPECT_FALSE(store.history().isEof());
    // The current row's line ends beyond what the device took.
    const QList<QByteArray> lines = whole.split('\n');
    // Adds up the header and the lines through the current row, which is lines[row + 1]. The extra
    // 1 restores the line feed that split() removed. The sum is the offset just past that row, so
    // it must lie beyond the 50000 bytes accepted.
    qint64 end = 0;
    for (int i = 0; i <= row + 1; ++i)
        end += lines[i].size() + 1;
    EXPECT_GT(end, 50000) << "row " << row;
}

TEST_F(CsvExportTest, DeviceWithoutSystemErrorGivesAnIoError) {
    HistoryStore store(HistoryStore::consecutiveDays(2));
    QBuffer readOnly; // refuses every write, and cannot tell why
    readOnly.open(QIODevice::ReadOnly);
    // The buffer leaves no system code behind, so the message falls back to the general I/O error,
    // 5.
    EXPECT_EQ(failureOf([&] { writeHistoryCsv(store.history(), readOnly); }),
              QStringLiteral("I/O エラー (5)"));
}

TEST_F(CsvExportTest, ANameTheSystemRefusesGivesItsCode) {
    HistoryStore store(HistoryStore::consecutiveDays(2));
    // 304 characters with the suffix, more than the 255 bytes usual Linux file systems allow for a
    // name.
    ScriptedSaveDialog tooLong(target.filePath(QString(300, u'x') + ".txt"));
    EXPECT_EQ(failureOf([&] { exportHistoryCsv(tooLong, store.history()); }),
              QStringLiteral("I/O エラー (%1)").arg(ENAMETOOLONG));
    // The longest name a file may have is still written, beside it a shorter temporary one.
    ScriptedSaveDialog longest(target.filePath(QString(251, u'x') + ".txt"));
    // 251 + 4 makes exactly 255. An empty string from failureOf() stands for no failure.
    EXPECT_EQ(failureOf([&] { exportHistoryCsv(longest, store.history()); }), QString());
    // Hidden files are listed too, so a temporary file left behind would be seen.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString(251, u'x') + ".txt"});
}

struct PathCase {
    const char* name;
    const char* relativePath; // under the test's folder, or absolute
    const char* message;
};

// Joins the fixture's temporary folder and clean-up with a path per case.
class UnwritablePathTest : public CsvExportTest, public testing::WithParamInterface<PathCase> {};

TEST_P(UnwritablePathTest, CreatingFailsWithItsMessageAndTheHistoryStays) {
    // The temporary QFile closes at the end of the statement and leaves an empty file, which one
    // case then uses as if it were a folder.
    QFile(target.filePath("plain.txt")).open(QIODevice::WriteOnly);
    QDir(target.path()).mkdir("folder.txt");
    HistoryStore store(HistoryStore::consecutiveDays(2));
    const QString relative = QString::fromUtf8(GetParam().relativePath);
    ScriptedSaveDialog dialog(relative.startsWith('/') ? relative : target.filePath(relative));
    const QString message = failureOf([&] { exportHistoryCsv(dialog, store.history()); });
    EXPECT_EQ(message, QString::fromUtf8(GetParam().message));
    // The first row is still current, so the failure came before any row was written.
    EXPECT_EQ(store.history().currentRow(), 0) << "the data set does not move";
    EXPECT_EQ(withFullStop(message), message + '.');
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnwritablePathTest,
    testing::Values(PathCase{"MissingFolder", "missing/out.txt", "ファイル名の指定が間違っています"},
                    PathCase{"UnderAFile", "plain.txt/out.txt", "ファイル名の指定が間違っています"},
                    PathCase{"AFolder", "folder.txt", "ファイルへのアクセスが拒否されました"},
                    PathCase{"ReadOnlyKernelFile", "/sys/devices/system/cpu/online",
                             "ファイルへのアクセスが拒否されました"}),
    CaseName());

TEST_F(CsvExportTest, TooManyOpenFilesGivesItsMessage) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' own checks open pipes: with no descriptor left they report
    // false errors of their own.
    GTEST_SKIP() << "needs a build without sanitizers";
#endif
    HistoryStore store({});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup() returns the lowest unused descriptor, so every number below it is taken. As the limit
    // is one above the highest number allowed, setting it to this value refuses the next open:
    // with 0 to 6 in use, dup() gives 7, and a limit of 7 leaves nothing free.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    // Only the soft limit is lowered. The hard limit stays, which is what permits raising the soft
    // one again.
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    ScriptedSaveDialog dialog(target.filePath("many.txt"));
    const QString message = failureOf([&] { exportHistoryCsv(dialog, store.history()); });
    // Put back before anything is checked, so that reporting and clean-up can open files again.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(message, QStringLiteral("オープンしたファイルが多すぎます"));
}

TEST(FileErrorMessage, OtherCodesAreIoErrorsWithoutFullStop) {
    EXPECT_EQ(fileErrorMessage(EIO), QStringLiteral("I/O エラー (5)"));
    EXPECT_EQ(fileErrorMessage(EBUSY), QStringLiteral("I/O エラー (16)"));
    // A read-only file system shares the message of a refused access, and a used-up quota that of
    // a full disk.
    EXPECT_EQ(fileErrorMessage(EROFS), QStringLiteral("ファイルへのアクセスが拒否されました"));
    EXPECT_EQ(fileErrorMessage(EDQUOT), QStringLiteral("ディスクがいっぱいです"));
    // Messages that end in a code in brackets get no full stop, unlike the worded ones in the path
    // cases.
    EXPECT_EQ(withFullStop(fileErrorMessage(EBUSY)), fileErrorMessage(EBUSY));
}

TEST(SaveDialog1, HasTheTextFileSettings) {
    const auto dialog = makeSaveDialog1(nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("SaveDialog1"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("テキストファイル(*.txt)")});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
    // Qt asks no question before an existing file is replaced, and the export then overwrites it.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog->isSizeGripEnabled());
}

} // namespace
} // namespace hk::test
