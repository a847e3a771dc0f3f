// Exporting the history as CSV against the sqlite3 shell writing the same query
// with -csv, both from the store to a file, in the same run.

#include "bench/bench_store.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/query.h"
#include "views/csv_export.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace hk::bench {
namespace {

constexpr int kDays = 36500;

WalkHistoryStore& store()
{
    static WalkHistoryStore instance(kDays);
    return instance;
}

void BM_ExportCsv(benchmark::State& state)
{
    Database database(QStringLiteral("nxDatabase1"));
    database.setAliasPath(store().folder());
    Query history(QStringLiteral("qrykzrecordSort"), database, QString());
    const QString path = store().folder() + QStringLiteral("/export.txt");
    for (auto _ : state) {
        history.replaceText(QString::fromUtf8(sql::kKzrecordSort));
        history.open();
        FileDescriptorDevice file;
        if (!file.create(path))
            state.SkipWithError("cannot create the file");
        writeHistoryCsv(history, file);
        if (!file.finish())
            state.SkipWithError("cannot finish the file");
    }
    state.counters["rows"] = history.recordCount();
}

void BM_Sqlite3Csv(benchmark::State& state)
{
    const QString path = store().folder() + QStringLiteral("/raw.csv");
    for (auto _ : state) {
        QProcess shell;
        shell.setStandardOutputFile(path);
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-csv"), store().path(), QString::fromUtf8(sql::kKzrecordSort)});
        if (!shell.waitForFinished(120000) || shell.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
}

void BM_OpenOnly(benchmark::State& state)
{
    Database database(QStringLiteral("nxDatabase1"));
    database.setAliasPath(store().folder());
    Query history(QStringLiteral("qrykzrecordSort"), database, QString());
    for (auto _ : state) {
        history.replaceText(QString::fromUtf8(sql::kKzrecordSort));
        history.open();
    }
}
void BM_TextsOnly(benchmark::State& state)
{
    Database database(QStringLiteral("nxDatabase1"));
    database.setAliasPath(store().folder());
    Query history(QStringLiteral("qrykzrecordSort"), database, QString());
    history.replaceText(QString::fromUtf8(sql::kKzrecordSort));
    history.open();
    for (auto _ : state) {
        qsizetype n = 0;
        for (int r = 0; r < history.recordCount(); ++r)
            for (int f = 0; f < 17; ++f) n += history.displayText(r, f).size();
        benchmark::DoNotOptimize(n);
    }
}
void BM_WriteNoSync(benchmark::State& state)
{
    Database database(QStringLiteral("nxDatabase1"));
    database.setAliasPath(store().folder());
    Query history(QStringLiteral("qrykzrecordSort"), database, QString());
    history.replaceText(QString::fromUtf8(sql::kKzrecordSort));
    history.open();
    const QString path = store().folder() + QStringLiteral("/export.txt");
    for (auto _ : state) {
        FileDescriptorDevice file;
        file.create(path);
        writeHistoryCsv(history, file);
        file.close();
    }
}
BENCHMARK(BM_OpenOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteNoSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Sqlite3Csv)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> seconds;
};

} // namespace
} // namespace hk::bench

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    hk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.seconds["BM_ExportCsv"];
    const double raw = reporter.seconds["BM_Sqlite3Csv"];
    if (ours > 0 && raw > 0)
        std::printf("csv/raw ratio: %.2f\n", ours / raw);
    benchmark::Shutdown();
    return 0;
}
