// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/lock_wait.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>

namespace hk {

class SqliteConnection;

// The mark that data/schema.sql puts on the supplied store ('HKMC').
inline constexpr std::int32_t kStoreApplicationId = 0x484B4D43;

// The store's layout that this program reads and writes: its user_version, set
// by data/schema.sql.
inline constexpr std::int32_t kStoreVersion = 1;

// What the file's header alone tells, read with plain file access (the engine cannot
// look at a file with a hot journal without rolling it back first): missing, not a
// file, empty, not ours (the magic and the application id), or made by a later
// program (a user_version above kStoreVersion). Throws a Failure naming the file.
void checkStoreMark(const QString& path);
// The same, and a file shorter than its header says; for a store with no journal
// beside it. Start-up does this much before the first paint.
void checkStoreHeader(const QString& path);

// What is wrong with the content (PRAGMA integrity_check, which compares every index
// with its table, and the application id), as the rest of the sentence after the
// file's name; none when whole. The engine's own failures are thrown.
std::optional<QString> contentFault(SqliteConnection& connection);

// The whole check of a file, for a store the program is not running on or a copy:
// the header, then the content read as the file lies (a journal beside it is neither
// rolled back nor changed). Never writes. The message names the file; none when whole.
// Stops with a failure once stop is set.
std::optional<QString> wholeStoreFault(const QString& path, const std::atomic<bool>* stop = nullptr,
                                       const LockWait& wait = {});
// The same, as the rest of the sentence after the file's name.
std::optional<QString> wholeFileFault(const QString& path, const std::atomic<bool>* stop = nullptr,
                                      const LockWait& wait = {});
// wholeStoreFault that throws its message. A lock another program holds past the
// wait fails as StoreBusy.
void verifyStore(const QString& path);

// The notice for a store that holds triggers or views: the program never creates
// any, and no connection runs them (SqliteConnection), so the store opens with them
// ignored. None when there are none. Reads the schema only, of the file as it lies.
std::optional<QString> ignoredStoredCode(const QString& path, const LockWait& wait = {});

// The message for a file: "データファイル "path" " and what follows.
QString storeMessage(const QString& path, const QString& what);

} // namespace hk
