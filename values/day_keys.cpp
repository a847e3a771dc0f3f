// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/day_keys.h"

#include "values/conversions.h"

namespace hk {

// The pieces are at most four characters, so no arithmetic on them can overflow.
DayPieces dayPiecesOf(const QString& dateText) {
    // One at a time, so that the first bad piece is the one reported.
    const std::int32_t year = toInteger(dateText.mid(0, 4));
    const std::int32_t month = toInteger(dateText.mid(5, 2));
    const std::int32_t day = toInteger(dateText.mid(8, 2));
    return {year, month, day};
}

std::int32_t AgeAtDate(const QString& birthdayText, const QString& dateText) {
    const DayPieces birth = dayPiecesOf(birthdayText);
    const DayPieces date = dayPiecesOf(dateText);
    const bool beforeBirthday =
        birth.month > date.month || (birth.month == date.month && date.day < birth.day);
    return date.year - birth.year - (beforeBirthday ? 1 : 0);
}

std::int32_t DayKeyOf(const QString& dateText) {
    const DayPieces pieces = dayPiecesOf(dateText);
    return pieces.year * 10000 + pieces.month * 100 + pieces.day;
}

QString yearMonthText(const QString& dateText) {
    return dateText.left(7);
}

} // namespace hk
