// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/daily_store.h"
#include "store/catalogue.h"
#include "store/database.h"
#include "store/query.h"

#include <QDate>
#include <QTemporaryDir>

namespace hk::bench {

// A store of `days` days of daily use in a folder of its own that disappears with
// the object, and the history query over it; the walk records are those of
// makeDailyStore.
class WalkHistoryStore {
public:
    explicit WalkHistoryStore(int days) : store_(makeDailyStore(dir_.path(), days, QDate(2026, 12, 1))) {
        database_.setAliasPath(dir_.path());
    }

    QString folder() const { return dir_.path(); }
    QString path() const { return store_.storePath; }

    // As the views are refreshed.
    Query& reopenHistory() {
        history_.reopen(sql::kKzrecordSort);
        return history_;
    }

private:
    QTemporaryDir dir_;
    DailyStore store_;
    Database database_{QStringLiteral("nxDatabase1")};
    Query history_{sql::kKzrecordSort, database_};
};

} // namespace hk::bench
