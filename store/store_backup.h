// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/date_time.h"
#include "values/lock_wait.h"

#include <QString>
#include <atomic>
#include <optional>
#include <vector>

namespace hk {

class Clock;

inline constexpr int kBackupDaysKept = 7;

// backup/ beside the store.
QString backupFolderOf(const QString& storePath);
// The day's copy in that folder: kztorvan-YYYYMMDD.nx1 for the store kztorvan.nx1.
QString backupPathFor(const QString& storePath, DateTime day);

// Two files of the same length and the same bytes: a copy already kept is not made again.
bool sameBytes(const QString& a, const QString& b);

// What checking the store through a fresh copy found.
struct CheckedCopy {
    std::optional<QString> storeFault; // the store is not whole: what is wrong, naming the store
    std::optional<QString> failure;    // the store is whole, but no copy could be put in place
    bool written = false;              // a new copy of the day was put in place
};

// The store's whole check through a copy: its pages are copied a few at a time into a
// temporary file in backup/ (a writer waits for one step at most, and a write in
// between starts the copy again, so it is one moment of the store), and the copy is
// checked whole (store_check.h). A copy that passes and differs from the newest dated
// copy is synced and renamed over the day's copy, then the dated copies older than
// the last kBackupDaysKept are removed; the copy just written, which passed, is
// always kept. Files of any other name are never touched. For a thread of its own:
// it stops (a failure) once stop is set. The store is read with the given wait.
CheckedCopy checkAndBackUp(const QString& storePath, DateTime today, const std::atomic<bool>& stop,
                           const LockWait& wait = {});

// checkAndBackUp at once, the failure's or the fault's message when there is one.
std::optional<QString> backupStore(const QString& storePath, const Clock& clock);

// One dated copy in backup/, newest first in listBackups.
struct BackupCopy {
    QString path;
    int day = 0;                  // YYYYMMDD, from the name
    qint64 walkDays = -1;         // its walk records; -1 when it cannot be read
    std::optional<QString> fault; // what is wrong with it; none when it passed its check
};
// Every dated copy, each checked whole. Reads only.
std::vector<BackupCopy> listBackups(const QString& storePath);

// How to put the newest copy that passes its check back, as the end of a message;
// says so when there is none.
QString restoreAdvice(const QString& storePath);

} // namespace hk
