// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/date_time.h"
#include "values/lock_wait.h"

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

// What start-up does with a hot journal, judged by what it would do: the journal is
// played back into a copy of the store, and the rolled-back copy and the store as it
// lies are each checked whole (store_check.h); the rollback is taken when it is
// whole, else the store as it lies when that is. Both files are first copied into
// backup/ as a dated crash pair.
struct JournalSettlement {
    enum class Step {
        Nothing,     // no journal the engine would roll back
        RollBack,    // the journal is the store's own and gives a whole store: roll it back
        SetAside,    // the store is whole as it lies: the journal was moved into the pair
        NeitherWhole // neither is whole: nothing may be written, the journal stays
    };
    Step step = Step::Nothing;
    std::optional<QString> notice;
};

// Start-up, before the engine opens the store, with the store's lock held. Fails
// (Failure) when a journal to set aside cannot be moved: the engine would apply it.
JournalSettlement settleJournal(const QString& storePath, const Clock& clock);

// Rolls the store's own hot journal back (the engine's recovery) and removes it.
void rollBackJournal(const QString& storePath, const LockWait& wait = {});

// Names of scratch files beside the crash pairs that a start-up cut off may leave.
bool isJournalScratchName(const QString& fileName);

} // namespace hk
