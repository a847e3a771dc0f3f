// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/derived_values.h"

namespace hk {

Decimal achievementRate(std::int32_t steps, std::int32_t target) {
    // Widened before multiplying: above 21,474,836 steps the product no longer fits 32 bits. 6000
    // steps of a target of 8000 give 600000 / 8000 = 75.
    const std::int64_t percentSteps = static_cast<std::int64_t>(steps) * 100;
    return roundToDecimal(
        divideExtended(static_cast<long double>(percentSteps), static_cast<long double>(target)));
}

Decimal walkedKilometres(std::int32_t steps, std::int32_t strideCm) {
    // 10000 steps of 70 cm are 700000 cm, which gives 7 km.
    const std::int64_t centimetres = static_cast<std::int64_t>(steps) * strideCm;
    return roundToDecimal(divideExtended(static_cast<long double>(centimetres), 100000.0L));
}

Decimal bodyMassIndex(Decimal weightKg, Decimal heightCm) {
    const long double heightUnits = static_cast<long double>(heightCm.units());
    // Both inputs are raw units of 0.0001, so dividing by the height twice leaves the index too
    // small by 10^8 in units; the last line multiplies that back. 65 kg at 170 cm: 6500000000 /
    // 1700000 / 1700000 * 10^8 is about 224913.49, rounded to 224913 units, or 22.4913.
    const long double scaledWeight = static_cast<long double>(weightKg.units()) * 10000.0L;
    const long double index = divideExtended(divideExtended(scaledWeight, heightUnits), heightUnits);
    return Decimal::fromUnits(roundUnitsTiesEven(index * 100000000.0L));
}

long double routeSteps(std::int32_t strideCm) {
    // Returned unrounded, so the caller can subtract the walked steps before rounding. A stride of
    // 70 cm gives 179000 steps.
    return divideExtended(static_cast<long double>(kRouteLengthCm), static_cast<long double>(strideCm));
}

Decimal dailyTargetKilometres(std::int32_t strideCm, std::int32_t target) {
    const std::int64_t centimetres = static_cast<std::int64_t>(strideCm) * target;
    return roundToDecimal(divideExtended(static_cast<long double>(centimetres), 100000.0L));
}

} // namespace hk
