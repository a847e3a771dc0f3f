// SPDX-License-Identifier: GPL-3.0-or-later
// The report's PDF is whole or not there: a full disk, a folder that cannot be
// written and Cancel all leave the file that was there before.

#include "tests/output/history_fixture.h"
#include "tests/output/pdf_text.h"
#include "tests/output/report_fixture.h"
#include "tests/support/failure_of.h"
#include "tests/support/qt_print.h"
#include "views/report/report_document.h"
#include "views/report/report_print.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

namespace hk::test {
namespace {

// This thread's own view of the mounts, so that a file system mounted by a test
// is seen by nothing else. Needs root, as the tests run in CI.
bool privateMounts() {
    // Runs once and remembers the result for later disks. The new namespace belongs to the thread
    // that made this first call, so the mounts have to be made from that same thread. Marking
    // everything under "/" private keeps them from spreading back to the namespace it was copied
    // from.
    static const bool done =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
}

// A small file system of its own in a temporary folder.
class SmallFileSystem {
public:
    // path_ is built from base_, so base_ has to stay declared before it.
    explicit SmallFileSystem(const QByteArray& size) : path_(base_.filePath(QStringLiteral("fs"))) {
        QDir().mkpath(path_);
        options_ = "size=" + size;
        mounted_ = privateMounts() && ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs",
                                              MS_NOSUID | MS_NODEV, options_.constData()) == 0;
    }
    ~SmallFileSystem() {
        // Runs before base_ is destroyed, so the temporary folder is no longer a mount point when
        // it is removed. MNT_DETACH takes the mount away even if a file in it is still open.
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString filePath(const QString& name) const { return QDir(path_).filePath(name); }
    QStringList entries() const {
        return QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Remounts in place, so files already written stay readable; whatever the test needs on the
    // disk has to be written before this call.
    bool makeReadOnly() {
        return ::mount(nullptr, QFile::encodeName(path_).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                       options_.constData()) == 0;
    }

private:
    QTemporaryDir base_;
    QString path_;
    QByteArray options_;
    bool mounted_ = false;
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // The marker differs from the content the tests expect, so a missing file shows up as a
    // mismatch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // A failed ASSERT ends only this helper, and the test that called it carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

// The members are built in their order here: doc is generated from the history of store, which
// therefore comes first.
struct PdfFixture {
    HistoryStore store{HistoryStore::consecutiveDays(100)};
    ReportDocument doc = *generateReport(loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION)),
                                         store.history(), QStringLiteral("歩野 太郎"));
    ReportSettings settings;
    RecordingReportWindows windows;
    // 33 bytes repeated 40 times make 1,320, small enough to fit the 12k disk beside which the new
    // report has to fail.
    const QByteArray previous = QByteArray("%PDF-1.4 the report of last week\n").repeated(40);

    bool print(const QString& path) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return printReport(printer, doc, settings, windows);
    }
};

TEST(ReportPdfFile, FullDiskOrReadOnlyFolderFailsInJapaneseAndKeepsThePreviousFile) {
    struct Case {
        const char* what;
        bool readOnly;
        QString reason;
    };
    const Case cases[] = {
        {"full disk", false, QStringLiteral("ディスクがいっぱいです")},
        {"read-only folder", true, QStringLiteral("ファイルへのアクセスが拒否されました")},
    };
    PdfFixture f;
    for (const Case& c : cases) {
        // A new disk for each case, unmounted at the end of the round, so the read-only state or
        // leftovers of one case cannot reach the next.
        SmallFileSystem disk("12k"); // three pages of memory: the report needs more
        if (!disk.mounted())
            GTEST_SKIP() << "no file system of the test's own can be mounted (the tests run as root in CI)";
        const QString path = disk.filePath(QStringLiteral("歩行記録.pdf"));
        writeFile(path, f.previous);
        // Only after the previous file is written, which a read-only disk would refuse.
        if (c.readOnly) {
            ASSERT_TRUE(disk.makeReadOnly());
        }
        const QString message = failureOf([&] { f.print(path); });
        EXPECT_EQ(message,
                  QStringLiteral("PDF ファイル \"%1\" を書き出せませんでした: %2").arg(path, c.reason))
            << c.what;
        EXPECT_EQ(contentOf(path), f.previous) << c.what;
        // Hidden entries are listed too, so a partly written temporary file would be noticed.
        EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("歩行記録.pdf")})
            << c.what << ": nothing left over";
    }
}

TEST(ReportPdfFile, CancelKeepsThePreviousFileAndAWholePdfReplacesIt) {
    PdfFixture f;
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("歩行記録.pdf"));
    writeFile(path, f.previous);
    f.settings.options = ReportOption::ShowStatus;
    // The recording window asks for Cancel when the number of texts shown equals this, here right
    // after the first one.
    f.windows.cancelAtStatus = 1;
    EXPECT_FALSE(f.print(path));
    EXPECT_EQ(contentOf(path), f.previous);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"歩行記録.pdf"});

    // No count of texts equals -1, so the second run goes through although the texts of the first
    // are still recorded.
    f.windows.cancelAtStatus = -1;
    EXPECT_TRUE(f.print(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"歩行記録.pdf"});
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[2].contains(QStringLiteral("3 / 3")));
}

} // namespace
} // namespace hk::test
