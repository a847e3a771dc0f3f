// SPDX-License-Identifier: GPL-3.0-or-later
// The walk report on the user's path and into a PDF.
//
// The preview: the click on "プレビューと印刷(&P)" on the history page of the
// window until the preview's first page has been painted, over ten and a hundred
// years of days; then the last page asked for until it has been painted; and the
// process's memory before the click and with the preview open over a hundred
// years (36,500 days). The PDF: pages per second printed into a PDF file, against
// a plain QPdfWriter drawing the same texts in the same fonts at the same places,
// in alternating rounds.

#include "app/read_only_run.h"
#include "app/tform1.h"
#include "bench/bench_store.h"
#include "bench/bench_window.h"
#include "bench/ratio_reporter.h"
#include "store/field_value.h"
#include "values/failure.h"
#include "values/text_forms.h"
#include "views/report/report_document.h"
#include "views/report/report_print.h"
#include "views/report/report_windows.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace hk::bench {
namespace {

// Takes two independent measurements, and main() joins their results in the exit code. For the
// preview, previewOnce() clicks the window's button and waits inside that click; PagesPainted,
// installed on the application, calls back after a paint, and those callbacks stop the clocks, ask
// for the last page and close the preview so that the click can return. For the PDF, both
// benchmarks share the report held by pdf() and write to the same path, one through printReport
// and the other from the texts that plainPages() has placed beforehand.
const QDate kLastDay(2026, 12, 1);
constexpr int kPdfDays = 3650;
constexpr int kRounds = 3;        // of the PDF
constexpr int kPreviewRounds = 7; // a preview costs milliseconds: more rounds steady the medians

// ---- The preview, through the window --------------------------------------

// Calls back once a paint of the preview's pages has been handled.
class PagesPainted : public QObject {
public:
    // Used once and then emptied; while it is empty, paints are ignored. A callback may set the
    // next one from inside itself.
    std::function<void()> then;

    // Returns false on each path, so the paint still reaches its widget. The filter runs before
    // the widget has painted, which is why the callback is put off with a zero timer until control
    // is back in the event loop.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !then || pending_)
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        QWidget* window = widget ? widget->window() : nullptr;
        if (!window || window->objectName() != QStringLiteral("ReportPreview"))
            return false;
        QWidget* pages = window->findChild<QWidget*>(QStringLiteral("pages"));
        // The paint may go to a child of "pages" and not to the widget itself, and isAncestorOf
        // does not count a widget as its own ancestor, so both are tested.
        if (pages && (widget == pages || pages->isAncestorOf(widget))) {
            // Further paints before the timer fires must not queue a second call, which would find
            // then already empty.
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                // Moved out before the call: the callback assigns a new then while it runs, and
                // would otherwise destroy itself in the middle of its own code.
                std::function<void()> next = std::exchange(then, {});
                next();
            });
        }
        return false;
    }

private:
    bool pending_ = false;
};

// The two times have separate starts: firstPageMs counts from the click, lastPageMs from the
// request for the last page. measured turns true after the second paint, so a preview that was
// given up keeps it false.
struct PreviewFigure {
    double firstPageMs = 0;
    double lastPageMs = 0;
    long rssBeforeKb = 0;
    long rssOpenKb = 0;
    bool measured = false;
};

// Looks at visible windows only, so a preview that is closed but not yet deleted is not taken for
// the open one. Null when there is none.
QWidget* openPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("ReportPreview") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The action of the preview's End key: its "last page".
QAction* lastPageAction(QWidget* preview) {
    // Found by its shortcut, so the lookup does not depend on the action's text or object name.
    for (QAction* action : preview->findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(Qt::Key_End))
            return action;
    }
    return nullptr;
}

