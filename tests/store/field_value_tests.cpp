// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/field_value.h"
#include "tests/support/failure_of.h"
#include "tests/support/named_case.h"
#include "values/date_time.h"
#include "values/failure.h"

namespace hk::test {
namespace {

// Checks how field values turn into text and back: the form shown in controls, the form kept in
// the store, the messages for text that does not convert, the kind a declared column type stands
// for, and equality. Most tests are tables of named cases run through one parameterised body, with
// small helpers building the moments and durations. The stored form is tested in both directions,
// so its cases also rest on the equality that the last test pins down.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0) {
    return encodeDateTime({year, month, day}, {hour, minute, second, msec});
}

// The hours are 64-bit, so the whole sum is computed in 64 bits: 1000 hours and 1 second make
// 3600001000 ms, more than a 32-bit int holds. Hours may pass 23; 25:03:07.250 is 90187250 ms.
DateTime elapsed(std::int64_t hours, int minutes, int seconds, int msec = 0) {
    return fromMilliseconds(((hours * 60 + minutes) * 60 + seconds) * 1000 + msec);
}

// The test body does not read name. It is there for the test's own name, which gtest wants unique
// and made of letters, digits and underscores.
struct DisplayCase {
    const char* name;
    FieldValue value;
    const char* text;
};

class DisplayText : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayText, IsTheFormTheBoundControlsShow) {
    EXPECT_EQ(displayText(GetParam().value), QString::fromUtf8(GetParam().text));
}

// Decimals count in ten-thousandths, so 48000 units show as 4.8. The display form is lossy:
// 21:05:42.500 loses its milliseconds, and a date-time at midnight shows its date alone. Hours of
// a time are neither padded nor wrapped at 24, and an empty value of whatever kind listed gives an
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Fields, DisplayText,
    testing::Values(DisplayCase{"integer_without_grouping", FieldValue::integer(8000), "8000"},
                    DisplayCase{"negative_integer", FieldValue::integer(-5), "-5"},
                    DisplayCase{"sixty_four_bit_integer", FieldValue::integer(4000000000), "4000000000"},
                    DisplayCase{"decimal_without_trailing_zeros",
                                FieldValue::decimal(Decimal::fromUnits(48000)), "4.8"},
                    DisplayCase{"whole_decimal", FieldValue::decimal(Decimal::fromWhole(170)), "170"},
                    DisplayCase{"date", FieldValue::date(at(2024, 5, 1)), "2024/05/01"},
                    DisplayCase{"date_time_at_midnight", FieldValue::dateTime(at(2024, 5, 1)), "2024/05/01"},
                    DisplayCase{"date_time_with_time", FieldValue::dateTime(at(2024, 5, 1, 21, 5, 42, 500)),
                                "2024/05/01 21:05:42"},
                    DisplayCase{"time_past_a_day", FieldValue::time(elapsed(25, 3, 7, 250)), "25:03:07"},
                    DisplayCase{"short_time", FieldValue::time(elapsed(0, 5, 0)), "0:05:00"},
                    DisplayCase{"text", FieldValue::text(QStringLiteral("晴れ")), "晴れ"},
                    DisplayCase{"empty_integer", FieldValue::null(FieldKind::Integer), ""},
                    DisplayCase{"empty_decimal", FieldValue::null(FieldKind::Decimal), ""},
                    DisplayCase{"empty_date_time", FieldValue::null(FieldKind::DateTime), ""},
                    DisplayCase{"no_value", FieldValue(), ""}),
    CaseName());

struct StoredCase {
    const char* name;
    FieldValue value;
    const char* stored;
};

class StoredText : public testing::TestWithParam<StoredCase> {};

// Writes the value, compares the bytes, then reads them back under the same kind. Nothing may be
// lost on the way, unlike in the display form.
TEST_P(StoredText, IsTheDocumentedFormAndReadsBackExactly) {
    const FieldValue& value = GetParam().value;
    const QByteArray stored = storedText(value);
    EXPECT_EQ(stored, QByteArray(GetParam().stored));
    // The length is in bytes, not characters: the four katakana of the last case take 12 bytes in
    // UTF-8.
    EXPECT_EQ(valueFromStoredText(value.kind(), stored.constData(), static_cast<int>(stored.size())), value);
}

// Years are padded to four digits and milliseconds to three, and a date-time keeps its time even
// at midnight. The sign of a negative time stands before the whole text: -1500 ms is -0:00:01.500.
INSTANTIATE_TEST_SUITE_P(
    Forms, StoredText,
    testing::Values(StoredCase{"date", FieldValue::date(at(2024, 5, 1)), "2024-05-01"},
                    StoredCase{"first_year", FieldValue::date(at(1, 1, 1)), "0001-01-01"},
                    StoredCase{"date_time", FieldValue::dateTime(at(2024, 5, 1, 21, 15, 42, 123)),
                               "2024-05-01 21:15:42.123"},
                    StoredCase{"last_millisecond", FieldValue::dateTime(at(2024, 12, 31, 23, 59, 59, 999)),
                               "2024-12-31 23:59:59.999"},
                    StoredCase{"midnight", FieldValue::dateTime(at(1970, 5, 5)), "1970-05-05 00:00:00.000"},
                    StoredCase{"time_past_a_day", FieldValue::time(elapsed(25, 3, 7, 250)), "25:03:07.250"},
                    StoredCase{"time_of_many_days", FieldValue::time(elapsed(1000, 0, 1)), "1000:00:01.000"},
                    StoredCase{"negative_time", FieldValue::time(-elapsed(0, 0, 1, 500)), "-0:00:01.500"},
                    StoredCase{"text", FieldValue::text(QStringLiteral("ユメサキ")), "ユメサキ"}),
    CaseName());

