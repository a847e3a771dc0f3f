#include "values/decimal.h"

#include "values/failure.h"

#include <cmath>

namespace hk {

std::int64_t roundUnitsTiesEven(long double scaledUnits) {
    if (std::isnan(scaledUnits))
        throw Failure(QStringLiteral("不正な浮動小数点数演算命令"));
    // The default rounding mode is to nearest with ties to even; nobody here changes it.
    const long double rounded = std::nearbyintl(scaledUnits);
    constexpr long double kTwoTo63 = 9223372036854775808.0L;
    if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63))
        throw Failure(QStringLiteral("浮動小数点数オーバーフロー"));
    return static_cast<std::int64_t>(rounded);
}

Decimal roundToDecimal(long double value) {
    return Decimal::fromUnits(roundUnitsTiesEven(value * 10000.0L));
}

Decimal decimalFromDouble(double value) {
    // 10000 has ten significant bits, so the product of a double by it is exact in long double.
    return roundToDecimal(static_cast<long double>(value));
}

long double divideExtended(long double dividend, long double divisor) {
    if (divisor == 0.0L) {
        if (dividend == 0.0L)
            throw Failure(QStringLiteral("不正な浮動小数点数演算命令"));
        throw Failure(QStringLiteral("0 による浮動小数点数除算"));
    }
    return dividend / divisor;
}

} // namespace hk
