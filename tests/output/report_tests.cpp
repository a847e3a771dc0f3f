// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/table.h"
#include "tests/output/history_fixture.h"
#include "tests/output/pdf_text.h"
#include "tests/output/report_fixture.h"
#include "tests/support/failure_of.h"
#include "tests/support/qt_print.h"
#include "values/failure.h"
#include "views/report/report_document.h"
#include "views/report/report_painter.h"
#include "views/report/report_print.h"
#include "views/report/walk_report.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// Follows the walk report from the history query to the finished output. A definition and a
// dataset go through generateReport into a ReportDocument, which keeps its own rows and pages; the
// tests compare its cells and totals, draw it into a PDF read back with command line tools, or
// print it. The WalkReportTest cases go through WalkReport::run instead, which finds the
// definition file, shows a status window and then the preview, both replaced by recording windows.
// Those cases depend on the process's current folder, so the definition has to be supplied there,
// or in a fallback folder, before a run can succeed.
ReportDefinition walkDefinition() {
    return loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION));
}

// The page is set up before the painter begins, because the first page takes its size at that
// moment. The painter is destroyed before the writer, which completes the file by the time the
// caller reads it.
bool writePdf(const ReportDocument& doc, const QString& path) {
    QPdfWriter pdf(path);
    setReportPage(pdf, doc);
    QPainter painter(&pdf);
    return paintReport(painter, pdf, doc);
}

// The page numbers of status texts "PREFIX N", in their order; -1 for a text of another form.
QList<int> statusPages(const QStringList& texts, const QString& prefix) {
    QList<int> pages;
    // A text with the prefix but no number after it gives 0, which the callers' checks on order
    // refuse as well.
    for (const QString& text : texts)
        pages << (text.startsWith(prefix) ? text.mid(prefix.size()).toInt() : -1);
    return pages;
}

// Told of page 1 first, then of pages in their order, none beyond the last.
void expectPagesInOrder(const QStringList& texts, const QString& prefix, int pageCount) {
    const QList<int> pages = statusPages(texts, prefix);
    // Ends the helper here when nothing was recorded, as first() and back() need an element.
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.first(), 1) << texts.join('|').toStdString();
    // Strictly rising, but gaps are allowed: 1, 3 passes and 1, 1 fails, so a status that skips
    // some pages is accepted.
    for (int i = 1; i < pages.size(); ++i)
        EXPECT_GT(pages[i], pages[i - 1]) << texts.join('|').toStdString();
    EXPECT_LE(pages.back(), pageCount) << texts.join('|').toStdString();
}

// Lines of the page text with runs of blanks made single, so columns compare simply.
QString squeezed(const QString& text) {
    return text.simplified();
}

TEST(ReportPagination, TotalsGoUnderTheLastRowsOrOnAPageOfTheirOwn) {
    const ReportGeometry g = reportGeometry(walkDefinition());
    const QVector<ReportPage> many = paginate(g, 3650);
    // The row expected to start the next page. Comparing it each time proves that the pages
    // neither skip nor repeat a row, and the final value that all 3650 are placed.
    int next = 0;
    for (const ReportPage& page : many) {
        EXPECT_EQ(page.firstRow, next);
        next += page.rowCount;
    }
    EXPECT_EQ(next, 3650);
    EXPECT_TRUE(many.back().totals);

    const int firstPageRows = many[0].rowCount;
    EXPECT_GT(firstPageRows, 30);
    EXPECT_GT(many[1].rowCount, firstPageRows) << "later pages have a smaller header";
    // Exactly as many rows as the first page holds leave no room for the totals, so they move to a
    // second page with no rows and no column heading.
    const QVector<ReportPage> full = paginate(g, firstPageRows);
    ASSERT_EQ(full.size(), 2);
    EXPECT_FALSE(full[0].totals);
    EXPECT_TRUE(full[1].totals);
    EXPECT_FALSE(full[1].heading);
    EXPECT_EQ(full[1].rowCount, 0);
    // Ten rows fewer free enough space for the totals to stay on the same page.
    EXPECT_EQ(paginate(g, firstPageRows - 10).size(), 1);

    // No rows still give one page, which carries the totals.
    const QVector<ReportPage> empty = paginate(g, 0);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].totals);
}

