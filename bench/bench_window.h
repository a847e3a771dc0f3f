// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/daily_store.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_dialogs.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

class TForm1;

namespace hk {
class SqliteStatement;
}

namespace hk::bench {

// The evening of a day, when its walk is registered.
test::FixedClock eveningOf(const QDate& day);

// The two stores every window benchmark runs over: ten and a hundred years of days.
inline constexpr int kStoreDays[] = {3650, 36500};

// The window over a daily store of its own, created as the program creates it
// (Japanese locale), shown on the page the user is on, painted, and
// with the views it reads after painting read.
class BenchWindow {
public:
    BenchWindow(int days, const QDate& lastDay, const char* page = "tabInput");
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
    // A click on a page's tab, as the user makes it; then settled.
    void showPage(const char* page);
    // Back in the event loop until the window is idle: what the handler left
    // queued, the paint, and the views read after it.
    void settle();

private:
    QTemporaryDir dir_;
    DailyStore store_;
    test::FixedClock clock_;
    test::RecordingDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
    ResidentMemory memoryAtStart_;
};

// Steps every row of a prepared select and keeps every column as a data set
// keeps it, one call per row; gives a checksum.
std::uint64_t stepEveryRow(SqliteStatement& statement);

// "xcb" when a display (Xvfb) is there to draw on, else "offscreen".
const char* windowPlatformName();

// What a benchmark of the window runs in: the platform, the application,
// and Google Benchmark with its flags, shut down again when the object goes.
class WindowBenchmarkApp {
public:
    WindowBenchmarkApp(int& argc, char** argv);
    ~WindowBenchmarkApp();

private:
    QApplication application_;
};

// One figure of a benchmark over one store: our time, the raw time, and the peak
// resident memory of the process by then.
struct SizedFigure {
    int days = 0;
    double oursMs = 0;
    double rawMs = 0;
    double peakMb = 0;
};
// Prints "NAME-DAYS/raw ratio: X" for each store, how our time grew from the first
// store to the last against how the days grew, the peak memory, and
// "NAME/raw ratio: X", the largest. False when a figure is missing.
bool printSizedRatios(const char* name, const std::vector<SizedFigure>& figures);

} // namespace hk::bench
