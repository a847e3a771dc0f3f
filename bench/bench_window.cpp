// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_window.h"

#include "app/pages/input_page.h"
#include "app/tform1.h"
#include "bench/ratio_reporter.h"
#include "store/database.h"
#include "store/row_set.h"
#include "store/sqlite_connection.h"
#include "store/store_components.h"
#include "values/failure.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTabWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace hk::bench {

// Drives the real form for benchmarks and prints how its times compare with raw ones. BenchWindow
// fills a folder with a daily store, opens the form over it with a clock fixed to the evening of
// the last day, and turns the event loop by hand after each action, so that reading left for idle
// time is finished before the action returns. stepEveryRow reads a statement's rows without a
// window, and printSizedRatios sets window times against raw times for each store size.
test::FixedClock eveningOf(const QDate& day) {
    return test::FixedClock::at(day.year(), day.month(), day.day(), 21, 15, 42);
}

BenchWindow::BenchWindow(int days, const QDate& lastDay, const char* page)
    : store_(makeDailyStore(dir_.path(), days, lastDay)), clock_(eveningOf(lastDay)) {
    // Must come before the form: a default locale reaches only what is created after it. It holds
    // for the whole process and outlives this object.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    form_ = std::make_unique<TForm1>(dir_.path(), clock_, dialogs_);
    form_->show();
    settle();
    showPage(page);
    // Taken once the page is shown and its reading done, so growth counted from here leaves
    // start-up out.
    memoryAtStart_ = residentMemory();
    // Checked after settling, because a failure in a waiting read reaches the dialogs only then. A
    // window that showed a message may have started read-only or half filled, and its times would
    // mean little.
    if (!dialogs_.shown().isEmpty())
        throw Failure(QStringLiteral("start-up showed: ") + dialogs_.shown().join(u'|'));
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::selectDay(const QDate& day) {
    QCalendarWidget& calendar = *form_->tabInput().MonthCalendar1;
    calendar.setSelectedDate(day);
    // Setting the date in code does not emit clicked, so it is emitted by hand. The date is read
    // back because the calendar keeps it within its own range.
    emit calendar.clicked(calendar.selectedDate());
    settle();
}

void BenchWindow::showPage(const char* page) {
    QTabWidget& pages = form_->PageControl1();
    QWidget* shown = pages.findChild<QWidget*>(QLatin1String(page));
    if (!shown)
        throw Failure(QStringLiteral("no page %1").arg(QLatin1String(page)));
    pages.setCurrentWidget(shown);
    settle();
}

void BenchWindow::settle() {
    const Database& database = form_->store().nxDatabase1;
    // One round runs even when nothing waits, to deliver paints and posted events. Waiting rows
    // are read in parts of about 4 ms per event, so a long history takes several rounds; the
    // database, not an empty event queue, says when it is done.
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Without a running event loop, objects left to deleteLater would pile up:
        // the program's loop deletes them at this point.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (database.hasWaitingOpens());
    // What the last reading posted for idle time (the drawing of hidden charts): a
    // pass of the loop leaves the events posted during it to the next.
    QCoreApplication::sendPostedEvents();
}

// Every tag, payload and text length goes into the sum, so the caller has a result that depends on
// the cells read. The buffers are reused from row to row, and text is cleared each time so that
// its size counts one row only.
std::uint64_t stepEveryRow(SqliteStatement& statement) {
    std::uint64_t sum = 0;
    const auto columns = static_cast<std::size_t>(statement.columnCount());
    std::vector<KeptTag> tags(columns);
    std::vector<KeptPayload> payloads(columns);
    GrowingBuffer<char> text;
    while (statement.step()) {
        text.clear();
        statement.keepCells(0, tags.data(), payloads.data(), text);
        for (std::size_t c = 0; c < columns; ++c)
            sum += static_cast<unsigned char>(tags[c]) + std::bit_cast<std::uint32_t>(payloads[c]);
        sum += text.size();
    }
    // Ends the read and leaves the statement ready to be stepped from its first row again.
    statement.reset();
    return sum;
}

namespace {

// The platform is read when the application is made: xcb where a display (Xvfb)
// is there, offscreen elsewhere.
int& windowPlatform(int& argc) {
    // Overwrites a platform already set in the environment.
    qputenv("QT_QPA_PLATFORM", windowPlatformName());
    return argc;
}

} // namespace

const char* windowPlatformName() {
    const char* display = std::getenv("DISPLAY");
    return display && *display ? "xcb" : "offscreen";
}

// windowPlatform runs while the argument is evaluated, hence before the application reads the
// variable. Qt then takes its own options out of argv, and the benchmark library parses what is
// left.
WindowBenchmarkApp::WindowBenchmarkApp(int& argc, char** argv) : application_(windowPlatform(argc), argv) {
    benchmark::Initialize(&argc, argv);
}

WindowBenchmarkApp::~WindowBenchmarkApp() {
    benchmark::Shutdown();
}

bool printSizedRatios(const char* name, const std::vector<SizedFigure>& figures) {
    double largest = 0;
    bool measured = !figures.empty();
    for (const SizedFigure& figure : figures) {
        const std::string sized = std::string(name) + '-' + std::to_string(figure.days) + "/raw";
        // A time of zero or less counts as not measured, which also keeps the divisions below from
        // dividing by zero. One such figure makes the whole result false.
        const bool both = figure.oursMs > 0 && figure.rawMs > 0;
        measured = measured && both;
        if (both) {
            largest = std::max(largest, figure.oursMs / figure.rawMs);
            std::printf(
                "%s at %d days: %.2f ms through the window, %.2f ms raw, peak resident memory %.1f MB\n",
                name, figure.days, figure.oursMs, figure.rawMs, figure.peakMb);
        }
        printRatio(sized.c_str(), both, both ? figure.oursMs / figure.rawMs : 0);
    }
    // Compares the first and last figures, so the list should run from the smallest store to the
    // largest. With 20 ms at 365 days and 60 ms at 3650, it prints 3.00 times the time for 10
    // times the days.
    if (measured && figures.size() >= 2) {
        const SizedFigure& first = figures.front();
        const SizedFigure& last = figures.back();
        std::printf("%s growth from %d to %d days: %.2f times the time for %.0f times the days\n", name,
                    first.days, last.days, last.oursMs / first.oursMs, double(last.days) / first.days);
    }
    // The summary is the worst ratio, not the mean: 30 ms against 10 and 24 against 12 give 3. An
    // empty list reports 0 as not measured.
    printRatio((std::string(name) + "/raw").c_str(), measured, largest);
    return measured;
}

} // namespace hk::bench
