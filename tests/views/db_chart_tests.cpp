// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/data_source.h"
#include "store/catalogue.h"
#include "store/data_set.h"
#include "tests/support/named_case.h"
#include "tests/views/views_fixture.h"
#include "views/db_chart.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace hk::test {
namespace {

// Checks what a chart reads from its query, how it scales and labels it, and what ends up in the
// picture. The tests open a query, put a chart over it and compare points, labels and axis ranges
// with known records, then look at the pixels of the drawn chart. Closing or reopening the query,
// also while the chart is hidden, must reach the data at once and the picture by the time it is
// shown again. The last tests call the label and scale functions directly, with no widget.
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);

class ChartTest : public ::testing::Test {
protected:
    // The caller owns the chart while the fixture keeps the source it reads through, so the source
    // outlives the chart. Tests declare the query before the chart, which lets the chart go first.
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

// Whether the chart as drawn shows the colour anywhere: the circles of a line
// chart are the series colour at their centres.
bool drawsColour(DbChart& chart, const QColor& colour) {
    // The match is exact, so pixels blended at a smoothed edge do not count. grab() paints the
    // widget into a pixmap and needs no exposed window, which is why these tests do not wait for
    // one.
    const QImage picture = chart.grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

ChartSpec dailySteps() {
    return {"現在の挑戦回数の日別歩数グラフ", "rcd_date", "rcd_footstep", kBlue};
}

TEST_F(ChartTest, DailyChartHasOnePointPerRowAtRowPositionsLabelledWithTheDate) {
    auto query = store_.open(sql::kNowChaSort, 1);
    auto chart = chartOver(*query, dailySteps());

    // The x of a point is its row number, not its date: 2009/07/05 stands right after 2009/07/02,
    // at 2.
    EXPECT_EQ(chart->points(), (QList<QPointF>{{0, 8000}, {1, 5000}, {2, 8000}}));
    EXPECT_EQ(chart->labels(), (QStringList{"2009/07/01", "2009/07/02", "2009/07/05"}));
    EXPECT_EQ(chart->rowAxisRange(), (AxisRange{-0.5, 2.5}));
    const AxisRange values = chart->valueAxisRange();
    // The scale has to leave room on both sides, so that the lowest and highest points do not sit
    // on the plot's edge.
    EXPECT_LT(values.min, 5000);
    EXPECT_GT(values.max, 8000);

    EXPECT_EQ(chart->drawnPoints(), chart->points());
    EXPECT_EQ(chart->labelledRows(), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(drawsColour(*chart, kBlue));
}

// The chart as it draws itself at its present size.
QImage drawnImage(DbChart& chart) {
    // A fixed format lets two pictures be compared with ==, which looks at size and pixels. The
    // image starts uninitialised; render() paints the background before the content.
    QImage image(chart.size(), QImage::Format_RGB32);
    // The cast makes this a call of QWidget::render, whatever DbChart itself declares under that
    // name.
    static_cast<QWidget&>(chart).render(&image);
    return image;
}

// Where a point (row, value) of a line chart stands in its picture.
QPointF pixelOf(const DbChart& chart, QPointF point) {
    // Maps each axis linearly, for a chart whose rows run to the right. Row 0 in a range of -0.5
    // to 2.5 stands 0.5 / 3, a sixth of the width, from the left. Values are measured up from the
    // bottom because pixel rows count downward.
    const QRectF plot = chart.plotArea();
    const AxisRange rows = chart.rowAxisRange();
    const AxisRange values = chart.valueAxisRange();
    return {plot.left() + (point.x() - rows.min) / (rows.max - rows.min) * plot.width(),
            plot.bottom() - (point.y() - values.min) / (values.max - values.min) * plot.height()};
}

// Some pixel within one of the place is of a blue shade (the line is smoothed over
// two pixels, half blue on white at worst); the grid's and the labels' greys are not.
bool bluishNear(const QImage& image, QPointF place) {
    // The place must lie at least one pixel inside the picture, since the neighbours are read
    // without a bounds check.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(int(place.x()) + dx, int(place.y()) + dy);
            // Half blue on white is about (127, 127, 255), which gives 128; a grey has equal parts
            // and gives 0.
            if (c.blue() - std::max(c.red(), c.green()) > 60)
                return true;
        }
    }
    return false;
}

// How much ink each pixel row of a band of columns holds.
QList<int> inkPerRow(const QImage& image, int left, int right, int top, int bottom) {
    // Entry 0 belongs to pixel row top, so positions found in the list count from there. Columns
    // are cut to the picture, because a band around an outer row may overhang; top and bottom are
    // taken as they come.
    QList<int> ink;
    for (int y = top; y < bottom; ++y) {
        int sum = 0;
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The darkest channel counts: white adds 0, while black and pure blue both add 255, so
            // the text's colour hardly matters.
            sum += 255 - std::min({c.red(), c.green(), c.blue()});
        }
        ink.append(sum);
    }
    return ink;
}

