// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/data_source.h"
#include "controls/db_grid.h"
#include "controls/grid_cells.h"
#include "store/catalogue.h"
#include "store/data_set.h"
#include "tests/support/named_case.h"
#include "tests/views/views_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

// Checks the grid control through its model, headers, selection and scroll bars, over queries that
// run against a small real store. A grid test opens a query from the fixture's store, puts a grid
// on it, and then moves, closes or reopens the query and looks at what the grid shows. Clicks and
// keys are tried the other way round: there the query must follow the grid. The last part needs no
// store and holds the shortening of cell texts against Qt's own elision.
const QVector<GridColumn> kHistoryColumns = {
    {"cha_count", "挑戦回数", 69, Qt::AlignCenter},
    {"rcd_date", "歩行日", 101, Qt::AlignCenter},
    {"rcd_youbi", "曜日", 38, Qt::AlignCenter},
    {"rcd_footstep", "歩数(歩)", 85},
    {"rcd_km", "距離(km)", 74},
    {"rcd_weight", "体重(kg)", 66},
    {"bmi", "BMI(%)", 60},
    {"bfp", "体脂肪率(%)", 97},
    {"diary", "メモ", 478},
};

// The first member names a column of the result. For an aggregate that is the expression itself,
// so its spelling has to match what the query calls it.
const QVector<GridColumn> kChallengeColumns = {
    {"cha_count", "挑戦回数", 76, Qt::AlignCenter},
    {"MIN(rcd_date)", "開始日", 127, Qt::AlignCenter},
    {"MAX(rcd_date)", "終了日", 139, Qt::AlignCenter},
    {"SUM(rcd_footstep)", "歩数（歩）", 125},
    {"SUM(rcd_km)", "歩行距離（km）", 118},
    {"AVG(rcd_weight)", "平均体重（kg）", 104},
    {"AVG(bmi)", "平均BMI（%）", 96},
    {"AVG(bfp)", "平均体脂肪率（%）", 134},
};

// Reads the display role as a string, so a missing value and an empty text both come out as "". A
// test that cares about the difference has to look at the cell's data itself.
QStringList rowTexts(const QAbstractItemModel& model, int row) {
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.index(row, column).data().toString();
    return texts;
}

// The current-row mark lives in the model's vertical header: "▶" for the current row, an empty
// text for the others.
QString mark(const QAbstractItemModel& model, int row) {
    return model.headerData(row, Qt::Vertical).toString();
}

class GridTest : public ::testing::Test {
protected:
    // The grid is built on a reference to the source, so the source is kept in the fixture and not
    // in a local that ends with this call.
    std::unique_ptr<DbGrid> gridOver(Query& query, const QVector<GridColumn>& columns) {
        source_ = std::make_unique<DataSource>(QStringLiteral("dso"), query);
        auto grid = std::make_unique<DbGrid>(QStringLiteral("dbg"), *source_, columns, nullptr);
        // The nine history columns add up to 1068 pixels, so at 700 they do not all fit. The
        // height is small too, and tests that click a row make the grid taller first.
        grid->resize(700, 90);
        return grid;
    }

    // Declared before the source and so destroyed after it: the store and its database are still
    // there while the source goes.
    ViewsStore store_;
    std::unique_ptr<DataSource> source_;
};

TEST_F(GridTest, HistoryShowsDisplayTextsInDateOrderWithEmptyCellsForMissingValues) {
    auto query = store_.open(sql::kKzrecordSort);
    auto grid = gridOver(*query, kHistoryColumns);
    const QAbstractItemModel& model = *grid->model();

    ASSERT_EQ(model.rowCount(), 5);
    ASSERT_EQ(model.columnCount(), 9);
    // The fixture holds decimals as whole counts of 0.0001, so 56000 reads as 5.6 and 655000 as
    // 65.5. This day was stored second but comes first by date.
    EXPECT_EQ(rowTexts(model, 0),
              (QStringList{"1", "2009/07/01", "水", "8000", "5.6", "65.5", "22.5", "20.1", "はじめ"}));
    EXPECT_EQ(rowTexts(model, 1), (QStringList{"1", "2009/07/02", "木", "5000", "3.5", "", "", "", ""}));
    // An empty text would also read as "", so this tells a missing weight from an empty one.
    EXPECT_TRUE(model.index(1, 5).data().isNull());
    // Zeros at the end are dropped, 640000 units giving "64", while 221453 units keep all four
    // places as "22.1453".
    EXPECT_EQ(rowTexts(model, 3),
              (QStringList{"2", "2009/07/10", "金", "12000", "8.4", "64", "22.1453", "", "二回目"}));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "歩数(歩)");
}

