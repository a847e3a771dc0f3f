// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/decimal.h"

#include "values/failure.h"

#include <cmath>

namespace hk {

std::int64_t wholeToInt64(long double whole) {
    if (std::isnan(whole))
        throw arithmeticFailure(ArithmeticFault::InvalidOperation);
    constexpr long double kTwoTo63 = 9223372036854775808.0L;
    if (!(whole >= -kTwoTo63 && whole < kTwoTo63))
        throw arithmeticFailure(ArithmeticFault::Overflow);
    return static_cast<std::int64_t>(whole);
}

std::int64_t roundUnitsTiesEven(long double scaledUnits) {
    // The default rounding mode is to nearest with ties to even; nobody here changes it.
    return wholeToInt64(std::nearbyintl(scaledUnits));
}

Decimal roundToDecimal(long double value) {
    return Decimal::fromUnits(roundUnitsTiesEven(value * 10000.0L));
}

std::int64_t roundedQuotient(std::int64_t dividend, std::int64_t divisor) {
    // On magnitudes, so that the most negative dividend needs no negation.
    const auto magnitude =
        dividend < 0 ? 0 - static_cast<std::uint64_t>(dividend) : static_cast<std::uint64_t>(dividend);
    const auto by = static_cast<std::uint64_t>(divisor);
    std::uint64_t quotient = magnitude / by;
    const std::uint64_t remainder = magnitude % by;
    if (remainder > by - remainder || (remainder == by - remainder && quotient % 2 == 1))
        ++quotient;
    return dividend < 0 ? static_cast<std::int64_t>(0 - quotient) : static_cast<std::int64_t>(quotient);
}

Decimal decimalFromDouble(double value) {
    // 10000 has ten significant bits, so the product of a double by it is exact in long double.
    return roundToDecimal(static_cast<long double>(value));
}

bool readsBackExactly(Decimal value) {
    // As decimalFromDouble reads it, compared before the 64-bit range is checked: the
    // largest values' doubles read back past it. Every unit count is exact in long double.
    return std::nearbyintl(static_cast<long double>(value.toDouble()) * 10000.0L) ==
           static_cast<long double>(value.units());
}

long double divideExtended(long double dividend, long double divisor) {
    if (divisor == 0.0L)
        throw arithmeticFailure(dividend == 0.0L ? ArithmeticFault::InvalidOperation
                                                 : ArithmeticFault::DivisionByZero);
    return dividend / divisor;
}

} // namespace hk
