// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/database.h"
#include "store/query.h"
#include "store/table.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_store.h"
#include "tests/support/walk_days.h"
#include "values/date_time.h"
#include "values/failure.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>

namespace hk::test {

// One walk record of a table of cases, in short; decimals in units of 0.0001.
struct Day {
    int year, month, day;
    int steps;
    int target = 8000;
    int pace = 70;
    std::int64_t kmUnits = 0;
    std::optional<std::int64_t> weightUnits = std::nullopt;
    std::optional<std::int64_t> bmiUnits = std::nullopt;
    std::optional<std::int64_t> bfpUnits = std::nullopt;
    int challenge = 1;
};

// An empty store of the program's tables, opened through the program's own classes.
class StoreTest : public testing::Test {
protected:
    StoreTest() { database.setAliasPath(store.folder()); }

    // Appends the days in the order given; the fields a day does not name take the
    // walk-day defaults.
    void addDays(std::initializer_list<Day> days) {
        std::vector<WalkDay> walkDays;
        for (const Day& d : days)
            walkDays.push_back(WalkDay{.year = d.year,
                                       .month = d.month,
                                       .day = d.day,
                                       .steps = d.steps,
                                       .kmUnits = d.kmUnits,
                                       .weightUnits = d.weightUnits,
                                       .bmiUnits = d.bmiUnits,
                                       .bfpUnits = d.bfpUnits,
                                       .target = d.target,
                                       .pace = d.pace,
                                       .challenge = d.challenge});
        insertWalkDays(store.storePath(), walkDays);
    }

    // Stations as (name, distance in units of 0.0001), in route order.
    void addStations(std::initializer_list<std::pair<const char*, std::int64_t>> stations) {
        Table table(QStringLiteral("tblRailroad"), database, QStringLiteral("kztorvan"));
        table.open();
        int number = 1;
        for (const auto& [name, units] : stations) {
            table.append();
            table.setField("stn_number", FieldValue::integer(number++));
            table.setField("stn_name", FieldValue::text(QString::fromUtf8(name)));
            table.setField("distance", FieldValue::decimal(Decimal::fromUnits(units)));
            table.post();
        }
    }

    TempStore store{TempStore::Content::EmptyTables};
    Database database{QStringLiteral("nxDatabase1")};
    Query query{QStringLiteral("qryTest"), database, QString()};
};

// The display texts of one column, row by row.
inline QStringList columnTexts(const DataSet& data, const QString& field) {
    QStringList texts;
    const int index = data.fieldIndex(field);
    for (int row = 0; row < data.recordCount(); ++row)
        texts << data.displayText(row, index);
    return texts;
}

inline QStringList fieldNames(const DataSet& data) {
    QStringList names;
    for (int i = 0; i < data.fieldCount(); ++i)
        names << data.fieldDef(i).name;
    return names;
}

} // namespace hk::test
