#pragma once

#include "values/date_time.h"

#include <QString>
#include <optional>

namespace hk {

class Clock;

inline constexpr int kBackupDaysKept = 7;

// backup/ beside the store.
QString backupFolderOf(const QString& storePath);
// The day's copy in that folder: kztorvan-YYYYMMDD.nx1 for the store kztorvan.nx1.
QString backupPathFor(const QString& storePath, DateTime day);

// Writes a copy of a store that passed verifyStore as the day's copy (its pages
// into a temporary name, synced, renamed over that day's copy), then removes the dated copies older than the
// last kBackupDaysKept ones. Files of any other name are never touched. Returns the failure's message when no
// copy could be made: the store itself is sound, so the program goes on.
std::optional<QString> backupStore(const QString& storePath, const Clock& clock);

} // namespace hk
