#pragma once

#include <QString>
#include <cstdint>

namespace hk {

// Both read the pieces at fixed places of a yyyy/mm/dd text (1-4, 6-7, 9-10) and
// fail with the integer message on the first piece that does not convert.
std::int32_t AgeAtDate(const QString& birthdayText, const QString& dateText);
std::int32_t DayKeyOf(const QString& dateText);
// First seven characters (the whole text when shorter).
QString yearMonthText(const QString& dateText);

} // namespace hk
