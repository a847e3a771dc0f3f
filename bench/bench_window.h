#pragma once

#include "bench/daily_store.h"
#include "controls/dialogs.h"
#include "values/clock.h"

#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

class TForm1;

namespace hk {
class SqliteStatement;
}

namespace hk::bench {

// The evening of the store's last day.
class FixedClock final : public Clock {
public:
    explicit FixedClock(const QDate& day);
    DateTime now() const override { return now_; }

private:
    DateTime now_;
};

// Keeps every box the window would have shown: a benchmark that met one has
// measured a failure, not the work.
class KeptDialogs final : public Dialogs {
public:
    void showError(const QString& message) override { shown_ << message; }
    void showMessage(const QString& message) override { shown_ << message; }
    const QStringList& shown() const { return shown_; }

private:
    QStringList shown_;
};

// The window over a daily store of its own, created as the program creates it
// (offscreen, Japanese locale), shown and painted once.
class BenchWindow {
public:
    BenchWindow(int days, const QDate& lastDay);
    ~BenchWindow();

    TForm1& form() { return *form_; }
    const DailyStore& store() const { return store_; }
    const KeptDialogs& dialogs() const { return dialogs_; }
    // Memory right after the window's start-up and first paint.
    const ResidentMemory& memoryAtStart() const { return memoryAtStart_; }

    // A click on a day of the calendar, as the user makes it.
    void selectDay(const QDate& day);
    // Back in the event loop: what the handler left queued, and the paint.
    static void settle();

private:
    QTemporaryDir dir_;
    DailyStore store_;
    FixedClock clock_;
    KeptDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
    ResidentMemory memoryAtStart_;
};

// Steps every row of a prepared select and reads every column by its storage
// class, as a program that keeps the values would; gives a checksum.
std::uint64_t stepEveryRow(SqliteStatement& statement);

// The Qt platform for a benchmark's window: offscreen, set before QApplication.
void useOffscreenPlatform();

} // namespace hk::bench
