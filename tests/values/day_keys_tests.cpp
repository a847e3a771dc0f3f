// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/failure_of.h"
#include "tests/support/named_case.h"
#include "values/conversions.h"
#include "values/day_keys.h"
#include "values/failure.h"

namespace hk::test {
namespace {

// Checks the functions that work directly on dates kept as yyyy/mm/dd text: the age on a day, the
// integer day key and the year-month prefix. The age and the key read their pieces from fixed
// places, so the separators do not matter but the zero padding does. Successful results are
// compared in the first suites; the later ones feed malformed text and compare the failure
// message, which quotes the first piece that is not an integer. Both failing suites therefore also
// fix the order in which pieces are read.
struct AgeCase {
    const char* name;
    const char* birthday;
    const char* date;
    std::int32_t age;
};

class AgeAtDateOf : public testing::TestWithParam<AgeCase> {};

// The expected age is the difference of the years, less one while the month and day are still
// before the birthday. From 1970/05/05 to 2009/05/04 that is 39 - 1 = 38, and one day later it is
// 39.
TEST_P(AgeAtDateOf, CountsWholeYearsUpOnTheBirthday) {
    EXPECT_EQ(AgeAtDate(QString::fromUtf8(GetParam().birthday), QString::fromUtf8(GetParam().date)),
              GetParam().age);
}

// A birthday on 29 February counts from 1 March in a common year: 28 on 2009/02/28, 29 the day
// after. Dates before birth follow the same rule and go negative: 1999/05/04 against 2000/05/05
// gives -1 - 1 = -2, while 1999/12/31 gives -1.
INSTANTIATE_TEST_SUITE_P(
    Days, AgeAtDateOf,
    testing::Values(AgeCase{"month_before", "1970/05/05", "2009/04/30", 38},
                    AgeCase{"day_before", "1970/05/05", "2009/05/04", 38},
                    AgeCase{"on_the_birthday", "1970/05/05", "2009/05/05", 39},
                    AgeCase{"month_after", "1970/05/05", "2009/06/01", 39},
                    AgeCase{"year_end", "1970/05/05", "2009/12/31", 39},
                    AgeCase{"leap_birthday_before", "1980/02/29", "2009/02/28", 28},
                    AgeCase{"leap_birthday_on_march_first", "1980/02/29", "2009/03/01", 29},
                    AgeCase{"leap_birthday_in_leap_year", "1980/02/29", "2008/02/29", 28},
                    AgeCase{"two_years_before_birth", "2000/05/05", "1999/05/04", -2},
                    AgeCase{"months_before_birth", "2000/05/05", "1999/12/31", -1},
                    AgeCase{"day_of_birth", "2009/08/03", "2009/08/03", 0}),
    CaseName());

struct DayKeyCase {
    const char* name;
    const char* date;
    std::int32_t key;
    const char* yearMonth;
};

class DayKeyOfDate : public testing::TestWithParam<DayKeyCase> {};

// The key is year * 10000 + month * 100 + day, so 2009/08/03 becomes 20090803. The year-month text
// is the first seven characters, copied with whatever separator stands there.
TEST_P(DayKeyOfDate, ReadsTheFixedPlaces) {
    EXPECT_EQ(DayKeyOf(QString::fromUtf8(GetParam().date)), GetParam().key);
    EXPECT_EQ(yearMonthText(QString::fromUtf8(GetParam().date)), QString::fromUtf8(GetParam().yearMonth));
}

INSTANTIATE_TEST_SUITE_P(Days, DayKeyOfDate,
                         testing::Values(DayKeyCase{"example", "2009/08/03", 20090803, "2009/08"},
                                         DayKeyCase{"year_end", "2008/12/31", 20081231, "2008/12"},
                                         DayKeyCase{"new_year", "2009/01/01", 20090101, "2009/01"},
                                         DayKeyCase{"separators_never_read", "2009x08y03", 20090803,
                                                    "2009x08"}),
                         CaseName());

// Fixed widths make plain comparison follow the calendar, even across a year end: 20081231 is
// below 20090101, and the texts compare the same way character by character.
TEST(DayKeyOfDate, KeysAndYearMonthTextsSortAsTheCalendar) {
    EXPECT_LT(DayKeyOf(QStringLiteral("2008/12/31")), DayKeyOf(QStringLiteral("2009/01/01")));
    EXPECT_LT(yearMonthText(QStringLiteral("2008/12/31")), yearMonthText(QStringLiteral("2009/01/01")));
}

// A text shorter than seven characters comes back whole and raises no failure. Qt treats null and
// empty strings as equal, so the second check accepts either.
TEST(YearMonthText, IsTheWholeTextWhenShorter) {
    EXPECT_EQ(yearMonthText(QStringLiteral("2009/0")), QStringLiteral("2009/0"));
    EXPECT_EQ(yearMonthText(QString()), QString());
}

// The piece is the raw slice of text expected in the message, not a cleaned-up number.
struct BadPieceCase {
    const char* name;
    const char* birthday;
    const char* date;
    const char* piece;
};

class AgeAtDateFails : public testing::TestWithParam<BadPieceCase> {};

// The year is the first four characters, the month two from index 5 and the day two from index 8.
// In 1970/5/5 the month slice is therefore "5/", and a text that ends early yields an empty piece.
// With an empty birthday and the date "x" the empty piece is reported, because the birthday is
// read first. A blank inside a piece is not trimmed, so " 3" fails.
TEST_P(AgeAtDateFails, OnTheFirstBadPiece) {
    const BadPieceCase& c = GetParam();
    EXPECT_EQ(failureOf([&] { AgeAtDate(QString::fromUtf8(c.birthday), QString::fromUtf8(c.date)); }),
              notIntegerMessage(QString::fromUtf8(c.piece)));
}

// The birthday's pieces come first, then the day's: year, month, day each time.
INSTANTIATE_TEST_SUITE_P(Texts, AgeAtDateFails,
                         testing::Values(BadPieceCase{"empty_birthday", "", "", ""},
                                         BadPieceCase{"empty_birthday_before_bad_date", "", "x", ""},
                                         BadPieceCase{"birth_month_unpadded", "1970/5/5", "2009/08/03", "5/"},
                                         BadPieceCase{"birth_day_missing", "1970/05/", "2009/08/03", ""},
                                         BadPieceCase{"date_year_after_birthday", "1970/05/05", "09/8/3",
                                                      "09/8"},
                                         BadPieceCase{"date_month", "1970/05/05", "2009/8/3", "8/"},
                                         BadPieceCase{"date_day", "1970/05/05", "2009/08/3x", "3x"},
                                         BadPieceCase{"date_day_blank", "1970/05/05", "2009/08/ 3", " 3"}),
                         CaseName());

struct DayKeyFailureCase {
    const char* name;
    const char* date;
    const char* piece;
};

class DayKeyOfFails : public testing::TestWithParam<DayKeyFailureCase> {};

// The lambda needs no capture because GetParam is static in GoogleTest.
TEST_P(DayKeyOfFails, OnTheFirstBadPiece) {
    EXPECT_EQ(failureOf([] { DayKeyOf(QString::fromUtf8(GetParam().date)); }),
              notIntegerMessage(QString::fromUtf8(GetParam().piece)));
}

// A text ending after the month passes the year and month and fails on an empty day piece.
// Full-width digits are refused although Unicode classes them as digits, so only conversion of the
// plain digits is accepted.
INSTANTIATE_TEST_SUITE_P(Texts, DayKeyOfFails,
                         testing::Values(DayKeyFailureCase{"empty", "", ""},
                                         DayKeyFailureCase{"one_digit_month", "2009/8/3", "8/"},
                                         DayKeyFailureCase{"short", "2009/08", ""},
                                         DayKeyFailureCase{"full_width_year", "２００９/08/03", "２００９"}),
                         CaseName());

} // namespace
} // namespace hk::test
