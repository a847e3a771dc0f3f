// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/derived_values.h"
#include "tests/support/failure_of.h"
#include "tests/support/named_case.h"
#include "values/decimal.h"
#include "values/failure.h"

#include <limits>

namespace hk::test {
namespace {

// Checks the fixed-point Decimal, whose unit is one ten-thousandth, and the rounding that brings
// other numbers into it. The lowest suites settle rounding of a scaled value and of an integer
// quotient, both to the nearest unit with ties going to the even one. Conversions from extended
// and double values come next, and the last suites apply the same rounding to rates, distances and
// body mass indexes. Results are mostly compared as raw units, so a difference of one
// ten-thousandth is visible.
struct RoundingCase {
    const char* name;
    long double scaled;
    std::int64_t units;
};

class RoundUnitsTiesEven : public testing::TestWithParam<RoundingCase> {};

// The argument is already in units, so 52006.5 means half a unit and not half of a whole number.
TEST_P(RoundUnitsTiesEven, RoundsToTheNearestUnit) {
    EXPECT_EQ(roundUnitsTiesEven(GetParam().scaled), GetParam().units);
}

// Both neighbours of a tie are tried: 52006.5 goes down to 52006 and 52007.5 up to 52008, and
// negative ties mirror this. The largest value needs a long double with a 64-bit significand; in a
// plain double the literal would become 2^63, which is out of range.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundUnitsTiesEven,
    testing::Values(
        RoundingCase{"whole", 52006.0L, 52006}, RoundingCase{"below_half", 52006.4999L, 52006},
        RoundingCase{"above_half", 52006.5001L, 52007}, RoundingCase{"tie_to_even_down", 52006.5L, 52006},
        RoundingCase{"tie_to_even_up", 52007.5L, 52008}, RoundingCase{"negative_tie_down", -2.5L, -2},
        RoundingCase{"negative_tie_up", -3.5L, -4}, RoundingCase{"minus_half_is_zero", -0.5L, 0},
        RoundingCase{"largest", 9223372036854775807.0L, std::numeric_limits<std::int64_t>::max()},
        RoundingCase{"smallest", -9223372036854775808.0L, std::numeric_limits<std::int64_t>::min()}),
    CaseName());

// The first two inputs are the nearest integers outside the 64-bit range. Converting such a value
// to an integer is undefined in C++, so the range has to be tested before the conversion. NaN has
// its own message, as it is neither too large nor too small.
TEST(RoundUnitsTiesEven, OutOfRangeAndNaNFail) {
    const QString overflow = QStringLiteral("浮動小数点数オーバーフロー");
    EXPECT_EQ(failureOf([] { roundUnitsTiesEven(9223372036854775808.0L); }), overflow);
    EXPECT_EQ(failureOf([] { roundUnitsTiesEven(-9223372036854775809.0L); }), overflow);
    EXPECT_EQ(failureOf([] { roundUnitsTiesEven(std::numeric_limits<long double>::infinity()); }), overflow);
    EXPECT_EQ(failureOf([] { roundUnitsTiesEven(-std::numeric_limits<long double>::infinity()); }), overflow);
    EXPECT_EQ(failureOf([] { roundUnitsTiesEven(std::numeric_limits<long double>::quiet_NaN()); }),
              QStringLiteral("不正な浮動小数点数演算命令"));
}

// 125.3 times 10000 is 1253000 units. 1e15 fits a 64-bit integer by itself, but its scaled value
// of 1e19 does not, so the range applies after scaling.
TEST(RoundToDecimal, ScalesThenRounds) {
    EXPECT_EQ(roundToDecimal(125.3L).units(), 1253000);
    EXPECT_EQ(roundToDecimal(0.03125L).units(), 312); // an exact tie goes to the even unit
    EXPECT_EQ(roundToDecimal(-0.03125L).units(), -312);
    EXPECT_EQ(failureOf([] { roundToDecimal(1e15L); }), QStringLiteral("浮動小数点数オーバーフロー"));
}

// 7/2 is 3.5 and goes to 4, while 5/2 is 2.5 and goes to 2. Working on integers keeps large
// operands exact where a double would lose digits. The smallest integer is tried as a dividend
// because its magnitude does not fit the signed type.
TEST(RoundedQuotient, RoundsTheExactQuotientTiesToEven) {
    EXPECT_EQ(roundedQuotient(7, 2), 4);
    EXPECT_EQ(roundedQuotient(5, 2), 2);
    EXPECT_EQ(roundedQuotient(-5, 2), -2);
    EXPECT_EQ(roundedQuotient(-7, 2), -4);
    EXPECT_EQ(roundedQuotient(10, 3), 3);
    EXPECT_EQ(roundedQuotient(-11, 3), -4);
    EXPECT_EQ(roundedQuotient(1, 3), 0);
    EXPECT_EQ(roundedQuotient(-1, 3), 0);
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(roundedQuotient(kMin, 1), kMin);
    EXPECT_EQ(roundedQuotient(kMin, 2), kMin / 2);
    EXPECT_EQ(roundedQuotient(kMax, kMax), 1);
    EXPECT_EQ(roundedQuotient(kMax, 10000), 922337203685478);
    EXPECT_EQ(roundedQuotient(kMin, 10000), -922337203685478);
}

// A stored decimal converted to double is only the nearest binary value, so getting back the same
// units depends on the rounding.
TEST(DecimalFromDouble, GivesBackTheStoredDecimal) {
    for (std::int64_t units : {52006LL, 226644LL, -12000LL, 1LL, -1LL, 1253000LL, 922337203685477LL}) {
        const Decimal value = Decimal::fromUnits(units);
        EXPECT_EQ(decimalFromDouble(value.toDouble()), value) << units;
    }
    EXPECT_EQ(decimalFromDouble(0.03125).units(), 312); // an exact tie in binary
    // Their products by 10000 round to a tie in double; the exact products lie on either side.
    EXPECT_EQ(decimalFromDouble(0.00025).units(), 3);
    // Rounding the double products 2.5 and 3.5 with ties to even would give 2 and 4. The exact
    // products are slightly above 2.5 and slightly below 3.5, so both must give 3.
    EXPECT_EQ(decimalFromDouble(0.00035).units(), 3);
}

// b is built as 1250000 + 3000 = 1253000 units, and every operation stays on the integer units.
// The last check expects toLongDouble to match a single extended division by 10000.
TEST(Decimal, SumsDifferencesAndComparisonsAreExact) {
    const Decimal a = Decimal::fromUnits(1);
    const Decimal b = Decimal::fromWhole(125) + Decimal::fromUnits(3000);
    EXPECT_EQ((b - a).units(), 1252999);
    EXPECT_EQ((-b).units(), -1253000);
    EXPECT_LT(b - a, b);
    EXPECT_EQ(b.toLongDouble(), 1253000.0L / 10000.0L);
}

// The derived values of a walk record: integer products formed exactly, then each division
// and scaling in extended precision, then one rounding.
struct DerivedCase {
    const char* name;
    // The two inputs take their meaning from the suite: steps and target, steps and stride, or
    // weight and height in decimal units.
    std::int32_t first;
    std::int32_t second;
    std::int64_t units;
};

class AchievementRate : public testing::TestWithParam<DerivedCase> {};

// 6000 steps of 7000 give 600000 / 7000 = 85.714285..., which is 857143 units.
TEST_P(AchievementRate, IsStepsTimesHundredOverTarget) {
    const auto [name, steps, target, units] = GetParam();
    EXPECT_EQ(achievementRate(steps, target).units(), units);
}

INSTANTIATE_TEST_SUITE_P(Examples, AchievementRate,
                         testing::Values(DerivedCase{"exact", 6000, 8000, 750000},
                                         DerivedCase{"six_of_seven", 6000, 7000, 857143},
                                         DerivedCase{"one_third", 1, 3, 333333},
                                         DerivedCase{"two_thirds", 2, 3, 666667}),
                         CaseName());

class Distance : public testing::TestWithParam<DerivedCase> {};

TEST_P(Distance, IsStepsTimesStrideOverHundredThousand) {
    const auto [name, steps, stride, units] = GetParam();
    EXPECT_EQ(walkedKilometres(steps, stride).units(), units);
}

// 5.20065 and 0.01125 are exact ties in decimal; the extended quotients lie below and above the half.
INSTANTIATE_TEST_SUITE_P(Examples, Distance,
                         testing::Values(DerivedCase{"exact", 8000, 70, 56000},
                                         DerivedCase{"quotient_below_half", 8001, 65, 52006},
                                         DerivedCase{"quotient_above_half", 15, 75, 113},
                                         DerivedCase{"beyond_any_day", 30000000, 80, 240000000}),
                         CaseName());

class BodyMassIndex : public testing::TestWithParam<DerivedCase> {};

// The height is in centimetres and is divided by 100 before squaring: 65.5 / 1.7² = 22.6644. For
// 50 and 160 the quotient is 19.53125, an exact tie of 195312.5 units that goes to the even
// 195312.
TEST_P(BodyMassIndex, IsWeightUnitsOverHeightUnitsSquared) {
    const auto [name, weightUnits, heightUnits, units] = GetParam();
    EXPECT_EQ(bodyMassIndex(Decimal::fromUnits(weightUnits), Decimal::fromUnits(heightUnits)).units(), units);
}

INSTANTIATE_TEST_SUITE_P(Examples, BodyMassIndex,
                         testing::Values(DerivedCase{"w65_5_h170", 655000, 1700000, 226644},
                                         DerivedCase{"w60_h165_5", 600000, 1655000, 219056},
                                         DerivedCase{"w50_h160_tie_to_even", 500000, 1600000, 195312}),
                         CaseName());

} // namespace
} // namespace hk::test
