// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/decimal.h"

#include <cstdint>

namespace hk {

// The values a walk record derives from what was typed, each computed in extended
// precision in this exact order and rounded to whole units of 0.0001 (ties to even).

// (steps * 100) / target
Decimal achievementRate(std::int32_t steps, std::int32_t target);
// (steps * stride) / 100000, stride in cm
Decimal walkedKilometres(std::int32_t steps, std::int32_t strideCm);
// weight * 10000 / height / height, height in cm
Decimal bodyMassIndex(Decimal weightKg, Decimal heightCm);
// 12530000 / stride: the route of 125.3 km in steps
long double routeSteps(std::int32_t strideCm);
// stride * target / 100000: the daily target distance in km
Decimal dailyTargetKilometres(std::int32_t strideCm, std::int32_t target);

inline constexpr std::int64_t kRouteLengthCm = 12530000;
inline constexpr Decimal kRouteLengthKm = Decimal::fromUnits(1253000);

} // namespace hk
