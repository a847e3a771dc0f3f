// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/named_case.h"
#include "values/clock.h"
#include "values/date_time.h"

#include <QDateTime>
#include <cmath>

namespace hk::test {
namespace {

// Checks the conversions between calendar days, times of day and one floating-point value that
// counts days from 1899/12/30, with the time of day as the fraction. Table cases run a day or a
// time through encoding, decoding and the text functions, so one row ties all of these together.
// Sweeps then show that neighbouring days differ by exactly one and that millisecond counts
// survive a round trip. The later tests settle the awkward values: differences of two values,
// values below zero, values between two milliseconds, and the running clock.
struct CalendarCase {
    const char* name;
    CalendarDate date;
    DateTime value;
    const char* dateText;
    const char* weekday;
};

class Calendar : public testing::TestWithParam<CalendarCase> {};

// Encoding and decoding are checked separately against the same row, so an error that cancels out
// in a round trip still shows. For 2009/8/3 the encoder must give 40028, and 40028 must give back
// the three parts, the padded text and the weekday.
TEST_P(Calendar, EncodesDecodesAndWritesTheDay) {
    const auto& [name, date, value, text, weekday] = GetParam();
    EXPECT_EQ(encodeDate(date.year, date.month, date.day), value);
    const CalendarDate decoded = decodeDate(value);
    EXPECT_EQ(decoded.year, date.year);
    EXPECT_EQ(decoded.month, date.month);
    EXPECT_EQ(decoded.day, date.day);
    EXPECT_EQ(dateText(value), QString::fromUtf8(text));
    EXPECT_EQ(weekdayText(value), QString::fromUtf8(weekday));
}

// The rows cover all seven weekdays and both ends of the calendar. Day 0 is a Saturday, so the
// weekday follows from the value modulo 7: 40028 leaves 2, a Monday. For -1 the C++ remainder is
// -1, which has to wrap to 6 to read as Friday.
INSTANTIATE_TEST_SUITE_P(
    Days, Calendar,
    testing::Values(CalendarCase{"monday", {2009, 8, 3}, 40028, "2009/08/03", "月"},
                    CalendarCase{"epoch_saturday", {1899, 12, 30}, 0, "1899/12/30", "土"},
                    CalendarCase{"sunday", {2009, 8, 2}, 40027, "2009/08/02", "日"},
                    CalendarCase{"tuesday", {2009, 8, 4}, 40029, "2009/08/04", "火"},
                    CalendarCase{"wednesday", {2008, 12, 31}, 39813, "2008/12/31", "水"},
                    CalendarCase{"thursday", {2009, 1, 1}, 39814, "2009/01/01", "木"},
                    CalendarCase{"friday_leap_day", {2008, 2, 29}, 39507, "2008/02/29", "金"},
                    CalendarCase{"before_epoch", {1899, 12, 29}, -1, "1899/12/29", "金"},
                    CalendarCase{"first_day", {1, 1, 1}, -693593, "0001/01/01", "月"},
                    CalendarCase{"last_day", {9999, 12, 31}, 2958465, "9999/12/31", "金"}),
    CaseName());

// Starts from the day before the sweep so that 1800/1/1 already has a predecessor to compare with.
// The range holds century years without a leap day, such as 1900, and those with one, 2000 and
// 2400.
TEST(Calendar, EveryDayRoundTripsInOrder) {
    DateTime previous = encodeDate(1799, 12, 31);
    // The inner loop ends a month at the first day isValidDate refuses. If it refused a real day,
    // the next month would start more than one above previous and the assertion would fail.
    for (int year = 1800; year <= 2400; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 31 && isValidDate(year, month, day); ++day) {
                const DateTime value = encodeDate(year, month, day);
                ASSERT_EQ(value, previous + 1) << year << '/' << month << '/' << day;
                const CalendarDate back = decodeDate(value);
                ASSERT_TRUE(back.year == year && back.month == month && back.day == day) << value;
                previous = value;
            }
}

// A century year has a leap day only when 400 divides it, hence 2000 but not 1900. Month 0 is
// refused, and years must lie in 1 to 9999.
TEST(Calendar, KnowsTheLengthOfMonths) {
    EXPECT_TRUE(isValidDate(2000, 2, 29));
    EXPECT_FALSE(isValidDate(1900, 2, 29));
    EXPECT_FALSE(isValidDate(2009, 2, 29));
    EXPECT_TRUE(isValidDate(2009, 4, 30));
    EXPECT_FALSE(isValidDate(2009, 4, 31));
    EXPECT_FALSE(isValidDate(2009, 0, 1));
    EXPECT_FALSE(isValidDate(0, 1, 1));
    EXPECT_FALSE(isValidDate(10000, 1, 1));
}

struct TimeCase {
    const char* name;
    TimeOfDay time;
    const char* longTime;
    const char* dateTime;
};

class TimeTexts : public testing::TestWithParam<TimeCase> {};

// The date is fixed, so only the time of day varies. All four parts must come back exactly
// although they were stored as a binary fraction of a day.
TEST_P(TimeTexts, WriteTheTimeOfDay) {
    const auto& [name, time, longTime, dateTime] = GetParam();
    const DateTime value = encodeDateTime({2009, 8, 3}, time);
    const TimeOfDay back = decodeTime(value);
    EXPECT_TRUE(back.hour == time.hour && back.minute == time.minute && back.second == time.second &&
                back.msec == time.msec);
    EXPECT_EQ(longTimeText(value), QString::fromUtf8(longTime));
    EXPECT_EQ(dateTimeText(value), QString::fromUtf8(dateTime));
}

// Hours are not padded, but minutes and seconds are. Exact midnight leaves the time out of the
// combined text, while one millisecond later it is written as 0:00:00, so the choice depends on
// the milliseconds and not on the visible digits. 23:59:59.999 keeps its second and its day.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeTexts,
    testing::Values(TimeCase{"evening", {21, 15, 42, 0}, "21:15:42", "2009/08/03 21:15:42"},
                    TimeCase{"morning", {9, 5, 3, 0}, "9:05:03", "2009/08/03 9:05:03"},
                    TimeCase{"midnight", {0, 0, 0, 0}, "0:00:00", "2009/08/03"},
                    TimeCase{"one_ms_past_midnight", {0, 0, 0, 1}, "0:00:00", "2009/08/03 0:00:00"},
                    TimeCase{"ms_dropped_not_rounded", {23, 59, 59, 999}, "23:59:59", "2009/08/03 23:59:59"}),
    CaseName());

// Subtracting the day leaves only the fraction, about 0.3785 for 9:05:03. Its whole part is 0, so
// the text carries the date of day 0.
TEST(DateTimeValue, SpentTimeReadsAsTheFirstDay) {
    const DateTime spent = encodeDateTime({2009, 8, 3}, {9, 5, 3, 0}) - encodeDate(2009, 8, 3);
    EXPECT_EQ(dateTimeText(spent), QStringLiteral("1899/12/30 9:05:03"));
}

// The day is the floor of the value and the time is what lies above it. -1.25 is day -2 plus 0.75,
// so 18:00 on 1899/12/28; cutting toward zero would pick day -1 instead.
TEST(DateTimeValue, BeforeTheEpochReadsOnThePlainNumberLine) {
    EXPECT_EQ(dateTimeText(-1.25), QStringLiteral("1899/12/28 18:00:00"));
    EXPECT_EQ(dateTimeText(-0.5), QStringLiteral("1899/12/29 12:00:00"));
}

TEST(DateTimeValue, MillisecondsRoundTrip) {
    // The last millisecond is one before the midnight that would follow 9999/12/31.
    const std::int64_t lastMs = (static_cast<std::int64_t>(encodeDate(9999, 12, 31)) + 1) * kMsPerDay - 1;
    const std::int64_t firstMs = static_cast<std::int64_t>(encodeDate(1, 1, 1)) * kMsPerDay;
    // A coarse sweep of the whole calendar and a dense one around now.
    for (std::int64_t ms = firstMs; ms <= lastMs; ms += 7919LL * 86400 * 1000 + 3217)
        ASSERT_EQ(toMilliseconds(fromMilliseconds(ms)), ms);
    // Every millisecond within 200 seconds of one midnight is tried, on both sides of the day
    // boundary.
    const std::int64_t around = static_cast<std::int64_t>(encodeDate(2009, 8, 3)) * kMsPerDay;
    for (std::int64_t ms = around - 200000; ms <= around + 200000; ++ms)
        ASSERT_EQ(toMilliseconds(fromMilliseconds(ms)), ms);
    // The coarse sweep need not land on the last millisecond, so that limit gets its own check.
    EXPECT_EQ(toMilliseconds(fromMilliseconds(lastMs)), lastMs);
}

// Near 40028 a double resolves less than a microsecond, so 0.4 and 0.6 of a millisecond are
// distinct inputs. The last case lies just below the whole day and must round back up to it, where
// truncation would give one millisecond less.
TEST(DateTimeValue, ToMillisecondsRoundsToTheNearest) {
    const DateTime oneMs = 1.0 / 86400000.0;
    EXPECT_EQ(toMilliseconds(40028.0 + 0.4 * oneMs), 40028LL * kMsPerDay);
    EXPECT_EQ(toMilliseconds(40028.0 + 0.6 * oneMs), 40028LL * kMsPerDay + 1);
    EXPECT_EQ(toMilliseconds(40028.0 - 0.4 * oneMs), 40028LL * kMsPerDay);
}

// 1e-10 of a day is under 9 microseconds, so rounding to milliseconds reaches midnight. The day
// has to be taken after that rounding; taken before, the text would show 2009/08/03 with no time.
TEST(DateTimeValue, NearlyMidnightIsTheNextDay) {
    // A value a hair before midnight reads as midnight of the next day, date and time alike.
    const DateTime value = 40028.0 + 1.0 - 1e-10;
    EXPECT_EQ(dateTimeText(value), QStringLiteral("2009/08/04"));
    EXPECT_EQ(weekdayText(value), QStringLiteral("火"));
}

// The clock is read between two Qt readings and must lie within them. The bounds are inclusive
// because all three readings can fall in the same millisecond.
TEST(SystemClock, ReadsLocalTimeOnTheMillisecondGrid) {
    const QDateTime before = QDateTime::currentDateTime();
    const DateTime now = SystemClock().now();
    const QDateTime after = QDateTime::currentDateTime();

    // Equality here means the value is exactly the one its millisecond count produces, with no
    // finer fraction left over.
    EXPECT_EQ(fromMilliseconds(toMilliseconds(now)), now);
    // Brings a Qt local time to the same scale: the milliseconds of its midnight plus those
    // elapsed since.
    const auto msOf = [](const QDateTime& moment) {
        const QDate d = moment.date();
        const QTime t = moment.time();
        return toMilliseconds(encodeDate(d.year(), d.month(), d.day())) + t.msecsSinceStartOfDay();
    };
    EXPECT_GE(toMilliseconds(now), msOf(before));
    EXPECT_LE(toMilliseconds(now), msOf(after));
}

} // namespace
} // namespace hk::test
