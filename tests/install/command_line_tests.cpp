// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "tests/support/named_case.h"

#include <gtest/gtest.h>

namespace hk::test {
namespace {

using Action = CommandLine::Action;

// One command line and its expected outcome. In rows with an error the action is only a filler,
// since the test returns before comparing it.
struct LineCase {
    const char* name;
    QStringList options;
    Action action;
    const char* error; // a part of the message; nullptr when the line is good
};

class CommandLineParsing : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineParsing, GivesTheActionOrAClearMessage) {
    const LineCase& row = GetParam();
    // The program name comes first, as in argv, so the rows list only what follows it.
    const ParsedCommandLine parsed = parseCommandLine(QStringList{"hokomichi"} + row.options);
    if (row.error) {
        ASSERT_TRUE(parsed.error);
        EXPECT_TRUE(parsed.error->contains(QString::fromUtf8(row.error))) << parsed.error->toStdString();
        EXPECT_TRUE(parsed.error->endsWith("使い方は hokomichi --help で表示します。\n"));
        return;
    }
    // The streamed text is evaluated only when the assertion fails, which is when error holds a
    // message to read.
    ASSERT_FALSE(parsed.error) << parsed.error->toStdString();
    EXPECT_EQ(parsed.commandLine.action, row.action);
}

// Help wins even after a command, and an empty value, as in --diary=, counts as a missing one.
// 2009-02-29 has the right shape, but 2009 is not a leap year, so there is no such day.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineParsing,
    testing::Values(
        LineCase{"none", {}, Action::Window, nullptr},
        LineCase{"diary_only", {"--diary", "/tmp/x"}, Action::Window, nullptr},
        LineCase{"short_help", {"-h"}, Action::Help, nullptr},
        LineCase{"help_wins_over_a_command", {"--check", "--help"}, Action::Help, nullptr},
        LineCase{"version", {"--version"}, Action::Version, nullptr},
        LineCase{"check", {"--check"}, Action::Check, nullptr},
        LineCase{"backups_on_a_diary", {"--diary=/tmp/x", "--backups"}, Action::Backups, nullptr},
        LineCase{"export", {"--export-csv", "a.txt"}, Action::ExportCsv, nullptr},
        LineCase{"unknown_long", {"--bogus"}, Action::Window, "知らないオプションです: --bogus"},
        LineCase{"unknown_short", {"-x"}, Action::Window, "知らないオプションです: -x"},
        LineCase{"missing_value", {"--export-csv"}, Action::Window, "--export-csv には値が要ります"},
        LineCase{"empty_value", {"--diary="}, Action::Window, "--diary には値が要ります"},
        LineCase{"two_commands",
                 {"--check", "--restore", "2009-08-01"},
                 Action::Window,
                 "--check と --restore は一緒には使えません"},
        LineCase{"stray_argument", {"diary.nx1"}, Action::Window, "余分な引数です: diary.nx1"},
        LineCase{"no_such_day", {"--restore", "2009-02-29"}, Action::Window, "--restore の日付が読めません"},
        LineCase{"not_a_date", {"--restore", "yesterday"}, Action::Window, "--restore の日付が読めません"}),
    CaseName());

// A suite of its own despite the shared name: the table above is registered as
// Lines/CommandLineParsing.
TEST(CommandLineParsing, RestoreTakesTheThreeDateForms) {
    for (const char* date : {"2009-08-03", "2009/08/03", "20090803"}) {
        const ParsedCommandLine parsed = parseCommandLine({"hokomichi", "--restore", date});
        ASSERT_FALSE(parsed.error) << date;
        // A day is a plain integer: 2009 * 10000 + 8 * 100 + 3 = 20090803.
        EXPECT_EQ(parsed.commandLine.restoreDay, 20090803) << date;
    }
    EXPECT_EQ(dayOfDateText("2008-02-29"), 20080229);
    // Month and day need two digits each, so this date is refused although the day exists.
    EXPECT_EQ(dayOfDateText("2009-8-3"), std::nullopt);
}

} // namespace
} // namespace hk::test
