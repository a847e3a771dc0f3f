// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/failure_of.h"
#include "tests/support/named_case.h"
#include "values/conversions.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <limits>

namespace hk::test {
namespace {

// Checks the conversions from typed text to integers, decimals and dates, and the messages they
// fail with. Tables of rows feed parameterized tests: accepting suites compare the value,
// rejecting suites catch the failure and compare its message with the one built from the same
// text. The row's name becomes part of the test's name, so within a table it must be unique and
// made of letters, digits and underscores.
struct IntegerCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

class ToIntegerAccepts : public testing::TestWithParam<IntegerCase> {};

TEST_P(ToIntegerAccepts, Converts) {
    EXPECT_EQ(toInteger(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// The rows reach both ends of the 32-bit range. The last one shows that the value decides and not
// the length: a long run of zeros before 2147483647 still fits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToIntegerAccepts,
    testing::Values(IntegerCase{"zero", "0", 0}, IntegerCase{"plain", "8000", 8000},
                    IntegerCase{"leading_zero", "05", 5}, IntegerCase{"negative", "-38", -38},
                    IntegerCase{"plus", "+7", 7}, IntegerCase{"int32_max", "2147483647", 2147483647},
                    IntegerCase{"int32_min", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                    IntegerCase{"many_leading_zeros", "000000000000002147483647", 2147483647}),
    CaseName());

// Shared by the integer, decimal and date suites; it needs no expected value because the message
// follows from the text.
struct RejectedCase {
    const char* name;
    const char* text;
};

class ToIntegerRejects : public testing::TestWithParam<RejectedCase> {};

TEST_P(ToIntegerRejects, FailsWithTheIntegerMessage) {
    const char* text = GetParam().text;
    // failureOf returns an empty text when nothing is thrown, so a text that is wrongly accepted
    // fails here too: the expected message is never empty.
    EXPECT_EQ(failureOf([text] { toInteger(QString::fromUtf8(text)); }),
              notIntegerMessage(QString::fromUtf8(text)));
}

// The range rows lie one step outside the limits, 2147483648 and -2147483649. Blanks are not
// trimmed, unlike in toDecimal, and "1.0" is refused although its value is whole. Full-width
// digits are digits to Unicode, so a check that accepts every Unicode digit would let them
// through.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToIntegerRejects,
    testing::Values(RejectedCase{"empty", ""}, RejectedCase{"blank", " "}, RejectedCase{"sign_only", "-"},
                    RejectedCase{"beyond_max", "2147483648"}, RejectedCase{"beyond_min", "-2147483649"},
                    RejectedCase{"far_beyond", "99999999999999999999999"},
                    RejectedCase{"leading_blank", " 1"}, RejectedCase{"trailing_blank", "1 "},
                    RejectedCase{"full_width_digits", "１２"}, RejectedCase{"point", "1.0"},
                    RejectedCase{"slash_piece", "8/"}, RejectedCase{"hex", "$1F"},
                    RejectedCase{"two_signs", "--1"}),
    CaseName());

struct DecimalCase {
    const char* name;
    const char* text;
    // The value in units of 0.0001, so 125.3 is 1253000; comparing whole numbers keeps the check
    // exact.
    std::int64_t units;
};

class ToDecimalAccepts : public testing::TestWithParam<DecimalCase> {};

TEST_P(ToDecimalAccepts, ConvertsExactly) {
    EXPECT_EQ(toDecimal(QString::fromUtf8(GetParam().text)).units(), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToDecimalAccepts,
    testing::Values(
        DecimalCase{"whole", "100", 1000000}, DecimalCase{"fraction", "125.3", 1253000},
        DecimalCase{"four_digits", "5.2006", 52006}, DecimalCase{"negative", "-1.2", -12000},
        DecimalCase{"plus", "+0.0002", 2}, DecimalCase{"minus_zero", "-0", 0},
        DecimalCase{"trailing_point", "1.", 10000}, DecimalCase{"leading_point", ".5", 5000},
        DecimalCase{"blanks_around", "  2.5  ", 25000}, DecimalCase{"exponent", "1.253e2", 1253000},
        DecimalCase{"exponent_upper", "5E-4", 5}, DecimalCase{"exponent_plus", "2e+3", 20000000},
        DecimalCase{"five_digits_down", "0.00014", 1}, DecimalCase{"five_digits_up", "0.00016", 2},
        DecimalCase{"tie_to_even_down", "0.00025", 2}, DecimalCase{"tie_to_even_up", "0.00035", 4},
        DecimalCase{"negative_tie", "-5.20065", -52006}, DecimalCase{"past_the_tie", "5.2006500001", 52007},
        DecimalCase{"exponent_makes_tie", "1125e-5", 112}, DecimalCase{"tiny_exponent", "7e-999999999999", 0},
        DecimalCase{"zero_huge_exponent", "0e999999999999", 0},
        DecimalCase{"currency_max", "922337203685477.5807", 9223372036854775807LL},
        DecimalCase{"currency_min", "-922337203685477.5807", -9223372036854775807LL},
        DecimalCase{"rounds_down_to_max", "922337203685477.58074", 9223372036854775807LL},
        DecimalCase{"leading_zeros", "000000000000000000000012.5", 125000}),
    CaseName());

class ToDecimalRejects : public testing::TestWithParam<RejectedCase> {};

TEST_P(ToDecimalRejects, FailsWithTheDecimalMessage) {
    const char* text = GetParam().text;
    EXPECT_EQ(failureOf([text] { toDecimal(QString::fromUtf8(text)); }),
              notDecimalMessage(QString::fromUtf8(text)));
}

// The limit is checked after rounding: 922337203685477.58075 is half a unit above the largest
// value, and the tie goes to the even neighbour, which no longer fits 64 bits. By contrast,
// 922337203685477.58074 rounds down and is accepted above. 1e15 has few digits but would need
// 10^19 units. Blanks may surround a number, but a tab may not.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToDecimalRejects,
    testing::Values(RejectedCase{"empty", ""}, RejectedCase{"blanks", "   "}, RejectedCase{"point_only", "."},
                    RejectedCase{"sign_only", "-"}, RejectedCase{"comma", "1,000"},
                    RejectedCase{"two_points", "1.2.3"}, RejectedCase{"exponent_without_digits", "1e"},
                    RejectedCase{"exponent_sign_only", "1e+"}, RejectedCase{"exponent_alone", "e5"},
                    RejectedCase{"blank_inside", "1 2"}, RejectedCase{"full_width_digits", "１２"},
                    RejectedCase{"tab", "\t1"}, RejectedCase{"letters", "abc"},
                    RejectedCase{"beyond_currency", "922337203685477.5808"},
                    RejectedCase{"rounds_past_currency", "922337203685477.58075"},
                    RejectedCase{"huge_exponent", "1e999999999999"},
                    RejectedCase{"beyond_currency_by_exponent", "1e15"}),
    CaseName());

struct StoredCase {
    const char* name;
    const char* text;
    bool stored; // false: refused, its stored form would read back as another value
};

class ToStoredDecimal : public testing::TestWithParam<StoredCase> {};

TEST_P(ToStoredDecimal, TakesOnlyWhatReadsBackAsWritten) {
    const QString text = QString::fromUtf8(GetParam().text);
    if (GetParam().stored) {
        // Storing must not alter the value: the result equals that of the plain conversion.
        EXPECT_EQ(toStoredDecimal(text), toDecimal(text));
        // Confirms the promise independently of toStoredDecimal: the decimal survives the way to a
        // double and back.
        EXPECT_EQ(decimalFromDouble(toDecimal(text).toDouble()), toDecimal(text));
    } else {
        // These texts are valid decimals, so they get a message of their own instead of the one
        // for text that is no number.
        EXPECT_EQ(failureOf([&] { toStoredDecimal(text); }), notStorableDecimalMessage(text));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ToStoredDecimal,
                         testing::Values(StoredCase{"just_below_two_to_39", "549755813887.9999", true},
                                         StoredCase{"two_to_39_and_two_units", "549755813888.0002", true},
                                         StoredCase{"two_to_39_and_three_units", "549755813888.0003", false},
                                         StoredCase{"negative_past_two_to_39", "-549755813888.0003", false},
                                         StoredCase{"trillion", "1000000000000", true},
                                         StoredCase{"trillion_and_a_unit", "1000000000000.0001", false},
                                         StoredCase{"by_exponent", "1.0000000000000001e12", false},
                                         StoredCase{"largest", "922337203685477.5807", false},
                                         StoredCase{"smallest_unit", "-0.0001", true}),
                         CaseName());

// Text that is no number must fail as such, before the question of storing it arises.
TEST(ToStoredDecimalText, ThatIsNoDecimalFailsAsForAnyDecimal) {
    EXPECT_EQ(failureOf([] { toStoredDecimal(QStringLiteral("6o")); }),
              notDecimalMessage(QStringLiteral("6o")));
}

struct DateCase {
    const char* name;
    const char* text;
    // Days counted from 1899/12/30, which is day 0; earlier dates are negative.
    DateTime value;
};

class ToDateAccepts : public testing::TestWithParam<DateCase> {};

TEST_P(ToDateAccepts, GivesTheDayNumber) {
    EXPECT_EQ(toDate(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Month and day may have one digit or two with the same result. A short year is taken literally:
// "1/1/1" is year 1, day -693593, and not 2001. The last row is the upper end, since five-digit
// years are refused below.
INSTANTIATE_TEST_SUITE_P(Texts, ToDateAccepts,
                         testing::Values(DateCase{"date_text", "2009/08/03", 40028.0},
                                         DateCase{"one_digit_parts", "2009/8/3", 40028.0},
                                         DateCase{"epoch", "1899/12/30", 0.0},
                                         DateCase{"leap_day", "2008/02/29", 39507.0},
                                         DateCase{"short_year", "1/1/1", -693593.0},
                                         DateCase{"last_day", "9999/12/31", 2958465.0}),
                         CaseName());

class ToDateRejects : public testing::TestWithParam<RejectedCase> {};

TEST_P(ToDateRejects, FailsWithTheDateMessage) {
    const char* text = GetParam().text;
    EXPECT_EQ(failureOf([text] { toDate(QString::fromUtf8(text)); }),
              notDateMessage(QString::fromUtf8(text)));
}

// The calendar is checked as well as the form: 1900 is divisible by 100 but not by 400, so it has
// no 29 February. "2009/08/003" fails for its third digit although the day would exist. The text
// must be the date alone, with no blank before it and no time after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToDateRejects,
    testing::Values(RejectedCase{"empty", ""}, RejectedCase{"no_leap_day", "2009/02/29"},
                    RejectedCase{"century_no_leap", "1900/02/29"}, RejectedCase{"month_13", "2009/13/01"},
                    RejectedCase{"day_zero", "2009/08/00"}, RejectedCase{"year_zero", "0/01/01"},
                    RejectedCase{"five_digit_year", "12009/08/03"},
                    RejectedCase{"three_digit_day", "2009/08/003"}, RejectedCase{"dashes", "2009-08-03"},
                    RejectedCase{"time_after", "2009/08/03 10:00:00"},
                    RejectedCase{"blank_before", " 2009/08/03"}, RejectedCase{"full_width", "２００９/08/03"},
                    RejectedCase{"missing_day", "2009/08"}),
    CaseName());

TEST(ConversionMessages, PutTheTextBetweenQuotes) {
    EXPECT_EQ(notIntegerMessage(QStringLiteral("8/")), QStringLiteral("'8/' は整数ではありません"));
    // Empty input still gives a complete message, with nothing between the quotes.
    EXPECT_EQ(notIntegerMessage(QString()), QStringLiteral("'' は整数ではありません"));
    EXPECT_EQ(notDecimalMessage(QStringLiteral("1,5")), QStringLiteral("'1,5' は浮動小数点数ではありません"));
    EXPECT_EQ(notStorableDecimalMessage(QStringLiteral("1e12")),
              QStringLiteral("'1e12' は桁数が多すぎて正確に保存できません"));
    EXPECT_EQ(notDateMessage(QStringLiteral("2009/02/29")),
              QStringLiteral("'2009/02/29' は日付ではありません"));
    // A text that looks like a QString::arg placeholder must appear unchanged and not be filled in
    // again.
    EXPECT_EQ(notIntegerMessage(QStringLiteral("%1")), QStringLiteral("'%1' は整数ではありません"));
}

TEST(IntegerText, IsPlainDigits) {
    EXPECT_EQ(integerText(20090803), QStringLiteral("20090803"));
    EXPECT_EQ(integerText(-2), QStringLiteral("-2"));
    EXPECT_EQ(integerText(0), QStringLiteral("0"));
    // No group separators, even though the test program sets a Japanese default locale, whose
    // number format would write 1,234,567.
    EXPECT_EQ(integerText(1234567), QStringLiteral("1234567"));
}

} // namespace
} // namespace hk::test