// Parts left out count as zero: a date alone is midnight, and a time without a fraction has 0 ms.
// The numbers 10 and 19 are the lengths of the two texts.
TEST(StoredText, ReadsTheShorterFormsTypedInTheShell) {
    EXPECT_EQ(valueFromStoredText(FieldKind::DateTime, "2024-05-01", 10),
              FieldValue::dateTime(at(2024, 5, 1)));
    EXPECT_EQ(valueFromStoredText(FieldKind::DateTime, "2024-05-01 07:30:00", 19),
              FieldValue::dateTime(at(2024, 5, 1, 7, 30)));
}

struct MalformedCase {
    const char* name;
    FieldKind kind;
    const char* stored;
    const char* message;
};

class MalformedStoredText : public testing::TestWithParam<MalformedCase> {};

// The message quotes the text as it was given, so each case spells it out in full.
TEST_P(MalformedStoredText, FailsWithTheConversionMessage) {
    const char* stored = GetParam().stored;
    EXPECT_EQ(
        failureOf([&] { valueFromStoredText(GetParam().kind, stored, static_cast<int>(qstrlen(stored))); }),
        QString::fromUtf8(GetParam().message));
}

// Slashes belong to the display form and are refused here. The other cases go one step past a
// limit: 29 February in a common year, hour 24, minute 60, a character after a complete date.
// Dates, date-times and times share one message.
INSTANTIATE_TEST_SUITE_P(
    Forms, MalformedStoredText,
    testing::Values(
        MalformedCase{"slashes", FieldKind::Date, "2024/05/01", "'2024/05/01' は日付ではありません"},
        MalformedCase{"no_such_day", FieldKind::Date, "2023-02-29", "'2023-02-29' は日付ではありません"},
        MalformedCase{"trailing_text", FieldKind::Date, "2024-05-01x", "'2024-05-01x' は日付ではありません"},
        MalformedCase{"hour_24", FieldKind::DateTime, "2024-05-01 24:00:00.000",
                      "'2024-05-01 24:00:00.000' は日付ではありません"},
        MalformedCase{"time_minutes", FieldKind::Time, "1:60:00.000", "'1:60:00.000' は日付ではありません"},
        MalformedCase{"text_in_integer", FieldKind::Integer, "12a", "'12a' は整数ではありません"},
        MalformedCase{"text_in_decimal", FieldKind::Decimal, "4,8", "'4,8' は浮動小数点数ではありません"}),
    CaseName());

TEST(DeclaredType, CarriesTheKindInAnyLetterCase) {
    EXPECT_EQ(kindOfDeclaredType(QStringLiteral("INTEGER")), FieldKind::Integer);
    EXPECT_EQ(kindOfDeclaredType(QStringLiteral("decimal")), FieldKind::Decimal);
    EXPECT_EQ(kindOfDeclaredType(QStringLiteral("Date")), FieldKind::Date);
    EXPECT_EQ(kindOfDeclaredType(QStringLiteral("DATETIME")), FieldKind::DateTime);
    EXPECT_EQ(kindOfDeclaredType(QStringLiteral("TIME")), FieldKind::Time);
    EXPECT_EQ(kindOfDeclaredType(QStringLiteral("TEXT")), FieldKind::Text);
    // A type name outside the known ones gives no kind at all instead of falling back to a near
    // one such as Decimal.
    EXPECT_EQ(kindOfDeclaredType(QStringLiteral("REAL")), std::nullopt);
    EXPECT_EQ(kindOfDeclaredType(QString()), std::nullopt);
}

// A kind counts even when both sides are empty or carry the same number: integer 5 differs from a
// decimal of 5 units, which is 0.0005, and an empty integer is not 0.
TEST(FieldValueEquality, TellsKindsAndEmptiesApart) {
    EXPECT_EQ(FieldValue::null(FieldKind::Decimal), FieldValue::null(FieldKind::Decimal));
    EXPECT_NE(FieldValue::null(FieldKind::Decimal), FieldValue::null(FieldKind::Integer));
    EXPECT_NE(FieldValue::null(FieldKind::Integer), FieldValue::integer(0));
    EXPECT_NE(FieldValue::integer(5), FieldValue::decimal(Decimal::fromUnits(5)));
    EXPECT_NE(FieldValue::date(1), FieldValue::dateTime(1));
}

} // namespace
} // namespace hk::test
