// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/data_source.h"
#include "store/catalogue.h"
#include "tests/support/named_case.h"
#include "tests/views/views_fixture.h"
#include "views/db_chart.h"

#include <QFontMetricsF>
#include <QTest>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// Checks how a mouse drag turns into a zoom, a scroll or an undo of both, and which rows keep a
// label afterwards. The functions that decide this are tested bare, with tables of cases and no
// widget. The drag tests open a query, put a data source and a shown chart over it, and send mouse
// events to places given as fractions of the plot. They then read the axis ranges back, so the
// layout must have settled before a place is computed. The century of months runs zoom, scroll and
// undo over 1200 rows and checks labels and drawn points at each stage.
struct ZoomCase {
    const char* name;
    QPoint release; // the press is at (100, 100)
    // False measures the drag along x with right as forward, true along y with down as forward;
    // forward zooms in and backward undoes.
    bool vertical;
    ZoomAction expected;
};

class DecideZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(DecideZoom, OnlyMovementAlongTheDirectionBeyond16PixelsCounts) {
    const ZoomCase& row = GetParam();
    EXPECT_EQ(decideZoom(QPoint(100, 100), row.release, row.vertical), row.expected);
}

// The cases come in pairs around the threshold: 16 pixels still count as a click, 17 as a drag.
// The others move far across the direction to show that this distance is left out: from (100, 100)
// to (116, 400) is 300 down but 16 right, hence None.
INSTANTIATE_TEST_SUITE_P(
    Drags, DecideZoom,
    ::testing::Values(ZoomCase{"Right16DoesNothing", {116, 100}, false, ZoomAction::None},
                      ZoomCase{"Right17ZoomsIn", {117, 100}, false, ZoomAction::ZoomIn},
                      ZoomCase{"Left16DoesNothing", {84, 100}, false, ZoomAction::None},
                      ZoomCase{"Left17Undoes", {83, 100}, false, ZoomAction::Undo},
                      ZoomCase{"FarDownButOnly16RightDoesNothing", {116, 400}, false, ZoomAction::None},
                      ZoomCase{"UpAnd17RightZoomsIn", {117, 0}, false, ZoomAction::ZoomIn},
                      ZoomCase{"FarDownAnd17LeftUndoes", {83, 300}, false, ZoomAction::Undo},
                      ZoomCase{"Down16DoesNothingOnTheStrip", {100, 116}, true, ZoomAction::None},
                      ZoomCase{"Down17ZoomsTheStrip", {100, 117}, true, ZoomAction::ZoomIn},
                      ZoomCase{"Up16DoesNothingOnTheStrip", {100, 84}, true, ZoomAction::None},
                      ZoomCase{"Up17UndoesOnTheStrip", {100, 83}, true, ZoomAction::Undo},
                      ZoomCase{
                          "FarSidewaysAnd16DownDoesNothingOnTheStrip", {400, 116}, true, ZoomAction::None},
                      ZoomCase{"FarSidewaysAnd16UpDoesNothingOnTheStrip", {0, 84}, true, ZoomAction::None},
                      ZoomCase{"LeftAnd17DownZoomsTheStrip", {0, 117}, true, ZoomAction::ZoomIn}),
    CaseName());

// Drags with the mouse over a shown chart.
class ChartDrag : public ::testing::Test {
protected:
    // Builds query, source and chart in the order they depend on each other; a test calls it once.
    // The window must be exposed and the pending events handled before it returns, since
    // plotPoint() reads the laid-out plot. The check is an EXPECT because an ASSERT needs a
    // function that returns void.
    DbChart& show(const CatalogueEntry& sql, ChartSpec definition) {
        query_ = store_.open(sql);
        source_ = std::make_unique<DataSource>(QStringLiteral("dso"), *query_);
        chart_ =
            std::make_unique<DbChart>(QStringLiteral("DBChart"), *source_, std::move(definition), nullptr);
        chart_->resize(600, 400);
        chart_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chart_.get()));
        QCoreApplication::processEvents();
        return *chart_;
    }

    // A point of the plot area, as fractions of its width and height, in the chart's pixels.
    QPoint plotPoint(qreal across, qreal down) const {
        // The plot is asked for anew at each call, so a place stays right after a resize. Rounding
        // to whole pixels shifts it by up to half a pixel, which is why the tests compare zoomed
        // ranges with a tolerance of 0.05 rows.
        const QRectF plot = chart_->plotArea();
        return QPointF(plot.left() + across * plot.width(), plot.top() + down * plot.height()).toPoint();
    }

    // The stop halfway makes a scroll arrive in two moves, which must add up to the full distance
    // between the two points.
    void drag(Qt::MouseButton button, QPoint from, QPoint to) {
        QWidget* surface = chart_.get();
        QTest::mousePress(surface, button, {}, from);
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, button, {}, to);
    }

    // Members are destroyed from the last to the first, so the chart goes before its source, the
    // source before its query and the query before the store. Keep this order.
    ViewsStore store_;
    std::unique_ptr<Query> query_;
    std::unique_ptr<DataSource> source_;
    std::unique_ptr<DbChart> chart_;
};

