// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/failure_of.h"
#include "tests/support/named_case.h"
#include "values/failure.h"
#include "views/report/report_definition.h"
#include "views/report/report_document.h"

#include <gtest/gtest.h>

namespace hk::test {
namespace {

// Checks how the text of a report definition becomes a ReportDefinition and then a page geometry.
// The shipped file is loaded and its main values compared, a table of faulty texts pins the exact
// failure messages with their line numbers, and a one-column text finds the widest column that
// still fits. The tests share no state, so their order does not matter.
TEST(ReportDefinition, ShippedFileDescribesTheWalkReport) {
    const ReportDefinition def = loadReportDefinition(QStringLiteral(HK_REPORT_DEFINITION));
    EXPECT_EQ(def.data, QStringLiteral("rvdWalkRecord"));
    EXPECT_EQ(def.title, QStringLiteral("歩行記録"));
    // Joined into one string, so that a single comparison covers the names, their number and their
    // order.
    QStringList fields;
    for (const ReportColumn& column : def.columns)
        fields << column.field;
    EXPECT_EQ(fields.join(','),
              QStringLiteral("rcd_date,rcd_youbi,rcd_footstep,rcd_km,rcd_weight,bmi,bfp,diary"));
    EXPECT_EQ(def.columns.back().widthMm, 0) << "the memo takes the rest of the line";
    EXPECT_EQ(def.totals.size(), 6);
    EXPECT_EQ(def.totals[3].kind, ReportTotal::Kind::Average);
    EXPECT_EQ(def.periodSeparator, QStringLiteral(" 〜 "));
    const ReportGeometry geometry = reportGeometry(def);
    EXPECT_EQ(geometry.paper, QSizeF(210, 297));
    // The memo's own width is 0, so this is the space that the margins and the fixed columns leave
    // over.
    EXPECT_GT(geometry.columnWidth.back(), 50);
}

struct BadDefinition {
    const char* name;
    const char* text;
    const char* message;
};

class BadDefinitionTest : public testing::TestWithParam<BadDefinition> {};

TEST_P(BadDefinitionTest, NamesTheLineAndTheProblem) {
    // The text is passed in directly; "t.rav" serves as the name that the message puts in front.
    EXPECT_EQ(
        failureOf([] { parseReportDefinition(QString::fromUtf8(GetParam().text), QStringLiteral("t.rav")); }),
        QString::fromUtf8(GetParam().message));
}

#define HK_COLUMN "[column]\nfield = a\nwidth = 10\n"
INSTANTIATE_TEST_SUITE_P(
    Errors, BadDefinitionTest,
    testing::Values(
        BadDefinition{"UnknownKey", "[report]\ndata = d\ncolour = red\n" HK_COLUMN,
                      "t.rav line 3: unknown key \"colour\" in [report]"},
        BadDefinition{"NotANumber", "# c\n[report]\ndata = d\nrow_height = wide\n" HK_COLUMN,
                      "t.rav line 4: \"wide\" is not a number"},
        BadDefinition{"KeyTwice", "[report]\ndata = d\ndata = e\n", "t.rav line 3: \"data\" given twice"},
        BadDefinition{"ColumnWithoutWidth", "[report]\ndata = d\n[column]\nfield = a\n[column]\n",
                      "t.rav line 3: the [column] section needs \"width\""},
        BadDefinition{"UnknownSection", "[page]\n", "t.rav line 1: unknown section [page]"},
        BadDefinition{"NoColumn", "[report]\ndata = d\n", "t.rav: no [column] section"},
        BadDefinition{"NoData", HK_COLUMN, "t.rav: no \"data\" in a [report] section"},
        BadDefinition{"TotalKind",
                      "[report]\ndata = d\n" HK_COLUMN "[total]\nlabel = x\nvalue = median bmi\n",
                      "t.rav line 8: \"median\" is not one of: count, sum, average"},
        BadDefinition{"FormatDigits", "[report]\ndata = d\n" HK_COLUMN "format = number 7\n",
                      "t.rav line 6: expected \"text\" or \"number DIGITS\" (0 to 4), not \"number 7\""},
        BadDefinition{"Margins", "[report]\ndata = d\nmargins = 1 2 3\n",
                      "t.rav line 3: margins are four numbers: left top right bottom"},
        BadDefinition{"NoEquals", "[report]\ndata\n", "t.rav line 2: expected \"key = value\""}),
    CaseName());
#undef HK_COLUMN

TEST(ReportDefinition, FixedColumnsMustFitBetweenTheMargins) {
    const auto withWidth = [](int mm) {
        return parseReportDefinition(
            QStringLiteral("[report]\ndata = d\n[column]\nfield = a\nwidth = %1\n").arg(mm), "t.rav");
    };
    // With no margins given, 180 mm is the exact limit: it is accepted unchanged, and one
    // millimetre more fails.
    EXPECT_EQ(reportGeometry(withWidth(180)).columnWidth, QVector<double>{180});
    EXPECT_EQ(failureOf([&] { reportGeometry(withWidth(181)); }),
              QStringLiteral("The report's columns are wider than the page"));
}

} // namespace
} // namespace hk::test