TEST(ReportGeneration, CellsTotalsAndPeriodWithoutMovingTheHistory) {
    HistoryStore store({WalkDay{.day = 1, .steps = 1000, .kmUnits = 7000, .weightUnits = 600000},
                        WalkDay{.day = 2, .steps = 2000, .kmUnits = 14000, .weightUnits = 700000},
                        WalkDay{.day = 3,
                                .steps = 12345,
                                .kmUnits = 86415,
                                .weightUnits = std::nullopt,
                                .bmiUnits = std::nullopt,
                                .bfpUnits = std::nullopt,
                                .diary = "雨"}});
    // Off the first row on purpose: generating has to read every row, and the check below shows
    // that the position was put back.
    store.history().moveTo(1);
    const auto doc = generateReport(walkDefinition(), store.history(), QStringLiteral("歩野 太郎"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(store.history().currentRow(), 1);
    EXPECT_EQ(doc->period, QStringLiteral("2009/08/01 〜 2009/08/03"));
    // The units are ten-thousandths: 7000 is shown as 0.70 and 600000 as 60.0.
    EXPECT_EQ(doc->cells(0).join('|'), QStringLiteral("2009/08/01|土|1,000|0.70|60.0|22.5|20.1|"));
    // Values that were not recorded stay blank and are not shown as zero; 86415 units are 8.6415
    // km, shown as 8.64.
    EXPECT_EQ(doc->cells(2).join('|'), QStringLiteral("2009/08/03|月|12,345|8.64||||雨"));
    QStringList totals;
    for (const ReportTotalLine& total : doc->totals())
        totals << total.label + '=' + total.value + '/' + total.note;
    // The sums take all three days, 1000 + 2000 + 12345 = 15,345 steps and 107415 units = 10.74
    // km. The averages leave out the third day, which has no values: (60.0 + 70.0) / 2 = 65.0,
    // with the note counting two days.
    EXPECT_EQ(totals, (QStringList{"記録日数=3 日/", "歩数の合計=15,345 歩/", "距離の合計=10.74 km/",
                                   "体重の平均=65.0 kg/2日の平均", "BMIの平均=22.5/2日の平均",
                                   "体脂肪率の平均=20.1 %/2日の平均"}));
}

TEST(ReportGeneration, PagesKeepTheRowsOfTheClickWhenTheHistoryIsReadAgain) {
    HistoryStore store(HistoryStore::consecutiveDays(60));
    const auto doc = generateReport(walkDefinition(), store.history(), QString());
    ASSERT_TRUE(doc);
    // Kept from before the query is reopened, to be compared with what the document gives
    // afterwards.
    const QStringList first = doc->cells(0);
    const QStringList last = doc->cells(59);
    EXPECT_TRUE(first.join('|').startsWith(QStringLiteral("2009/08/01|土|6,000|")));
    EXPECT_TRUE(first.join('|').endsWith(QStringLiteral("|朝と夕方に散歩, 川沿いを 0 周")));

    // The history read again in place, in the other order and with fewer rows.
    store.history().reopen(
        QStringLiteral(R"(SELECT * FROM "kztorvan:kzrecord" ORDER BY rcd_date DESC LIMIT 5)"));
    // Proves that the dataset really changed: its first row is now 2009/09/29, which the document
    // would show if it read through to the history.
    ASSERT_EQ(store.history().recordCount(), 5);
    EXPECT_EQ(doc->rowCount, 60);
    EXPECT_EQ(doc->cells(0), first);
    EXPECT_EQ(doc->cells(59), last);
}

TEST(ReportGeneration, PagesKeepTheRowsOfTheClickWhenTheirTableIsEdited) {
    HistoryStore store(HistoryStore::consecutiveDays(3));
    // A Table in place of the history query, since its rows can be edited while the document
    // exists.
    Table walks(QStringLiteral("tblWalkRecord"), store.database(), QStringLiteral("kztorvan:kzrecord"));
    walks.open();
    const auto doc = generateReport(walkDefinition(), walks, QString());
    ASSERT_TRUE(doc);
    // Read before the edits, so a document that looked its cells up later would differ from these.
    const QString rows[] = {doc->cells(0).join('|'), doc->cells(1).join('|'), doc->cells(2).join('|')};

    // A number and a text changed in place, then a record more.
    walks.moveTo(1);
    // The second day's 6137 steps become 99999.
    walks.edit();
    walks.setField(QStringLiteral("rcd_footstep"), FieldValue::integer(99999));
    walks.setField(QStringLiteral("diary"), FieldValue::text(QStringLiteral("書き直した日記")));
    walks.post();
    walks.append();
    walks.setField(QStringLiteral("rcd_dateInt"), FieldValue::integer(20090901));
    walks.setField(QStringLiteral("rcd_footstep"), FieldValue::integer(1));
    walks.post();
    // The edit and the new record must be visible in the table first, or the comparisons below
    // would prove nothing.
    ASSERT_EQ(walks.recordCount(), 4);
    ASSERT_EQ(walks.displayText(1, walks.fieldIndex(QStringLiteral("diary"))),
              QStringLiteral("書き直した日記"));

    EXPECT_EQ(doc->rowCount, 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(doc->cells(row).join('|').toStdString(), rows[row].toStdString());
    // 6000 + 6137 + 6274 = 18,411; the edited table would add up to 112,274.
    EXPECT_EQ(doc->totals()[1].value.toStdString(), "18,411 歩")
        << "counted after the edits, over the rows of the click";
}

TEST(ReportGeneration, ATotalOverAFieldNoColumnShows) {
    HistoryStore store({WalkDay{.day = 1, .pace = 60}, WalkDay{.day = 2, .pace = 75}});
    // A copy of the shipped definition with one more total, whose field is in none of the columns,
    // so it has to be fetched for the total alone.
    ReportDefinition def = walkDefinition();
    def.totals.append(ReportTotal{QStringLiteral("歩幅の合計"),
                                  ReportTotal::Kind::Sum,
                                  QStringLiteral("rcd_pace"),
                                  {},
                                  QStringLiteral("cm")});
    const auto doc = generateReport(def, store.history(), QString());
    ASSERT_TRUE(doc);
    // 60 + 75, followed by the unit given in the definition.
    EXPECT_EQ(doc->totals().back().value, QStringLiteral("135 cm"));
    EXPECT_EQ(doc->totals()[1].value, QStringLiteral("16,000 歩"))
        << "the others still count their own fields";
}

TEST(ReportGeneration, AverageOverNoDayIsADash) {
    // One day without a weight: there is a row, but nothing to average, so a dash stands in place
    // of a number and the note stays empty.
    HistoryStore store({WalkDay{.weightUnits = std::nullopt}});
    const auto doc = generateReport(walkDefinition(), store.history(), QString());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->totals()[3].value, QStringLiteral("—"));
    EXPECT_EQ(doc->totals()[3].note, QString());
}

TEST(ReportGeneration, MissingFieldFailsWithTheStoreMessage) {
    // The store has no days, so the failure comes from looking up the field and needs no row.
    HistoryStore store({});
    ReportDefinition def = walkDefinition();
    def.columns[1].field = QStringLiteral("rcd_weekday");
    EXPECT_EQ(failureOf([&] { generateReport(def, store.history(), QString()); }),
              QStringLiteral("項目 'rcd_weekday' が見つかりません"));
}

TEST(ReportRendering, PdfShowsTitleRowsTotalsAndPageNumbers) {
    std::vector<WalkDay> days = HistoryStore::consecutiveDays(100);
    // The third day has no memo from the fixture, as only every third index from 0 gets one; here
    // it receives figures that are easy to find and a memo too long for its column.
    days[2].steps = 12345;
    days[2].kmUnits = 86415;
    days[2].diary =
        QStringLiteral("朝は公園を三周、昼は駅まで歩き、夕方は川沿いの遊歩道を上流の橋まで往復した長い一日");
    HistoryStore store(days);
    const auto doc = generateReport(walkDefinition(), store.history(), QStringLiteral("歩野 太郎"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages.size(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(writePdf(*doc, path));
    const QStringList pages = pdfPages(path);
    // The PDF must have as many pages as the pagination planned, so drawing neither adds nor drops
    // one.
    ASSERT_EQ(pages.size(), 3);
    const QString first = squeezed(pages[0]);
    EXPECT_TRUE(first.contains(QStringLiteral("歩行記録"))) << first.left(300).toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("氏名 歩野 太郎")) ||
                first.contains(QStringLiteral("氏名　歩野 太郎")));
    // 100 days from 1 August: 31 + 30 + 31 reach the end of October, and 8 more end on 8 November.
    EXPECT_TRUE(first.contains(QStringLiteral("2009/08/01 〜 2009/11/08")));
    EXPECT_TRUE(first.contains(QStringLiteral("2009/08/03 月 12,345 8.64 65.0 22.5 20.1 朝は公園を三周")));
    EXPECT_TRUE(first.contains(QStringLiteral("…"))) << "the long memo is cut short";
    // The end of the same memo must be absent, so the text is shortened and does not run on in a
    // second line.
    EXPECT_FALSE(first.contains(QStringLiteral("上流の橋まで往復した長い一日")));
    EXPECT_TRUE(first.contains(QStringLiteral("1 / 3")));
    const QString last = squeezed(pages[2]);
    EXPECT_TRUE(last.contains(QStringLiteral("3 / 3")));
    EXPECT_TRUE(last.contains(QStringLiteral("集計")));
    EXPECT_TRUE(last.contains(QStringLiteral("記録日数 100 日")));
    EXPECT_TRUE(last.contains(QStringLiteral("体重の平均 65.0 kg 100日の平均")));
    EXPECT_TRUE(squeezed(pages[1]).contains(QStringLiteral("歩行記録"))) << "a running header";
}

// Makes the process's current folder a fresh one, and restores it afterwards.
class WalkReportTest : public testing::Test {
protected:
    // startFolder_ has been filled by its initializer before this body runs, so it still holds the
    // folder the process started in.
    WalkReportTest() { QDir::setCurrent(folder.path()); }
    // Leaves the temporary folder before the members are destroyed and the folder is deleted.
    ~WalkReportTest() override { QDir::setCurrent(startFolder_); }
    // Not part of the constructor, because some tests need the file to be absent or to have other
    // content.
    void supplyDefinition() {
        ASSERT_TRUE(QFile::copy(QStringLiteral(HK_REPORT_DEFINITION), folder.filePath("WalkRecord.rav")));
    }

    QTemporaryDir folder;
    HistoryStore store{HistoryStore::consecutiveDays(100)};
    RecordingReportWindows windows;
    // Declared after store and windows, which it is built on, so it is also destroyed before them.
    WalkReport report{store.history(), windows};

private:
    QString startFolder_ = QDir::currentPath();
};

// The fonts a PDF draws with, as pdffonts names them.
QString pdfFonts(const QString& path) {
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {path});
    // On a failure or after 30 seconds the marker text is returned; it names no font, so the check
    // for the expected font fails and prints it.
    if (!pdffonts.waitForFinished(30000) || pdffonts.exitCode() != 0)
        return QStringLiteral("(pdffonts failed)");
    return QString::fromUtf8(pdffonts.readAllStandardOutput());
}

TEST(ReportRendering, EmojiInAMemoPrintFromAnOutlineFont) {
    // Colour emoji are bitmaps: a PDF embeds the font but draws nothing for them.
    std::vector<WalkDay> days = HistoryStore::consecutiveDays(1);
    days[0].diary = QStringLiteral("散歩😀🍙👣");
    HistoryStore store(days);
    const auto doc = generateReport(walkDefinition(), store.history(), QString());
    ASSERT_TRUE(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(writePdf(*doc, path));
    const QString fonts = pdfFonts(path);
    EXPECT_TRUE(fonts.contains(QStringLiteral("Symbola"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("ColorEmoji"))) << fonts.toStdString();
    // value(0) gives an empty string when there is no page, where an index would be out of range.
    EXPECT_TRUE(squeezed(pdfPages(path).value(0)).contains(QStringLiteral("散歩")));
}

TEST_F(WalkReportTest, MissingDefinitionNamesThePathAndLoadsOnceFound) {
    // Taken from the current folder, as the message is expected to hold the absolute path.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("WalkRecord.rav"));
    const QString message = failureOf([&] { report.run(QString()); });
    EXPECT_EQ(message, QStringLiteral("The following reporting project does not exist:\r\"") + path + '"');
    // The message ends in a quotation mark, and withFullStop adds nothing to it.
    EXPECT_EQ(withFullStop(message), message);
    EXPECT_FALSE(report.rvpWalkRecord.isLoaded());
    // The failure comes before a status window or a preview is opened.
    EXPECT_TRUE(windows.statusTitles.isEmpty());
    EXPECT_TRUE(windows.previewTitles.isEmpty());

    // The failed run leaves the project unloaded, so the next one looks for the file again and
    // finds it.
    supplyDefinition();
    report.run(QString());
    EXPECT_TRUE(report.rvpWalkRecord.isLoaded());
    QFile::remove(folder.filePath("WalkRecord.rav"));
    report.run(QString());
    EXPECT_EQ(windows.previewTitles.size(), 2) << "once loaded, the file is not needed again";
}

// A definition that names another connection: loading it fails, which tells which file was read.
void writeForeignDefinition(const QString& folder) {
    QFile source(QStringLiteral(HK_REPORT_DEFINITION));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile file(QDir(folder).filePath("WalkRecord.rav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Works only while the shipped file spells the line exactly like this; otherwise the copy
    // stays valid and the tests that expect a failure report it.
    file.write(source.readAll().replace("data = rvdWalkRecord", "data = rvdOther"));
}

TEST_F(WalkReportTest, CurrentFolderComesFirstThenTheFallbackFoldersInOrder) {
    QTemporaryDir diary;
    QTemporaryDir share;
    report.rvpWalkRecord.setFallbackFolders([&] {
        return QStringList{QString(), diary.path(), share.path()};
    });
    // The share folder gets a valid definition and the diary folder one that fails, so the outcome
    // of a run tells which file was read.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(HK_REPORT_DEFINITION), QDir(share.path()).filePath("WalkRecord.rav")));
    writeForeignDefinition(diary.path());
    EXPECT_EQ(failureOf([&] { report.run(QString()); }),
              QStringLiteral("WalkRecord.rav: the data connection \"rvdOther\" does not exist"))
        << "the diary folder before the share folder";

    QFile::remove(QDir(diary.path()).filePath("WalkRecord.rav"));
    report.run(QString());
    EXPECT_EQ(windows.previewTitles.size(), 1) << "found in the share folder";

    // A new report, because the first one has loaded its definition and would not look for the
    // file again.
    WalkReport fresh{store.history(), windows};
    fresh.rvpWalkRecord.setFallbackFolders([&] { return QStringList{share.path()}; });
    // The order is tested the other way round: now the current folder has the failing file and the
    // fallback the valid one.
    writeForeignDefinition(folder.path());
    EXPECT_TRUE(failureOf([&] { fresh.run(QString()); }).contains("rvdOther"))
        << "the current folder's file is the one read";
}

TEST_F(WalkReportTest, DefinitionMustReadTheHistoryConnection) {
    QFile file(folder.filePath("WalkRecord.rav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[report]\ndata = rvdOther\n[column]\nfield = rcd_date\nwidth = 20\n");
    // Closed by hand so that the text has left the buffer before run reads the file; the QFile
    // itself lives on to the end of the test.
    file.close();
    EXPECT_EQ(failureOf([&] { report.run(QString()); }),
              QStringLiteral("WalkRecord.rav: the data connection \"rvdOther\" does not exist"));
    EXPECT_FALSE(report.rvpWalkRecord.isLoaded());
}

TEST_F(WalkReportTest, ClickWritesTheSettingsAndPreviewsAfterTheStatusCloses) {
    // A reference, so the checks after the run see what the click has written into the settings.
    const ReportSettings& settings = report.rvsWalkRecord.settings;
    EXPECT_EQ(settings.options.toInt(), 60u) << "the engine's defaults";
    EXPECT_EQ(settings.setups.toInt(), 511u);
    supplyDefinition();
    int pagesShown = 0;
    // The checks are made inside the preview call, as only there can it be seen that the status
    // window was already closed.
    windows.onPreview = [&](const ReportSettings& shown, const ReportDocument& doc) {
        EXPECT_EQ(windows.statusClosed, 1) << "the status window closes by itself first";
        EXPECT_EQ(shown.previewState, ReportWindowState::Maximized);
        pagesShown = static_cast<int>(doc.pages.size());
    };
    report.run(QStringLiteral("歩野 太郎"));

    // Of the default 60 = 4 + 8 + 16 + 32, the click keeps 4 + 8.
    EXPECT_EQ(settings.options.toInt(), 12u);
    EXPECT_TRUE(settings.options.testFlag(ReportOption::ShowStatus));
    EXPECT_TRUE(settings.options.testFlag(ReportOption::AllowPreviewPrint));
    // 511 less its lowest bit; the other eight stay set.
    EXPECT_EQ(settings.setups.toInt(), 510u);
    EXPECT_FALSE(settings.setups.testFlag(ReportSetup::SetupBeforeOutput));
    EXPECT_EQ(settings.previewState, ReportWindowState::Maximized);
    EXPECT_EQ(settings.destination, ReportDestination::Preview);
    EXPECT_EQ(settings.previewZoom, 100);
    EXPECT_EQ(settings.printerScaleX, 100);
    EXPECT_EQ(settings.printerScaleY, 100);
    EXPECT_EQ(settings.jobTitle, QStringLiteral("Rave Report"));
    EXPECT_EQ(settings.setupTitle, QStringLiteral("Output Options"));
    EXPECT_EQ(windows.statusTitles, QStringList{"Report Status"});
    expectPagesInOrder(windows.statusTexts, QStringLiteral("Generating page "), 3);
    EXPECT_EQ(windows.previewTitles, QStringList{"Report Preview"});
    // Set by the callback, so this also fails if the preview was never run.
    EXPECT_EQ(pagesShown, 3);
    EXPECT_EQ(report.rvdWalkRecord.objectName(), QStringLiteral("rvdWalkRecord"));
    EXPECT_EQ(report.rvpWalkRecord.projectFile(), QStringLiteral("WalkRecord.rav"));
}

TEST_F(WalkReportTest, TheWaitCursorStandsWhilePagesAreMadeAndNotOverThePreview) {
    supplyDefinition();
    report.run(QString());
    // An empty list contains no false either, so the next check means something only after this
    // one.
    EXPECT_FALSE(windows.busyAtStatus.isEmpty());
    EXPECT_FALSE(windows.busyAtStatus.contains(false));
    // The cursor is back to normal before the preview runs, since a preview stays open for as long
    // as the user reads it.
    EXPECT_EQ(windows.busyAtPreview, QList<bool>{false});

    const auto doc = generateReport(walkDefinition(), store.history(), QString());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    // Drops what the preview run recorded, so the checks below speak for printing alone.
    windows.busyAtStatus.clear();
    EXPECT_TRUE(printReport(printer, *doc, report.rvsWalkRecord.settings, windows));
    EXPECT_FALSE(windows.busyAtStatus.isEmpty());
    EXPECT_FALSE(windows.busyAtStatus.contains(false));
    // The override cursor has been taken off again; one left on the stack would stay over the
    // whole program.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WalkReportTest, CancelInTheStatusWindowGivesNoPreview) {
    supplyDefinition();
    windows.cancelAtStatus = 1;
    report.run(QString());
    // Cancel is asked for after the first text, and no second one follows.
    EXPECT_EQ(windows.statusTexts, QStringList{"Generating page 1"});
    // The status window is closed after a cancelled run too.
    EXPECT_EQ(windows.statusClosed, 1);
    EXPECT_TRUE(windows.previewTitles.isEmpty());
}

TEST_F(WalkReportTest, SecondClickWhileThePreviewIsOpenRaisesIt) {
    supplyDefinition();
    windows.onPreview = [&](const ReportSettings&, const ReportDocument&) {
        // Called from inside runPreview, so the first preview is still open when the second click
        // comes. The size check limits this to the first preview; the last run below would
        // otherwise click again as well.
        if (windows.previewTitles.size() == 1)
            report.run(QString());
    };
    report.run(QString());
    // The nested run made no preview of its own and only raised the open one.
    EXPECT_EQ(windows.previewTitles.size(), 1);
    EXPECT_EQ(windows.raised, 1);
    report.run(QString());
    EXPECT_EQ(windows.previewTitles.size(), 2) << "a closed preview opens again";
}

TEST_F(WalkReportTest, PrintingNamesTheJobAndCountsThePages) {
    const auto doc = generateReport(walkDefinition(), store.history(), QString());
    ASSERT_TRUE(doc);
    // A copy, with the defaults the report starts from, as no run has changed them here.
    ReportSettings settings = report.rvsWalkRecord.settings;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    EXPECT_TRUE(printReport(printer, *doc, settings, windows));
    EXPECT_EQ(printer.docName(), QStringLiteral("Rave Report"));
    expectPagesInOrder(windows.statusTexts, QStringLiteral("Printing page "), 3);
    EXPECT_EQ(pdfPages(folder.filePath("printed.pdf")).size(), 3);

    // Cancel is matched against the number of recorded texts, so the list has to start empty: with
    // the earlier texts still in it the count would already be past 1 and Cancel would not be
    // asked for.
    windows.statusTexts.clear();
    windows.cancelAtStatus = 1;
    printer.setOutputFileName(folder.filePath("cancelled.pdf"));
    EXPECT_FALSE(printReport(printer, *doc, settings, windows));
    EXPECT_EQ(windows.statusTexts, QStringList{"Printing page 1"});
}

} // namespace
} // namespace hk::test