ChartSpec monthlySteps() {
    return {"全ての挑戦回数の月別歩数グラフ", "rcd_date", "rcd_footstep", QColor(0, 128, 0)};
}

TEST_F(ChartDrag, ForwardDragZoomsTheRowsAndBackwardDragRestoresEverything) {
    DbChart& chart = show(sql::kKzrecordSort, monthlySteps());
    const AxisRange rows = chart.rowAxisRange();
    const AxisRange values = chart.valueAxisRange();
    // Five rows, with half a row of room at either end.
    ASSERT_EQ(rows, (AxisRange{-0.5, 4.5}));

    // The range is five rows wide from -0.5, so 0.2 across is row 0.5 and 0.6 is row 2.5. The way
    // down from 0.3 to 0.8 must leave the value axis alone.
    drag(Qt::LeftButton, plotPoint(0.2, 0.3), plotPoint(0.6, 0.8));
    EXPECT_NEAR(chart.rowAxisRange().min, 0.5, 0.05);
    EXPECT_NEAR(chart.rowAxisRange().max, 2.5, 0.05);
    EXPECT_EQ(chart.valueAxisRange(), values);
    // Drawing at the new scale keeps the zoom.
    QCoreApplication::processEvents();
    EXPECT_NEAR(chart.rowAxisRange().min, 0.5, 0.05);
    EXPECT_NEAR(chart.rowAxisRange().max, 2.5, 0.05);

    // Scrolling moves the rows with the pointer, and a backward drag undoes it too.
    const AxisRange zoomed = chart.rowAxisRange();
    // A quarter of the plot is half a row of the two now shown. The content follows the pointer to
    // the right, so both ends of the range drop by 0.5.
    drag(Qt::RightButton, plotPoint(0.5, 0.5), plotPoint(0.75, 0.2));
    EXPECT_NEAR(chart.rowAxisRange().min, zoomed.min - 0.5, 0.05);
    EXPECT_NEAR(chart.rowAxisRange().max, zoomed.max - 0.5, 0.05);
    EXPECT_EQ(chart.valueAxisRange(), values);

    // One backward drag takes back zoom and scroll together, whatever its length beyond the
    // threshold. The comparison is exact, since the full range has to come back and not something
    // near it.
    drag(Qt::LeftButton, plotPoint(0.7, 0.5), plotPoint(0.3, 0.5));
    EXPECT_EQ(chart.rowAxisRange(), rows);
    EXPECT_EQ(chart.valueAxisRange(), values);
}

TEST_F(ChartDrag, ShortOrSidewaysDragsChangeNothing) {
    DbChart& chart = show(sql::kKzrecordSort, monthlySteps());
    const AxisRange rows = chart.rowAxisRange();
    const QPoint from = plotPoint(0.5, 0.5);
    // The first drag stops right at the threshold, the second goes far but mostly down; neither
    // may zoom.
    drag(Qt::LeftButton, from, from + QPoint(16, 0));
    drag(Qt::LeftButton, from, from + QPoint(5, 150));
    EXPECT_EQ(chart.rowAxisRange(), rows);
}

TEST_F(ChartDrag, StationStripZoomsAndScrollsDownwardOnly) {
    DbChart& strip = show(sql::kStnNavi, {"", "stn_name", "pass", QColor(0, 0, 255), true});
    const AxisRange rows = strip.rowAxisRange();
    ASSERT_EQ(rows, (AxisRange{-0.5, 3.5}));
    const QPoint middle = plotPoint(0.5, 0.5);

    // On the strip the rows run downward, so 200 pixels sideways count for nothing and 16 down are
    // one too few.
    drag(Qt::LeftButton, middle, middle + QPoint(200, 16));
    EXPECT_EQ(strip.rowAxisRange(), rows);

    // From the top to the middle of four rows is the first two: -0.5 to 1.5.
    drag(Qt::LeftButton, plotPoint(0.1, 0.0), plotPoint(0.9, 0.5));
    EXPECT_NEAR(strip.rowAxisRange().min, -0.5, 0.05);
    EXPECT_NEAR(strip.rowAxisRange().max, 1.5, 0.05);
    EXPECT_EQ(strip.valueAxisRange(), (AxisRange{0, 1}));

    // Dragging down moves the rows down: earlier rows come into view at the top.
    drag(Qt::RightButton, plotPoint(0.5, 0.2), plotPoint(0.9, 0.6));
    // The pointer went down 0.4 of a two-row range, which is 0.8 rows: -0.5 becomes -1.3 and 1.5
    // becomes 0.7. The range may thus run past the first row.
    EXPECT_NEAR(strip.rowAxisRange().min, -1.3, 0.05);
    EXPECT_NEAR(strip.rowAxisRange().max, 0.7, 0.05);

    drag(Qt::LeftButton, plotPoint(0.5, 0.8), plotPoint(0.5, 0.3));
    EXPECT_EQ(strip.rowAxisRange(), rows);
}

