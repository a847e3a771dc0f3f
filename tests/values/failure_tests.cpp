// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/failure_of.h"
#include "tests/support/named_case.h"
#include "values/decimal.h"
#include "values/failure.h"

namespace hk::test {
namespace {

// Checks how failures carry their text and how the extended division reports a zero divisor. A
// Failure holds a message and, when it concerns a file, the reason and path separately;
// withFullStop finishes a message for display. The division tests turn the thrown failure into its
// message and compare that, which tells the two kinds of zero division apart.
struct FullStopCase {
    const char* name;
    const char* message;
    const char* shown;
};

class WithFullStop : public testing::TestWithParam<FullStopCase> {};

// Only the last character decides, by its code compared with that of the point. A slash is one
// above the point and gets a stop; a comma, quote or closing parenthesis is below it and does not.
// An empty message stays empty.
TEST_P(WithFullStop, AddsAStopOnlyAfterCharactersSortingAfterThePoint) {
    EXPECT_EQ(withFullStop(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WithFullStop,
    testing::Values(FullStopCase{"japanese_ending", "'' は整数ではありません", "'' は整数ではありません."},
                    FullStopCase{"letter", "Table not found", "Table not found."},
                    FullStopCase{"digit", "error 42", "error 42."},
                    FullStopCase{"slash_sorts_after_point", "a/", "a/."},
                    FullStopCase{"already_stopped", "終了.", "終了."},
                    FullStopCase{"closing_parenthesis", "failed (disk)", "failed (disk)"},
                    FullStopCase{"double_quote", "file \"a.csv\"", "file \"a.csv\""},
                    FullStopCase{"comma", "a,", "a,"}, FullStopCase{"empty", "", ""}),
    CaseName());

TEST(Failure, CarriesItsMessage) {
    const Failure failure(QStringLiteral("0 による浮動小数点数除算"));
    EXPECT_EQ(failure.message(), QStringLiteral("0 による浮動小数点数除算"));
    EXPECT_STREQ(failure.what(), "0 による浮動小数点数除算");
}

// The path itself contains ": ", the same separator that joins reason and path. Splitting the
// joined message could not recover the two parts reliably, so they are read through their own
// accessors. Without a path the reason is the whole message.
TEST(Failure, AboutAFileCarriesItsPathApartFromTheReason) {
    const Failure failure(QStringLiteral("file is not a database"), QStringLiteral("/tmp/a: b.nx1"));
    EXPECT_EQ(failure.message(), QStringLiteral("file is not a database: /tmp/a: b.nx1"));
    EXPECT_EQ(failure.reason(), QStringLiteral("file is not a database"));
    EXPECT_EQ(failure.path(), QStringLiteral("/tmp/a: b.nx1"));
    EXPECT_STREQ(failure.what(), "file is not a database: /tmp/a: b.nx1");
    const Failure plain(QStringLiteral("no such table: x"));
    EXPECT_EQ(plain.reason(), plain.message());
    EXPECT_TRUE(plain.path().isEmpty());
}

QString divisionFailure(long double dividend, long double divisor) {
    return failureOf([=] { divideExtended(dividend, divisor); });
}

// A nonzero dividend over zero, of either sign, is a division by zero. Zero over zero has no
// defined quotient and is reported as an invalid operation.
TEST(DivideExtended, ZeroDivisorFailsWithTheRunTimeMessages) {
    EXPECT_EQ(divisionFailure(5.0L, 0.0L), QStringLiteral("0 による浮動小数点数除算"));
    EXPECT_EQ(divisionFailure(-5.0L, -0.0L), QStringLiteral("0 による浮動小数点数除算"));
    EXPECT_EQ(divisionFailure(0.0L, 0.0L), QStringLiteral("不正な浮動小数点数演算命令"));
}

// The inequality shows the quotient is not narrowed to double on the way. It relies on a long
// double wider than double.
TEST(DivideExtended, DividesInExtendedPrecision) {
    EXPECT_EQ(divideExtended(1.0L, 3.0L), 1.0L / 3.0L);
    EXPECT_NE(static_cast<long double>(1.0 / 3.0), divideExtended(1.0L, 3.0L));
    EXPECT_EQ(divideExtended(0.0L, 4.0L), 0.0L);
}

} // namespace
} // namespace hk::test
