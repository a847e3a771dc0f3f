#pragma once

#include "bench/daily_store.h"

#include <QDate>
#include <QTemporaryDir>

namespace hk::bench {

// A store of `days` days of daily use in a folder of its own that disappears with
// the object; the walk records are those of makeDailyStore.
class WalkHistoryStore {
public:
    explicit WalkHistoryStore(int days) : store_(makeDailyStore(dir_.path(), days, QDate(2026, 12, 1))) {}

    QString folder() const { return dir_.path(); }
    QString path() const { return store_.storePath; }

private:
    QTemporaryDir dir_;
    DailyStore store_;
};

} // namespace hk::bench