// The first and last rows with ink; -1, -1 when there is none.
std::pair<qsizetype, qsizetype> inkedSpan(const QList<int>& ink) {
    // Gaps between characters stay within the span, because last moves on with each inked row
    // while first is set once.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype y = 0; y < ink.size(); ++y) {
        if (ink[y] > 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

TEST_F(ChartTest, LineJoinsItsPointsAndRowLabelsReadUpwardsBelowThePlot) {
    auto query = store_.open(sql::kNowChaSort, 1);
    auto chart = chartOver(*query, dailySteps());
    const QImage image = drawnImage(*chart);
    const QList<QPointF> points = chart->drawnPoints();
    ASSERT_EQ(points.size(), 3);

    // Between the circles, along each segment and only there.
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPointF from = pixelOf(*chart, points[i]);
        const QPointF to = pixelOf(*chart, points[i + 1]);
        // Three places per segment, all clear of the circles at its ends.
        for (const qreal share : {0.25, 0.5, 0.75}) {
            const QPointF on = from + share * (to - from);
            EXPECT_TRUE(bluishNear(image, on)) << "segment " << i << " at " << share;
            // The same places 20 pixels lower and higher must be free of blue, which rules out a
            // filled area or a second line.
            EXPECT_FALSE(bluishNear(image, on + QPointF(0, 20))) << "segment " << i << " at " << share;
            EXPECT_FALSE(bluishNear(image, on - QPointF(0, 20))) << "segment " << i << " at " << share;
        }
    }

    // Each label stands below the plot at its row, turned: much taller than wide.
    const int below = int(chart->plotArea().bottom()) + 2;
    const int halfBand = QFontMetrics(chart->labelFont()).height();
    ASSERT_EQ(chart->labelledRows(), (QList<int>{0, 1, 2}));
    QList<QList<int>> labelInk;
    for (const int row : chart->labelledRows()) {
        const int x = int(pixelOf(*chart, QPointF(row, 0)).x());
        labelInk.append(inkPerRow(image, x - halfBand, x + halfBand, below, image.height()));
        const auto [first, last] = inkedSpan(labelInk.back());
        ASSERT_GE(first, 0) << "no label below row " << row;
        // The band is two font heights wide. Upright text would be about one font height tall,
        // whereas ten turned characters reach well over three.
        EXPECT_GT(last - first, 3 * halfBand) << "row " << row;
    }
    // "2009/07/01" and "2009/07/05" differ in their last figure only. Read upwards,
    // that figure is the one next to the plot: in the top quarter of the label.
    qreal difference = 0;
    // Sums each difference times its pixel row, so that dividing by the plain sum gives the middle
    // of where the two labels differ. Differences of 10 at row 4 and 30 at row 8 give 280 / 40 =
    // 7.
    qreal weightedRow = 0;
    for (qsizetype y = 0; y < labelInk[0].size(); ++y) {
        const int d = std::abs(labelInk[0][y] - labelInk[2][y]);
        difference += d;
        weightedRow += d * qreal(y);
    }
    // Guards the division below, and shows that the two labels were really drawn as different
    // texts.
    ASSERT_GT(difference, 0);
    const auto [first, last] = inkedSpan(labelInk[0]);
    // Read downwards, the last figure would stand at the far end and the mean would land in the
    // bottom quarter.
    EXPECT_LT(weightedRow / difference, first + (last - first) / 4.0);
}

TEST_F(ChartTest, HiddenChartKeepsWhatItReadAndDrawsItWhenShown) {
    auto query = store_.open(sql::kNowChaSort, 1);
    auto chart = chartOver(*query, dailySteps());
    // The close arrives while the chart is hidden. The points go at once, and showing it again
    // must not bring back the picture from before.
    chart->hide();
    query->close();
    EXPECT_EQ(chart->pointCount(), 0);
    chart->show();
    EXPECT_FALSE(drawsColour(*chart, kBlue));

    chart->hide();
    query->open();
    EXPECT_EQ(chart->points(), (QList<QPointF>{{0, 8000}, {1, 5000}, {2, 8000}}));
    chart->show();
    EXPECT_TRUE(drawsColour(*chart, kBlue));
    EXPECT_EQ(chart->rowAxisRange(), (AxisRange{-0.5, 2.5}));
}

// A chart that has been shown draws its new rows while hidden; what it shows again
// is what a new chart over the same rows draws, also after a resize while hidden,
// smaller or larger.
TEST_F(ChartTest, HiddenChartDrawnWhenIdleShowsItsRowsAtItsSize) {
    auto query = store_.open(sql::kNowChaSort, 1);
    auto chart = chartOver(*query, dailySteps());
    // Drawn once first, so that the chart has an old picture it could wrongly show again.
    drawnImage(*chart);
    chart->hide();
    query->reopen(sql::kNowChaSort, {{"cha_count", FieldValue::integer(2)}});
    // Delivers the queued events while the chart is still hidden, giving it the chance to draw the
    // new rows before show().
    QCoreApplication::sendPostedEvents();
    // Builds a new chart at each call, over the same source and at the size the tested chart has
    // by then. It has no earlier picture to reuse and is rendered without being shown.
    const auto sameRows = [&] {
        auto fresh = std::make_unique<DbChart>(QStringLiteral("fresh"), *source_, dailySteps(), nullptr);
        fresh->resize(chart->size());
        return drawnImage(*fresh);
    };
    chart->show();
    EXPECT_EQ(drawnImage(*chart), sameRows());

    chart->hide();
    query->reopen(sql::kNowChaSort, {{"cha_count", FieldValue::integer(1)}});
    QCoreApplication::sendPostedEvents();
    // The resize comes after the queued drawing, so a picture made at the former size no longer
    // fits.
    chart->resize(450, 300);
    chart->show();
    EXPECT_EQ(drawnImage(*chart), sameRows());

    chart->hide();
    chart->resize(700, 460); // larger than any picture it has drawn
    chart->show();
    EXPECT_EQ(drawnImage(*chart), sameRows());
}

TEST_F(ChartTest, MonthlyChartLeavesOutMonthsWithoutAValueButKeepsTheirLabels) {
    auto query = store_.open(sql::kYMsort);
    auto bodyFat =
        chartOver(*query, {"全ての挑戦回数の月別平均体脂肪率グラフ", "rcd_ym", "AVG(bfp)", kGreen});
    // Both months keep their label and row number even where a value is missing, so a gap does not
    // shift later points.
    EXPECT_EQ(bodyFat->labels(), (QStringList{"2009/07", "2009/08"}));
    // July's body fat comes from one day only; August has none.
    EXPECT_EQ(bodyFat->points(), (QList<QPointF>{{0, 20.1}}));

    // 3000 of 8000 is 37.5 percent and arrives as 37, so the fraction is dropped and not rounded.
    // The daily rate in the next test keeps its 62.5.
    auto rate = chartOver(*query, {"全ての挑戦回数の月別目標歩数達成率グラフ", "rcd_ym", "stepr", kGreen});
    // July: 33000 steps of 32000 targeted, August 3000 of 8000, in whole percent.
    EXPECT_EQ(rate->points(), (QList<QPointF>{{0, 103}, {1, 37}}));
}

TEST_F(ChartTest, ReadsOnEveryOpenClearsOnCloseAndIgnoresMoves) {
    auto query = store_.open(sql::kNowChaSort, 1);
    auto chart = chartOver(*query, {"", "rcd_date", "footstep_rate", kBlue});
    EXPECT_EQ(chart->points(), (QList<QPointF>{{0, 100}, {1, 62.5}, {2, 100}}));

    // Moving through the rows changes the current record, not the set of rows, so the three points
    // have to stay.
    query->last();
    query->first();
    EXPECT_EQ(chart->pointCount(), 3);

    // Makes sure there is a blue picture before the close; otherwise its absence afterwards would
    // prove nothing.
    EXPECT_TRUE(drawsColour(*chart, kBlue));
    query->close();
    EXPECT_EQ(chart->pointCount(), 0);
    EXPECT_TRUE(chart->labels().isEmpty());
    EXPECT_FALSE(drawsColour(*chart, kBlue)) << "the kept picture is drawn again";

    // Attached after last() and first(), so the moves made on purpose above are not counted.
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
    // No record belongs to this challenge, so the query opens with no rows; the plot must still
    // have an area.
    auto query = store_.open(sql::kNowChaSort, 7);
    auto chart = chartOver(*query, dailySteps());
    EXPECT_EQ(chart->pointCount(), 0);
    EXPECT_FALSE(chart->plotArea().isEmpty());
    EXPECT_FALSE(drawsColour(*chart, kBlue));

    auto single = store_.open(R"(SELECT * FROM "kztorvan:kzrecord" where rcd_dateint=20090710)");
    auto lone = chartOver(*single, dailySteps());
    EXPECT_EQ(lone->points(), (QList<QPointF>{{0, 12000}}));
    // A range from 12000 to 12000 would have no width to place the point in, so a single value
    // needs room on both sides.
    const AxisRange values = lone->valueAxisRange();
    EXPECT_LT(values.min, 12000);
    EXPECT_GT(values.max, 12000);
}

TEST_F(ChartTest, StationStripRowsRunDownwardWithPassAsTheValue) {
    auto query = store_.open(sql::kStnNavi, 1, "3");
    auto strip = chartOver(*query, {"", "stn_name", "pass", kBlue, true});

    EXPECT_EQ(strip->labels(), (QStringList{"ハジメノ", "コモレビノ", "アサツユバシ", "ソヨギダイ"}));
    // On the strip the two coordinates swap: x is the value and y the row. The first two stations
    // are passed, the last two are not.
    EXPECT_EQ(strip->points(), (QList<QPointF>{{1, 0}, {1, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(strip->rowAxisRange(), (AxisRange{-0.5, 3.5}));
    EXPECT_EQ(strip->valueAxisRange(), (AxisRange{0, 1}));
    EXPECT_TRUE(drawsColour(*strip, kBlue));

    query->reopen(sql::kStnNavi, {{"NowKM", FieldValue::decimal(Decimal::fromWhole(200))}});
    EXPECT_EQ(strip->points(), (QList<QPointF>{{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
    // All four values are now 1, yet the axis keeps 0 to 1 instead of making room around a single
    // value.
    EXPECT_EQ(strip->valueAxisRange(), (AxisRange{0, 1}));
}

TEST_F(ChartTest, LabelsThinOutWhenTheChartIsTooNarrowAndComeBackWhenItWidens) {
    auto query = store_.open(sql::kKzrecordSort);
    auto chart = chartOver(*query, dailySteps());
    // Counts the rows labelled at the present size, while labels() below still holds the text of
    // all five.
    auto shownLabels = [&] { return chart->labelledRows().size(); };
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
    // A label of exactly 20 pixels still fits on each row. 21 / 20 is just over one row and takes
    // a step of 2, and 61 / 20 = 3.05 rounds up to 4.
    EXPECT_EQ(labelStep(20, 220, rows), 1);
    EXPECT_EQ(labelStep(21, 220, rows), 2);
    EXPECT_EQ(labelStep(61, 220, rows), 4);
    // Zoomed into two rows, every label fits again.
    EXPECT_EQ(labelStep(61, 220, AxisRange{3, 5}), 1);
}

TEST(ValueScaleTicks, ASpanOfSubnormalValuesKeepsTheTicksAsked) {
    // Divided near the subnormal doubles, the step came out too small: 105 ticks for 100 intervals.
    const ValueScale scale = niceScale({0, 2.045e-321}, 108);
    EXPECT_LE(scale.ticks.size(), 103);
    EXPECT_LE(scale.range.min, 0);
    EXPECT_GE(scale.range.max, 2.045e-321);
}

struct ScaleCase {
    const char* name;
    AxisRange values;
    AxisRange range;
    // Counts both ends: 4000 to 14000 in steps of 2000 has six.
    int ticks;
    int decimals;
};

class NiceScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NiceScale, WidensToRoundTicksWithTheDecimalsTheStepNeeds) {
    const ScaleCase& c = GetParam();
    const ValueScale scale = niceScale(c.values);
    // The bounds may differ from the table by rounding, but the outer ticks further down must
    // equal them exactly, so that the axis begins and ends on a tick.
    EXPECT_DOUBLE_EQ(scale.range.min, c.range.min);
    EXPECT_DOUBLE_EQ(scale.range.max, c.range.max);
    ASSERT_EQ(scale.ticks.size(), c.ticks);
    EXPECT_EQ(scale.ticks.front(), scale.range.min);
    EXPECT_EQ(scale.ticks.back(), scale.range.max);
    EXPECT_EQ(scale.decimals, c.decimals);
    const QStringList texts = tickTexts(scale);
    // No two ticks may read the same. With four decimals, the seven ticks from 0.00005 to 0.00035
    // would share at most five texts, so five decimals are needed.
    EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), texts.size())
        << texts.join(u' ').toStdString();
}

// Stands for a bound that is missing; the scale then uses the other one, or zero if both are.
constexpr qreal kNaN = std::numeric_limits<qreal>::quiet_NaN();
constexpr qreal kInfinity = std::numeric_limits<qreal>::infinity();

// A bound that lies on a step moves out by one more, so 5000 to 8000 becomes 4000 to 9000, but
// zero stays an end: -10 to 0 becomes -15 to 0. Values too close together for their size are
// treated as one value and given room, as with 500000000000 and a ten-thousandth more. Infinity is
// replaced by a huge finite number, so the ticks remain finite.
INSTANTIATE_TEST_SUITE_P(
    Values, NiceScale,
    ::testing::Values(ScaleCase{"DailySteps", {5700, 12300}, {4000, 14000}, 6, 0},
                      ScaleCase{"MonthlySteps", {47250, 369750}, {0, 400000}, 5, 0},
                      ScaleCase{"MonthlyStepsWithASmallMonthStopAtZero", {1000, 369750}, {0, 400000}, 5, 0},
                      ScaleCase{"ALowestValueOnAStepGetsTheStepBelow", {5000, 8000}, {4000, 9000}, 6, 0},
                      ScaleCase{"BodyMass", {21.3, 24.9}, {21, 25}, 5, 0},
                      ScaleCase{"Tenths", {0.05, 0.45}, {0, 0.5}, 6, 1},
                      ScaleCase{"TenThousandths", {0.0001, 0.0003}, {0.00005, 0.00035}, 7, 5},
                      ScaleCase{"ALoneValue", {10800, 13200}, {10000, 14000}, 5, 0},
                      ScaleCase{"OneValueGetsRoom", {12000, 12000}, {10000, 14000}, 5, 0},
                      ScaleCase{"AllZeroStartsAtZero", {0, 0}, {0, 3}, 4, 0},
                      ScaleCase{"BodyFatFourthDecimalOfAHugeValueIsOneValue",
                                {500000000000, 500000000000.0001},
                                {400000000000, 600000000000},
                                5,
                                0},
                      ScaleCase{"TinyApartIsOneValue", {0, 1e-305}, {0, 3}, 4, 0},
                      ScaleCase{"HugeApart", {1e18, 9e18}, {0, 1e19}, 6, 0},
                      ScaleCase{"NegativeValues", {-30, -10}, {-35, -5}, 7, 0},
                      ScaleCase{"NegativeUpToZeroStopsAtZero", {-10, 0}, {-15, 0}, 4, 0},
                      ScaleCase{"AcrossZero", {-5, 5}, {-10, 10}, 5, 0},
                      ScaleCase{"AMissingBoundIsTheOther", {kNaN, 24.9}, {22, 28}, 4, 0},
                      ScaleCase{"NoBoundIsZero", {kNaN, kNaN}, {0, 3}, 4, 0},
                      ScaleCase{"InfinityIsTheLargest", {1, kInfinity}, {0, 1.5e300}, 4, 0}),
    CaseName());

} // namespace
} // namespace hk::test
