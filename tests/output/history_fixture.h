// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/catalogue.h"
#include "store/database.h"
#include "store/query.h"
#include "tests/support/temp_store.h"
#include "tests/support/walk_days.h"

#include <QString>
#include <vector>

namespace hk::test {

// A store of the program's tables holding the given days, and the history
// query over it (qrykzrecordSort's text), opened.
class HistoryStore {
public:
    explicit HistoryStore(const std::vector<WalkDay>& days);

    Query& history() { return history_; }
    Database& database() { return database_; }
    const QString& folder() const { return folder_; }
    QString storePath() const { return store_.storePath(); }

    // count days from 2009/08/01 on, with the steps and memo varying by day.
    static std::vector<WalkDay> consecutiveDays(int count);

private:
    TempStore store_{TempStore::Content::EmptyTables};
    QString folder_;
    Database database_{QStringLiteral("nxDatabase1")};
    Query history_{sql::kKzrecordSort, database_};
};

} // namespace hk::test
