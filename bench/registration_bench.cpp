// SPDX-License-Identifier: GPL-3.0-or-later
// One registration of an existing day on the shown entry page, over ten and a
// hundred years of daily records: end to end from the click (the three updates,
// the re-opens with the grids and charts attached, route progress, then the event
// loop's share: the paint and the views read after it), against the same
// statements executed directly through SQLite, every row and column of the
// selects read, in the same run.

#include "app/pages/input_page.h"
#include "app/tform1.h"
#include "bench/bench_window.h"
#include "bench/ratio_reporter.h"
#include "core/derived_values.h"
#include "store/catalogue.h"
#include "store/field_value.h"
#include "store/sqlite_connection.h"
#include "values/conversions.h"
#include "values/failure.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hk::bench {
namespace {

// Runs one pass per entry of kStoreDays. Each pass in run() opens a window on a store of that many
// days, copies the store for RawStatements, times both sides in alternating rounds, then reads the
// day's steps back from the window's file. The benchmark functions reach the pass through the
// globals days, theWindow and theRaw, which must be set before the benchmarks run and are released
// when the pass ends. The exit code is 0 when printSizedRatios succeeds, no run failed and the
// stored steps match the typed ones.
const QDate kLastDay(2024, 12, 31);
// Set at the top of each pass, before registerRounds() and prefix() build the benchmark names from
// it.
int days = 0; // of the store being measured

// Steps typed in turn, so that every registration really changes the record.
std::int32_t stepsForTurn(std::int64_t turn) {
    // Turn 1 gives 7611, turn 6 gives 10666 and turn 7 is back at 7000, so two turns in a row
    // never give the same steps.
    return 7000 + static_cast<std::int32_t>(turn % 7) * 611;
}

// Made in main and gone before the application is: the window needs it.
std::unique_ptr<BenchWindow> theWindow;

BenchWindow& window() {
    return *theWindow;
}

// The same statements on a copy of the same store, prepared once as the
// window's queries keep theirs prepared.
struct RawStatements {
    // The order of the members matters: each needs the ones above it, and they are destroyed from
    // the bottom up, so the statements go before their connection and the folder with the copied
    // file goes last.
    QTemporaryDir dir;
    DailyStore store = copyDailyStore(window().store(), dir.path());
    SqliteConnection connection{store.storePath};
    // Keyed by the entry's address: look up with the catalogue's own objects, as a copy of an
    // entry would not be found and at() would throw.
    std::map<const CatalogueEntry*, std::unique_ptr<SqliteStatement>> prepared;

