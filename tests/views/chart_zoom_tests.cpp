#include "controls/data_source.h"
#include "store/catalogue.h"
#include "tests/support/named_case.h"
#include "tests/views/views_fixture.h"
#include "views/db_chart.h"

#include <QTest>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

struct ZoomCase {
    const char* name;
    QPoint release; // the press is at (100, 100)
    bool vertical;
    ZoomAction expected;
};

class DecideZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(DecideZoom, OnlyMovementAlongTheDirectionBeyond16PixelsCounts) {
    const ZoomCase& row = GetParam();
    EXPECT_EQ(decideZoom(QPoint(100, 100), row.release, row.vertical), row.expected);
}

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

    // A point of the plot area, as fractions of its width and height, in viewport pixels.
    QPoint plotPoint(qreal across, qreal down) const {
        const QRectF plot = chart_->chart()->plotArea();
        const QPointF inChart(plot.left() + across * plot.width(), plot.top() + down * plot.height());
        return chart_->mapFromScene(chart_->chart()->mapToScene(inChart));
    }

    void drag(Qt::MouseButton button, QPoint from, QPoint to) {
        QWidget* viewport = chart_->viewport();
        QTest::mousePress(viewport, button, {}, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, button, {}, to);
    }

    ViewsStore store_;
    std::unique_ptr<Query> query_;
    std::unique_ptr<DataSource> source_;
    std::unique_ptr<DbChart> chart_;
};

ChartSpec monthlySteps() {
    return {"全ての挑戦回数の月別歩数グラフ", "Series2", "rcd_date", "rcd_footstep", QColor(0, 128, 0)};
}

TEST_F(ChartDrag, ForwardDragZoomsTheRowsAndBackwardDragRestoresEverything) {
    DbChart& chart = show(sql::kKzrecordSort, monthlySteps());
    const AxisRange rows = chart.rowAxisRange();
    const AxisRange values = chart.valueAxisRange();
    ASSERT_EQ(rows, (AxisRange{-0.5, 4.5}));

    drag(Qt::LeftButton, plotPoint(0.2, 0.3), plotPoint(0.6, 0.8));
    EXPECT_NEAR(chart.rowAxisRange().min, 0.5, 0.05);
    EXPECT_NEAR(chart.rowAxisRange().max, 2.5, 0.05);
    EXPECT_EQ(chart.valueAxisRange(), values);
    // Relabelling for the new scale keeps the zoom.
    QCoreApplication::processEvents();
    EXPECT_NEAR(chart.rowAxisRange().min, 0.5, 0.05);
    EXPECT_NEAR(chart.rowAxisRange().max, 2.5, 0.05);

    // Scrolling moves the rows with the pointer, and a backward drag undoes it too.
    const AxisRange zoomed = chart.rowAxisRange();
    drag(Qt::RightButton, plotPoint(0.5, 0.5), plotPoint(0.75, 0.2));
    EXPECT_NEAR(chart.rowAxisRange().min, zoomed.min - 0.5, 0.05);
    EXPECT_NEAR(chart.rowAxisRange().max, zoomed.max - 0.5, 0.05);
    EXPECT_EQ(chart.valueAxisRange(), values);

    drag(Qt::LeftButton, plotPoint(0.7, 0.5), plotPoint(0.3, 0.5));
    EXPECT_EQ(chart.rowAxisRange(), rows);
    EXPECT_EQ(chart.valueAxisRange(), values);
}

TEST_F(ChartDrag, ShortOrSidewaysDragsChangeNothing) {
    DbChart& chart = show(sql::kKzrecordSort, monthlySteps());
    const AxisRange rows = chart.rowAxisRange();
    const QPoint from = plotPoint(0.5, 0.5);
    drag(Qt::LeftButton, from, from + QPoint(16, 0));
    drag(Qt::LeftButton, from, from + QPoint(5, 150));
    EXPECT_EQ(chart.rowAxisRange(), rows);
}

TEST_F(ChartDrag, StationStripZoomsAndScrollsDownwardOnly) {
    DbChart& strip = show(sql::kStnNavi, {"", "Series7", "stn_name", "pass", QColor(0, 0, 255), true});
    const AxisRange rows = strip.rowAxisRange();
    ASSERT_EQ(rows, (AxisRange{-0.5, 3.5}));
    const QPoint middle = plotPoint(0.5, 0.5);

    drag(Qt::LeftButton, middle, middle + QPoint(200, 16));
    EXPECT_EQ(strip.rowAxisRange(), rows);

    drag(Qt::LeftButton, plotPoint(0.1, 0.0), plotPoint(0.9, 0.5));
    EXPECT_NEAR(strip.rowAxisRange().min, -0.5, 0.05);
    EXPECT_NEAR(strip.rowAxisRange().max, 1.5, 0.05);
    EXPECT_EQ(strip.valueAxisRange(), (AxisRange{0, 1}));

    // Dragging down moves the rows down: earlier rows come into view at the top.
    drag(Qt::RightButton, plotPoint(0.5, 0.2), plotPoint(0.9, 0.6));
    EXPECT_NEAR(strip.rowAxisRange().min, -1.3, 0.05);
    EXPECT_NEAR(strip.rowAxisRange().max, 0.7, 0.05);

    drag(Qt::LeftButton, plotPoint(0.5, 0.8), plotPoint(0.5, 0.3));
    EXPECT_EQ(strip.rowAxisRange(), rows);
}

} // namespace
} // namespace hk::test
