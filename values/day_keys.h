// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace hk {

// The pieces at the fixed places of a yyyy/mm/dd text (characters 1-4, 6-7, 9-10),
// converted in that order: fails with the integer message of the first piece that
// does not convert. The text is not checked any further.
struct DayPieces {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
};
DayPieces dayPiecesOf(const QString& dateText);

// Both read the pieces of dayPiecesOf.
std::int32_t AgeAtDate(const QString& birthdayText, const QString& dateText);
std::int32_t DayKeyOf(const QString& dateText);
// First seven characters (the whole text when shorter).
QString yearMonthText(const QString& dateText);

} // namespace hk