TEST_F(GridTest, BestAndWorstListTiesOldestFirstAsTheQueryOrdersThem) {
    const QVector<GridColumn> columns = {{"rcd_date", "歩行日", 112, Qt::AlignCenter},
                                         {"rcd_footstep", "歩数(歩)", 97}};
    auto best = store_.open(sql::kFootstepBest);
    auto bestGrid = gridOver(*best, columns);
    QStringList bestDays;
    for (int row = 0; row < bestGrid->model()->rowCount(); ++row)
        bestDays << bestGrid->model()->index(row, 0).data().toString();
    // 2009/07/01 and 2009/07/05 both have 8000 steps, and the later day was stored first. Storage
    // order would swap them, so the expected list holds only if ties are sorted by date.
    EXPECT_EQ(bestDays, (QStringList{"2009/07/10", "2009/07/01", "2009/07/05", "2009/07/02", "2009/08/01"}));

    auto worst = store_.open(sql::kFootstepWorst);
    auto worstGrid = gridOver(*worst, columns);
    QStringList worstDays;
    for (int row = 0; row < worstGrid->model()->rowCount(); ++row)
        worstDays << worstGrid->model()->index(row, 0).data().toString();
    // Not the best list read backwards: the steps now rise, but the tied days still stand with the
    // older one first.
    EXPECT_EQ(worstDays, (QStringList{"2009/08/01", "2009/07/02", "2009/07/01", "2009/07/05", "2009/07/10"}));
}

TEST_F(GridTest, ChallengeTotalsShowTheEnginesAggregatesFoundByName) {
    auto query = store_.open(sql::kChallengeRecord);
    auto grid = gridOver(*query, kChallengeColumns);
    const QAbstractItemModel& model = *grid->model();

    // One row for each challenge. Sums take in all its days, 8000 + 8000 + 5000 = 21000, while
    // averages leave out a day without a value: challenge 1 has three days, yet its weight is
    // (64.5 + 65.5) / 2 = 65.
    ASSERT_EQ(model.rowCount(), 2);
    // Challenge 1: weights 64.5 and 65.5, BMIs 22 and 22.5, body fat only on one day.
    EXPECT_EQ(rowTexts(model, 0),
              (QStringList{"1", "2009/07/01", "2009/07/05", "21000", "14.7", "65", "22.25", "20.1"}));
    // Challenge 2 has no body fat at all: its average is empty.
    EXPECT_EQ(rowTexts(model, 1),
              (QStringList{"2", "2009/07/10", "2009/08/01", "15000", "10.5", "64", "22.1453", ""}));
}

TEST_F(GridTest, CellsAlignAsGivenOrByKindAndTitlesAreLeftUnlessCentred) {
    auto query = store_.open(sql::kKzrecordSort);
    auto grid = gridOver(*query, kHistoryColumns);
    const QAbstractItemModel& model = *grid->model();
    auto alignment = [&](int column) {
        return model.index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };

    EXPECT_EQ(alignment(0), Qt::AlignCenter);                   // cha_count, centred
    // This column and the two below give no alignment in kHistoryColumns, so the kind of the field
    // decides.
    EXPECT_EQ(alignment(3), Qt::AlignRight | Qt::AlignVCenter); // rcd_footstep, integer
    EXPECT_EQ(alignment(4), Qt::AlignRight | Qt::AlignVCenter); // rcd_km, decimal
    EXPECT_EQ(alignment(8), Qt::AlignLeft | Qt::AlignVCenter);  // diary, text

    // The header's alignment also carries a vertical part, which the mask takes off before
    // comparing.
    EXPECT_EQ(grid->horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    grid->setTitlesCentred(true);
    EXPECT_EQ(grid->horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(GridTest, CurrentRowFollowsMovesAndReopens) {
    auto query = store_.open(sql::kKzrecordSort);
    auto grid = gridOver(*query, kHistoryColumns);
    grid->show();
    const QAbstractItemModel& model = *grid->model();

    // Nothing has moved yet: an opened query stands on its first row, and the grid shows that from
    // the start.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(mark(model, 0), "▶");

    query->last(); // what the navigator does after every re-open
    EXPECT_EQ(grid->currentIndex().row(), 4);
    // selectedRows counts rows selected in full, so a size of 1 also says that row 0 was let go
    // when row 4 was taken.
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(4, {}));
    EXPECT_EQ(mark(model, 4), "▶");
    EXPECT_EQ(mark(model, 0), "");
    // The middle of the cell must lie inside the viewport: being current is not enough, the grid
    // has to scroll to the row as well.
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(model.index(4, 0)).center()));

    // Opening again puts the query back on row 0, so the grid must scroll up here and down again
    // for the next last().
    query->open();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(model.index(0, 0)).center()));
    query->last();
    EXPECT_EQ(grid->currentIndex().row(), 4);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(model.index(4, 0)).center()));

    query->close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(grid->currentIndex().isValid());
    // Titles come from the column list and not from the result, so they stay when the query is
    // closed.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "挑戦回数");
}

