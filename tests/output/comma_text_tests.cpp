// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/named_case.h"
#include "views/comma_text.h"

#include <gtest/gtest.h>

namespace hk::test {
namespace {

// Runs a table of value lists through commaText() and compares each result with the exact line
// expected; a separate test covers appending to text that is already there. Each case's name
// becomes part of its test's name.
struct JoinCase {
    const char* name;
    QStringList values;
    QString line;
};

// Built from a QChar because a zero character written in a plain literal would end the string
// there.
const QString nul(QChar(0));

class CommaTextTest : public testing::TestWithParam<JoinCase> {};

TEST_P(CommaTextTest, JoinsTheValues) {
    // Compared over their full length as UTF-16, so characters after an embedded NUL count too.
    EXPECT_EQ(commaText(GetParam().values).toStdU16String(), GetParam().line.toStdU16String());
}

// A value is quoted if it holds a comma, a quote or a code from 1 to 32, and quotes inside it are
// doubled. A single empty value becomes a pair of quotes, which sets it apart from an empty list.
// After a NUL a blank no longer causes quoting, while a comma or line break still does.
INSTANTIATE_TEST_SUITE_P(
    Rule, CommaTextTest,
    testing::Values(
        JoinCase{"MemoWithoutBlanks", {"39", "朝と夕方に散歩"}, "39,朝と夕方に散歩"},
        JoinCase{"MemoWithHalfWidthBlank", {"朝と 夕方"}, "\"朝と 夕方\""},
        JoinCase{"MemoWithFullWidthBlank", {"朝と\u3000夕方"}, "朝と\u3000夕方"},
        JoinCase{"MemoWithComma", {"朝,夕"}, "\"朝,夕\""},
        JoinCase{"MemoWithQuotes", {"「\"速歩\"」"}, "\"「\"\"速歩\"\"」\""},
        JoinCase{"QuoteAlone", {"\""}, "\"\"\"\""},
        JoinCase{"ControlCharacter", {"a\tb", "x\ny"}, "\"a\tb\",\"x\ny\""},
        JoinCase{"CodeOneQuotes", {QString(QChar(1))}, QString("\"") + QChar(1) + "\""},
        JoinCase{"CodeThirtyThreeDoesNot", {"!a"}, "!a"},
        JoinCase{"EmptyMemoBeforeDateTime", {"39", "", "2009/08/03 21:15:42"}, "39,,\"2009/08/03 21:15:42\""},
        JoinCase{"MidnightHasNoBlank", {"2009/08/03"}, "2009/08/03"},
        JoinCase{"DayWithoutWeight", {"170", "", "", "", "39"}, "170,,,,39"},
        JoinCase{"DecimalsAndWholeRate", {"4.8", "100"}, "4.8,100"}, JoinCase{"OneEmptyValue", {""}, "\"\""},
        JoinCase{"TwoEmptyValues", {"", ""}, ","}, JoinCase{"NoValues", {}, ""},
        JoinCase{"DoubleByteNeverQuotes", {"𠮷野家（吉祥寺）"}, "𠮷野家（吉祥寺）"},
        JoinCase{"BlankAfterNulIsNotExamined", {"a" + nul + " b"}, "a" + nul + " b"},
        JoinCase{"BlankBeforeNulQuotesAll", {" a" + nul + "\"b"}, "\" a" + nul + "\"\"b\""},
        JoinCase{"CommaAfterNulStillQuotes", {"a" + nul + "b,c"}, "\"a" + nul + "b,c\""},
        JoinCase{"LineBreakAfterNulStillQuotes", {"a" + nul + "\r\n"}, "\"a" + nul + "\r\n\""},
        JoinCase{"NulAlone", {nul}, nul}),
    CaseName());

TEST(CommaText, AppendsToWhatIsThere) {
    QString line = QStringLiteral("x\r\n");
    // No comma is put between the old text and the first value; the empty second value shows only
    // as the comma before it.
    appendCommaText(line, {QStringLiteral("a b"), QString()});
    EXPECT_EQ(line, QStringLiteral("x\r\n\"a b\","));
}

} // namespace
} // namespace hk::test
