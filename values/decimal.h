// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>

namespace hk {

// Fixed-point value with four fractional digits, held as a count of 0.0001.
// Sums, differences and comparisons are exact; anything else goes through
// long double (x87 extended) and comes back with roundToDecimal.
class Decimal {
public:
    static constexpr std::int64_t kUnitsPerOne = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(std::int64_t units) { return Decimal(units); }
    static constexpr Decimal fromWhole(std::int64_t whole) { return Decimal(whole * kUnitsPerOne); }

    constexpr std::int64_t units() const { return units_; }
    // units / 10000 in extended precision, as the arithmetic of the program expects
    long double toLongDouble() const { return static_cast<long double>(units_) / 10000.0L; }
    // nearest double, used where SQLite stores the value
    double toDouble() const { return static_cast<double>(units_) / 10000.0; }

    constexpr Decimal operator+(Decimal o) const { return Decimal(units_ + o.units_); }
    constexpr Decimal operator-(Decimal o) const { return Decimal(units_ - o.units_); }
    constexpr Decimal operator-() const { return Decimal(-units_); }
    constexpr auto operator<=>(const Decimal&) const = default;

private:
    constexpr explicit Decimal(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

// An extended value already rounded to a whole number, as a 64-bit integer. Fails
// with "浮動小数点数オーバーフロー" outside the 64-bit range, and with
// "不正な浮動小数点数演算命令" for a NaN.
std::int64_t wholeToInt64(long double whole);

// Rounds an extended value, already scaled to units of 0.0001, to the nearest
// whole unit with ties to even. Fails with "浮動小数点数オーバーフロー" when it
// does not fit in 64 bits, and with "不正な浮動小数点数演算命令" for a NaN.
std::int64_t roundUnitsTiesEven(long double scaledUnits);

// value * 10000, then rounded to whole units with ties to even.
Decimal roundToDecimal(long double value);

// dividend / divisor rounded to a whole number with ties to even, in exact integer
// arithmetic; the divisor is above zero.
std::int64_t roundedQuotient(std::int64_t dividend, std::int64_t divisor);

// Nearest decimal to a double read back from the store.
Decimal decimalFromDouble(double value);

// Whether the value's stored form, the nearest double, reads back as the value. All
// do below 2^39 (549755813888); above it the doubles lie further apart than 0.0001
// and many do not.
bool readsBackExactly(Decimal value);

// Extended-precision division that fails on a zero divisor with
// "0 による浮動小数点数除算", and on 0 / 0 with "不正な浮動小数点数演算命令".
long double divideExtended(long double dividend, long double divisor);

} // namespace hk
