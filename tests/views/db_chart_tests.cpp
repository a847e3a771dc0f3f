#include "controls/data_source.h"
#include "store/catalogue.h"
#include "store/data_set.h"
#include "tests/views/views_fixture.h"
#include "views/db_chart.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);

class ChartTest : public ::testing::Test {
protected:
    std::unique_ptr<DbChart> chartOver(Query& query, ChartSpec definition) {
        source_ = std::make_unique<DataSource>(QStringLiteral("dso"), query);
        auto chart =
            std::make_unique<DbChart>(QStringLiteral("DBChart"), *source_, std::move(definition), nullptr);
        chart->resize(600, 400);
        chart->show();
        return chart;
    }

    ViewsStore store_;
    std::unique_ptr<DataSource> source_;
};

ChartSpec dailySteps() {
    return {"現在の挑戦回数の日別歩数グラフ", "Series1", "rcd_date", "rcd_footstep", kBlue};
}

TEST_F(ChartTest, DailyChartHasOnePointPerRowAtRowPositionsLabelledWithTheDate) {
    auto query = store_.open(sql::kNowChaSort, 1);
    auto chart = chartOver(*query, dailySteps());

    EXPECT_EQ(chart->points(), (QList<QPointF>{{0, 8000}, {1, 5000}, {2, 8000}}));
    EXPECT_EQ(chart->labels(), (QStringList{"2009/07/01", "2009/07/02", "2009/07/05"}));
    EXPECT_EQ(chart->rowAxisRange(), (AxisRange{-0.5, 2.5}));
    const AxisRange values = chart->valueAxisRange();
    EXPECT_LT(values.min, 5000);
    EXPECT_GT(values.max, 8000);

    const auto series = chart->chart()->series();
    ASSERT_EQ(series.size(), 1);
    auto* line = qobject_cast<QLineSeries*>(series.front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "Series1");
    EXPECT_EQ(line->color(), kBlue);
    EXPECT_TRUE(line->pointsVisible());
    EXPECT_EQ(chart->chart()->title(), "現在の挑戦回数の日別歩数グラフ");
    EXPECT_TRUE(chart->chart()->titleFont().bold());
    EXPECT_EQ(chart->chart()->titleFont().pixelSize(), 16);
    EXPECT_FALSE(chart->chart()->legend()->isVisible());
}

TEST_F(ChartTest, HiddenChartKeepsWhatItReadAndDrawsItWhenShown) {
    auto query = store_.open(sql::kNowChaSort, 1);
    auto chart = chartOver(*query, dailySteps());
    auto* line = qobject_cast<QLineSeries*>(chart->chart()->series().front());
    chart->hide();
    query->close();
    EXPECT_EQ(chart->pointCount(), 0);
    EXPECT_EQ(line->count(), 3); // nothing laid out again while nobody sees it
    chart->show();
    EXPECT_EQ(line->count(), 0);

    chart->hide();
    query->open();
    EXPECT_EQ(chart->points(), (QList<QPointF>{{0, 8000}, {1, 5000}, {2, 8000}}));
    EXPECT_EQ(line->count(), 0);
    chart->show();
    EXPECT_EQ(line->points(), (QList<QPointF>{{0, 8000}, {1, 5000}, {2, 8000}}));
    EXPECT_EQ(chart->rowAxisRange(), (AxisRange{-0.5, 2.5}));
}

TEST_F(ChartTest, MonthlyChartLeavesOutMonthsWithoutAValueButKeepsTheirLabels) {
    auto query = store_.open(sql::kYMsort);
    auto bodyFat = chartOver(
        *query, {"全ての挑戦回数の月別平均体脂肪率グラフ", "Series6", "rcd_ym", "AVG(bfp)", kGreen});
    EXPECT_EQ(bodyFat->labels(), (QStringList{"2009/07", "2009/08"}));
    // July's body fat comes from one day only; August has none.
    EXPECT_EQ(bodyFat->points(), (QList<QPointF>{{0, 20.1}}));

    auto rate =
        chartOver(*query, {"全ての挑戦回数の月別目標歩数達成率グラフ", "Series4", "rcd_ym", "stepr", kGreen});
    // July: 33000 steps of 32000 targeted, August 3000 of 8000, in whole percent.
    EXPECT_EQ(rate->points(), (QList<QPointF>{{0, 103}, {1, 37}}));
}

