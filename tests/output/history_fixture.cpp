#include "tests/output/history_fixture.h"

#include "store/catalogue.h"

namespace hk::test {
namespace {

// Storage forms of schema.sql: decimals as units / 10000.0, dates as text.
QString decimalSql(std::optional<std::int64_t> units) {
    return units ? QStringLiteral("%1/10000.0").arg(*units) : QStringLiteral("NULL");
}

QString textSql(const QString& text) {
    QString quoted = text;
    return u'\'' + quoted.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString rowSql(const WalkDay& d) {
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(d.year, 4, 10, QChar(u'0'))
                             .arg(d.month, 2, 10, QChar(u'0'))
                             .arg(d.day, 2, 10, QChar(u'0'));
    const QString time = QStringLiteral("%1:%2:%3.%4")
                             .arg(d.registered.hour, 2, 10, QChar(u'0'))
                             .arg(d.registered.minute, 2, 10, QChar(u'0'))
                             .arg(d.registered.second, 2, 10, QChar(u'0'))
                             .arg(d.registered.msec, 3, 10, QChar(u'0'));
    const DateTime day = encodeDate(d.year, d.month, d.day);
    return QStringLiteral("(%1,'%2',%3,%4,%5,%6,%7,%8,%9,")
               .arg(d.challenge)
               .arg(date)
               .arg(d.year * 10000 + d.month * 100 + d.day)
               .arg(textSql(weekdayText(day)), textSql(dateText(day).left(7)))
               .arg(d.steps)
               .arg(d.target)
               .arg(decimalSql(d.rateUnits))
               .arg(d.pace) +
           QStringLiteral("%1,%2,%3,%4,%5,%6,%7,'%8 %9')")
               .arg(decimalSql(d.kmUnits), decimalSql(d.heighUnits), decimalSql(d.weightUnits),
                    decimalSql(d.bmiUnits), decimalSql(d.bfpUnits))
               .arg(d.age)
               .arg(textSql(d.diary), date, time);
}

} // namespace

void insertWalkDays(const TempStore& store, const std::vector<WalkDay>& days) {
    // One transaction: the store syncs every commit to the disk.
    QString sql = QStringLiteral("BEGIN;");
    for (std::size_t first = 0; first < days.size(); first += 500) {
        sql += QStringLiteral("INSERT INTO \"kztorvan:kzrecord\" VALUES ");
        for (std::size_t i = first; i < std::min(days.size(), first + 500); ++i)
            sql += (i > first ? QStringLiteral(",") : QString()) + rowSql(days[i]);
        sql += u';';
    }
    store.execute(sql + QStringLiteral("COMMIT;"));
}

HistoryStore::HistoryStore(const std::vector<WalkDay>& days) : folder_(store_.folder()) {
    insertWalkDays(store_, days);
    database_.setAliasPath(store_.folder());
    history_.reopen(sql::kKzrecordSort);
}

std::vector<WalkDay> HistoryStore::consecutiveDays(int count) {
    std::vector<WalkDay> days;
    const DateTime start = encodeDate(2009, 8, 1);
    for (int i = 0; i < count; ++i) {
        const CalendarDate date = decodeDate(start + i);
        WalkDay day;
        day.year = date.year;
        day.month = date.month;
        day.day = date.day;
        day.steps = 6000 + (i * 137) % 5000;
        day.kmUnits = static_cast<std::int64_t>(day.steps) * 7; // a stride of 70 cm
        day.rateUnits = static_cast<std::int64_t>(day.steps) * 10000 * 100 / day.target;
        day.diary = i % 3 == 0 ? QStringLiteral("朝と夕方に散歩, 川沿いを %1 周").arg(i % 7) : QString();
        days.push_back(day);
    }
    return days;
}

} // namespace hk::test
