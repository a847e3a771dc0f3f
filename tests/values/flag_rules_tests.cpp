// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/named_case.h"
#include "values/failure.h"
#include "values/flag_rules.h"

namespace hk::test {
namespace {

// Checks two ways of reading a flag kept as text: an exact comparison with "1" and a conversion to
// an integer that is then compared with one. Each row gives both answers for the same text, which
// shows where they part.
struct FlagCase {
    const char* name;
    const char* text;
    bool isOne;
    const char* convertsToOne; // "yes", "no" or the failure
};

class FlagRules : public testing::TestWithParam<FlagCase> {};

// The exact rule answers for every text in the table, while the conversion can throw. Its answer
// or its failure message is folded into one string so that a single column can hold either
// outcome.
TEST_P(FlagRules, TheExactTextAndTheConvertedValueAreTwoRules) {
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(flagTextIsOne(text), GetParam().isOne);
    QString converted;
    try {
        converted = flagConvertsToOne(text) ? QStringLiteral("yes") : QStringLiteral("no");
    } catch (const Failure& failure) {
        converted = failure.message();
    }
    EXPECT_EQ(converted, QString::fromUtf8(GetParam().convertsToOne));
}

// "01" and "+1" convert to one but are not the exact text, so swapping the two functions would
// change the result for them. Blanks are not trimmed and "1.0" is not taken as an integer; both
// fail with the text quoted, as does an empty flag.
INSTANTIATE_TEST_SUITE_P(Texts, FlagRules,
                         testing::Values(FlagCase{"one", "1", true, "yes"},
                                         FlagCase{"zero", "0", false, "no"},
                                         FlagCase{"leading_zero", "01", false, "yes"},
                                         FlagCase{"plus_sign", "+1", false, "yes"},
                                         FlagCase{"two", "2", false, "no"},
                                         FlagCase{"empty", "", false, "'' は整数ではありません"},
                                         FlagCase{"blank_before", " 1", false, "' 1' は整数ではありません"},
                                         FlagCase{"decimal", "1.0", false, "'1.0' は整数ではありません"}),
                         CaseName());

} // namespace
} // namespace hk::test
