// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store_opening.h"

#include "store/file_sync.h"
#include "store/journal_check.h"
#include "store/sqlite_connection.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "values/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace hk {
namespace {

// No writer holds it: the seeding keeps an exclusive lock on its partial until the rename.
bool writerGone(const QString& path) {
    // Read access is enough for flock, and this fresh open has a lock state of its own, so it
    // conflicts with a writer's lock.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened counts as still in use, so removeLeftovers leaves it where it
    // is.
    if (fd < 0)
        return false;
    // LOCK_NB makes the test return at once. A refused lock means a live writer, and closing the
    // descriptor gives a won one back.
    const bool gone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return gone;
}

} // namespace

void removeLeftovers(const QString& storePath) {
    const QFileInfo store(storePath);
    const QDir diary = store.absoluteDir();
    for (const QString& name :
         diary.entryList({store.fileName() + QStringLiteral(".??????") + kPartialSuffix}, QDir::Files)) {
        if (writerGone(diary.filePath(name)))
            QFile::remove(diary.filePath(name));
    }
    // A restore's copy on its way over the store: only the lock's holder writes it.
    QFile::remove(storePath + kPartialSuffix);
    const QDir backup(backupFolderOf(storePath));
    // For kztorvan.nx1 the prefix is "kztorvan-". Files of another store in the same backup folder
    // do not match it.
    const QString prefix = store.completeBaseName() + u'-';
    for (const QString& name : backup.entryList(QDir::Files | QDir::Hidden)) {
        if (name.startsWith(prefix) && (name.endsWith(kPartialSuffix) || isJournalScratchName(name)))
            QFile::remove(backup.filePath(name));
    }
}

StoreOpening openStore(const QString& storePath, const Clock& clock, const LockWait& wait) {
    StoreOpening opening;
    // Moves opening out, so every call must be returned at once. The lock is dropped first: a
    // refused store is not kept from others.
    const auto refuse = [&](const QString& why) {
        opening.access = StoreOpening::Access::Refused;
        opening.refusal = why;
        opening.lock.reset();
        return std::move(opening);
    };
    if (!QFileInfo::exists(storePath))
        return refuse(storeMessage(storePath, QStringLiteral("が見つかりません")));
    // One program per store, before anything is read or written.
    opening.lock = std::make_unique<StoreLock>(storePath);
    // The message comes from the lock object, so it is fetched before the reset.
    if (opening.lock->heldByAnother()) {
        opening.access = StoreOpening::Access::InUse;
        opening.refusal = opening.lock->inUseMessage();
        opening.lock.reset();
        return opening;
    }
    if (opening.lock->held())
        removeLeftovers(storePath);
    try {
        // A later program's store, or a file that is not ours, is left as it is, journal and all.
        checkStoreMark(storePath);
        // Only noted here. Access is lowered after the journal is settled, so that ReadAsItLies is
        // not overwritten by ReadOnly.
        opening.obstacle = writeObstacleOf(storePath);
        const JournalSettlement settlement = settleJournal(storePath, clock);
        if (settlement.notice)
            opening.notices << *settlement.notice;
        switch (settlement.step) {
        case JournalSettlement::Step::RollBack:
            rollBackJournal(storePath, wait);
            break;
        case JournalSettlement::Step::NeitherWhole:
            opening.access = StoreOpening::Access::ReadAsItLies;
            break;
        case JournalSettlement::Step::Nothing:
        case JournalSettlement::Step::SetAside:
            break;
        }
        // A store read as it lies skips the header check, whose failure would turn it into
        // Refused.
        if (opening.access != StoreOpening::Access::ReadAsItLies)
            checkStoreHeader(storePath);
        if (const std::optional<QString> notice = ignoredStoredCode(storePath, wait))
            opening.notices << *notice;
    } catch (const StoreBusy&) {
        // A busy store is not a faulty one: this leaves as an exception instead of becoming
        // Refused, and the lock goes with the local opening.
        throw;
    } catch (const Failure& failure) {
        return refuse(failure.message());
    }
    if (opening.access == StoreOpening::Access::Writable && opening.obstacle != WriteObstacle::None)
        opening.access = StoreOpening::Access::ReadOnly;
    return opening;
}

} // namespace hk
