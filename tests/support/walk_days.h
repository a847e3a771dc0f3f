// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/date_time.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace hk::test {

// One walk record with all its fields; decimals in units of 0.0001. The defaults are
// an ordinary day of the supplied profile: 8000 steps against a target of 8000 at a
// stride of 70 cm, 170 cm tall, weighing 65 kg, registered at 21:15:42 on the day.
struct WalkDay {
    int year = 2009, month = 8, day = 1;
    int steps = 8000;
    std::int64_t kmUnits = 56000;
    std::optional<std::int64_t> weightUnits = 650000;
    std::optional<std::int64_t> bmiUnits = 224913;
    std::optional<std::int64_t> bfpUnits = 201000;
    QString diary = QString();
    std::optional<TimeOfDay> registered = TimeOfDay{21, 15, 42, 0};
    int target = 8000;
    std::int64_t rateUnits = 1000000;
    int pace = 70;
    std::int64_t heighUnits = 1700000;
    int age = 39;
    int challenge = 1;
};

// count default days, one a day from first on.
std::vector<WalkDay> consecutiveWalkDays(CalendarDate first, int count);

// Appends the days to the walk records of the store file, in the order given and in
// one transaction, each field in the storage form the program writes it in; the
// weekday and year-month texts follow from the date.
void insertWalkDays(const QString& storePath, const std::vector<WalkDay>& days);

} // namespace hk::test
