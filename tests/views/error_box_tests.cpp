// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dialogs.h"
#include "tests/support/named_case.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// Checks how the error box treats long and short messages. The long ones are built by functions
// that run inside the test, and each box is shown so that its real frame can be measured against
// the screen. A message that is cut must be found whole in the details, while one that fits is
// shown whole and has no details.
struct LongTextCase {
    const char* name;
    QString (*make)();
};

class ErrorBoxText : public testing::TestWithParam<LongTextCase> {};

// Shown as the box will be, it fits the screen, however long the text; cut, the
// whole text is in the details.
TEST_P(ErrorBoxText, NeverGrowsPastTheScreenAndKeepsTheWholeText) {
    const QString message = GetParam().make();
    const auto box = makeErrorBox(message, nullptr);
    box->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame counts the title bar and borders, which the box's own size leaves out.
    EXPECT_LE(box->frameGeometry().height(), screen.height());
    EXPECT_LE(box->frameGeometry().width(), screen.width());
    EXPECT_EQ(box->detailedText(), message);
    // The text may be cut, so only its first 40 characters are compared.
    EXPECT_TRUE(box->text().startsWith(message.left(40)));
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(kApplicationTitle));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
}

// What the engine reports of a badly damaged store, and a wall of text.
QString manyFindings() {
    // One heading and a line for each page from 2 to 101, so 101 lines in all.
    QStringList lines{
        QStringLiteral("データファイル \"/home/user/.local/share/hokomichi/kztorvan.nx1\" は壊れています: "
                       "*** in database main ***")};
    for (int page = 2; page < 102; ++page)
        lines << QStringLiteral("On tree page %1 cell 0: 2nd reference to page %2").arg(page).arg(page + 7);
    return lines.join(u'\n');
}

// Three ways to be too big: many lines, one line without a space to break at, and one word of
// 10000 characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxText,
    testing::Values(LongTextCase{"a_hundred_findings", manyFindings},
                    LongTextCase{"one_long_japanese_line", [] { return QString(20000, QChar(u'歩')); }},
                    LongTextCase{"one_long_word", [] { return QStringLiteral("/x").repeated(5000); }}),
    CaseName());

TEST(ErrorBoxText, AMessageOfTheProgramsOwnIsShownWhole) {
    const QString message =
        QStringLiteral("データファイル \"%1\" はほかのプログラムが使用中です。そのプログラムを"
                       "終えてから、もう一度起動してください.")
            .arg(QStringLiteral("/home/user/.local/share/hokomichi/kztorvan.nx1"));
    const auto box = makeErrorBox(message, nullptr);
    EXPECT_EQ(box->text(), message);
    EXPECT_EQ(box->detailedText(), QString());
}

} // namespace
} // namespace hk::test
