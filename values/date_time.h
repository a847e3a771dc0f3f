// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace hk {

// Days since 1899-12-30 plus the fraction of the day. The program keeps its
// clock readings on a millisecond grid so that they round-trip through the store.
using DateTime = double;

constexpr std::int64_t kMsPerDay = 86400000;

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

// Proleptic Gregorian days of the years 1 to 9999.
bool isValidDate(int year, int month, int day);
// Fails with the date message for a day that isValidDate refuses.
DateTime encodeDate(int year, int month, int day);
DateTime encodeDateTime(const CalendarDate& date, const TimeOfDay& time);
// Milliseconds since 1899-12-30 00:00, rounded to the nearest millisecond.
std::int64_t toMilliseconds(DateTime value);
// The double nearest to ms / 86400000; toMilliseconds gives ms back exactly.
DateTime fromMilliseconds(std::int64_t ms);
// Both read the value on its millisecond grid, so a value a hair before midnight is the next
// day at 0:00:00. Before 1899-12-30 the value is read on the plain number line: -1.25 is
// 1899-12-28 18:00 (the program's own dates are all later).
CalendarDate decodeDate(DateTime value);
TimeOfDay decodeTime(DateTime value);

// yyyy/mm/dd, whatever the system's locale.
QString dateText(DateTime value);
// 日 月 火 水 木 金 土
QString weekdayText(DateTime value);
// H:mm:ss (21:15:42, 9:05:03); milliseconds are not shown.
QString longTimeText(DateTime value);
// Date text, and the long time after a blank unless the time is exactly midnight.
QString dateTimeText(DateTime value);

} // namespace hk