// The rows labelled over a range: inside it, and far enough apart not to overlap.
struct LabelCase {
    const char* name;
    int rows;
    AxisRange range;
};

class RowLabelsOverARange : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RowLabelsOverARange, AreInsideItAndNeverOverlap) {
    constexpr qreal kPlot = 900;  // pixels along the rows
    constexpr qreal kExtent = 15; // a turned label's height and its gap
    const LabelCase& c = GetParam();
    // The step is the smallest number of rows that gives a label its room. For 36500 rows on 900
    // pixels, 15 pixels span 608.3 rows, so the step has to be at least 609.
    const int step = labelStep(kExtent, kPlot, c.range);
    const QList<int> rows = labelledRows(c.rows, step, c.range);
    const qreal pixelsPerRow = kPlot / (c.range.max - c.range.min);
    ASSERT_FALSE(rows.isEmpty());
    // Sixty gaps of 15 pixels fit into 900, and one more label than gaps.
    EXPECT_LE(rows.size(), int(kPlot / kExtent) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_GE(rows[i], c.range.min) << rows[i];
        EXPECT_LE(rows[i], c.range.max) << rows[i];
        // The range can end beyond the last row, as in 36300.5 to 36800.5, so staying inside it is
        // not enough.
        EXPECT_LT(rows[i], c.rows);
        if (i > 0) {
            // The tolerance absorbs rounding where the gap fits exactly: 1200 rows on 900 pixels
            // are 0.75 pixels each, and a step of 20 gives just 15.
            EXPECT_GE((rows[i] - rows[i - 1]) * pixelsPerRow, kExtent - 1e-9) << rows[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RowLabelsOverARange,
                         ::testing::Values(LabelCase{"Days36500Whole", 36500, {-0.5, 36499.5}},
                                           LabelCase{"Days36500ZoomedToAYear", 36500, {20000.3, 20365.7}},
                                           LabelCase{"Days36500ZoomedToAWeek", 36500, {30000.2, 30007.1}},
                                           LabelCase{"Days36500ScrolledPastTheStart", 36500, {-120.4, 240.9}},
                                           LabelCase{
                                               "Days36500ScrolledPastTheEnd", 36500, {36300.5, 36800.5}},
                                           LabelCase{"Months1200Whole", 1200, {-0.5, 1199.5}},
                                           LabelCase{"Months1200ZoomedToTenYears", 1200, {480.6, 600.4}},
                                           LabelCase{"Months1200ZoomedToThreeMonths", 1200, {99.9, 102.1}},
                                           LabelCase{"Stations35Whole", 35, {-0.5, 34.5}}),
                         CaseName());

TEST(RowLabels, ARangeBetweenTwoRowsOrBesideTheRowsLabelsNone) {
    // No whole number lies between 2.1 and 2.9; the next two ranges end before row 0 and start
    // after row 9.
    EXPECT_EQ(labelledRows(10, 1, {2.1, 2.9}), QList<int>{});
    EXPECT_EQ(labelledRows(10, 1, {-5, -0.5}), QList<int>{});
    EXPECT_EQ(labelledRows(10, 1, {9.5, 20}), QList<int>{});
    EXPECT_EQ(labelledRows(0, 1, {-0.5, 0.5}), QList<int>{});
    // Labels fall on multiples of the step counted from row 0, not from the start of the range,
    // and both bounds belong to it. Labels therefore stay on the same rows while the chart
    // scrolls.
    EXPECT_EQ(labelledRows(10, 3, {1, 9}), (QList<int>{3, 6, 9}));
}

// A shown chart of a hundred years of months, zoomed by the mouse: its axis
// holds labels of rows inside the range only, apart enough not to overlap, and
// its series only the points the plot shows.
struct MonthZoomCase {
    const char* name;
    qreal from, to; // fractions of the plot's width
};

// The recursion yields i from 0 to 1199, thus 1925/01 to 2024/12, with values from 200000 to
// 244363. The closing "or 1" makes the condition true whatever the table holds.
constexpr CatalogueEntry kMonthsOfACentury{
    "qryMonths", R"(with recursive m(i) as (select 0 union all select i + 1 from m where i < 1199)
        select printf('%04d/%02d', 1925 + i / 12, i % 12 + 1) as rcd_ym, 200000 + (i * 37) % 90000 as steps
        from m where exists (select 1 from "kztorvan") or 1)"};

// ChartDrag already is a GoogleTest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class ZoomedMonths : public ChartDrag, public ::testing::WithParamInterface<MonthZoomCase> {
protected:
    // Must stay one more than the limit of i in the query above.
    static constexpr int kMonths = 1200;
    DbChart& showMonths() {
        DbChart& chart =
            show(kMonthsOfACentury, {"全ての挑戦回数の月別歩数グラフ", "rcd_ym", "steps", QColor(0, 128, 0)});
        chart.resize(996, 334);
        QCoreApplication::processEvents();
        return chart;
    }

    // Each label's row and its place along the plot, in pixels.
    void expectLabelsInsideAndApart(DbChart& chart) {
        const AxisRange range = chart.rowAxisRange();
        const qreal extent = QFontMetricsF(chart.labelFont()).height();
        const qreal plotWidth = chart.plotArea().width();
        const qreal pixelsPerRow = plotWidth / (range.max - range.min);
        const QList<int> rows = chart.labelledRows();
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // next step.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_LE(rows.size(), int(plotWidth / extent) + 1);
        // Far enough to the left that the first label passes the distance check.
        qreal previous = -1e9;
        for (const int row : rows) {
            EXPECT_GE(row, range.min);
            EXPECT_LE(row, range.max);
            EXPECT_LT(row, kMonths);
            EXPECT_GE((row - previous) * pixelsPerRow, extent) << row;
            previous = row;
        }
        const QList<QPointF> drawn = chart.drawnPoints();
        ASSERT_FALSE(drawn.isEmpty());
        for (const QPointF& point : drawn) {
            // The slack admits the neighbours just outside, from which the line runs in over the
            // plot's edge. A zoom to 359.5 through 755.5 may draw rows 358 to 757.
            EXPECT_GE(point.x(), std::floor(range.min) - 1);
            EXPECT_LE(point.x(), std::ceil(range.max) + 1);
        }
        EXPECT_EQ(chart.pointCount(), kMonths) << "the chart keeps every point";
    }
};

TEST_P(ZoomedMonths, ShowOnlyTheLabelsAndPointsInsideTheirRangeBeforeAndAfter) {
    DbChart& chart = showMonths();
    expectLabelsInsideAndApart(chart);
    drag(Qt::LeftButton, plotPoint(GetParam().from, 0.5), plotPoint(GetParam().to, 0.5));
    const AxisRange zoomed = chart.rowAxisRange();
    ASSERT_LT(zoomed.max - zoomed.min, kMonths) << "zoomed";
    expectLabelsInsideAndApart(chart);
    // Moves the range back by 0.3 of its width. For NearTheStart, -0.5 to 119.5 becomes -36.5 to
    // 83.5, so labels are also checked with empty room before the first row.
    drag(Qt::RightButton, plotPoint(0.5, 0.5), plotPoint(0.8, 0.5));
    expectLabelsInsideAndApart(chart);
    drag(Qt::LeftButton, plotPoint(0.9, 0.5), plotPoint(0.1, 0.5));
    EXPECT_EQ(chart.rowAxisRange(), (AxisRange{-0.5, kMonths - 0.5}));
    expectLabelsInsideAndApart(chart);
}

// The narrowest drag, 0.02 of the plot, still has to exceed 16 pixels. That takes a plot about 850
// pixels wide, so making the chart narrower would turn this case into a click.
INSTANTIATE_TEST_SUITE_P(Drags, ZoomedMonths,
                         ::testing::Values(MonthZoomCase{"AThird", 0.3, 0.63},
                                           MonthZoomCase{"ATenth", 0.45, 0.55},
                                           MonthZoomCase{"NearTheStart", 0.0, 0.1},
                                           MonthZoomCase{"NearTheEnd", 0.92, 1.0},
                                           MonthZoomCase{"AFewMonths", 0.5, 0.52}),
                         CaseName());

} // namespace
} // namespace hk::test