TEST_F(GridTest, AGridOnAHiddenPageShowsTheCurrentRowWhenItAppears) {
    auto query = store_.open(sql::kKzrecordSort);
    auto grid = gridOver(*query, kHistoryColumns);
    // The move comes before the grid is first shown, so scrolling at the time of the move is not
    // enough: row 4 must be in view once the grid has been laid out.
    query->last();
    grid->show();
    QCoreApplication::processEvents();
    const QModelIndex last = grid->model()->index(4, 0);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last).center()));
}

// What a list that keeps its picture shows after changes made while it was hidden
// (a move, a new reading, a resize) is what a list beside it that keeps none draws
// after the same.
TEST_F(GridTest, AKeptPictureShowsWhatTheListDrawsAfterChangesWhileHidden) {
    auto query = store_.open(sql::kNowChaSort, 1);
    // Both grids share this one source, so every move and reading reaches the two alike and any
    // difference in the images comes from the kept picture.
    DataSource source(QStringLiteral("dso"), *query);
    const QVector<GridColumn> columns = {{"rcd_date", "歩行日", 101}, {"rcd_footstep", "歩数(歩)", 85}};
    QWidget window;
    window.resize(500, 200);
    DbGrid kept(QStringLiteral("kept"), source, columns, &window);
    DbGrid plain(QStringLiteral("plain"), source, columns, &window);
    // As on a locked panel: neither takes the focus or the mouse.
    for (DbGrid* grid : {&kept, &plain}) {
        // Focus or a pointer over one grid could change how it is drawn and make the images differ
        // for a reason that has nothing to do with the picture.
        grid->setFocusPolicy(Qt::NoFocus);
        grid->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    kept.keepPicture();
    // Both get the same size, and 250 leaves them side by side without overlap, as the widest size
    // used is 240.
    const auto place = [&](QSize size) {
        kept.setGeometry(QRect(QPoint(0, 0), size));
        plain.setGeometry(QRect(QPoint(250, 0), size));
    };
    const auto sameCells = [&] {
        kept.show();
        plain.show();
        QCoreApplication::processEvents();
        // Only the viewports are compared, so headers and scroll bars play no part.
        return kept.viewport()->grab().toImage() == plain.viewport()->grab().toImage();
    };
    // Hiding comes first, so that the change reaches the grids while neither is on screen. Both
    // are shown again only by the next sameCells().
    const auto whileHidden = [&](const std::function<void()>& change) {
        kept.hide();
        plain.hide();
        change();
        QCoreApplication::sendPostedEvents(); // the picture is drawn again here
    };
    place({240, 110});
    window.show();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    // The two must agree before any change, or the comparisons below would prove nothing.
    EXPECT_TRUE(sameCells());

    whileHidden([&] { query->moveTo(1); });
    EXPECT_TRUE(sameCells()) << "moved";
    // Challenge 2 has two days where challenge 1 has three, so both the number of rows and their
    // texts change.
    whileHidden([&] { query->reopen(sql::kNowChaSort, {{"cha_count", FieldValue::integer(2)}}); });
    EXPECT_TRUE(sameCells()) << "read again";
    whileHidden([&] {
        // The reading above left the query on its first row, so this is a real move. It comes with
        // the new size before any redraw, and the picture has to show both.
        query->moveTo(1);
        place({200, 60});
    });
    EXPECT_TRUE(sameCells()) << "resized";
}

TEST_F(GridTest, ClickingARowSelectsItAndMovesTheDataSet) {
    auto query = store_.open(sql::kKzrecordSort);
    auto grid = gridOver(*query, kHistoryColumns);
    // High enough for row 2 to be in view, since the click goes to the place of its cell.
    grid->resize(700, 300);
    grid->show();
    const QModelIndex target = grid->model()->index(2, 3);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(target).center());

    EXPECT_EQ(query->currentRow(), 2);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));
    // One index for each column means that the whole row is selected, and no other row with it.
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), kHistoryColumns.size());
    EXPECT_EQ(mark(*grid->model(), 2), "▶");
}

TEST_F(GridTest, NothingCanBeEdited) {
    auto query = store_.open(sql::kKzrecordSort);
    auto grid = gridOver(*query, kHistoryColumns);
    grid->resize(700, 300);
    grid->show();
    // The memo of 2009/07/02, which is empty, so any text that got in would show.
    const QModelIndex cell = grid->model()->index(1, 8);
    EXPECT_FALSE(grid->model()->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->setData(cell, "x"));

    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid->viewport(), Qt::Key_F2);
    QTest::keyClick(grid->viewport(), Qt::Key_A);
    // Item views make their editors children of the viewport, so finding none there means that no
    // editor was opened.
    EXPECT_EQ(grid->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(grid->model()->index(1, 8).data().toString(), "");
}

