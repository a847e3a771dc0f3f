// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the history as CSV from the shown history page (the click on
// "CSV出力(&C)" with the file chosen, until the window is idle again), against the
// sqlite3 shell writing the same query with -csv into a file, over ten and a
// hundred years of days, in the same run. The export with the list hidden is
// printed beside it.

#include "app/pages/walk_record_page.h"
#include "app/tform1.h"
#include "bench/bench_window.h"
#include "bench/ratio_reporter.h"
#include "store/catalogue.h"
#include "tests/support/scripted_save_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace hk::bench {
namespace {

const QDate kLastDay(2024, 12, 31);
constexpr int kRounds = 5;

int days = 0; // of the store being measured
std::unique_ptr<BenchWindow> theWindow;

QString exportPath() {
    return QFileInfo(theWindow->store().storePath).dir().filePath(QStringLiteral("export.txt"));
}

void exportFromPage(benchmark::State& state, const char* page) {
    BenchWindow& bench = *theWindow;
    bench.showPage(page);
    const QString path = exportPath();
    bench.form().setSaveDialog(std::make_unique<test::ScriptedSaveDialog>(path));
    for (auto _ : state) {
        bench.form().tabWalkRecord().Button11->click();
        bench.settle();
    }
    if (!bench.dialogs().shown().isEmpty())
        state.SkipWithError(bench.dialogs().shown().join(u'|').toUtf8().constData());
    else if (QFileInfo(path).size() == 0)
        state.SkipWithError("nothing was written");
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void BM_ExportFromShownPage(benchmark::State& state) {
    exportFromPage(state, "tabWalkRecord");
}

void BM_ExportWithTheListHidden(benchmark::State& state) {
    exportFromPage(state, "tabInput");
}

void BM_Sqlite3Csv(benchmark::State& state) {
    const QString path = QFileInfo(exportPath()).dir().filePath(QStringLiteral("raw.csv"));
    for (auto _ : state) {
        QProcess shell;
        shell.setStandardOutputFile(path);
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-csv"), theWindow->store().storePath, sql::kKzrecordSort.run()});
        if (!shell.waitForFinished(120000) || shell.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

std::string prefix(const char* benchmark) {
    return std::string(benchmark) + "/days:" + std::to_string(days) + '/';
}

// Alternating rounds, so that the machine's drift falls on all sides alike.
void registerRounds() {
    for (int round = 1; round <= kRounds; ++round) {
        const struct {
            const char* name;
            void (*function)(benchmark::State&);
        } benchmarks[] = {{"BM_ExportFromShownPage", BM_ExportFromShownPage},
                          {"BM_Sqlite3Csv", BM_Sqlite3Csv},
                          {"BM_ExportWithTheListHidden", BM_ExportWithTheListHidden}};
        for (const auto& b : benchmarks)
            benchmark::RegisterBenchmark((prefix(b.name) + "round:" + std::to_string(round)).c_str(),
                                         b.function)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(0.5);
    }
}

int run(int argc, char** argv) {
    const WindowBenchmarkApp app(argc, argv);
    RatioReporter reporter;
    std::vector<SizedFigure> figures;
    const QString startFolder = QDir::currentPath();
    for (const int storeDays : kStoreDays) {
        days = storeDays;
        theWindow = std::make_unique<BenchWindow>(days, kLastDay, "tabWalkRecord");
        std::printf("store: %d walk records; page tabWalkRecord shown on %s\n", theWindow->store().records,
                    windowPlatformName());
        std::fflush(stdout);
        registerRounds();
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
        const double hidden = reporter.medianMs(prefix("BM_ExportWithTheListHidden"));
        std::printf("export at %d days with the list hidden: %.2f ms\n", days, hidden);
        figures.push_back({days, reporter.medianMs(prefix("BM_ExportFromShownPage")),
                           reporter.medianMs(prefix("BM_Sqlite3Csv")), residentMemory().peakKb / 1024.0});
        QDir::setCurrent(startFolder); // the export made the store's folder current
        theWindow.reset();
    }
    const bool ok = printSizedRatios("csv-page", figures) && !reporter.failed();
    return ok ? 0 : 1;
}

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    return hk::bench::run(argc, argv);
}
