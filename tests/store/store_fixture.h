#pragma once

#include "store/database.h"
#include "store/query.h"
#include "store/table.h"
#include "tests/support/temp_store.h"
#include "values/date_time.h"
#include "values/failure.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>

namespace hk::test {

// One walk record of a fixture; decimals in units of 0.0001.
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

inline FieldValue optionalDecimal(std::optional<std::int64_t> units) {
    return units ? FieldValue::decimal(Decimal::fromUnits(*units)) : FieldValue::null(FieldKind::Decimal);
}

// An empty store of the program's tables, opened through the program's own classes.
class StoreTest : public testing::Test {
protected:
    StoreTest() { database.setAliasPath(store.folder()); }

    // Appends the days through the walk-record table, in the order given.
    void addDays(std::initializer_list<Day> days) {
        Table table(QStringLiteral("tblWalkRecord"), database, QStringLiteral("kztorvan:kzrecord"));
        table.open();
        for (const Day& d : days) {
            const DateTime date = encodeDate(d.year, d.month, d.day);
            table.append();
            table.setField("cha_count", FieldValue::integer(d.challenge));
            table.setField("rcd_date", FieldValue::date(date));
            table.setField("rcd_dateInt", FieldValue::integer(d.year * 10000 + d.month * 100 + d.day));
            table.setField("rcd_youbi", FieldValue::text(weekdayText(date)));
            table.setField("rcd_ym", FieldValue::text(dateText(date).left(7)));
            table.setField("rcd_footstep", FieldValue::integer(d.steps));
            table.setField("tgt_footstep", FieldValue::integer(d.target));
            table.setField("rcd_pace", FieldValue::integer(d.pace));
            table.setField("rcd_km", FieldValue::decimal(Decimal::fromUnits(d.kmUnits)));
            table.setField("rcd_weight", optionalDecimal(d.weightUnits));
            table.setField("bmi", optionalDecimal(d.bmiUnits));
            table.setField("bfp", optionalDecimal(d.bfpUnits));
            table.post();
        }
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

// The failure message of a call, or "" when it does not fail.
template <class F> QString failureOf(F&& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QString();
}

} // namespace hk::test
