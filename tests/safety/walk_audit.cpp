// SPDX-License-Identifier: GPL-3.0-or-later
#include "walk_audit.h"

#include "core/derived_values.h"
#include "registration_plan.h"
#include "store/journal_check.h"
#include "store/sqlite_connection.h"
#include "store/store_check.h"
#include "values/conversions.h"
#include "values/date_time.h"
#include "values/day_keys.h"
#include "values/failure.h"

#include <QDateTime>
#include <optional>
#include <set>
#include <stdexcept>

namespace hk::test {
namespace {

// Holds what a killed registration child left in the store against what it had reported before it
// died. addTrial replays one child's printed lines against the registration plan and keeps a state
// per day; auditWalkRecords then reads the store and gives each row to a RecordAudit, which checks
// the row by itself first and against the day's state second. Findings gather in one string list
// that the whole audit shares, and an empty list is the good result. The ledger has to be filled
// before the audit, because a record for a day it does not know is reported as never registered.
const QDate kFirstDay = plannedEntry(0, 0).day;

// The profile of the supplied store, which every registration copies.
constexpr int kTarget = 8000;
constexpr int kStride = 70;
const Decimal kHeight = Decimal::fromWhole(170);
const QString kBirthday = QStringLiteral("1970/05/05");

// Splits a key by its decimal digits: 20240501 gives year 2024, month 20240501 / 100 % 100 = 5 and
// day 1. The result counts days from kFirstDay, which has index 0, so it fits plannedEntry and the
// ledger's map.
int dayIndexOfKey(int dayKey) {
    return static_cast<int>(kFirstDay.daysTo(QDate(dayKey / 10000, dayKey / 100 % 100, dayKey % 100)));
}

// The registration a value belongs to, when it belongs to one.
template <class Matches> std::optional<int> passOf(int dayIndex, Matches matches) {
    // Passes are tried from 0 upwards and the first match wins.
    for (int pass = 0; pass < kPassesPerDay; ++pass) {
        if (matches(plannedEntry(dayIndex, pass)))
            return pass;
    }
    return std::nullopt;
}

// The three update statements reach the file one after another, so a record is
// always one of these steps between two registrations.
bool isStatementBoundary(int walk, int weight, int fat, int from, int to) {
    // With from 0 and to 1 the allowed triples are 0,0,0 then 1,0,0 then 1,1,0 then 1,1,1. A
    // triple such as 0,1,0 would mean that the weight was written before the walk, and is refused.
    const int states[4][3] = {{from, from, from}, {to, from, from}, {to, to, from}, {to, to, to}};
    for (const auto& state : states) {
        if (state[0] == walk && state[1] == weight && state[2] == fat)
            return true;
    }
    return false;
}

// Judges the row its statement stands on, so it must be used between two steps of that statement.
// It holds references only: the statement and the list have to outlive it.
class RecordAudit {
public:
    RecordAudit(const SqliteStatement& row, QStringList& problems) : row_(row), problems_(problems) {}

    // The day index of a complete, consistent record; nothing otherwise.
    std::optional<int> check(const RegistrationLedger& ledger);

private:
    QString text(int column) const { return row_.columnText(column); }
    int integer(int column) const { return static_cast<int>(row_.columnInt64(column)); }
    Decimal decimal(int column) const { return decimalFromDouble(row_.columnDouble(column)); }
    void problem(const QString& what) { problems_ << QStringLiteral("day %1: %2").arg(text(2), what); }
    void expect(bool holds, const char* what) {
        if (!holds)
            problem(QString::fromUtf8(what));
    }

