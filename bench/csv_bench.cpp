// Exporting the history as CSV against the sqlite3 shell writing the same query
// with -csv into a file, in the same run.
//
// BM_ExportCsv is the export as the button runs it: the history query is
// already open (the views are refreshed before), so it creates the file, writes
// every row's texts and syncs and closes the file. The shell has to run the
// query as well; BM_OpenHistory gives that part for us, and the second ratio
// printed counts it in.

#include "bench/bench_store.h"
#include "bench/ratio_reporter.h"
#include "store/catalogue.h"
#include "views/csv_export.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace hk::bench {
namespace {

constexpr int kDays = 36500;

WalkHistoryStore& fixture() {
    static WalkHistoryStore store{kDays};
    return store;
}

void BM_OpenHistory(benchmark::State& state) {
    for (auto _ : state)
        fixture().reopenHistory();
}

void BM_ExportCsv(benchmark::State& state) {
    Query& history = fixture().reopenHistory();
    const QString path = fixture().folder() + QStringLiteral("/export.txt");
    for (auto _ : state) {
        FileDescriptorDevice file;
        if (!file.create(path))
            state.SkipWithError("cannot create the file");
        writeHistoryCsv(history, file);
        if (!file.finish())
            state.SkipWithError("cannot finish the file");
    }
    state.counters["rows"] = history.recordCount();
}

void BM_Sqlite3Csv(benchmark::State& state) {
    const QString path = fixture().folder() + QStringLiteral("/raw.csv");
    for (auto _ : state) {
        QProcess shell;
        shell.setStandardOutputFile(path);
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-csv"), fixture().path(), sql::kKzrecordSort.run()});
        if (!shell.waitForFinished(120000) || shell.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
}

constexpr int kRounds = 5;

// Alternating rounds, so that the machine's drift falls on both sides alike.
void registerRounds() {
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        const struct {
            const char* name;
            void (*function)(benchmark::State&);
        } benchmarks[] = {{"BM_OpenHistory", BM_OpenHistory},
                          {"BM_ExportCsv", BM_ExportCsv},
                          {"BM_Sqlite3Csv", BM_Sqlite3Csv}};
        for (const auto& b : benchmarks)
            benchmark::RegisterBenchmark((b.name + suffix).c_str(), b.function)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(0.5);
    }
}

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    hk::bench::registerRounds();
    hk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double open = reporter.medianMs("BM_OpenHistory/");
    const double ours = reporter.medianMs("BM_ExportCsv/");
    const double raw = reporter.medianMs("BM_Sqlite3Csv/");
    if (ours > 0 && raw > 0) {
        std::printf("export %.1f ms, history query %.1f ms, sqlite3 -csv %.1f ms (medians of %d rounds)\n",
                    ours, open, raw, hk::bench::kRounds);
        std::printf("with the query opened again: %.2f\n", (open + ours) / raw);
        std::printf("csv/raw ratio: %.2f\n", ours / raw);
    }
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
