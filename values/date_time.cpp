// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/date_time.h"

#include "values/conversions.h"
#include "values/decimal.h"
#include "values/failure.h"

#include <cmath>

namespace hk {

namespace {

// Day number of 1899-12-30 counted from 0000-03-01 of the proleptic Gregorian calendar.
constexpr std::int64_t kEpochDay = 693899;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}
std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Days counted from 0000-03-01, so that a leap day ends its year.
std::int64_t dayNumber(int year, int month, int day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t m = month <= 2 ? month + 9 : month - 3;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * m + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

CalendarDate dateOfDayNumber(std::int64_t number) {
    const std::int64_t era = floorDiv(number, 146097);
    const std::int64_t dayOfEra = number - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t m = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * m + 2) / 5 + 1);
    const int month = static_cast<int>(m < 10 ? m + 3 : m - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Whole days and milliseconds into the day of a value. Before 1899-12-30 the value is read on the
// plain number line (floor), so -1.25 is 1899-12-28 18:00.
struct DayAndMs {
    std::int64_t day;
    std::int64_t ms;
};

DayAndMs split(DateTime value) {
    const std::int64_t ms = toMilliseconds(value);
    const std::int64_t day = floorDiv(ms, kMsPerDay);
    return {day, ms - day * kMsPerDay};
}

} // namespace

bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

DateTime encodeDate(int year, int month, int day) {
    if (!isValidDate(year, month, day))
        throw Failure(notDateMessage(QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day)));
    return static_cast<DateTime>(dayNumber(year, month, day) - kEpochDay);
}

DateTime encodeDateTime(const CalendarDate& date, const TimeOfDay& time) {
    const auto day = static_cast<std::int64_t>(encodeDate(date.year, date.month, date.day));
    const std::int64_t ms = ((time.hour * 60LL + time.minute) * 60 + time.second) * 1000 + time.msec;
    return fromMilliseconds(day * kMsPerDay + ms);
}

std::int64_t toMilliseconds(DateTime value) {
    // The product is not always exact, but its error stays far below half a millisecond for
    // every representable day, so a value made by fromMilliseconds comes back unchanged.
    return wholeToInt64(std::roundl(static_cast<long double>(value) * kMsPerDay));
}

DateTime fromMilliseconds(std::int64_t ms) {
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

CalendarDate decodeDate(DateTime value) {
    return dateOfDayNumber(split(value).day + kEpochDay);
}

TimeOfDay decodeTime(DateTime value) {
    const std::int64_t ms = split(value).ms;
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

namespace {

// Writes the last `count` digits of a non-negative number; exports and grids
// make these texts for every row, so they are built without formatting calls.
QChar* writeDigits(QChar* out, int number, int count) {
    for (int i = count - 1; i >= 0; --i, number /= 10)
        out[i] = QChar(u'0' + number % 10);
    return out + count;
}

} // namespace

QString dateText(DateTime value) {
    const CalendarDate date = decodeDate(value);
    if (date.year < 0 || date.year > 9999)
        return QString::asprintf("%04d/%02d/%02d", date.year, date.month, date.day);
    QString text(10, Qt::Uninitialized);
    QChar* out = text.data();
    out = writeDigits(out, date.year, 4);
    *out++ = u'/';
    out = writeDigits(out, date.month, 2);
    *out++ = u'/';
    writeDigits(out, date.day, 2);
    return text;
}

QString weekdayText(DateTime value) {
    static const QString kNames = QStringLiteral("日月火水木金土");
    // Day 0, 1899-12-30, was a Saturday.
    const std::int64_t sinceSunday = floorMod(split(value).day + 6, 7);
    return kNames.at(static_cast<qsizetype>(sinceSunday));
}

QString longTimeText(DateTime value) {
    const TimeOfDay time = decodeTime(value);
    const int hourDigits = time.hour < 10 ? 1 : 2;
    QString text(hourDigits + 6, Qt::Uninitialized);
    QChar* out = writeDigits(text.data(), time.hour, hourDigits);
    *out++ = u':';
    out = writeDigits(out, time.minute, 2);
    *out++ = u':';
    writeDigits(out, time.second, 2);
    return text;
}

QString dateTimeText(DateTime value) {
    if (split(value).ms == 0)
        return dateText(value);
    return dateText(value) + u' ' + longTimeText(value);
}

} // namespace hk
