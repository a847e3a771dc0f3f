// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store_verification.h"

#include "store/sqlite_connection.h"
#include "store/store_check.h"
#include "values/failure.h"

#include <QMetaObject>

namespace hk {

StoreVerification::StoreVerification(const QString& storePath, DateTime today, Kind kind, LockWait wait,
                                     QObject* parent)
    : QObject(parent) {
    wait.onWaitBegins = nullptr;
    worker_ = std::thread([this, storePath, today, kind, wait = std::move(wait)] {
        CheckedCopy checked = run(storePath, today, kind, wait);
        if (stop_)
            return;
        // Posted to this object: dropped with it if it goes first.
        QMetaObject::invokeMethod(
            this,
            [this, checked] {
                result_ = checked;
                finished_ = true;
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

StoreVerification::~StoreVerification() {
    stop_ = true;
    worker_.join();
}

CheckedCopy StoreVerification::run(const QString& storePath, DateTime today, Kind kind,
                                   const LockWait& wait) const {
    CheckedCopy checked;
    try {
        if (kind == Kind::ThroughTheDaysCopy)
            checked = checkAndBackUp(storePath, today, stop_, wait);
        // With no copy to check (a full disk, a blocked backup folder), the store itself
        // is checked: the writer may then wait for the whole check, but it is checked.
        if (kind == Kind::InPlace || (checked.failure && !checked.written && !checked.storeFault && !stop_))
            checked.storeFault = wholeStoreFault(storePath, &stop_, wait);
    } catch (const Failure& failure) { // another program's lock past the wait: not a fault of the store
        checked.failure = failure.message();
    }
    if (checked.storeFault && !stop_)
        checked.storeFault =
            *checked.storeFault +
            QStringLiteral("。このたびは記録を見ることだけができます。歩行データとプロフィールは"
                           "登録できず、何も書き込みません。") +
            restoreAdvice(storePath);
    return checked;
}

} // namespace hk
