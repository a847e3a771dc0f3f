// SPDX-License-Identifier: GPL-3.0-or-later
// Switching to each chart page and to the route page after a registration on
// the entry page, over ten and a hundred years of days: the click on the page's
// tab until the window is idle again (the charts drawn from what they read after
// the registration), against reading the page's queries raw through SQLite,
// every row and column, in the same run. The registration and the way back to
// the entry page are not timed.

#include "app/pages/input_page.h"
#include "app/tform1.h"
#include "bench/bench_window.h"
#include "bench/ratio_reporter.h"
#include "store/catalogue.h"
#include "store/field_value.h"
#include "store/sqlite_connection.h"
#include "values/failure.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace hk::bench {
namespace {

const QDate kLastDay(2024, 12, 31);
constexpr int kRounds = 5;

struct ChartPage {
    const char* page;
    std::vector<const CatalogueEntry*> queries; // what its charts and lists show
    bool route = false;                         // the route page: a figure of its own
};

const ChartPage kPages[] = {
    {"tabFootstepChart", {&sql::kNowChaSort, &sql::kYMsort}},
    {"tabDistanceChart", {&sql::kNowChaSort, &sql::kYMsort}},
    {"tabWeightChart", {&sql::kYMsort}},
    {"tabRailroad", {&sql::kStnNavi}, true},
};

int days = 0; // of the store being measured
std::unique_ptr<BenchWindow> theWindow;

struct RawQueries {
    SqliteConnection connection{theWindow->store().storePath, SqliteConnection::Mode::ReadOnly};
    SqliteStatement nowChallenge{connection, sql::kNowChaSort.run()};
    SqliteStatement months{connection, sql::kYMsort.run()};
    SqliteStatement stations{connection, sql::kStnNavi.run()};

    RawQueries() {
        bindStored(nowChallenge, nowChallenge.parameterIndex(QStringLiteral(":cha_count")),
                   FieldValue::integer(theWindow->store().challenges));
        // Every station is read whatever the distance walked: it only splits them.
        bindStored(stations, stations.parameterIndex(QStringLiteral(":NowKM")),
                   FieldValue::decimal(Decimal::fromWhole(60)));
    }
    SqliteStatement& of(const CatalogueEntry* entry) {
        if (entry == &sql::kStnNavi)
            return stations;
        return entry == &sql::kYMsort ? months : nowChallenge;
    }
};
std::unique_ptr<RawQueries> theRaw;

void BM_SwitchAfterRegistering(benchmark::State& state, const ChartPage* page) {
    BenchWindow& bench = *theWindow;
    InputPage& input = bench.form().tabInput();
    int turn = 0;
    try {
        for (auto _ : state) {
            state.PauseTiming();
            input.edtRFootstep->setText(QString::number(7000 + (++turn % 7) * 611));
            input.btnWalkRecord->click();
            bench.settle();
            state.ResumeTiming();
            bench.showPage(page->page);
            state.PauseTiming();
            bench.showPage("tabInput");
            state.ResumeTiming();
        }
    } catch (const Failure& failure) {
        state.SkipWithError(failure.message().toUtf8().constData());
    }
    if (!bench.dialogs().shown().isEmpty())
        state.SkipWithError(bench.dialogs().shown().join(u'|').toUtf8().constData());
}

void BM_ReadRaw(benchmark::State& state, const ChartPage* page) {
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        for (const CatalogueEntry* query : page->queries)
            checksum += stepEveryRow(theRaw->of(query));
    }
    benchmark::DoNotOptimize(checksum);
}

std::string prefix(const char* benchmark, const ChartPage& page) {
    return std::string(benchmark) + '/' + page.page + "/days:" + std::to_string(days) + '/';
}

void registerRounds() {
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "round:" + std::to_string(round);
        for (const ChartPage& page : kPages) {
            benchmark::RegisterBenchmark((prefix("BM_ReadRaw", page) + suffix).c_str(), BM_ReadRaw, &page)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(0.3);
            benchmark::RegisterBenchmark((prefix("BM_SwitchAfterRegistering", page) + suffix).c_str(),
                                         BM_SwitchAfterRegistering, &page)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(0.3);
        }
    }
}

int run(int argc, char** argv) {
    const WindowBenchmarkApp app(argc, argv);
    RatioReporter reporter;
    // One figure per page and store; each page's ratio is printed, the largest is the figure.
    std::vector<SizedFigure> worst;
    std::vector<SizedFigure> route;
    for (const int storeDays : kStoreDays) {
        days = storeDays;
        theWindow = std::make_unique<BenchWindow>(days, kLastDay, "tabInput");
        theWindow->selectDay(kLastDay);
        theRaw = std::make_unique<RawQueries>();
        std::printf("store: %d walk records, %d days in the current challenge; page tabInput shown on %s\n",
                    theWindow->store().records, theWindow->store().currentChallengeDays,
                    windowPlatformName());
        std::fflush(stdout);
        registerRounds();
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
        SizedFigure largest{days, 0, 1, residentMemory().peakKb / 1024.0};
        for (const ChartPage& page : kPages) {
            const double ours = reporter.medianMs(prefix("BM_SwitchAfterRegistering", page));
            const double raw = reporter.medianMs(prefix("BM_ReadRaw", page));
            std::printf("%s at %d days: %.2f ms to switch to it, %.2f ms to read its queries raw: %.2f\n",
                        page.page, days, ours, raw, raw > 0 ? ours / raw : 0.0);
            if (page.route)
                route.push_back({days, ours, raw, largest.peakMb});
            else if (raw <= 0 || ours <= 0)
                largest = {days, 0, 0, largest.peakMb};
            else if (largest.oursMs >= 0 && ours / raw > largest.oursMs / largest.rawMs)
                largest = {days, ours, raw, largest.peakMb};
        }
        worst.push_back(largest);
        theRaw.reset();
        theWindow.reset();
    }
    std::printf("the figures below are each store's slowest page against its raw reading\n");
    const bool charts = printSizedRatios("chart-page", worst);
    const bool ok = printSizedRatios("route-page", route) && charts && !reporter.failed();
    return ok ? 0 : 1;
}

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    return hk::bench::run(argc, argv);
}
