// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/store_backup.h"
#include "values/date_time.h"
#include "values/lock_wait.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <optional>
#include <thread>

namespace hk {

// The store's whole check beside the window, on a thread of its own with connections
// of its own, so that the window's statements stay on its thread, one at a time.
// A store that can be written is checked through the fresh copy that becomes the
// day's backup when it passes (checkAndBackUp); one that cannot is checked in place,
// read-only. Either way the store itself is only read, and a writer waits for one
// short step at most.
class StoreVerification : public QObject {
    Q_OBJECT
public:
    enum class Kind { ThroughTheDaysCopy, InPlace };
    // Starts at once. The store is read with the given wait, whose beginning is told
    // to no one: that would be off the window's thread.
    StoreVerification(const QString& storePath, DateTime today, Kind kind, LockWait wait = {},
                      QObject* parent = nullptr);
    // Stops the check and waits for its thread.
    ~StoreVerification() override;
    StoreVerification(const StoreVerification&) = delete;
    StoreVerification& operator=(const StoreVerification&) = delete;

    bool isFinished() const { return finished_; }
    // Once finished: storeFault is the whole message for the user (the file, what is
    // wrong, that nothing is written now, and how to put the newest good copy back).
    const CheckedCopy& result() const { return result_; }

signals:
    // On the thread that made the object.
    void finished();

private:
    CheckedCopy run(const QString& storePath, DateTime today, Kind kind, const LockWait& wait) const;

    std::atomic<bool> stop_{false};
    CheckedCopy result_;
    bool finished_ = false;
    std::thread worker_;
};

} // namespace hk
