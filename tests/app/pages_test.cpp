// The pages of the main window as built, over a store whose data sets stay closed
// (as when start-up stops early): names, kinds, design-time texts and states,
// places, fonts, bindings, locked panels, keyboard order and resize rules.

#include "app/pages/components.h"
#include "app/pages/pages.h"
#include "app/pages/window_font.h"
#include "views/db_chart.h"
#include "views/db_edit.h"
#include "views/db_grid.h"
#include "views/up_down.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace hk {
namespace {

// Builds each page over data sets that no test here opens, and compares its widgets with tables of
// expected values written beside the tests. The tables go through helpers such as expectControls,
// expectPlaces and expectFonts, which find a widget by its object name through control(), so
// renaming one widget can fail several tests. Pages are mostly examined without being shown; the
// focus, click and resize tests show theirs first, because they need a live window. Positions and
// sizes are literal pixels, so a deliberate change of layout has to be made in these tables too.
const QColor kLightYellow(255, 255, 128);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// GoogleTest makes a new fixture for each test, so nothing carries over between them. The order of
// the members matters: sources is built from store and both are given owner, so owner must be made
// first and destroyed last.
class PagesTest : public ::testing::Test {
protected:
    QObject owner;
    StoreComponents store{&owner};
    DataSources sources{store, &owner};
};

// Searches the whole tree below the page, panels included. A missing widget is recorded as a
// failure but the test goes on, so the caller has to check for null before using the result.
QWidget* control(QWidget& page, const char* name)
{
    auto* widget = page.findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// DbEdit is a QLineEdit and the check boxes are QAbstractButtons, so three casts cover the
// captions and values tested here. Any other widget gives an empty string, which is why panels and
// grids have a null text in the tables.
QString textOf(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QString();
}

// A widget's own geometry is relative to its parent. Button9 stands at x 86 inside Panel8, which
// begins at 769, so its place on the page is 769 + 86 = 855.
QRect placeOnPage(QWidget& page, QWidget* widget)
{
    return QRect(widget->mapTo(&page, QPoint(0, 0)), widget->size());
}

// ---------------------------------------------------------------- controls

enum class Edit { None, ReadOnly, Writable };

// One expected widget. The rows are positional, so a new member in the middle would shift the
// values of every table below.
struct ControlRow {
    const char* name;
    const char* className;
    bool visible;
    // None leaves the read-only state unchecked, for widgets that are no line edits. The other two
    // values demand a QLineEdit.
    Edit edit;
    // The widget's effective state: isEnabled() is also false when a parent is disabled.
    bool enabled;
    const char* text;  // null: not checked
};

void expectControls(QWidget& page, std::initializer_list<ControlRow> rows)
{
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control(page, row.name);
        // control() has already recorded the failure, so the remaining rows are still checked.
        if (!widget)
            continue;
        // The exact class, not a base: a plain QLineEdit in place of a hk::DbEdit fails, and so
        // does the reverse.
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        // isVisible() would be false for everything on a page that was never shown. isHidden()
        // tells only whether the widget itself would stay hidden when its page appears.
        EXPECT_EQ(!widget->isHidden(), row.visible);
        EXPECT_EQ(widget->isEnabled(), row.enabled);
        if (row.edit != Edit::None) {
            auto* edit = qobject_cast<QLineEdit*>(widget);
            // A fatal failure returns from this helper only: the rows after it go unchecked, while
            // the calling test carries on.
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->isReadOnly(), row.edit == Edit::ReadOnly);
        }
        // Null skips the check, whereas "" demands an empty text.
        if (row.text) {
            EXPECT_EQ(textOf(widget), QString::fromUtf8(row.text));
        }
    }
}

// Named values for the two bool columns, which would be easy to swap as bare true and false.
constexpr bool kShown = true;
constexpr bool kHidden = false;
constexpr bool kEnabled = true;
constexpr bool kDisabled = false;

