#pragma once

#include "store/database.h"
#include "store/query.h"
#include "tests/support/temp_store.h"
#include "values/date_time.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace hk::test {

// One walk record with all its fields; decimals in units of 0.0001.
struct WalkDay {
    int year = 2009, month = 8, day = 1;
    int steps = 8000;
    std::int64_t kmUnits = 56000;
    std::optional<std::int64_t> weightUnits = 650000;
    std::optional<std::int64_t> bmiUnits = 224913;
    std::optional<std::int64_t> bfpUnits = 201000;
    QString diary = QString();
    TimeOfDay registered{21, 15, 42, 0};
    int target = 8000;
    std::int64_t rateUnits = 1000000;
    int pace = 70;
    std::int64_t heighUnits = 1700000;
    int age = 39;
    int challenge = 1;
};

// Appends the days to the walk records in one transaction, in the order given.
void insertWalkDays(const TempStore& store, const std::vector<WalkDay>& days);

// A store of the program's tables holding the given days, and the history
// query over it (qrykzrecordSort's text), opened.
class HistoryStore {
public:
    explicit HistoryStore(const std::vector<WalkDay>& days);

    Query& history() { return history_; }
    const QString& folder() const { return folder_; }

    // count days from 2009/08/01 on, with the steps and memo varying by day.
    static std::vector<WalkDay> consecutiveDays(int count);

private:
    TempStore store_{TempStore::Content::EmptyTables};
    QString folder_;
    Database database_{QStringLiteral("nxDatabase1")};
    Query history_{QStringLiteral("qrykzrecordSort"), database_, QString()};
};

} // namespace hk::test