// One preview from click to close. The callbacks hold references to this function's locals, which
// works because they run inside click(), before the function returns.
PreviewFigure previewOnce(BenchWindow& bench) {
    auto* button = bench.form().findChild<QPushButton*>(QStringLiteral("Button12"));
    if (!button)
        throw Failure(QStringLiteral("no Button12"));
    PreviewFigure figure;
    PagesPainted painted;
    qApp->installEventFilter(&painted);
    QElapsedTimer clock;
    // Closes the preview after two minutes if an expected paint never comes; otherwise click()
    // would not return. Being a local, it cannot fire into a later round.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget* preview = openPreview())
            preview->close();
    });
    painted.then = [&] {
        // The clock is read first, so that reading the memory and searching for the action do not
        // count.
        figure.firstPageMs = clock.nsecsElapsed() / 1e6;
        figure.rssOpenKb = residentMemory().currentKb;
        QWidget* preview = openPreview();
        QAction* last = preview ? lastPageAction(preview) : nullptr;
        // Without the action there is no last page to time: the preview is closed, so that click()
        // returns, and the figure stays unmeasured.
        if (!last) {
            if (preview)
                preview->close();
            return;
        }
        // Set before the action is triggered, so that the paint it causes finds a callback
        // waiting. preview is captured by value because it is a local of the outer callback, which
        // has ended by then.
        painted.then = [&figure, &clock, preview] {
            figure.lastPageMs = clock.nsecsElapsed() / 1e6;
            figure.measured = true;
            preview->close();
        };
        clock.restart();
        last->trigger();
    };
    // Handles the events still waiting, so that they count neither in the memory before the click
    // nor in the time to the first page.
    bench.settle();
    figure.rssBeforeKb = residentMemory().currentKb;
    giveUp.start(120000);
    clock.start();
    button->click(); // returns once the preview has closed
    qApp->removeEventFilter(&painted);
    bench.settle();
    return figure;
}

// The store's whole check runs beside the window after start-up (seconds at a
// hundred thousand days); a click is measured on the idle window, as a user
// comes to the report some time after start.
void waitForTheStoreCheck(BenchWindow& bench) {
    // Without a watch there is nothing to wait for. After five minutes the wait ends even if the
    // check is still running.
    const StoreWatch* watch = bench.form().storeWatch();
    QElapsedTimer waited;
    waited.start();
    while (watch && !watch->isDone() && waited.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    bench.settle();
}

// Takes a copy, so the caller's order is kept. Seven rounds give index 3, the true middle; an even
// count gives the upper of the two middle values, and no values give 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The program finds its report definition in the current folder.
struct DefinitionFolder {
    // Changes the current folder of the whole process. previous is read before the constructor's
    // body moves away, and the destructor goes back before dir, destroyed after it, removes the
    // folder.
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    DefinitionFolder() {
        QFile::copy(QStringLiteral(HK_REPORT_DEFINITION), dir.filePath(QStringLiteral("WalkRecord.rav")));
        QDir::setCurrent(dir.path());
    }
    ~DefinitionFolder() { QDir::setCurrent(previous); }
};

// Returns false if any counted preview was not completed, which makes the program exit with 1.
// folder is declared first so that it outlives the windows opened below.
bool measurePreview() {
    const DefinitionFolder folder;
    bool measured = true;
    {
        // The memory case comes first and in its own block: no earlier preview has raised the
        // memory before the click, and this window is gone before the timed ones open.
        BenchWindow bench(36500, kLastDay, "tabWalkRecord");
        waitForTheStoreCheck(bench);
        const PreviewFigure open = previewOnce(bench);
        measured &= open.measured;
        std::printf("preview over 36500 days: %.0f ms to the first page, %.1f ms to the last; "
                    "memory %.0f MB before the click, %.0f MB with the preview open\n",
                    open.firstPageMs, open.lastPageMs, open.rssBeforeKb / 1024.0, open.rssOpenKb / 1024.0);
        // The ratio is computed even when it will be printed as n/a, hence the lower bound of 1 on
        // the divisor. 100,000 KB before and 120,000 KB open give 1.20.
        printRatio("report_preview_memory-36500/before", open.measured && open.rssBeforeKb > 0,
                   double(open.rssOpenKb) / std::max(1L, open.rssBeforeKb));
    }
    std::vector<double> first[2];
    std::vector<double> last[2];
    // The index into sizes is also the index into first and last: 0 for ten years, 1 for the large
    // store.
    const int sizes[2] = {3650, 100000};
    for (int size = 0; size < 2; ++size) {
        BenchWindow bench(sizes[size], kLastDay, "tabWalkRecord");
        waitForTheStoreCheck(bench);
        if (size == 0)
            previewOnce(bench); // fonts and the definition loaded once, as in any run
        for (int round = 0; round < kPreviewRounds; ++round) {
            const PreviewFigure figure = previewOnce(bench);
            // A preview that was given up still adds its figures to the lists, but measured stays
            // false from then on and the ratio is printed as n/a.
            measured &= figure.measured;
            first[size].push_back(figure.firstPageMs);
            last[size].push_back(figure.lastPageMs);
        }
        std::printf("preview over %d days: %.0f ms to the first page, %.1f ms to the last (medians)\n",
                    sizes[size], median(first[size]), median(last[size]));
    }
    // Large store over small: 60 ms against 40 ms gives 1.50, and a value near 1 means the first
    // page does not wait for the number of days.
    printRatio("report_preview_first_page-100000/3650", measured && median(first[0]) > 0,
               median(first[1]) / median(first[0]));
    std::printf("report_preview_last_page ms: %.1f (at 100000 days; goal under 100)\n", median(last[1]));
    return measured;
}

// ---- The PDF ---------------------------------------------------------------

struct PdfFixture {
    // Members are initialised from the top down and each uses earlier ones: history comes from
    // store, and doc from definition and history. Keep this order.
    WalkHistoryStore store{kPdfDays};
    Query& history = store.reopenHistory();
    ReportDefinition definition = loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION));
    std::optional<ReportDocument> doc = generateReport(definition, history, QStringLiteral("歩野 太郎"));
    QString path = store.folder() + QStringLiteral("/report.pdf");
};

