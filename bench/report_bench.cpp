// Generating the walk report for ten years of days, and drawing it into a PDF
// as the printer path does.

#include "bench/bench_store.h"
#include "bench/ratio_reporter.h"
#include "views/report/report_document.h"
#include "views/report/report_painter.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace hk::bench {
namespace {

constexpr int kDays = 3650;

struct Fixture {
    WalkHistoryStore store{kDays};
    Query& history = store.reopenHistory();
    ReportDefinition definition = loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION));
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_GenerateReport(benchmark::State& state) {
    Fixture& f = fixture();
    int pages = 0;
    for (auto _ : state) {
        const auto doc = generateReport(f.definition, f.history, QStringLiteral("歩野 太郎"));
        pages += doc->pages.size();
    }
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void BM_GenerateAndDrawPdf(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.store.folder() + QStringLiteral("/report.pdf");
    int pages = 0;
    for (auto _ : state) {
        const auto doc = generateReport(f.definition, f.history, QStringLiteral("歩野 太郎"));
        QPdfWriter pdf(path);
        setReportPage(pdf, *doc);
        QPainter painter(&pdf);
        paintReport(painter, pdf, *doc);
        painter.end();
        pages += doc->pages.size();
    }
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GenerateReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateAndDrawPdf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    hk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    hk::bench::Fixture& f = hk::bench::fixture();
    const int pages = hk::generateReport(f.definition, f.history, QString())->pages.size();
    if (const double ms = reporter.medianMs("BM_GenerateAndDrawPdf"); ms > 0)
        std::printf("report of %d days: %d pages, %.0f pages per second into a PDF\n", hk::bench::kDays,
                    pages, pages * 1000.0 / ms);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
