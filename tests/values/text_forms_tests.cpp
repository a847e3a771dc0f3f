// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/named_case.h"
#include "values/text_forms.h"

#include <limits>

namespace hk::test {
namespace {

// Checks the display texts of Decimal values, given as raw units of one ten-thousandth. One form
// writes the value in full without padding, the others round to a fixed number of decimals with
// ties to even, and some group the whole part in thousands. The tables concentrate on ties, on
// negative values that round to zero and on the limits of the 64-bit units, and a last test covers
// the grouping of plain integers.
struct TextCase {
    const char* name;
    std::int64_t units;
    const char* text;
};

class GeneralText : public testing::TestWithParam<TextCase> {};

// No rounding takes place: trailing zeros of the fraction are dropped, and the point goes with
// them when nothing is left. 1253000 units become 125.3 and 1000000 become 100.
TEST_P(GeneralText, IsTheShortestText) {
    EXPECT_EQ(generalText(Decimal::fromUnits(GetParam().units)), QString::fromUtf8(GetParam().text));
}

// A value between -1 and 0 must keep its sign although its whole part is 0, as in -0.0001. The
// most negative value cannot be negated in 64 bits, so its digits need care.
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralText,
    testing::Values(TextCase{"route", 1253000, "125.3"}, TextCase{"whole", 1000000, "100"},
                    TextCase{"smallest_fraction", 2, "0.0002"}, TextCase{"negative", -12000, "-1.2"},
                    TextCase{"zero", 0, "0"}, TextCase{"four_digits", 52006, "5.2006"},
                    TextCase{"negative_fraction", -1, "-0.0001"},
                    TextCase{"no_grouping", 12345678900, "1234567.89"},
                    TextCase{"largest", std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
                    TextCase{"most_negative", std::numeric_limits<std::int64_t>::min(),
                             "-922337203685477.5808"}),
    CaseName());

class WholeNumberText : public testing::TestWithParam<TextCase> {};

// 3915625000 units are 391562.5 and go to the even 391562; one unit more goes to 391563.
TEST_P(WholeNumberText, RoundsTiesToEven) {
    EXPECT_EQ(wholeNumberText(Decimal::fromUnits(GetParam().units)), QString::fromUtf8(GetParam().text));
}

// The sign is decided after rounding: -0.4 and -0.5 both become 0 and are written without a minus,
// while -1.7 becomes -2.
INSTANTIATE_TEST_SUITE_P(
    Values, WholeNumberText,
    testing::Values(TextCase{"whole", 80000000, "8000"}, TextCase{"tie_to_even_down", 3915625000, "391562"},
                    TextCase{"tie_to_even_up", 3915635000, "391564"},
                    TextCase{"below_half", 3915624999, "391562"},
                    TextCase{"above_half", 3915625001, "391563"}, TextCase{"negative", -17000, "-2"},
                    TextCase{"negative_rounding_to_zero", -4000, "0"},
                    TextCase{"negative_half_to_zero", -5000, "0"}, TextCase{"zero", 0, "0"},
                    TextCase{"no_grouping", 123456780000, "12345678"}),
    CaseName());

class RateText : public testing::TestWithParam<TextCase> {};

// Two decimals mean rounding to steps of 100 units. 1009550 units are 100.955, or 10095.5 steps,
// which goes up to the even 10096; 1009650 are 10096.5 steps and go down to the same 10096. Both
// therefore read 100.96.
TEST_P(RateText, HasTwoDecimalsAndGroupedThousands) {
    EXPECT_EQ(rateText(Decimal::fromUnits(GetParam().units)), QString::fromUtf8(GetParam().text));
}

// The two decimals are written even when they are zero. Separators start at one thousand, so
// 999.99 has none, and the minus sign does not count as a digit when groups are formed.
INSTANTIATE_TEST_SUITE_P(Values, RateText,
                         testing::Values(TextCase{"whole", 500000, "50.00"},
                                         TextCase{"thousand", 10000000, "1,000.00"},
                                         TextCase{"tie_to_even_up", 1009550, "100.96"},
                                         TextCase{"tie_to_even_down", 1009650, "100.96"},
                                         TextCase{"below_half", 1009549, "100.95"},
                                         TextCase{"zero", 0, "0.00"}, TextCase{"tiny_negative", -49, "0.00"},
                                         TextCase{"negative_tie_to_zero", -50, "0.00"},
                                         TextCase{"negative", -12345678, "-1,234.57"},
                                         TextCase{"rate_of_six_sevenths", 857143, "85.71"},
                                         TextCase{"below_thousand", 9999900, "999.99"},
                                         TextCase{"millions", 12345678900000, "1,234,567,890.00"}),
                         CaseName());

struct GroupedCase {
    const char* name;
    std::int64_t units;
    // The tables use 0 to 4 decimals; 4 is the full precision of the units, so nothing is rounded
    // there.
    int decimals;
    const char* text;
};

class GroupedText : public testing::TestWithParam<GroupedCase> {};

// With three decimals the step is 10 units: 123456785 is 12345678.5 steps and goes down, 123456775
// is 12345677.5 and goes up, and both read 12,345.678. Only the part before the point is grouped.
TEST_P(GroupedText, RoundsToItsDecimalsTiesToEvenAndGroupsTheWholePart) {
    EXPECT_EQ(groupedText(Decimal::fromUnits(GetParam().units), GetParam().decimals),
              QString::fromUtf8(GetParam().text));
}

// Values that round to zero lose their minus sign but keep their decimals, so -50 units at two
// decimals read 0.00. At zero decimals the most negative value rounds away from zero to ...478,
// because its fraction is .5808.
INSTANTIATE_TEST_SUITE_P(
    Values, GroupedText,
    testing::Values(
        GroupedCase{"whole", 123456780000, 0, "12,345,678"}, GroupedCase{"tie_to_even_down", 125000, 0, "12"},
        GroupedCase{"tie_to_even_up", 135000, 0, "14"}, GroupedCase{"one_decimal", 226644, 1, "22.7"},
        GroupedCase{"three_decimals", 123456785, 3, "12,345.678"},
        GroupedCase{"three_decimals_tie", 123456775, 3, "12,345.678"},
        GroupedCase{"all_four", 123456789, 4, "12,345.6789"},
        GroupedCase{"negative", -123456789, 2, "-12,345.68"}, GroupedCase{"negative_to_zero", -4999, 0, "0"},
        GroupedCase{"negative_tie_to_zero", -50, 2, "0.00"},
        GroupedCase{"most_negative", std::numeric_limits<std::int64_t>::min(), 0, "-922,337,203,685,478"},
        GroupedCase{"largest", std::numeric_limits<std::int64_t>::max(), 4, "922,337,203,685,477.5807"}),
    CaseName());

// Here the argument is a whole number and not units, so 1234 reads 1,234. The decimals are zeros
// appended as text: scaling the smallest 64-bit integer by 10000 would overflow, yet it must still
// print in full with four zeros.
TEST(GroupedText, OfAnIntegerHasZerosForItsDecimals) {
    EXPECT_EQ(groupedText(std::int64_t{1234}, 0), "1,234");
    EXPECT_EQ(groupedText(std::int64_t{1000}, 2), "1,000.00");
    EXPECT_EQ(groupedText(std::int64_t{-999}, 1), "-999.0");
    EXPECT_EQ(groupedText(std::int64_t{0}, 4), "0.0000");
    EXPECT_EQ(groupedText(std::numeric_limits<std::int64_t>::min(), 4), "-9,223,372,036,854,775,808.0000");
}

} // namespace
} // namespace hk::test