// Built at the first call, which the benchmarks make before their timed loops, so generating the
// report is not part of the figures.
PdfFixture& pdf() {
    static PdfFixture instance;
    return instance;
}

// Lets printReport run without opening a window: there is no status window, and the preview calls
// do nothing.
class NoWindows final : public ReportWindows {
public:
    std::unique_ptr<ReportStatus> openStatus(const ReportSettings&) override { return {}; }
    void runPreview(const ReportSettings&, const ReportDocument&) override {}
    void raisePreview() override {}
};

void BM_PdfReport(benchmark::State& state) {
    PdfFixture& f = pdf();
    NoWindows windows;
    ReportSettings settings;
    settings.options = {};
    int pages = 0;
    for (auto _ : state) {
        // A new printer for each iteration, so its set-up is timed, as the new QPdfWriter is on
        // the other side.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(f.path);
        if (!printReport(printer, *f.doc, settings, windows))
            state.SkipWithError("printing stopped");
        pages += static_cast<int>(f.doc->pages.size());
    }
    // A rate over the whole run, for the console report; main() works out its own figures from the
    // time per iteration.
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// What the plain writer draws: each text with its place and font.
struct PlacedText {
    QRectF mm;
    int font = 0; // into PlainPages::fonts
    int flags = 0;
    QString text;
};
struct PlainPages {
    QVector<QFont> fonts;
    QVector<QVector<PlacedText>> pages;
};

// A null gives an empty text. Whole and decimal numbers in a Number column are grouped with the
// column's decimals; a value of another kind in such a column falls through to displayText.
QString cellText(const FieldValue& value, const CellFormat& format) {
    if (value.isNull())
        return {};
    if (format.kind == CellFormat::Kind::Number && value.kind() == FieldKind::Integer)
        return groupedText(value.asInteger(), format.decimals);
    if (format.kind == CellFormat::Kind::Number && value.kind() == FieldKind::Decimal)
        return groupedText(value.asDecimal(), format.decimals);
    return displayText(value);
}

// The texts of the report's pages, laid out as the report lays them out.
PlainPages plainPages(const PdfFixture& f) {
    const ReportDocument& doc = *f.doc;
    const ReportDefinition& def = doc.definition;
    const ReportGeometry& g = doc.geometry;
    PlainPages plain;
    // Appends a font and returns its index, so the calls below number them in order: title 0,
    // header 1, heading 2, body 3, footer 4.
    const auto font = [&](double pt, bool bold) {
        QFont font(def.fontFamily);
        font.setPointSizeF(pt);
        font.setBold(bold);
        plain.fonts.append(font);
        return int(plain.fonts.size() - 1);
    };
    const int title = font(def.titlePt, true), header = font(def.headerPt, false),
              heading = font(def.bodyPt, true), body = font(def.bodyPt, false),
              footer = font(def.footerPt, false);
    const int line = Qt::AlignVCenter | Qt::TextSingleLine;
    // Field positions are looked up once per column, in the order of def.columns, so that
    // fields[c] belongs to column c in the row loop.
    QVector<int> fields;
    for (const ReportColumn& column : def.columns)
        fields.append(f.history.fieldIndex(column.field));
    for (int p = 0; p < doc.pages.size(); ++p) {
        const ReportPage& page = doc.pages[p];
        QVector<PlacedText> texts;
        double y = g.body.top();
        if (p == 0) {
            texts.append(
                {QRectF(g.body.left(), y, g.body.width(), 8), title, line | Qt::AlignHCenter, def.title});
            y += 8;
        }
        texts.append({QRectF(g.body.left(), y, g.body.width() / 2, 4), header, line, doc.userName});
        texts.append({QRectF(g.body.center().x(), y, g.body.width() / 2, 4), header, line | Qt::AlignRight,
                      doc.period});
        // Taken from the geometry and not added up from the texts above, so that the rows start
        // where the report starts them.
        y = g.headerBottom(p);
        if (page.heading) {
            for (int c = 0; c < def.columns.size(); ++c)
                texts.append({QRectF(g.columnLeft[c], y, g.columnWidth[c], g.headingRow), heading,
                              line | Qt::AlignHCenter, def.columns[c].title});
            y += g.headingRow;
        }
        for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row) {
            // Cell texts are set in by 1.6 mm on both sides: a column at 20 mm and 15 mm wide gets
            // a text from 21.6 mm, 11.8 mm wide.
            for (int c = 0; c < def.columns.size(); ++c)
                texts.append({QRectF(g.columnLeft[c] + 1.6, y, g.columnWidth[c] - 3.2, g.row), body, line,
                              cellText(f.history.value(row, fields[c]), def.columns[c].format)});
            y += g.row;
        }
        if (page.totals) {
            for (const ReportTotal& total : def.totals) {
                texts.append({QRectF(g.body.left(), y, 60, g.row), body, line, total.label});
                y += g.row;
            }
        }
        // Placed from the bottom of the body and not from y, so the footer stays in place on a
        // page with few rows. Pages count from 0 here, hence p + 1: the first of 12 reads "1 /
        // 12".
        texts.append({QRectF(g.body.left(), g.body.bottom() - 4, g.body.width(), 4), footer,
                      line | Qt::AlignHCenter, QStringLiteral("%1 / %2").arg(p + 1).arg(doc.pages.size())});
        plain.pages.append(texts);
    }
    return plain;
}

