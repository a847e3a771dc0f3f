// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hk {

// One program per store: an exclusive lock on a file beside the store, held for the
// whole run. The operating system drops it when the process ends in any way, so a
// killed run never leaves the store locked. The file itself stays; it holds nothing.
class StoreLock {
public:
    // Never waits. Where no lock file can be made (a read-only folder or mount) the
    // store cannot be written either, and two readers do no harm: no lock is taken.
    explicit StoreLock(const QString& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool heldByAnother() const { return heldByAnother_; }
    // This run holds it (false where no lock file could be made).
    bool held() const { return fd_ >= 0; }
    QString inUseMessage() const;

    // kztorvan.nx1-lock beside kztorvan.nx1.
    static QString lockPathOf(const QString& storePath);

private:
    QString storePath_;
    int fd_ = -1;
    bool heldByAnother_ = false;
};

} // namespace hk
