#include "bench/bench_window.h"

#include "app/pages/input_page.h"
#include "app/tform1.h"
#include "store/sqlite_connection.h"
#include "values/failure.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <bit>

namespace hk::bench {

test::FixedClock eveningOf(const QDate& day) {
    return test::FixedClock::at(day.year(), day.month(), day.day(), 21, 15, 42);
}

BenchWindow::BenchWindow(int days, const QDate& lastDay)
    : store_(makeDailyStore(dir_.path(), days, lastDay)), clock_(eveningOf(lastDay)) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    form_ = std::make_unique<TForm1>(dir_.path(), clock_, dialogs_);
    form_->show();
    settle();
    memoryAtStart_ = residentMemory();
    if (!dialogs_.shown().isEmpty())
        throw Failure(QStringLiteral("start-up showed: ") + dialogs_.shown().join(u'|'));
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::selectDay(const QDate& day) {
    QCalendarWidget& calendar = *form_->tabInput().MonthCalendar1;
    calendar.setSelectedDate(day);
    emit calendar.clicked(calendar.selectedDate());
    settle();
}

void BenchWindow::settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Without a running event loop, objects left to deleteLater (the charts' old
    // axis items) would pile up: the program's loop deletes them at this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::uint64_t stepEveryRow(SqliteStatement& statement) {
    std::uint64_t sum = 0;
    const int columns = statement.columnCount();
    while (statement.step()) {
        for (int c = 0; c < columns; ++c) {
            switch (statement.columnStorageClass(c)) {
            case StorageClass::Integer:
                sum += static_cast<std::uint64_t>(statement.columnInt64(c));
                break;
            case StorageClass::Real:
                sum += std::bit_cast<std::uint64_t>(statement.columnDouble(c));
                break;
            case StorageClass::Null:
                ++sum;
                break;
            default: {
                int bytes = 0;
                const char* text = statement.columnTextUtf8(c, &bytes);
                sum +=
                    static_cast<std::uint64_t>(bytes) + static_cast<unsigned char>(bytes > 0 ? text[0] : 0);
            }
            }
        }
    }
    statement.reset();
    return sum;
}

namespace {

// The platform is read when the application is made.
int& offscreen(int& argc) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

WindowBenchmarkApp::WindowBenchmarkApp(int& argc, char** argv) : application_(offscreen(argc), argv) {
    benchmark::Initialize(&argc, argv);
}

WindowBenchmarkApp::~WindowBenchmarkApp() {
    benchmark::Shutdown();
}

} // namespace hk::bench
