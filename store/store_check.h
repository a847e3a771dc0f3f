#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace hk {

// The mark that data/schema.sql puts on the supplied store ('HKMC').
inline constexpr std::int32_t kStoreApplicationId = 0x484B4D43;

// The store's layout that this program reads and writes: its user_version, set
// by data/schema.sql.
inline constexpr std::int32_t kStoreVersion = 1;

// Fails with a Failure naming the file when the store is missing, empty,
// damaged (PRAGMA quick_check), not ours (its application id) or made by a later
// program (a user_version above kStoreVersion). Nothing is
// written to, deleted or replaced: a file that fails stays exactly as it was.
// One exception keeps a store usable after a crash: a write that was cut off
// (a hot rollback journal beside the file) is rolled back by the engine
// first, and only in a file whose header carries our mark; settleJournal
// (store/journal_check.h) has by then set aside a journal that is not the
// file's own. A lock another program holds past the wait fails as StoreBusy.
void verifyStore(const QString& path);

// The notice for a store that holds triggers or views: the program never creates
// any, and no connection runs them (SqliteConnection), so the store opens with them
// ignored. None when there are none. Reads the schema only.
std::optional<QString> ignoredStoredCode(const QString& path);

} // namespace hk
