// SPDX-License-Identifier: GPL-3.0-or-later
// The store's whole check beside the window, over stores of 36,500 and 100,000
// days: its own time (the page-by-page copy, integrity_check on it, the sync and
// rename of the day's copy), the same check in place for comparison, and how long
// a write of the window (one commit, as each post of a registration is) waits while
// the check runs. Prints
//   check-100000/check-36500 ratio: X   (2.74 grows linearly)
//   write-wait-during-check-36500/100ms ratio: X   (at most 1)

#include "bench/daily_store.h"
#include "store/sqlite_connection.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "values/date_time.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 5;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double msSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// One post of the window: its own transaction, synced as the program syncs.
double commitMs(hk::SqliteConnection& window) {
    QElapsedTimer timer;
    timer.start();
    window.execute(QStringLiteral(R"(INSERT INTO "kztorvan:gcount" (START_DATE_TIME) VALUES (40000.5))"));
    return msSince(timer);
}

struct CheckTimes {
    double throughCopyMs = 0;
    double inPlaceMs = 0;
};

CheckTimes timeChecks(const QString& storePath) {
    const hk::DateTime today = hk::encodeDate(2030, 1, 1);
    const std::atomic<bool> never{false};
    std::vector<double> throughCopy;
    std::vector<double> inPlace;
    for (int round = 0; round < kRounds; ++round) {
        QDir(hk::backupFolderOf(storePath)).removeRecursively(); // a copy is written each time
        QElapsedTimer timer;
        timer.start();
        const hk::CheckedCopy checked = hk::checkAndBackUp(storePath, today, never);
        throughCopy.push_back(msSince(timer));
        if (checked.storeFault || checked.failure || !checked.written)
            std::fprintf(stderr, "the check did not pass: %s\n",
                         qPrintable(checked.storeFault.value_or(checked.failure.value_or("no copy"))));
        timer.restart();
        if (hk::wholeStoreFault(storePath))
            std::fprintf(stderr, "the store is not whole\n");
        inPlace.push_back(msSince(timer));
    }
    return {median(throughCopy), median(inPlace)};
}

// The longest a commit took while the check ran, less a commit's usual time.
double writeWaitDuringCheckMs(const QString& storePath) {
    hk::SqliteConnection window(storePath);
    constexpr int kAloneCommits = 20;
    std::vector<double> alone;
    alone.reserve(kAloneCommits);
    for (int i = 0; i < kAloneCommits; ++i)
        alone.push_back(commitMs(window));
    double longest = 0;
    int commits = 0;
    for (int round = 0; round < kRounds; ++round) {
        QDir(hk::backupFolderOf(storePath)).removeRecursively();
        std::atomic<bool> done{false};
        std::thread check([&] {
            const std::atomic<bool> never{false};
            hk::checkAndBackUp(storePath, hk::encodeDate(2030, 1, 1), never);
            done = true;
        });
        // A registration is a few commits, then the user types again: a commit that
        // lands between the copy's steps starts the copy again, so they are paced.
        while (!done) {
            longest = std::max(longest, commitMs(window));
            ++commits;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        check.join();
    }
    std::printf("commits while the check ran: %d, usual commit %.2f ms, longest during the check %.2f ms\n",
                commits, median(alone), longest);
    return std::max(0.0, longest - median(alone));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir small;
    QTemporaryDir large;
    const hk::bench::DailyStore century = hk::bench::makeDailyStore(small.path(), 36500, QDate(2029, 12, 31));
    const hk::bench::DailyStore longer = hk::bench::makeDailyStore(large.path(), 100000, QDate(2029, 12, 31));
    std::printf("stores: %d and %d walk records, %.1f and %.1f MB\n", century.records, longer.records,
                static_cast<double>(QFileInfo(century.storePath).size()) / 1e6,
                static_cast<double>(QFileInfo(longer.storePath).size()) / 1e6);

    const CheckTimes at36500 = timeChecks(century.storePath);
    const CheckTimes at100000 = timeChecks(longer.storePath);
    std::printf("whole check through the day's copy: %.1f ms at 36,500 days, %.1f ms at 100,000 days\n",
                at36500.throughCopyMs, at100000.throughCopyMs);
    std::printf(
        "whole check in place (a writer waits for all of it): %.1f ms at 36,500 days, %.1f ms at 100,000 "
        "days\n",
        at36500.inPlaceMs, at100000.inPlaceMs);
    const double waitMs = writeWaitDuringCheckMs(century.storePath);
    std::printf("check-100000/check-36500 ratio: %.2f\n", at100000.throughCopyMs / at36500.throughCopyMs);
    std::printf("write-wait-during-check-36500/100ms ratio: %.2f\n", waitMs / 100.0);
    return 0;
}
