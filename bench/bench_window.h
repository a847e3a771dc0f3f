#pragma once

#include "bench/daily_store.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_dialogs.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

class TForm1;

namespace hk {
class SqliteStatement;
}

namespace hk::bench {

// The evening of a day, when its walk is registered.
test::FixedClock eveningOf(const QDate& day);

// The window over a daily store of its own, created as the program creates it
// (offscreen, Japanese locale), shown and painted once.
class BenchWindow {
public:
    BenchWindow(int days, const QDate& lastDay);
    ~BenchWindow();

    TForm1& form() { return *form_; }
    const DailyStore& store() const { return store_; }
    // Every box the window would have shown: a benchmark that met one has measured a
    // failure, not the work.
    const test::RecordingDialogs& dialogs() const { return dialogs_; }
    // Memory right after the window's start-up and first paint.
    const ResidentMemory& memoryAtStart() const { return memoryAtStart_; }

    // A click on a day of the calendar, as the user makes it.
    void selectDay(const QDate& day);
    // Back in the event loop: what the handler left queued, and the paint.
    static void settle();

private:
    QTemporaryDir dir_;
    DailyStore store_;
    test::FixedClock clock_;
    test::RecordingDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
    ResidentMemory memoryAtStart_;
};

// Steps every row of a prepared select and reads every column by its storage
// class, as a program that keeps the values would; gives a checksum.
std::uint64_t stepEveryRow(SqliteStatement& statement);

// What a benchmark of the window runs in: the offscreen platform, the application,
// and Google Benchmark with its flags, shut down again when the object goes.
class WindowBenchmarkApp {
public:
    WindowBenchmarkApp(int& argc, char** argv);
    ~WindowBenchmarkApp();

private:
    QApplication application_;
};

} // namespace hk::bench