    RawStatements() {
        for (const CatalogueEntry* entry : sql::kEntries)
            prepared[entry] = std::make_unique<SqliteStatement>(connection, entry->run());
    }
    SqliteStatement& operator[](const CatalogueEntry& entry) { return *prepared.at(&entry); }
};

// Made after theWindow, because the constructor copies the window's store.
std::unique_ptr<RawStatements> theRaw;

RawStatements& raw() {
    return *theRaw;
}

// SQLite numbers parameters from 1, so index 0 means the statement has no such name. Throwing then
// keeps a misspelt name from leaving a parameter silently unbound.
void bind(SqliteStatement& statement, const char* name, const FieldValue& value) {
    const int index = statement.parameterIndex(QString::fromLatin1(name));
    if (index == 0)
        throw Failure(QStringLiteral("no parameter %1").arg(QLatin1String(name)));
    bindStored(statement, index, value);
}

// Steps to the end, then resets: SQLite refuses new bindings on a statement that has been stepped
// and not reset.
void execute(SqliteStatement& statement) {
    while (statement.step()) {
    }
    statement.reset();
}

// The try block surrounds the whole loop, so the first Failure ends the run and marks it as an
// error, which the reporter remembers.
void BM_RegistrationThroughWindow(benchmark::State& state) {
    BenchWindow& bench = window();
    InputPage& input = bench.form().tabInput();
    std::int64_t turn = 0;
    try {
        for (auto _ : state) {
            input.edtRFootstep->setText(QString::number(stepsForTurn(++turn)));
            input.btnWalkRecord->click();
            bench.settle();
        }
    } catch (const Failure& failure) {
        state.SkipWithError(failure.message().toUtf8().constData());
    }
    // A dialog during the run makes its time meaningless, so the run is reported as an error
    // carrying the dialogs' texts.
    if (!bench.dialogs().shown().isEmpty())
        state.SkipWithError(bench.dialogs().shown().join(u'|').toUtf8().constData());
}

void BM_SameStatementsRaw(benchmark::State& state) {
    RawStatements& r = raw();
    const DailyStore& store = r.store;
    // Days are keyed as year, month and day in one integer: 31 December 2024 is 20241231.
    const FieldValue day =
        FieldValue::integer(store.lastDay.year() * 10000 + store.lastDay.month() * 100 + store.lastDay.day());
    const FieldValue challenge = FieldValue::integer(store.challenges);
    const FieldValue height = FieldValue::decimal(Decimal::fromWhole(170));
    const FieldValue weight = FieldValue::decimal(toDecimal(QStringLiteral("65.5")));
    const FieldValue stamp = FieldValue::dateTime(eveningOf(store.lastDay).now());
    SqliteStatement& walkUpdate = r[sql::kWalkRecordUpdate];
    SqliteStatement& weightUpdate = r[sql::kWeightUpdate];
    SqliteStatement& fatUpdate = r[sql::kBFPUpdate];
    SqliteStatement& nowSum = r[sql::kNowSum];
    SqliteStatement& stations = r[sql::kStnNavi];
    std::int64_t turn = 0;
    std::uint64_t checksum = 0;
    // Sum over the iterations of the time spent on the three updates alone, kept apart from the
    // selects.
    double updateMs = 0;
    using Clock = std::chrono::steady_clock;
    try {
        for (auto _ : state) {
            const std::int32_t steps = stepsForTurn(++turn);
            // The span runs from the first bind to the third execute, so it includes computing the
            // derived values as well as the writes.
            const Clock::time_point start = Clock::now();
            bind(walkUpdate, ":step", FieldValue::integer(steps));
            bind(walkUpdate, ":tstep", FieldValue::integer(8000));
            bind(walkUpdate, ":stepr", FieldValue::decimal(achievementRate(steps, 8000)));
            bind(walkUpdate, ":diary", FieldValue::text(QString()));
            bind(walkUpdate, ":km", FieldValue::decimal(walkedKilometres(steps, 70)));
            bind(walkUpdate, ":datetime", stamp);
            bind(walkUpdate, ":pace", FieldValue::integer(70));
            bind(walkUpdate, ":heigh", height);
            // The age grows with the store: 3650 days give 30 + 10 = 40.
            bind(walkUpdate, ":age", FieldValue::integer(30 + days / 365));
            bind(walkUpdate, ":dateint", day);
            execute(walkUpdate);
            bind(weightUpdate, ":weight", weight);
            bind(weightUpdate, ":bmi",
                 FieldValue::decimal(bodyMassIndex(weight.asDecimal(), height.asDecimal())));
            bind(weightUpdate, ":dateint", day);
            execute(weightUpdate);
            bind(fatUpdate, ":bfp", FieldValue::decimal(toDecimal(QStringLiteral("22.4"))));
            bind(fatUpdate, ":dateint", day);
            execute(fatUpdate);
            updateMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();

            // The selects come after the updates so that they read the changed record, as the
            // window's views do after a registration.
            bind(r[sql::kInputDate], ":dateint", day);
            bind(r[sql::kNowChaSort], ":cha_count", challenge);
            for (const CatalogueEntry* view :
                 {&sql::kInputDate, &sql::kKzrecordSort, &sql::kNowChaSort, &sql::kYMsort,
                  &sql::kFootstepBest, &sql::kFootstepWorst, &sql::kChallengeRecord})
                checksum += stepEveryRow(r[*view]);
            // Read by hand and not with stepEveryRow, because its second column is the distance
            // that the stations select below needs as :NowKM. Without a row the distance stays 0.
            bind(nowSum, ":cha_count", challenge);
            double walked = 0;
            if (nowSum.step()) {
                walked = nowSum.columnDouble(1);
                checksum += static_cast<std::uint64_t>(nowSum.columnInt64(0));
            }
            // Leaves the statement ready for the next iteration's bind.
            nowSum.reset();
            stations.bindDouble(stations.parameterIndex(QStringLiteral(":NowKM")), walked);
            checksum += stepEveryRow(stations);
        }
    } catch (const Failure& failure) {
        state.SkipWithError(failure.message().toUtf8().constData());
    }
    benchmark::DoNotOptimize(checksum);
    // kAvgIterations divides the sum by the iteration count, so the counter shows the updates'
    // mean milliseconds per registration.
    state.counters["updates_ms"] = benchmark::Counter(updateMs, benchmark::Counter::kAvgIterations);
}

constexpr int kRounds = 5;

// Where the raw time goes: each select of a registration alone, median of five.
void printRawBreakdown() {
    // Binds each parameter once for all five runs, since resetting a SQLite statement keeps its
    // bindings. The selects run apart here, so :NowKM gets a fixed 60 in place of the distance
    // read by kNowSum.
    RawStatements& r = raw();
    bind(r[sql::kInputDate], ":dateint",
         FieldValue::integer(r.store.lastDay.year() * 10000 + r.store.lastDay.month() * 100 +
                             r.store.lastDay.day()));
    bind(r[sql::kNowChaSort], ":cha_count", FieldValue::integer(r.store.challenges));
    bind(r[sql::kNowSum], ":cha_count", FieldValue::integer(r.store.challenges));
    bind(r[sql::kStnNavi], ":NowKM", FieldValue::decimal(Decimal::fromWhole(60)));
    std::printf("raw selects one by one:");
    for (const CatalogueEntry* entry : sql::kEntries) {
        SqliteStatement* statement = r.prepared.at(entry).get();
        // A statement that returns no columns is a write; running it here would change the copy
        // with parameters that were never bound.
        if (statement->columnCount() == 0)
            continue; // an update
        std::vector<double> ms;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(stepEveryRow(*statement));
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // After sorting, index 2 is the middle of five: 9, 3, 4, 5, 4 becomes 3, 4, 4, 5, 9 and
        // prints 4, so one slow first run does not show.
        std::sort(ms.begin(), ms.end());
        std::printf(" %s %.1f ms;", entry->queryName, ms[2]);
    }
    std::printf("\n");
}

// The closing slash is needed because medianMs compares only the start of a name: without it
// "days:3650" would also match the runs of "days:36500".
std::string prefix(const char* benchmark) {
    return std::string(benchmark) + "/days:" + std::to_string(days) + '/';
}

// Raw and window runs are registered in turn, so a slow drift of the machine touches both sides.
// The names must keep the form that prefix() builds, or medianMs finds no runs and returns 0.
void registerRounds() {
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "days:" + std::to_string(days) + "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_SameStatementsRaw/" + suffix).c_str(), BM_SameStatementsRaw)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("BM_RegistrationThroughWindow/" + suffix).c_str(),
                                     BM_RegistrationThroughWindow)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
    }
}

