// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/walk_days.h"

#include "store/field_value.h"
#include "store/sqlite_connection.h"
#include "values/day_keys.h"
#include "values/failure.h"

namespace hk::test {
namespace {

// Writes walk records straight into a store file. Each WalkDay is turned into typed field values,
// bound to one prepared insert and executed, all inside a single transaction. The column list
// here, the parameter numbers and the values array in insertDay share one order and must change
// together.
const char* const kInsert = R"(insert into "kztorvan:kzrecord" (cha_count, rcd_date, rcd_dateInt, rcd_youbi,
    rcd_ym, rcd_footstep, tgt_footstep, footstep_rate, rcd_pace, rcd_km, rcd_heigh, rcd_weight, bmi, bfp, rcd_age,
    diary, rcd_date_time) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17))";

FieldValue decimal(std::int64_t units) {
    return FieldValue::decimal(Decimal::fromUnits(units));
}

// Takes the optional fields: an empty one becomes a NULL of decimal kind, while 650000 units
// become 65.0000 through the overload above.
FieldValue decimal(std::optional<std::int64_t> units) {
    return units ? decimal(*units) : FieldValue::null(FieldKind::Decimal);
}

void insertDay(SqliteStatement& insert, const WalkDay& d) {
    const DateTime date = encodeDate(d.year, d.month, d.day);
    const QString text = dateText(date);
    // Position decides the column: the first value goes to ?1, cha_count, and the seventeenth to
    // ?17, rcd_date_time.
    const FieldValue values[] = {
        FieldValue::integer(d.challenge),
        FieldValue::date(date),
        FieldValue::integer(DayKeyOf(text)),
        FieldValue::text(weekdayText(date)),
        FieldValue::text(yearMonthText(text)),
        FieldValue::integer(d.steps),
        FieldValue::integer(d.target),
        decimal(d.rateUnits),
        FieldValue::integer(d.pace),
        decimal(d.kmUnits),
        decimal(d.heighUnits),
        decimal(d.weightUnits),
        decimal(d.bmiUnits),
        decimal(d.bfpUnits),
        FieldValue::integer(d.age),
        FieldValue::text(d.diary),
        d.registered ? FieldValue::dateTime(encodeDateTime({d.year, d.month, d.day}, *d.registered))
                     : FieldValue::null(FieldKind::DateTime),
    };
    // The statement is shared by all days, and SQLite refuses new bindings on a statement that has
    // been stepped until it is reset.
    insert.reset();
    // SQLite numbers parameters from 1, the array from 0.
    for (int i = 0; i < int(std::size(values)); ++i)
        bindStored(insert, i + 1, values[i]);
    insert.step();
}

} // namespace

// count must not be negative, because the cast would turn it into a huge size; 0 gives an empty
// list.
std::vector<WalkDay> consecutiveWalkDays(CalendarDate first, int count) {
    std::vector<WalkDay> days(static_cast<std::size_t>(count));
    const DateTime start = encodeDate(first.year, first.month, first.day);
    for (int i = 0; i < count; ++i) {
        // A DateTime counts days, so adding i crosses month ends by itself: from 2009/08/31, i = 1
        // gives 2009/09/01.
        const CalendarDate date = decodeDate(start + i);
        days[i].year = date.year;
        days[i].month = date.month;
        days[i].day = date.day;
    }
    return days;
}

void insertWalkDays(const QString& storePath, const std::vector<WalkDay>& days) {
    SqliteConnection connection(storePath);
    // One transaction: the store syncs every commit to the disk.
    connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
    // One failing day undoes the whole batch and the failure reaches the caller. The statement is
    // local to this block, so it is gone before ROLLBACK or COMMIT runs.
    try {
        SqliteStatement insert(connection, QString::fromUtf8(kInsert));
        for (const WalkDay& day : days)
            insertDay(insert, day);
    } catch (...) {
        connection.execute(QStringLiteral("ROLLBACK"));
        throw;
    }
    connection.execute(QStringLiteral("COMMIT"));
}

} // namespace hk::test
