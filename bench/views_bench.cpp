// The large views over a hundred years of daily records, through the window and
// against the raw queries stepped through SQLite in the same run: the history
// grid's query re-opened with dbgWalkRecord attached, and the monthly query
// (1,200 months) re-opened with DBChart2/4/5/6 attached. Each timing ends back in
// the event loop. The ratio is taken with the first page shown, as when a
// registration refreshes the views; the same with the view's own page shown (and
// painted) is printed beside it.

#include "app/pages/data_sources.h"
#include "app/tform1.h"
#include "bench/bench_window.h"
#include "bench/ratio_reporter.h"
#include "controls/db_grid.h"
#include "controls/navigator.h"
#include "store/catalogue.h"
#include "store/sqlite_connection.h"
#include "values/failure.h"
#include "views/db_chart.h"

#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace hk::bench {
namespace {

constexpr int kDays = 36500;
constexpr int kRounds = 5;
const QDate kLastDay(2024, 12, 31);
const char* const kMonthlyCharts[] = {"DBChart2", "DBChart4", "DBChart5", "DBChart6"};

std::unique_ptr<BenchWindow> theWindow;

// The raw side reads the same file through a connection of its own.
struct RawQueries {
    SqliteConnection connection{theWindow->store().storePath};
    SqliteStatement history{connection, sql::kKzrecordSort.run()};
    SqliteStatement months{connection, sql::kYMsort.run()};
};
std::unique_ptr<RawQueries> theRaw;

void showPage(const char* name) {
    QTabWidget& pages = theWindow->form().PageControl1();
    pages.setCurrentWidget(pages.findChild<QWidget*>(QLatin1String(name)));
    BenchWindow::settle();
}

constexpr const char* kEntryPage = "tabInput";

template <typename Work> void timeThroughWindow(benchmark::State& state, const char* page, Work work) {
    showPage(page);
    try {
        for (auto _ : state) {
            work();
            BenchWindow::settle();
        }
    } catch (const Failure& failure) {
        state.SkipWithError(failure.message().toUtf8().constData());
    }
}

void timeHistory(benchmark::State& state, const char* page) {
    StoreComponents& store = theWindow->form().store();
    Navigator& navigator = theWindow->form().sources().dbnkzrecordSort;
    // As the views are refreshed: re-open, then the newest day current.
    timeThroughWindow(state, page, [&] {
        store.qrykzrecordSort.reopen(sql::kKzrecordSort);
        navigator.last();
    });
    state.counters["rows"] = store.qrykzrecordSort.recordCount();
}

void timeMonths(benchmark::State& state, const char* page) {
    Query& months = theWindow->form().store().qryYMsort;
    timeThroughWindow(state, page, [&] { months.reopen(sql::kYMsort); });
    state.counters["months"] = months.recordCount();
}

void timeRaw(benchmark::State& state, SqliteStatement RawQueries::*statement) {
    std::uint64_t checksum = 0;
    for (auto _ : state)
        checksum += stepEveryRow(theRaw.get()->*statement);
    benchmark::DoNotOptimize(checksum);
}

void registerRounds() {
    const auto add = [](const std::string& name, auto function, auto argument) {
        benchmark::RegisterBenchmark(name.c_str(), function, argument)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        add("BM_HistoryRaw" + suffix, timeRaw, &RawQueries::history);
        add("BM_HistoryThroughWindow" + suffix, timeHistory, kEntryPage);
        add("BM_HistoryShown" + suffix, timeHistory, "tabWalkRecord");
        add("BM_MonthsRaw" + suffix, timeRaw, &RawQueries::months);
        add("BM_MonthsThroughWindow" + suffix, timeMonths, kEntryPage);
        add("BM_MonthsShown" + suffix, timeMonths, "tabFootstepChart");
    }
}

// What the attached views hold after the runs: the grid's rows and each chart's points.
void printViews() {
    TForm1& form = theWindow->form();
    const auto* grid = form.findChild<DbGrid*>(QStringLiteral("dbgWalkRecord"));
    std::printf("dbgWalkRecord: %d rows", grid ? grid->model()->rowCount() : -1);
    for (const char* name : kMonthlyCharts) {
        const auto* chart = form.findChild<DbChart*>(QLatin1String(name));
        std::printf(", %s: %d points", name, chart ? chart->pointCount() : -1);
    }
    std::printf("\n");
}

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    using namespace hk::bench;
    const WindowBenchmarkApp app(argc, argv);

    theWindow = std::make_unique<BenchWindow>(kDays, kLastDay);
    theRaw = std::make_unique<RawQueries>();
    const DailyStore& store = theWindow->store();
    std::printf("store: %d walk records %s to %s (%d months); platform offscreen\n", store.records,
                qPrintable(store.firstDay.toString(Qt::ISODate)),
                qPrintable(store.lastDay.toString(Qt::ISODate)),
                (store.lastDay.year() - store.firstDay.year()) * 12 + store.lastDay.month() -
                    store.firstDay.month() + 1);
    std::fflush(stdout);

    registerRounds();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    printViews();
    const double history = reporter.medianMs("BM_HistoryThroughWindow/");
    const double historyRaw = reporter.medianMs("BM_HistoryRaw/");
    const double months = reporter.medianMs("BM_MonthsThroughWindow/");
    const double monthsRaw = reporter.medianMs("BM_MonthsRaw/");
    const double historyShown = reporter.medianMs("BM_HistoryShown/");
    const double monthsShown = reporter.medianMs("BM_MonthsShown/");
    const ResidentMemory memory = residentMemory();
    std::printf("history grid: %.2f ms through the window, %.2f ms with its page shown, %.2f ms raw "
                "(medians of %d rounds)\n",
                history, historyShown, historyRaw, kRounds);
    std::printf("monthly charts: %.2f ms through the window, %.2f ms with DBChart2's page shown, %.2f ms raw "
                "(medians of %d rounds)\n",
                months, monthsShown, monthsRaw, kRounds);
    std::printf("resident memory: VmRSS %.1f MB, VmHWM %.1f MB, heap in use %.1f MB\n",
                memory.currentKb / 1024.0, memory.peakKb / 1024.0, memory.heapInUseKb / 1024.0);
    const bool ok = !reporter.failed() && history > 0 && historyRaw > 0 && months > 0 && monthsRaw > 0;
    if (ok) {
        std::printf("history/raw ratio: %.2f\n", history / historyRaw);
        std::printf("months/raw ratio: %.2f\n", months / monthsRaw);
        std::printf("with the page shown: history %.2f, months %.2f\n", historyShown / historyRaw,
                    monthsShown / monthsRaw);
        std::printf("the views' ratio is the larger of the two\n");
    }
    printRatio("views/raw", ok, std::max(history / historyRaw, months / monthsRaw));
    theRaw.reset();
    theWindow.reset();
    return ok ? 0 : 1;
}