// The registrations must have reached the file: the day holds the last steps typed.
QString storedSteps() {
    // A separate read-only connection sees what has been committed to the file, not what the
    // window holds in memory.
    SqliteConnection connection(window().store().storePath, SqliteConnection::Mode::ReadOnly);
    SqliteStatement read(
        connection, QStringLiteral(R"(select rcd_footstep from "kztorvan:kzrecord" where rcd_dateInt=?1)"));
    const QDate day = window().store().lastDay;
    read.bindInt64(1, day.year() * 10000 + day.month() * 100 + day.day());
    return read.step() ? read.columnText(0) : QString();
}

int run(int argc, char** argv) {
    const WindowBenchmarkApp app(argc, argv);
    RatioReporter reporter;
    std::vector<SizedFigure> figures;
    bool stored = true;

    for (const int storeDays : kStoreDays) {
        days = storeDays;
        theWindow = std::make_unique<BenchWindow>(days, kLastDay, "tabInput");
        BenchWindow& bench = window();
        // Refers into the window, so it must not be used after theWindow is reset below.
        const DailyStore& store = bench.store();
        bench.selectDay(store.lastDay);
        const QString typedBefore = bench.form().tabInput().edtRFootstep->text();
        std::printf("store: %d walk records %s to %s, %d challenges, %d days in the current one; page "
                    "tabInput shown on %s\n",
                    store.records, qPrintable(store.firstDay.toString(Qt::ISODate)),
                    qPrintable(store.lastDay.toString(Qt::ISODate)), store.challenges,
                    store.currentChallengeDays, windowPlatformName());
        std::printf("selected day %s holds %s steps; entry %s\n",
                    qPrintable(store.lastDay.toString(Qt::ISODate)), qPrintable(typedBefore),
                    bench.form().tabInput().btnWalkRecord->isEnabled() ? "open" : "LOCKED");
        std::printf("memory after start-up: VmRSS %.1f MB, VmHWM %.1f MB, heap in use %.1f MB\n",
                    bench.memoryAtStart().currentKb / 1024.0, bench.memoryAtStart().peakKb / 1024.0,
                    bench.memoryAtStart().heapInUseKb / 1024.0);
        // Copied before the first registration, so both sides start from the same records.
        theRaw = std::make_unique<RawStatements>();
        printRawBreakdown();
        std::fflush(stdout);

        registerRounds();
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // Otherwise the next pass would run this size's benchmarks again, under their old names
        // but on the new store.
        benchmark::ClearRegisteredBenchmarks();

        const QString typedLast = bench.form().tabInput().edtRFootstep->text();
        const QString steps = storedSteps();
        std::printf("stored steps of the day: %s (last typed %s)%s\n", qPrintable(steps),
                    qPrintable(typedLast), steps == typedLast ? "" : "  MISMATCH");
        // One mismatch in one pass fails the whole program, while the remaining sizes are still
        // measured.
        stored = stored && steps == typedLast;
        figures.push_back({days, reporter.medianMs(prefix("BM_RegistrationThroughWindow")),
                           reporter.medianMs(prefix("BM_SameStatementsRaw")),
                           residentMemory().peakKb / 1024.0});
        // The copy and the window go before the next pass makes its own, and before app, declared
        // first in run(), is destroyed.
        theRaw.reset();
        theWindow.reset();
    }
    // printSizedRatios stands first so that the figures are printed even when a run failed.
    const bool ok = printSizedRatios("registration", figures) && !reporter.failed() && stored;
    return ok ? 0 : 1;
}

} // namespace
} // namespace hk::bench

// Catches what is thrown outside the benchmarks' own handlers, such as a Failure while the
// statements are being prepared.
int main(int argc, char** argv) {
    try {
        return hk::bench::run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "registration benchmark: %s\n", failure.what());
        return 1;
    }
}