void BM_PdfPlain(benchmark::State& state) {
    PdfFixture& f = pdf();
    // Laid out once for all rounds and outside the timed loop, so the writer is timed on drawing
    // alone.
    static const PlainPages plain = plainPages(f);
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(f.path);
        writer.setPageLayout(f.doc->definition.pageLayout());
        QPainter painter(&writer);
        // An inch has 25.4 mm: at 1200 dots per inch, one millimetre is about 47.2 units.
        const double toPx = writer.resolution() / 25.4;
        for (int p = 0; p < plain.pages.size(); ++p) {
            // The writer starts with its first page open; calling newPage for page 0 as well would
            // leave a blank page in front.
            if (p > 0)
                writer.newPage();
            for (const PlacedText& text : plain.pages[p]) {
                painter.setFont(plain.fonts[text.font]);
                painter.drawText(QRectF(text.mm.x() * toPx, text.mm.y() * toPx, text.mm.width() * toPx,
                                        text.mm.height() * toPx),
                                 text.flags, text.text);
            }
        }
        // Ends the document inside the timed loop, so finishing the file counts too.
        painter.end();
        pages += static_cast<int>(plain.pages.size());
    }
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// The two writers take turns, with exactly two iterations in each round; medianMs then takes the
// middle of the three rounds.
void registerPdfRounds() {
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_PdfReport" + suffix).c_str(), BM_PdfReport)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("BM_PdfPlain" + suffix).c_str(), BM_PdfPlain)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
}

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    try {
        // Offscreen unless a platform is named (the figures are also taken on xcb).
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        bool measured = true;
        // With the variable set, the preview is skipped and measured stays true, so the exit code
        // rests on the PDF runs alone.
        if (qEnvironmentVariableIsEmpty("HK_REPORT_BENCH_PDF_ONLY"))
            measured = hk::bench::measurePreview();
        hk::bench::registerPdfRounds();
        hk::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const double ours = reporter.medianMs("BM_PdfReport");
        const double plain = reporter.medianMs("BM_PdfPlain");
        const auto pages = static_cast<int>(hk::bench::pdf().doc->pages.size());
        // Times are per whole report: 100 pages in 500 ms give 100 * 1000 / 500 = 200 pages per
        // second.
        if (ours > 0)
            std::printf(
                "report of %d days: %d pages, %.0f pages per second into a PDF (plain writer: %.0f)\n",
                hk::bench::kPdfDays, pages, pages * 1000.0 / ours, pages * 1000.0 / plain);
        // Both sides write the same number of pages, so the ratio of their speeds is the inverse
        // ratio of their times: 400 ms plain against 500 ms ours gives 0.80, and higher is better.
        hk::bench::printRatio("report_pdf_pages_per_second/plain_writer", ours > 0 && plain > 0,
                              plain / ours);
        benchmark::Shutdown();
        return reporter.failed() || !measured ? 1 : 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "report benchmark: %s\n", failure.what());
        return 1;
    }
}