TEST_F(GridTest, WidthsAsGivenDraggedWidthsSurviveAReopenAndSelectionStaysVisibleUnfocused) {
    auto query = store_.open(sql::kKzrecordSort);
    auto grid = gridOver(*query, kHistoryColumns);
    EXPECT_EQ(grid->columnWidth(0), 69);
    EXPECT_EQ(grid->columnWidth(8), 478);
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);

    grid->horizontalHeader()->resizeSection(1, 150); // as a drag of the border does
    // Reading again must not lay out the columns anew: the dragged 150 stays and the 101 of the
    // column list does not come back.
    query->open();
    EXPECT_EQ(grid->columnWidth(1), 150);

    grid->setColumnsResizable(false);
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);

    // Qt draws a widget in an inactive window with the Inactive colours. With both groups equal,
    // the selected row looks the same there.
    const QPalette colours = grid->palette();
    EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::Highlight),
              colours.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::HighlightedText),
              colours.color(QPalette::Active, QPalette::HighlightedText));
}

TEST_F(GridTest, CtrlEndAndCtrlHomeGoToTheLastAndFirstRowAndKeepTheColumnsInView) {
    auto query = store_.open(sql::kKzrecordSort);
    auto grid = gridOver(*query, kHistoryColumns);
    grid->resize(400, 90); // narrower than the columns, a few rows high
    grid->show();
    QScrollBar& sideways = *grid->horizontalScrollBar();
    // With nothing to scroll, the checks of the sideways position below would hold whatever the
    // keys did.
    ASSERT_GT(sideways.maximum(), 0);
    for (const int scrolled : {0, 2}) {
        SCOPED_TRACE(scrolled);
        sideways.setValue(scrolled);
        QTest::keyClick(grid->viewport(), Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(query->currentRow(), 4);
        // The scroll value serves as the column number too, so the cell looked at is one that
        // should be in view at that position.
        EXPECT_TRUE(
            grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(4, scrolled)).center()));
        EXPECT_EQ(sideways.value(), scrolled) << "the memo column does not scroll into view";
        QTest::keyClick(grid->viewport(), Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(query->currentRow(), 0);
        EXPECT_EQ(sideways.value(), scrolled);
        // A single step from row 0 must leave the columns in place as well, not only the jumps to
        // the ends.
        QTest::keyClick(grid->viewport(), Qt::Key_Down);
        EXPECT_EQ(query->currentRow(), 1);
        EXPECT_EQ(sideways.value(), scrolled);
    }
}

TEST_F(GridTest, AnEmptyResultShowsTitlesAndNoRows) {
    // The fixture has challenges 1 and 2 only, so asking for 7 gives a valid result without rows.
    auto query = store_.open(sql::kNowChaSort, 7);
    auto grid = gridOver(*query, kHistoryColumns);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->model()->columnCount(), 9);
    EXPECT_FALSE(grid->currentIndex().isValid());
}

struct ShownCase {
    const char* name;
    QString text;
};

class CellText : public testing::TestWithParam<ShownCase> {};

TEST_P(CellText, IsWhatEllipsisOfTheWholeTextShows) {
    const QFontMetrics metrics(QApplication::font());
    // No room at all, room for a few characters, and room for a short text whole.
    for (const int width : {0, 40, 300}) {
        // Qt's elision of the full text is the yardstick: a shortcut for long texts has to give
        // exactly the same characters.
        EXPECT_EQ(GridCells::shownText(GetParam().text, metrics, width),
                  metrics.elidedText(GetParam().text, Qt::ElideRight, width))
            << width;
    }
}

// Here the number of characters says nothing about the width: with "abc" after them there are 703,
// yet only three take up room.
const QString kJoiners = QString(700, QChar(0x200D)); // zero width

// The long texts run to tens of thousands of characters. A blossom takes two UTF-16 units, so a
// cut by count in "a🌸" repeated can fall inside a pair.
INSTANTIATE_TEST_SUITE_P(
    Texts, CellText,
    testing::Values(ShownCase{"short", QStringLiteral("朝の散歩")},
                    ShownCase{"long_ascii", QStringLiteral("Walked to the park. ").repeated(2000)},
                    ShownCase{"long_japanese",
                              QStringLiteral("朝の散歩 7000 歩、公園で桜を見た。").repeated(2000)},
                    ShownCase{"cut_between_a_pair", QStringLiteral("a🌸").repeated(400)},
                    ShownCase{"joiners_then_text", kJoiners + QStringLiteral("abc")},
                    ShownCase{"joiners_then_long_text", kJoiners + QStringLiteral("Walked. ").repeated(100)}),
    CaseName());

} // namespace
} // namespace hk::test