// The locked panels (Panel1, pnlSelectedDay, Panel2 and Panel6) are expected to be enabled. Their
// lock therefore cannot be made by disabling them; the keyboard and click tests below check it by
// its effect.
TEST_F(PagesTest, InputPageControlsHaveTheirKindsTextsAndStates)
{
    InputPage page(sources, nullptr);
    // Where the text equals the widget's name, it is the design-time text that nothing has filled
    // in yet. The DbEdits are all empty instead, because their data sets are closed. A value set
    // while the page is being built would show up here as a difference.
    expectControls(page, {
        {"Panel1", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"edtStartStn", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtStartStn"},
        {"edtNowFootstepSum", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtNowFootstepSum"},
        {"edtNowKMSum", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtNowKMSum"},
        {"edtGoalStn", "QLineEdit", kShown, Edit::Writable, kEnabled, "edtGoalStn"},
        {"edtRestFootstep", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtRestFootstep"},
        {"edtRestKM", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtRestKM"},
        {"edtProgressRate", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtProgressRate"},
        {"Panel9", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"Panel4", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"MonthCalendar1", "QCalendarWidget", kShown, Edit::None, kEnabled, nullptr},
        {"pnlSelectedDay", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"dbeRcha_count", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"edtInputdate", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"edtInputYoubi", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"edtAge", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbeRFootstep", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbeRWeight", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbeBFP", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"Panel5", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"edtRFootstep", "QLineEdit", kShown, Edit::Writable, kEnabled, ""},
        {"edtRWeight", "QLineEdit", kShown, Edit::Writable, kEnabled, ""},
        {"edtRBFP", "QLineEdit", kShown, Edit::Writable, kEnabled, ""},
        {"edtStepRate", "QLineEdit", kShown, Edit::Writable, kDisabled, "edtStepRate"},
        {"edtRDiary", "QLineEdit", kShown, Edit::Writable, kEnabled, ""},
        {"btnWalkRecord", "QPushButton", kShown, Edit::None, kEnabled, "登録(&R)"},
        {"btnNextChallenge", "QPushButton", kShown, Edit::None, kEnabled, "次の挑戦を開始する(&N)"},
        {"Button10", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
        {"dbeStepRate", "hk::DbEdit", kHidden, Edit::Writable, kDisabled, ""},
        {"dbeDiary", "hk::DbEdit", kHidden, Edit::ReadOnly, kEnabled, ""},
        {"Panel2", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"dbeKm", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbeBMI", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbeRDateTime", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"lblNextTry", "QLabel", kShown, Edit::None, kEnabled, "ゴールに着いたので次の挑戦を開始してください。"},
        {"edtInputDateInt", "QLineEdit", kHidden, Edit::Writable, kEnabled, "edtInputDateInt"},
        {"edtInputYM", "QLineEdit", kHidden, Edit::ReadOnly, kEnabled, "edtInputYM"},
        {"dbeInputDateInt", "hk::DbEdit", kHidden, Edit::ReadOnly, kEnabled, ""},
        {"Panel3", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"dbeName", "hk::DbEdit", kShown, Edit::Writable, kEnabled, ""},
        {"edtYear", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "1970"},
        {"udnYear", "hk::UpDown", kShown, Edit::None, kEnabled, nullptr},
        {"edtMonth", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "5"},
        {"udnMonth", "hk::UpDown", kShown, Edit::None, kEnabled, nullptr},
        {"edtDay", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "5"},
        {"udnDay", "hk::UpDown", kShown, Edit::None, kEnabled, nullptr},
        {"dbeHeigh", "hk::DbEdit", kShown, Edit::Writable, kEnabled, ""},
        {"dbeWeight", "hk::DbEdit", kShown, Edit::Writable, kEnabled, ""},
        {"dbePace", "hk::DbEdit", kShown, Edit::Writable, kEnabled, ""},
        {"dbeTargetFootstep", "hk::DbEdit", kShown, Edit::Writable, kEnabled, ""},
        {"btnPinfoUpdate", "QPushButton", kShown, Edit::None, kEnabled, "修正"},
        {"btnPinfoRegi", "QPushButton", kShown, Edit::None, kEnabled, "登録"},
        {"ckbUseWeight", "QCheckBox", kShown, Edit::None, kEnabled, "体重を記録"},
        {"ckbUseBFP", "QCheckBox", kShown, Edit::None, kEnabled, "体脂肪率を記録"},
        {"dbeBirthday", "hk::DbEdit", kHidden, Edit::Writable, kEnabled, ""},
        {"dbeUseWeight", "hk::DbEdit", kHidden, Edit::Writable, kEnabled, ""},
        {"dbeUseBFP", "hk::DbEdit", kHidden, Edit::ReadOnly, kEnabled, ""},
        {"Panel6", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"dbetargetKM", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbeChafootstep", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"edtChallengeKM", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtChallengeKM"},
        {"dbeChacount", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbeDatetime", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
    });
    EXPECT_FALSE(page.ckbUseWeight->isChecked());
    EXPECT_FALSE(page.ckbUseBFP->isChecked());
    // No column of week numbers beside the days.
    EXPECT_EQ(page.MonthCalendar1->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    // Set on the calendar itself, so the names of days and months do not depend on the locale of
    // the machine.
    EXPECT_EQ(page.MonthCalendar1->locale().language(), QLocale::Japanese);
}

// The same check for the four remaining pages that have tables of their own; the chart and list
// pages follow in separate tests because one class serves several tabs there.
TEST_F(PagesTest, OtherPagesControlsHaveTheirKindsTextsAndStates)
{
    WalkRecordPage history(sources, nullptr);
    expectControls(history, {
        {"Button11", "QPushButton", kShown, Edit::None, kEnabled, "CSV出力(&C)"},
        {"Button12", "QPushButton", kShown, Edit::None, kEnabled, "プレビューと印刷(&P)"},
        {"Button8", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
        {"dbgWalkRecord", "hk::DbGrid", kShown, Edit::None, kEnabled, nullptr},
    });
    RailroadPage stations(sources, nullptr);
    expectControls(stations, {
        {"Panel7", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"edtNextStn", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtNextStn"},
        {"edtNextStnKM", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, "edtNextStnKM"},
        {"dbeNextStnCompanyName", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbeexttnineame", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"dbgRailRoad", "hk::DbGrid", kShown, Edit::None, kEnabled, nullptr},
        {"dbeStnName", "hk::DbEdit", kHidden, Edit::ReadOnly, kEnabled, ""},
        {"dbeDistance", "hk::DbEdit", kHidden, Edit::ReadOnly, kEnabled, ""},
        {"Panel8", "QFrame", kShown, Edit::None, kEnabled, nullptr},
        {"Button9", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
        {"DBChart7", "hk::DbChart", kShown, Edit::None, kEnabled, nullptr},
    });
    // Here edtStartRC is empty from the start, unlike the edits that show their own names.
    RunLogPage runLog(sources, nullptr);
    expectControls(runLog, {
        {"Button26", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
        {"Label63", "QLabel", kShown, Edit::None, kEnabled, "現在"},
        {"edtStartRC", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, ""},
        {"Label64", "QLabel", kShown, Edit::None, kEnabled, "回目のプログラム起動です。"},
        {"dbgProgSDateTime", "hk::DbGrid", kShown, Edit::None, kEnabled, nullptr},
        {"Label110", "QLabel", kShown, Edit::None, kEnabled,
         "各画面の［プログラム終了］ボタンで終了するとプログラム終了時間と入力時間が記録されます。"},
    });
    // The guide takes no data sources: nothing on it is bound to the store.
    UserGuidePage guide(nullptr);
    expectControls(guide, {
        {"Label111", "QLabel", kShown, Edit::None, kEnabled, "Kobusoftのホームページ"},
        {"Label112", "QLabel", kShown, Edit::None, kEnabled, "https://hokomichi.example/"},
        {"Button1", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
    });
}

// One row for each kind of ChartPage. The overlap and resize tests run over the same rows, so a
// new kind added to the table is covered there as well.
struct ChartPageRow {
    ChartPage::Kind kind;
    const char* page;
    const char* upper;
    const char* lower;
    const char* exit;
    const char* unit;  // null: no unit labels
};

const ChartPageRow kChartPages[] = {
    {ChartPage::Kind::Footsteps, "tabFootstepChart", "DBChart1", "DBChart2", "Button7", "（歩）"},
    {ChartPage::Kind::AchievementRate, "tabDistanceChart", "DBChart3", "DBChart4", "Button6", "（%）"},
    {ChartPage::Kind::BodyMass, "tabWeightChart", "DBChart5", "DBChart6", "Button5", nullptr},
};

// One class builds three tabs, and the kind decides the object names and whether there are unit
// labels. The names are fixed for each kind because other code and tests can find the widgets only
// by them.
TEST_F(PagesTest, ChartPagesHoldTwoChartsTheExitButtonOnTheUpperAndTheirUnits)
{
    for (const ChartPageRow& row : kChartPages) {
        SCOPED_TRACE(row.page);
        ChartPage page(row.kind, sources, nullptr);
        EXPECT_EQ(page.objectName(), QLatin1String(row.page));
        EXPECT_EQ(page.upperChart->objectName(), QLatin1String(row.upper));
        EXPECT_EQ(page.lowerChart->objectName(), QLatin1String(row.lower));
        EXPECT_EQ(page.exitButton->objectName(), QLatin1String(row.exit));
        EXPECT_EQ(page.exitButton->text(), QStringLiteral("プログラム終了(&E)"));
        // The button is a child of the upper chart, so the geometry below is in the chart's
        // coordinates. As that chart begins at the page's corner, the numbers are the same on the
        // page.
        EXPECT_EQ(page.exitButton->parentWidget(), page.upperChart);
        EXPECT_EQ(page.exitButton->geometry(), QRect(855, 5, 141, 26));
        // Without a unit the labels must not exist at all; an empty label would fail.
        if (!row.unit) {
            EXPECT_EQ(page.upperUnit, nullptr);
            EXPECT_EQ(page.lowerUnit, nullptr);
            continue;
        }
        // The first pair states its type and the second takes it over, which lets both charts go
        // through one loop.
        for (auto [unit, chart] : {std::pair{page.upperUnit, page.upperChart}, {page.lowerUnit, page.lowerChart}}) {
            // Fatal, because the next lines use the label. It stands in the test body itself, so
            // it ends the whole test and the later kinds are not tried.
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->text(), QString::fromUtf8(row.unit));
            EXPECT_EQ(unit->parentWidget(), chart);
            // Only near the upper left corner, not at an exact pixel.
            EXPECT_LT(unit->x(), 10);
            EXPECT_LT(unit->y(), 10);
        }
    }
}

// The place is written out for each list, because they differ: the challenge list starts at 3, 68
// and the other two at 0, 40. All end at the same right edge, as 0 + 977 and 3 + 974 are both 977.
struct ListPageRow {
    ListPage::Kind kind;
    const char* page;
    const char* list;
    const char* exit;
    QRect place;
};

// As with the charts, one class serves three tabs. The exit button has the same place on all of
// them, so it is compared with one constant instead of a column.
TEST_F(PagesTest, ListPagesHoldTheirListAndExitButton)
{
    const ListPageRow rows[] = {
        {ListPage::Kind::FootstepBest, "tabFootstepBest", "dbgFootstepBest", "Button4", {0, 40, 977, 626}},
        {ListPage::Kind::FootstepWorst, "tabFootstepWorst", "DBGrid1", "Button3", {0, 40, 977, 626}},
        {ListPage::Kind::ChallengeRecord, "tabChallengRecord", "dbgChallengeRecord", "Button2", {3, 68, 974, 601}},
    };
    for (const ListPageRow& row : rows) {
        SCOPED_TRACE(row.page);
        ListPage page(row.kind, sources, nullptr);
        EXPECT_EQ(page.objectName(), QLatin1String(row.page));
        EXPECT_EQ(page.list->objectName(), QLatin1String(row.list));
        EXPECT_EQ(page.list->geometry(), row.place);
        EXPECT_EQ(page.exitButton->objectName(), QLatin1String(row.exit));
        EXPECT_EQ(page.exitButton->text(), QStringLiteral("プログラム終了(&E)"));
        EXPECT_EQ(page.exitButton->geometry(), QRect(855, 5, 141, 26));
    }
}

// ---------------------------------------------------------------- places

struct PlaceRow {
    const char* name;
    int left, top, width, height;  // page coordinates; -1: not fixed
};

// Compares places on the page, whatever panel holds the widget. Each of the four numbers is
// checked on its own, so a row can fix a size and leave the position open, or the reverse.
void expectPlaces(QWidget& page, std::initializer_list<PlaceRow> rows)
{
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control(page, row.name);
        if (!widget)
            continue;
        const QRect place = placeOnPage(page, widget);
        // Zero is a real position and is checked; only a negative number means "not fixed".
        if (row.left >= 0) {
            EXPECT_EQ(place.left(), row.left);
        }
        if (row.top >= 0) {
            EXPECT_EQ(place.top(), row.top);
        }
        if (row.width >= 0) {
            EXPECT_EQ(place.width(), row.width);
        }
        if (row.height >= 0) {
            EXPECT_EQ(place.height(), row.height);
        }
    }
}

// The panels are fixed by position and size, while most controls inside them have only their sizes
// fixed and may be moved within the panel.
TEST_F(PagesTest, ControlsStandAtTheirPlacesWithTheirSizes)
{
    InputPage input(sources, nullptr);
    // The right-hand panels end at 581 + 415 = 996, the width the resize tests start from. The
    // exit buttons of the other pages end there too, at 855 + 141.
    expectPlaces(input, {
        {"Panel1", 0, 0, -1, 57},
        {"Panel9", 1, 63, 257, 33},
        {"Panel4", 0, 92, 258, 241},
        {"pnlSelectedDay", 264, 57, 311, 276},
        {"Panel5", 3, 339, 572, 175},
        {"Panel2", 0, 520, 575, 146},
        {"Panel3", 581, 57, 415, 382},
        {"Panel6", 581, 445, 415, 228},
        {"edtStartStn", -1, -1, 125, 41},
        {"edtGoalStn", -1, -1, 125, 41},
        {"edtNowFootstepSum", -1, -1, 96, -1},
        {"edtProgressRate", -1, -1, 67, -1},
        {"edtInputYoubi", -1, -1, 42, -1},
        {"edtRDiary", -1, -1, 526, -1},
        {"btnWalkRecord", -1, -1, 186, 49},
        {"btnNextChallenge", -1, -1, 185, 49},
        {"Button10", -1, -1, 141, 49},
        {"dbeName", -1, -1, 305, -1},
        {"btnPinfoUpdate", -1, -1, 105, 40},
        {"btnPinfoRegi", -1, -1, 105, 40},
    });
    // The calendar fills the panel up to its frame: contentsRect() leaves out the frame's width.
    EXPECT_EQ(input.MonthCalendar1->parentWidget(), input.Panel4);
    EXPECT_EQ(input.MonthCalendar1->geometry(), input.Panel4->contentsRect());
    // The unit pairs stand one above the other.
    EXPECT_EQ(input.edtNowKMSum->x(), input.edtNowFootstepSum->x());
    // x() and y() are relative to the parent, so these comparisons need both widgets of a pair in
    // the same one.
    EXPECT_GT(input.edtNowKMSum->y(), input.edtNowFootstepSum->y());
    EXPECT_GT(input.ckbUseBFP->y(), input.ckbUseWeight->y());
    // On the screen btnPinfoRegi stands to the right, yet Tab reaches it first; see the profile's
    // keyboard test.
    EXPECT_GT(input.btnPinfoRegi->x(), input.btnPinfoUpdate->x());

    WalkRecordPage history(sources, nullptr);
    expectPlaces(history, {
        {"Button11", 27, 10, 185, 36},
        {"Button12", 248, 10, 233, 36},
        {"Button8", 855, 5, 141, 26},
        {"dbgWalkRecord", 0, 56, 993, 609},
    });
    RailroadPage stations(sources, nullptr);
    // The two panels share the width without a gap: 769 + 227 = 996. The chart begins below the
    // exit button and reaches the bottom, 37 + 630 = 667.
    expectPlaces(stations, {
        {"Panel7", 0, 0, 769, 667},
        {"edtNextStn", -1, -1, 265, 41},
        {"edtNextStnKM", -1, -1, 114, 41},
        {"dbeNextStnCompanyName", -1, -1, 265, -1},
        {"dbeexttnineame", -1, -1, 210, -1},
        {"dbgRailRoad", 0, 80, 763, 588},
        {"Panel8", 769, 0, 227, 667},
        {"Button9", 855, 5, 141, 26},
        {"DBChart7", 769, 37, 227, 630},
    });
    RunLogPage runLog(sources, nullptr);
    expectPlaces(runLog, {
        {"Button26", 855, 5, 141, 26},
        {"Label63", 450, 67, -1, -1},
        {"edtStartRC", 493, 62, 68, 27},
        {"Label64", 576, 67, -1, -1},
        {"dbgProgSDateTime", 436, 94, 560, 539},
        {"Label110", 356, 644, -1, 19},
    });
    // A lower bound, since the label's width may follow the font in use.
    EXPECT_GE(runLog.Label110->width(), 635);
    UserGuidePage guide(nullptr);
    expectPlaces(guide, {
        {"Label111", 16, 611, -1, -1},
        {"Label112", 16, 634, -1, -1},
        {"Button1", 855, 5, 141, 26},
    });
}

// No caption is cut off and no two controls of one area cover each other.
void expectNoClippedTextsAndNoOverlaps(QWidget& page)
{
    // The page, its panels and its charts; not the inner parts of Qt's own widgets.
    QList<QWidget*> areas{&page};
    // QLabel and the scrolling views are QFrames too. The exact class name keeps just the plain
    // panels, so the inside of a Qt widget is not taken for an area.
    for (QFrame* frame : page.findChildren<QFrame*>())
        if (qstrcmp(frame->metaObject()->className(), "QFrame") == 0)
            areas.append(frame);
    // Added by type, because the exit button and the unit labels of the chart pages are children
    // of the charts.
    for (DbChart* chart : page.findChildren<DbChart*>())
        areas.append(chart);
    // Each area is checked with its direct children only. Their geometries share one coordinate
    // system, and what lies in a panel is handled when the panel's own turn comes.
    for (QWidget* area : areas) {
        QList<QWidget*> placed;
        for (QObject* child : area->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // Hidden edits take up no room on the screen and may lie under visible controls.
            if (!widget || widget->isHidden() || widget->isWindow())
                continue;
            // Panels, grids and charts are left out, as they may legitimately cover something:
            // Panel9 reaches down to 63 + 33 = 96, while Panel4 already starts at 92.
            if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QLineEdit*>(widget) &&
                !qobject_cast<QAbstractButton*>(widget) && !qobject_cast<UpDown*>(widget))
                continue;
            placed.append(widget);
            SCOPED_TRACE(textOf(widget).toStdString());
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // The width must hold the whole text as the label itself measures it. For the
                // height, one line of the font is enough, so margins do not count.
                EXPECT_GE(label->width(), label->sizeHint().width());
                EXPECT_GE(label->height(), label->fontMetrics().height());
            }
            // A control that sticks out of its area would be cut off by the parent, even if it
            // covers nothing.
            EXPECT_TRUE(area->rect().contains(widget->geometry()));
        }
        // Starting j after i takes each pair once: four controls give six comparisons. Touching is
        // allowed, because intersects() needs a shared pixel; a control at x 0 with width 10 ends
        // at 9, and its neighbour may begin at 10.
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
                    << textOf(placed[i]).toStdString() << " / " << textOf(placed[j]).toStdString();
    }
}

// The result depends on the fonts of the machine, since label widths are measured in the font
// really used. A failure on one machine only points to the font first.
TEST_F(PagesTest, NoTextIsClippedAndNoControlsOverlap)
{
    InputPage input(sources, nullptr);
    expectNoClippedTextsAndNoOverlaps(input);
    WalkRecordPage history(sources, nullptr);
    expectNoClippedTextsAndNoOverlaps(history);
    RailroadPage stations(sources, nullptr);
    expectNoClippedTextsAndNoOverlaps(stations);
    for (const ChartPageRow& row : kChartPages) {
        ChartPage charts(row.kind, sources, nullptr);
        expectNoClippedTextsAndNoOverlaps(charts);
    }
    RunLogPage runLog(sources, nullptr);
    expectNoClippedTextsAndNoOverlaps(runLog);
    UserGuidePage guide(nullptr);
    expectNoClippedTextsAndNoOverlaps(guide);
}

// ---------------------------------------------------------------- fonts and colours

struct FontRow {
    const char* name;
    // In pixels, so it does not change with the screen's resolution. A font set in points reports
    // -1 and fails.
    int pixelSize;
    bool bold;
};

void expectFonts(QWidget& page, std::initializer_list<FontRow> rows)
{
    for (const FontRow& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control(page, row.name);
        if (!widget)
            continue;
        // family() returns the name that was asked for, not the font Qt found for it. Whether that
        // font can show the texts is the next test's matter.
        EXPECT_EQ(widget->font().family(), windowFontFamily());
        EXPECT_EQ(widget->font().pixelSize(), row.pixelSize);
        EXPECT_EQ(widget->font().bold(), row.bold);
    }
}

TEST_F(PagesTest, WindowFontHasJapaneseGlyphsWhereTahomaIsMissing)
{
    // The skip ends the test here, so the size check at its end is left out as well.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        GTEST_SKIP() << "Tahoma is installed";
    // The character stands in the footstep charts' unit label, which makes it one the window
    // really has to show.
    EXPECT_TRUE(QFontMetrics(windowFont()).inFont(QChar(0x6B69))) << windowFontFamily().toStdString();  // 歩
    EXPECT_EQ(windowFont(21, true).pixelSize(), 21);
}

TEST_F(PagesTest, ValuesAreBoldAndTheNamedRowsHaveTheirSizes)
{
    InputPage input(sources, nullptr);
    // The page's own font is the base that children inherit unless they set another.
    EXPECT_EQ(input.font().family(), windowFontFamily());
    EXPECT_EQ(input.font().pixelSize(), 16);
    // Samples from each group, not every widget: the station names at 27, the bold values at 16,
    // and the two exceptions, lblNextTry at 17 and edtChallengeKM at 15. Buttons and check boxes
    // stay in normal weight.
    expectFonts(input, {
        {"edtStartStn", 27, false},
        {"edtGoalStn", 27, false},
        {"edtNowFootstepSum", 16, true},
        {"edtRestKM", 16, true},
        {"edtProgressRate", 16, true},
        {"dbeRFootstep", 16, true},
        {"edtRFootstep", 16, true},
        {"edtRDiary", 16, true},
        {"dbeKm", 16, true},
        {"lblNextTry", 17, true},
        {"dbeName", 16, true},
        {"edtYear", 16, true},
        {"edtChallengeKM", 15, true},
        {"dbeDatetime", 16, true},
        {"btnWalkRecord", 16, false},
        {"ckbUseBFP", 16, false},
    });
    RailroadPage stations(sources, nullptr);
    expectFonts(stations, {
        {"edtNextStn", 27, false},
        {"edtNextStnKM", 27, false},
        {"dbeNextStnCompanyName", 16, false},
        {"dbeexttnineame", 16, false},
    });
    RunLogPage runLog(sources, nullptr);
    expectFonts(runLog, {{"Label110", 16, true}, {"Label63", 16, false}, {"edtStartRC", 16, false}});
    // WindowText is the palette role a QLabel draws its text with.
    EXPECT_EQ(input.lblNextTry->palette().color(QPalette::WindowText), kRed);
    EXPECT_EQ(runLog.Label110->palette().color(QPalette::WindowText), kRed);
}

TEST_F(PagesTest, EntryFieldsAreLightYellowAndOtherEditsHaveTheWindowColour)
{
    InputPage page(sources, nullptr);
    // The colour group is named, because a palette may hold different colours for active, inactive
    // and disabled widgets.
    for (QLineEdit* entry : {page.edtRFootstep, page.edtRWeight, page.edtRBFP, page.edtRDiary})
        EXPECT_EQ(entry->palette().color(QPalette::Active, QPalette::Base), kLightYellow)
            << entry->objectName().toStdString();
    // Taken from the application's palette instead of a fixed white, so the test also holds under
    // a dark theme.
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    // Runs over every QLineEdit below the page, including DbEdits and hidden ones. A newly added
    // field therefore has to keep the normal colour or join the entry fields in both lists.
    for (QLineEdit* edit : page.findChildren<QLineEdit*>()) {
        if (edit == page.edtRFootstep || edit == page.edtRWeight || edit == page.edtRBFP || edit == page.edtRDiary)
            continue;
        EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), window)
            << edit->objectName().toStdString();
    }
    EXPECT_EQ(page.Panel4->palette().color(QPalette::Window), QColor(Qt::white));
    // A plain frame shows its parent's background unless this is on, so the white set in the
    // palette would not be seen without it.
    EXPECT_TRUE(page.Panel4->autoFillBackground());
}

// ---------------------------------------------------------------- bindings

TEST_F(PagesTest, DataSourcesAndNavigatorsSitOverTheirDataSets)
{
    // Addresses are compared below, so each source must refer to this very data set object and not
    // to an equal one.
    const std::pair<DataSource*, DataSet*> pairs[] = {
        {&sources.dsoRailroad, &store.tblRailroad},
        {&sources.dsoWalkRecord, &store.tblWalkRecord},
        {&sources.dsoBasic, &store.tblBasic},
        {&sources.dsoProgSCount, &store.tblProgSCount},
        {&sources.dsoInputDate, &store.qryInputDate},
        {&sources.dsokzrecordSort, &store.qrykzrecordSort},
        {&sources.dsoNowChaSort, &store.qryNowChaSort},
        {&sources.dsoYMsort, &store.qryYMsort},
        {&sources.dsoFootstepBest, &store.qryFootstepBest},
        {&sources.dsoFootstepWorst, &store.qryFootstepWorst},
        {&sources.dsoChallengeRecord, &store.qryChallengeRecord},
        {&sources.dsoStnNavi, &store.qryStnNavi},
    };
    for (auto [source, dataSet] : pairs) {
        SCOPED_TRACE(source->objectName().toStdString());
        EXPECT_EQ(&source->dataSet(), dataSet);
        // Finds the source by name among the owner's children. It fails when the source has no
        // name, has another parent, or shares its name with a source found earlier.
        EXPECT_EQ(owner.findChild<DataSource*>(source->objectName()), source);
    }
    // For the navigators only their presence under the owner is checked, by name and type.
    for (const char* name :
         {"dbnRailroad", "dbnWalkRecord", "dbnProgSCount", "dbnkzrecordSort", "dbnChallengeRecord"})
        EXPECT_NE(owner.findChild<Navigator*>(QLatin1String(name)), nullptr) << name;
}

struct BindingRow {
    const char* name;
    // A pointer to a member: the table can say which source is meant without having the object,
    // and `sources.*row.source` picks it from the fixture.
    DataSource DataSources::*source;
    const char* field;
};

TEST_F(PagesTest, DataBoundEditsFollowTheirFields)
{
    // The field names are compared as exact strings. A misspelt one would not be noticed by the
    // compiler, so this table is what ties each edit to its column.
    const BindingRow rows[] = {
        {"dbeRcha_count", &DataSources::dsoInputDate, "cha_count"},
        {"dbeRFootstep", &DataSources::dsoInputDate, "rcd_footstep"},
        {"dbeRWeight", &DataSources::dsoInputDate, "rcd_weight"},
        {"dbeBFP", &DataSources::dsoInputDate, "bfp"},
        {"dbeStepRate", &DataSources::dsoInputDate, "footstep_rate"},
        {"dbeDiary", &DataSources::dsoInputDate, "diary"},
        {"dbeKm", &DataSources::dsoInputDate, "rcd_km"},
        {"dbeBMI", &DataSources::dsoInputDate, "bmi"},
        {"dbeRDateTime", &DataSources::dsoInputDate, "rcd_date_time"},
        {"dbeInputDateInt", &DataSources::dsoInputDate, "rcd_dateInt"},
        {"dbeName", &DataSources::dsoBasic, "bsc_name"},
        {"dbeHeigh", &DataSources::dsoBasic, "bsc_heigh"},
        {"dbeWeight", &DataSources::dsoBasic, "bsc_weight"},
        {"dbePace", &DataSources::dsoBasic, "bsc_pace"},
        {"dbeTargetFootstep", &DataSources::dsoBasic, "tgt_footstep"},
        {"dbeBirthday", &DataSources::dsoBasic, "bsc_birthday"},
        {"dbeUseWeight", &DataSources::dsoBasic, "use_weight"},
        {"dbeUseBFP", &DataSources::dsoBasic, "use_bfp"},
        {"dbetargetKM", &DataSources::dsoBasic, "tgt_km"},
        {"dbeChafootstep", &DataSources::dsoBasic, "cha_footstep"},
        {"dbeChacount", &DataSources::dsoBasic, "cha_count"},
        {"dbeDatetime", &DataSources::dsoBasic, "bsc_date_time"},
        {"dbeNextStnCompanyName", &DataSources::dsoRailroad, "company_name"},
        {"dbeexttnineame", &DataSources::dsoRailroad, "line_name"},
        {"dbeStnName", &DataSources::dsoRailroad, "stn_name"},
        {"dbeDistance", &DataSources::dsoRailroad, "distance"},
    };
    InputPage input(sources, nullptr);
    RailroadPage stations(sources, nullptr);
    for (const BindingRow& row : rows) {
        SCOPED_TRACE(row.name);
        // One table serves both pages. The last four rows belong to the station page, so a name
        // not found on the input page is looked up there; only when both fail does the assertion
        // stop the test.
        auto* edit = input.findChild<DbEdit*>(QLatin1String(row.name));
        if (!edit)
            edit = stations.findChild<DbEdit*>(QLatin1String(row.name));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(&edit->dataSource(), &(sources.*row.source));
        EXPECT_EQ(edit->fieldName(), QLatin1String(row.field));
    }
}

// The lists are checked by the address of their source, the charts by their specification, which
// holds the column names and the drawing style.
TEST_F(PagesTest, ListsAndChartsSitOverTheirDataSources)
{
    WalkRecordPage history(sources, nullptr);
    EXPECT_EQ(&history.dbgWalkRecord->dataSource(), &sources.dsokzrecordSort);
    RailroadPage stations(sources, nullptr);
    EXPECT_EQ(&stations.dbgRailRoad->dataSource(), &sources.dsoRailroad);
    RunLogPage runLog(sources, nullptr);
    EXPECT_EQ(&runLog.dbgProgSDateTime->dataSource(), &sources.dsoProgSCount);
    ListPage best(ListPage::Kind::FootstepBest, sources, nullptr);
    EXPECT_EQ(&best.list->dataSource(), &sources.dsoFootstepBest);
    ListPage worst(ListPage::Kind::FootstepWorst, sources, nullptr);
    EXPECT_EQ(&worst.list->dataSource(), &sources.dsoFootstepWorst);
    ListPage challenges(ListPage::Kind::ChallengeRecord, sources, nullptr);
    EXPECT_EQ(&challenges.list->dataSource(), &sources.dsoChallengeRecord);

    const ChartSpec strip = stations.DBChart7->spec();
    // The station strip is the one chart without a title, and the only one here with stationStrip
    // set; the six charts checked below must have it off.
    EXPECT_TRUE(strip.title.isEmpty());
    EXPECT_EQ(strip.seriesName, QStringLiteral("Series7"));
    EXPECT_EQ(strip.labelColumn, QStringLiteral("stn_name"));
    EXPECT_EQ(strip.valueColumn, QStringLiteral("pass"));
    EXPECT_EQ(strip.colour, kBlue);
    EXPECT_TRUE(strip.stationStrip);

    struct SpecRow {
        ChartPage::Kind kind;
        // Chooses between the page's two charts.
        bool upper;
        const char* title;
        const char* series;
        const char* label;
        const char* value;
        QColor colour;
    };
    const QColor green(0, 128, 0);
    // Charts by day are blue and use rcd_date for their labels; charts by month are green and use
    // rcd_ym. Names such as SUM(rcd_footstep) are column names as well, so the spelling and the
    // brackets must match exactly.
    const SpecRow specs[] = {
        {ChartPage::Kind::Footsteps, true, "現在の挑戦回数の日別歩数グラフ", "Series1", "rcd_date", "rcd_footstep", kBlue},
        {ChartPage::Kind::Footsteps, false, "全ての挑戦回数の月別歩数グラフ", "Series2", "rcd_ym", "SUM(rcd_footstep)",
         green},
        {ChartPage::Kind::AchievementRate, true, "現在の挑戦回数の日別目標歩数達成率グラフ", "Series3", "rcd_date",
         "footstep_rate", kBlue},
        {ChartPage::Kind::AchievementRate, false, "全ての挑戦回数の月別目標歩数達成率グラフ", "Series4", "rcd_ym",
         "stepr", green},
        {ChartPage::Kind::BodyMass, true, "全ての挑戦回数の月別平均BMIグラフ", "Series5", "rcd_ym", "AVG(bmi)", green},
        {ChartPage::Kind::BodyMass, false, "全ての挑戦回数の月別平均体脂肪率グラフ", "Series6", "rcd_ym", "AVG(bfp)",
         green},
    };
    for (const SpecRow& row : specs) {
        SCOPED_TRACE(row.series);
        // A page is built for every row, so each kind is made twice, once for each of its charts.
        ChartPage page(row.kind, sources, nullptr);
        const ChartSpec& spec = (row.upper ? page.upperChart : page.lowerChart)->spec();
        EXPECT_EQ(spec.title, QString::fromUtf8(row.title));
        EXPECT_EQ(spec.seriesName, QLatin1String(row.series));
        EXPECT_EQ(spec.labelColumn, QLatin1String(row.label));
        EXPECT_EQ(spec.valueColumn, QLatin1String(row.value));
        EXPECT_EQ(spec.colour, row.colour);
        EXPECT_FALSE(spec.stationStrip);
    }
}

// The positions 1970, 5 and 5 are the same numbers the three edits show as texts in the input
// page's table; a change to one start value has to be made in both places.
TEST_F(PagesTest, BirthdayUpDownsHaveTheirBoundsAndPositions)
{
    InputPage page(sources, nullptr);
    // The day's upper bound is 31 here, whatever month is shown at the start.
    const std::tuple<UpDown*, QLineEdit*, int, int, int> rows[] = {
        {page.udnYear, page.edtYear, 1900, 2050, 1970},
        {page.udnMonth, page.edtMonth, 1, 12, 5},
        {page.udnDay, page.edtDay, 1, 31, 5},
    };
    for (auto [upDown, edit, minimum, maximum, position] : rows) {
        SCOPED_TRACE(upDown->objectName().toStdString());
        EXPECT_EQ(upDown->minimum(), minimum);
        EXPECT_EQ(upDown->maximum(), maximum);
        EXPECT_EQ(upDown->position(), position);
        // The next two checks compare x() and y(), which are relative to the parent, so the
        // parents must be the same first.
        EXPECT_EQ(upDown->parentWidget(), edit->parentWidget());
        // QRect::right() is the last pixel inside, x + width - 1. An edit at x 10 with width 50
        // ends at 59, so the up-down begins at 60, touching it without overlap.
        EXPECT_EQ(upDown->x(), edit->geometry().right() + 1);
        EXPECT_EQ(upDown->y(), edit->y());
    }
}

// ---------------------------------------------------------------- keyboard and mouse

class ShownInputPageTest : public PagesTest {
protected:
    // Keyboard focus exists only in an active window, so each test waits for that. A fatal failure
    // here makes GoogleTest skip the test body, which would only fail for the wrong reason.
    void SetUp() override
    {
        page.show();
        QApplication::setActiveWindow(&page);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    // Tab presses from `start`, recording where the focus lands.
    QStringList tabFrom(QWidget* start, int presses)
    {
        // The start widget itself is not recorded: the list holds just the stops reached by the
        // presses.
        start->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        for (int i = 0; i < presses; ++i) {
            // Each press goes to whichever widget has the focus now, as a real keyboard would send
            // it, so the chain is followed from stop to stop.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        return visited;
    }

    // The click is given to the window, and Qt finds the widget under the point as it does for a
    // real mouse. Sent straight to the target, it would arrive there even in a locked panel and
    // prove nothing.
    void clickOnWindow(QWidget* target)
    {
        const QPoint inWindow = target->mapTo(&page, target->rect().center());
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    }

    // A member of the derived fixture, so it is made after the data sources it uses and destroyed
    // before them.
    InputPage page{sources, nullptr};
};

TEST_F(ShownInputPageTest, TabRunsThroughTheWalkEntryInOrder)
{
    // edtStepRate is disabled from the start and so does not appear among the stops.
    EXPECT_EQ(tabFrom(page.edtRFootstep, 6),
              QStringList({"edtRWeight", "edtRBFP", "edtRDiary", "btnWalkRecord", "btnNextChallenge", "Button10"}));
}

TEST_F(ShownInputPageTest, TabSkipsDisabledEntryFields)
{
    // Three stops are disabled and three remain. Their order must stay the same, with the focus
    // passing over each gap in one press.
    page.edtRWeight->setEnabled(false);
    page.edtRBFP->setEnabled(false);
    page.btnNextChallenge->setEnabled(false);
    EXPECT_EQ(tabFrom(page.edtRFootstep, 3), QStringList({"edtRDiary", "btnWalkRecord", "Button10"}));
}

// The end of the chain differs from the layout: btnPinfoRegi comes before btnPinfoUpdate, which
// stands left of it, and ckbUseBFP before ckbUseWeight, which stands above it. The up-downs are no
// stops, though the read-only edits beside them are.
TEST_F(ShownInputPageTest, TabRunsThroughTheProfileInOrder)
{
    EXPECT_EQ(tabFrom(page.dbeName, 11),
              QStringList({"edtYear", "edtMonth", "edtDay", "dbeHeigh", "dbeWeight", "dbePace", "dbeTargetFootstep",
                           "btnPinfoRegi", "btnPinfoUpdate", "ckbUseBFP", "ckbUseWeight"}));
}

TEST_F(ShownInputPageTest, TabNeverEntersALockedPanel)
{
    const QWidget* locked[] = {page.Panel1, page.pnlSelectedDay, page.Panel2, page.Panel6};
    // The two order tests name 7 stops for the walk entry and 12 for the profile, 19 together.
    // Forty presses are about twice that, leaving room to go on past both groups.
    for (const QString& name : tabFrom(page.edtRFootstep, 40)) {
        QWidget* focused = page.findChild<QWidget*>(name);
        ASSERT_NE(focused, nullptr) << name.toStdString();
        // isAncestorOf() looks through any depth, so a field in a frame nested within a locked
        // panel would be found too.
        for (const QWidget* panel : locked)
            EXPECT_FALSE(panel->isAncestorOf(focused)) << name.toStdString();
    }
}

TEST_F(ShownInputPageTest, ClicksIntoLockedPanelsNeitherFocusNorChangeAnything)
{
    // The casts give the list a single element type. edtGoalStn matters most here: it is writable
    // and enabled, so only the lock on its panel can keep the typed key out.
    for (QLineEdit* target : {static_cast<QLineEdit*>(page.edtGoalStn), page.edtStartStn,
                              static_cast<QLineEdit*>(page.dbeRFootstep), static_cast<QLineEdit*>(page.dbeKm),
                              static_cast<QLineEdit*>(page.dbetargetKM), page.edtChallengeKM}) {
        SCOPED_TRACE(target->objectName().toStdString());
        // Set anew in each round, so that every target is tried from the same starting point.
        page.edtRFootstep->setFocus(Qt::OtherFocusReason);
        const QString before = target->text();
        clickOnWindow(target);
        // Typed into whatever has the focus after the click. If the click had moved the focus to
        // the target, the 7 would arrive there and one of the two checks below would fail.
        QTest::keyClicks(QApplication::focusWidget(), "7");
        EXPECT_EQ(QApplication::focusWidget(), page.edtRFootstep);
        EXPECT_EQ(target->text(), before);
        // The 7 has landed in this field; clearing it lets the next round begin empty.
        page.edtRFootstep->clear();
    }
    // A click in an open panel still focuses its field.
    clickOnWindow(page.edtRDiary);
    // The counter-check: without it, the loop above would also pass if the clicks reached nothing
    // at all.
    EXPECT_EQ(QApplication::focusWidget(), page.edtRDiary);
}

TEST_F(PagesTest, ClicksIntoTheStationListAreIgnored)
{
    RailroadPage page(sources, nullptr);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Some other widget needs the focus beforehand, so that a click taking it away can be noticed.
    page.Button9->setFocus(Qt::OtherFocusReason);
    const QPoint inWindow = page.dbgRailRoad->mapTo(&page, page.dbgRailRoad->rect().center());
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    EXPECT_EQ(QApplication::focusWidget(), page.Button9);
    // NoFocus shuts out Tab as well as the mouse, which the click alone does not show.
    EXPECT_EQ(page.dbgRailRoad->focusPolicy(), Qt::NoFocus);
}

// ---------------------------------------------------------------- resizing

TEST_F(PagesTest, ChartPagesGiveTheLowerChartTheHeightBeyondTheUpper)
{
    for (const ChartPageRow& row : kChartPages) {
        SCOPED_TRACE(row.page);
        ChartPage page(row.kind, sources, nullptr);
        page.show();
        // The design size, a larger one and a smaller one, so both growing and shrinking are
        // tried.
        for (QSize size : {QSize(996, 667), QSize(1300, 900), QSize(800, 520)}) {
            page.resize(size);
            QCoreApplication::processEvents();
            // Checked first: if the window did not take the size asked for, every number below
            // would fail without saying why.
            ASSERT_EQ(page.size(), size);
            EXPECT_EQ(page.upperChart->geometry(), QRect(0, 0, size.width(), 334));
            // The upper chart keeps 334 pixels and the lower one gets the rest: 333 at a height of
            // 667, 566 at 900 and 186 at 520.
            EXPECT_EQ(page.lowerChart->geometry(), QRect(0, 334, size.width(), size.height() - 334));
            // The button keeps its place at every width and does not follow the right edge, unlike
            // the one on the station page.
            EXPECT_EQ(page.exitButton->geometry(), QRect(855, 5, 141, 26));
        }
    }
}

TEST_F(PagesTest, StationPageGivesTheRightPanelTheWidthBeyondTheList)
{
    RailroadPage page(sources, nullptr);
    page.show();
    for (QSize size : {QSize(996, 667), QSize(1300, 900)}) {
        page.resize(size);
        QCoreApplication::processEvents();
        // What the fixed 769 of the list's panel leaves over: 227 at a width of 996 and 531 at
        // 1300.
        const int right = size.width() - 769;
        EXPECT_EQ(page.Panel7->geometry(), QRect(0, 0, 769, size.height()));
        EXPECT_EQ(page.Panel8->geometry(), QRect(769, 0, right, size.height()));
        // Held at the right edge of Panel8: x is 86 when the panel is 227 wide and 390 when it is
        // 531.
        EXPECT_EQ(page.Button9->geometry(), QRect(right - 141, 5, 141, 26));
        EXPECT_EQ(page.DBChart7->geometry(), QRect(0, 37, right, size.height() - 37));
        // The list does not grow with the window; its panel takes the added height alone.
        EXPECT_EQ(page.dbgRailRoad->geometry(), QRect(0, 80, 763, 588));
    }
}

// ---------------------------------------------------------------- user guide

QLabel* guideLine(UserGuidePage& page, const char* text)
{
    // The whole text must match, so a change of a single character in the guide is reported as a
    // missing line.
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == QString::fromUtf8(text))
            return label;
    // Does not stop the test; the caller skips the row on null.
    ADD_FAILURE() << "no line " << text;
    return nullptr;
}

TEST_F(PagesTest, UserGuideLinesStandAtTheirPlacesInTheirStyles)
{
    UserGuidePage page(nullptr);
    // Counts every label, the two of the home page link included. The table below names only some
    // lines, so this number is what notices one added or removed elsewhere.
    EXPECT_EQ(page.findChildren<QLabel*>().size(), 23);
    struct LineRow {
        int top, left;
        bool bold;
        bool red;
        const char* text;
    };
    // Samples of each style: bold headings at x 16, normal lines at 32 and 64, and red notes.
    const LineRow rows[] = {
        {32, 16, true, false, "１．基礎データの登録"},
        {189, 96, false, true,
         "BMIの標準値は22です。18.5未満（やせ）、18.5～25未満（標準）、25～30未満（肥満）、30以上（高度肥満）"},
        {265, 64, false, false, "□体脂肪率を記録：体脂肪率を記録する場合は、□をクリックしてチェックを付けます。"},
        {347, 32, false, false, "・歩数、体重、体脂肪率、メモを入力して、［登録（Ｒ）］ボタンを押してください。"},
        {397, 64, false, true, "次の挑戦を開始すると現在の挑戦回で登録している歩行データの修正ができなくなります。"},
        {514, 16, true, false, "４．歩数グラフ・達成率グラフ・BMIグラフの拡大とスクロール"},
        {539, 32, false, false,
         "・拡大：マウスの左ボタンで、拡大の開始位置から終了位置まで、左から右にドラッグします。"
         "戻すのは、右から左にドラッグします。"},
        {611, 16, true, false, "Kobusoftのホームページ"},
    };
    // The normal text colour comes from the application's palette, so lines that are not red are
    // right under any theme.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    for (const LineRow& row : rows) {
        SCOPED_TRACE(row.top);
        QLabel* label = guideLine(page, row.text);
        if (!label)
            continue;
        EXPECT_EQ(label->pos(), QPoint(row.left, row.top));
        EXPECT_EQ(label->font().bold(), row.bold);
        EXPECT_EQ(label->font().pixelSize(), 16);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), row.red ? kRed : text);
    }
}

TEST_F(PagesTest, HomePageLinkIsBlueUnderlinedAndReportsItsClicks)
{
    UserGuidePage page(nullptr);
    const QFont font = page.Label112->font();
    EXPECT_EQ(font.family(), windowFontFamily());
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(page.Label112->palette().color(QPalette::WindowText), kBlue);
    EXPECT_EQ(page.Label112->cursor().shape(), Qt::PointingHandCursor);

    // Must exist before the first click, since a spy records only what is sent after it was made.
    QSignalSpy clicks(&page, &UserGuidePage::linkClicked);
    QTest::mouseClick(page.Label112, Qt::LeftButton);
    // Neither the right button nor a click on the caption beside the link may count; of these
    // three clicks just the first does.
    QTest::mouseClick(page.Label112, Qt::RightButton);
    QTest::mouseClick(page.Label111, Qt::LeftButton);
    // Fatal, as the next line reads the first entry.
    ASSERT_EQ(clicks.size(), 1);
    // The signal carries the clicked label as a QObject pointer, so the receiver can tell where it
    // came from.
    EXPECT_EQ(clicks.at(0).at(0).value<QObject*>(), page.Label112);
    QTest::mouseClick(page.Label112, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 2);
}

// Finding a widget by name returns one match only. With a name used twice, the tests above could
// examine the wrong widget without noticing.
TEST_F(PagesTest, NamesAreUniqueOnEveryPage)
{
    InputPage input(sources, nullptr);
    RailroadPage stations(sources, nullptr);
    UserGuidePage guide(nullptr);
    for (QWidget* page : std::initializer_list<QWidget*>{&input, &stations, &guide}) {
        // A new set for each page: the same name may be used again on another page.
        std::set<QString> seen;
        for (QObject* object : page->findChildren<QObject*>()) {
            const QString name = object->objectName();
            // Qt's own inner parts carry names starting "qt_".
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            // insert() reports false in second when the name is already there, which makes the
            // later of two equal names fail.
            EXPECT_TRUE(seen.insert(name).second) << name.toStdString();
        }
    }
}

} // namespace
} // namespace hk
