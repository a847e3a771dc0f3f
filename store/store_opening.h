// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/store_lock.h"
#include "store/store_writability.h"
#include "values/lock_wait.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace hk {

class Clock;

// What opening a store found, for the window to show and follow.
struct StoreOpening {
    enum class Access {
        Writable,
        ReadOnly,     // the place takes no writes (obstacle)
        ReadAsItLies, // a cut-off write that neither rolls back nor stands whole: read as the file lies
        InUse,        // another run of the program has it: nothing is read or written
        Refused,      // missing, damaged, not ours or a later program's: never opened
    };
    Access access = Access::Writable;
    WriteObstacle obstacle = WriteObstacle::None;
    QStringList notices; // for the plain message box, in order
    QString refusal;     // InUse and Refused: the message
    std::unique_ptr<StoreLock> lock;

    bool opens() const { return access != Access::InUse && access != Access::Refused; }
};

// Everything before the engine reads the store, in order: the lock (one program per
// store), what earlier runs left behind, the file's mark, a hot journal (store/
// journal_check.h), the header, stored code, and whether the place takes writes.
// The whole check and the day's copy come after the window's first paint
// (StoreVerification). Another program's lock held past the wait fails as StoreBusy.
StoreOpening openStore(const QString& storePath, const Clock& clock, const LockWait& wait = {});

// The program's own partial files whose writer is gone: the seeding's
// kztorvan.nx1.XXXXXX.partial beside the store that no writer holds, a restore's
// kztorvan.nx1.partial, and every partial file in backup/ (only the lock's holder
// writes those). Call with the
// store's lock held. Lone pieces of a crash pair are never touched: they may hold
// the user's data.
void removeLeftovers(const QString& storePath);

} // namespace hk