TEST_F(ChartTest, ReadsOnEveryOpenClearsOnCloseAndIgnoresMoves) {
    auto query = store_.open(sql::kNowChaSort, 1);
    auto chart = chartOver(*query, {"", "Series3", "rcd_date", "footstep_rate", kBlue});
    EXPECT_EQ(chart->points(), (QList<QPointF>{{0, 100}, {1, 62.5}, {2, 100}}));

    query->last();
    query->first();
    EXPECT_EQ(chart->pointCount(), 3);

    query->close();
    EXPECT_EQ(chart->pointCount(), 0);
    EXPECT_TRUE(chart->labels().isEmpty());

    QSignalSpy moves(query.get(), &DataSet::currentChanged);
    query->reopen(sql::kNowChaSort, {{"cha_count", FieldValue::integer(2)}});
    EXPECT_EQ(chart->points(), (QList<QPointF>{{0, 150}, {1, 37.5}}));
    EXPECT_EQ(chart->labels(), (QStringList{"2009/07/10", "2009/08/01"}));
    EXPECT_EQ(chart->rowAxisRange(), (AxisRange{-0.5, 1.5}));
    // Reading went by row index: the data set never moved and the cursor is back.
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(query->currentRow(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ChartTest, OneRecordGivesOnePointAndNoRowsAnEmptyChartWithItsTitle) {
    auto query = store_.open(sql::kNowChaSort, 7);
    auto chart = chartOver(*query, dailySteps());
    EXPECT_EQ(chart->pointCount(), 0);
    EXPECT_EQ(chart->chart()->title(), "現在の挑戦回数の日別歩数グラフ");

    auto single = store_.open(R"(SELECT * FROM "kztorvan:kzrecord" where rcd_dateint=20090710)");
    auto lone = chartOver(*single, dailySteps());
    EXPECT_EQ(lone->points(), (QList<QPointF>{{0, 12000}}));
    const AxisRange values = lone->valueAxisRange();
    EXPECT_LT(values.min, 12000);
    EXPECT_GT(values.max, 12000);
}

TEST_F(ChartTest, StationStripRowsRunDownwardWithPassAsTheValue) {
    auto query = store_.open(sql::kStnNavi, 1, "3");
    auto strip = chartOver(*query, {"", "Series7", "stn_name", "pass", kBlue, true});

    EXPECT_EQ(strip->labels(), (QStringList{"ハジメノ", "コモレビノ", "アサツユバシ", "ソヨギダイ"}));
    EXPECT_EQ(strip->points(), (QList<QPointF>{{1, 0}, {1, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(strip->rowAxisRange(), (AxisRange{-0.5, 3.5}));
    EXPECT_EQ(strip->valueAxisRange(), (AxisRange{0, 1}));
    EXPECT_TRUE(strip->chart()->title().isEmpty());

    query->reopen(sql::kStnNavi, {{"NowKM", FieldValue::decimal(Decimal::fromWhole(200))}});
    EXPECT_EQ(strip->points(), (QList<QPointF>{{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(strip->valueAxisRange(), (AxisRange{0, 1}));
}

TEST_F(ChartTest, LabelsThinOutWhenTheChartIsTooNarrowAndComeBackWhenItWidens) {
    auto query = store_.open(sql::kKzrecordSort);
    auto chart = chartOver(*query, dailySteps());
    auto shownLabels = [&] {
        const auto axes = chart->chart()->axes(Qt::Horizontal);
        return axes.isEmpty() ? -1 : qobject_cast<QCategoryAxis*>(axes.front())->count();
    };
    chart->resize(90, 300);
    chart->show();
    QCoreApplication::processEvents();
    EXPECT_LT(shownLabels(), 5);
    EXPECT_EQ(chart->labels().size(), 5);

    chart->resize(600, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownLabels(), 5);
    EXPECT_EQ(chart->rowAxisRange(), (AxisRange{-0.5, 4.5}));
}

TEST(RowLabels, EveryRowIsLabelledWhileTheyFitThenEveryNth) {
    // 11 rows over 220 pixels: 20 pixels a row.
    const AxisRange rows{-0.5, 10.5};
    EXPECT_EQ(labelStep(20, 220, rows), 1);
    EXPECT_EQ(labelStep(21, 220, rows), 2);
    EXPECT_EQ(labelStep(61, 220, rows), 4);
    // Zoomed into two rows, every label fits again.
    EXPECT_EQ(labelStep(61, 220, AxisRange{3, 5}), 1);

    std::unique_ptr<QCategoryAxis> axis(makeRowLabelAxis(
        {"2009/07", "2009/07", "2009/08", "2009/09", "2009/10"}, labelledRows(5, 2, {-0.5, 4.5}), 2));
    EXPECT_EQ(axis->count(), 3); // rows 0, 2 and 4
    EXPECT_EQ(axis->endValue(axis->categoriesLabels().at(1)), 2);
    std::unique_ptr<QCategoryAxis> repeated(makeRowLabelAxis({"2009/07", "2009/07"}, {0, 1}, 1));
    EXPECT_EQ(repeated->count(), 2);
}

} // namespace
} // namespace hk::test