    const SqliteStatement& row_;
    QStringList& problems_;
};

// Columns in table order: cha_count 0, rcd_date 1, rcd_dateInt 2, rcd_youbi 3, rcd_ym 4,
// rcd_footstep 5, tgt_footstep 6, footstep_rate 7, rcd_pace 8, rcd_km 9, rcd_heigh 10,
// rcd_weight 11, bmi 12, bfp 13, rcd_age 14, diary 15, rcd_date_time 16.
std::optional<int> RecordAudit::check(const RegistrationLedger& ledger) {
    bool complete = true;
    // Goes through all 17 columns before giving up, so every empty field gets its own line. The
    // checks below compare values with each other and would only repeat the complaint in other
    // words.
    for (int column = 0; column < 17; ++column) {
        if (row_.columnStorageClass(column) == StorageClass::Null) {
            problem(QStringLiteral("half-written: %1 is empty").arg(row_.columnName(column)));
            complete = false;
        }
    }
    if (!complete)
        return std::nullopt;

    const QDate date = QDate::fromString(text(1), Qt::ISODate);
    const QString dateText = date.toString(QStringLiteral("yyyy/MM/dd"));
    const int dayKey = integer(2);
    const int steps = integer(5);
    // The list already holds the findings of earlier rows, so only its growth from here on tells
    // whether this row failed.
    const int problemsBefore = static_cast<int>(problems_.size());
    expect(date.isValid() && dayKeyOf(date) == dayKey, "rcd_date and rcd_dateInt differ");
    expect(text(3) == weekdayText(encodeDate(date.year(), date.month(), date.day())), "wrong rcd_youbi");
    expect(text(4) == dateText.left(7), "wrong rcd_ym");
    expect(integer(0) == 1 && integer(6) == kTarget && integer(8) == kStride && decimal(10) == kHeight,
           "challenge, target, stride or height not the profile's");
    // Derived fields are computed again from the row's own steps, stride, height and weight, not
    // from the plan, so a row whose statements stopped half-way can still pass here and is judged
    // by its passes below.
    expect(decimal(7) == achievementRate(steps, integer(6)), "footstep_rate does not follow from the steps");
    expect(decimal(9) == walkedKilometres(steps, integer(8)), "rcd_km does not follow from the steps");
    expect(decimal(12) == bodyMassIndex(decimal(11), decimal(10)), "bmi does not follow from the weight");
    expect(integer(14) == AgeAtDate(kBirthday, dateText), "wrong rcd_age");
    expect(QDateTime::fromString(text(16), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).isValid(),
           "rcd_date_time is no date-time");
    // Beyond this point the key is known to spell a valid date, which dayIndexOfKey needs.
    if (problems_.size() != problemsBefore)
        return std::nullopt;

    const int day = dayIndexOfKey(dayKey);
    // Each of the three is traced to a pass separately, matching the three update statements. They
    // may name different passes when the kill fell between two statements.
    const auto walk =
        passOf(day, [&](const PlannedEntry& e) { return e.steps == steps && e.diary == text(15); });
    const auto weight =
        passOf(day, [&](const PlannedEntry& e) { return toDecimal(e.weight) == decimal(11); });
    const auto fat = passOf(day, [&](const PlannedEntry& e) { return toDecimal(e.bodyFat) == decimal(13); });
    if (!walk || !weight || !fat) {
        problem(QStringLiteral("half-written: values of no registration (%1 steps)").arg(steps));
        return std::nullopt;
    }
    // A day the ledger lacks gets the default state, nothing reported and nothing in flight, and
    // so falls into the first branch below.
    const auto known = ledger.days().find(day);
    const RegistrationLedger::Day state =
        known == ledger.days().end() ? RegistrationLedger::Day{} : known->second;
    const int last = state.reportedPasses - 1;
    if (state.reportedPasses == 0 && !state.inFlight) {
        problem(QStringLiteral("a record for a day that was never registered"));
    } else if (state.reportedPasses == 0) {
        expect(*walk == 0 && *weight == 0 && *fat == 0,
               "half-written: a first registration mixed with a second");
    } else if (state.inFlight) {
        // With one pass reported and the next in flight, last is 0, and the record may stand at
        // any step from pass 0 to pass 1. Anything else has lost the reported one.
        expect(isStatementBoundary(*walk, *weight, *fat, last, last + 1),
               "lost: the reported registration is not in the record");
    } else {
        expect(*walk == last && *weight == last && *fat == last,
               "lost: the record is not the last reported registration");
    }
    return day;
}

QString firstRow(SqliteConnection& connection, const QString& sql) {
    SqliteStatement statement(connection, sql);
    return statement.step() ? statement.columnText(0) : QString();
}

} // namespace

// Follows the plan in step with the lines: "begin register" must name the expected day key and
// pass, "stored" the expected day key and steps. Only "stored" moves on to the next pass, and
// after kPassesPerDay of them to the next day. Lines with other first words are passed over.
void RegistrationLedger::addTrial(int firstDay, const QStringList& lines) {
    int day = firstDay;
    int pass = 0;
    bool begun = false;
    for (const QString& line : lines) {
        const QStringList words = line.split(u' ');
        const PlannedEntry expected = plannedEntry(day, pass);
        if (words.value(0) == QLatin1String("begin") && words.value(1) == QLatin1String("register")) {
            if (begun || words.value(2).toInt() != dayKeyOf(expected.day) || words.value(3).toInt() != pass)
                throw std::runtime_error("out of order: " + line.toStdString());
            begun = true;
            continue;
        }
        if (words.value(0) != QLatin1String("stored"))
            continue;
        if (!begun || words.size() < 3 || words[1].toInt() != dayKeyOf(expected.day) ||
            words[2].toInt() != expected.steps)
            throw std::runtime_error("out of order: " + line.toStdString());
        begun = false;
        Day& state = days_[day];
        state.reportedPasses = pass + 1;
        state.inFlight = false;
        ++reported_;
        if (++pass == kPassesPerDay) {
            pass = 0;
            ++day;
        }
    }
    // The lines ended between a begin and its "stored", so the kill may have hit this registration
    // at any point.
    if (begun)
        days_[day].inFlight = true;
    // Skips the day the counter stands on even if no line mentions it. A child that finished day 4
    // leaves the counter at 5, and the next one begins at 6.
    nextFirstDay_ = day + 1;
}

QStringList auditWalkRecords(const QString& storePath, const RegistrationLedger& ledger) {
    QStringList problems;
    try {
        // A journal the kill left must be judged the store's own. The caller rolls it back
        // first, as the next start-up does: a read-only connection refuses a hot journal.
        const JournalReading journal = readJournal(storePath);
        if (journal.verdict == JournalVerdict::Foreign)
            problems << QStringLiteral("the journal a kill left was judged foreign: ") + journal.reason;
        verifyStore(storePath);
        SqliteConnection connection(storePath, SqliteConnection::Mode::ReadOnly);
        const QString integrity = firstRow(connection, QStringLiteral("PRAGMA integrity_check"));
        if (integrity != QLatin1String("ok"))
            problems << QStringLiteral("integrity_check: ") + integrity;
        // An aggregate without GROUP BY gives one row even over nothing, and group_concat is then
        // NULL, so an empty text means no day has two records.
        const QString twice =
            firstRow(connection, QStringLiteral(R"(SELECT group_concat(rcd_dateInt) FROM (SELECT
            rcd_dateInt FROM "kztorvan:kzrecord" GROUP BY rcd_dateInt HAVING count(*) > 1))"));
        if (!twice.isEmpty())
            problems << QStringLiteral("more than one record for the days ") + twice;

        std::set<int> present;
        SqliteStatement rows(connection,
                             QStringLiteral(R"(SELECT * FROM "kztorvan:kzrecord" ORDER BY rowid)"));
        while (rows.step()) {
            // A row that fails its own checks yields no day, so a reported day with a half-written
            // record is listed twice: for the row and as lost below.
            if (const auto day = RecordAudit(rows, problems).check(ledger))
                present.insert(*day);
        }
        // A day that was only in flight may be absent, since its first registration need not have
        // reached the file.
        for (const auto& [day, state] : ledger.days()) {
            if (state.reportedPasses > 0 && !present.contains(day))
                problems << QStringLiteral("day %1: lost: reported stored, not complete in the store")
                                .arg(dayKeyOf(plannedEntry(day, 0).day));
        }
    } catch (const Failure& failure) {
        // A failure ends the audit but becomes one more finding, after those already gathered.
        problems << failure.message();
    }
    return problems;
}

} // namespace hk::test
