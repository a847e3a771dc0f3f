#pragma once

#include "values/date_time.h"

#include <QString>
#include <optional>

namespace hk {

class Clock;

// A rollback journal beside the store as the engine would meet it on the next open,
// judged from the two files' formats alone.
enum class JournalVerdict {
    None,    // nothing the engine would roll back: no journal, an empty or never-synced
             // one, another program's live transaction, or a store that is not ours
    Belongs, // written against this very file: rolling it back is the engine's recovery
    Foreign, // written against another file (a copy put back, another store): never applied
};

struct JournalReading {
    JournalVerdict verdict = JournalVerdict::None;
    QString reason; // why a journal is foreign
};

// Reads "<store>-journal" and the store with plain file access; changes nothing.
JournalReading readJournal(const QString& storePath);

// "<store>-journal", the rollback journal the engine would meet beside the store.
QString journalPathOf(const QString& storePath);

// backup/kztorvan-YYYYMMDD-HHMMSS-crash.nx1 for the store kztorvan.nx1 at that
// moment, with -2, -3 .. when the second's pair is taken: the store's copy of a
// crash pair, its journal's copy beside it with "-journal" appended.
QString freeCrashPairPath(const QString& storePath, DateTime now);

// Start-up, before the engine opens the store. A hot journal is first copied aside
// with the store into backup/ as a dated crash pair. One that belongs to the store is
// left for the engine to roll back; a foreign one is moved into the pair instead, so
// the store opens as it is. Returns the notice to show, if any. Fails (Failure) when
// a foreign journal cannot be moved: the engine would apply it.
std::optional<QString> settleJournal(const QString& storePath, const Clock& clock);

} // namespace hk
