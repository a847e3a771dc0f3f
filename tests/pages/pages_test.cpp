// SPDX-License-Identifier: GPL-3.0-or-later
// The pages as built: every named control with its kind, design-time text and
// state, the places and sizes the window was laid out with, texts that fit.

#include "controls/db_grid.h"
#include "controls/up_down.h"
#include "tests/pages/pages_fixture.h"
#include "views/db_chart.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <set>

namespace hk::pages_test {
namespace {

// ---------------------------------------------------------------- controls

enum class Edit { None, ReadOnly, Writable };

// Expected state of one control on a newly built page.
struct ControlRow {
    const char* name;
    // Full class name with its namespace, such as hk::DbEdit, as Qt's meta-object reports it.
    const char* className;
    bool visible;
    // None marks controls that are not line edits and skips the read-only check; the other two
    // values demand a QLineEdit or a class derived from it.
    Edit edit;
    bool enabled;
    // An empty string is not the same as null: "" demands that the control shows no text.
    const char* text; // null: not checked
};

// Compares each named control with its row. Checks that fail with EXPECT let the rest of the row
// go on, so one run reports several differences.
void expectControls(QWidget& page, std::initializer_list<ControlRow> rows) {
    forEachNamedControl(page, rows, [&](QWidget& widget, const ControlRow& row) {
        // className gives the object's own class, not a base, so a row saying QLineEdit fails when
        // the control is really an hk::DbEdit, although a cast to QLineEdit would succeed.
        EXPECT_STREQ(widget.metaObject()->className(), row.className);
        // The pages are never shown here, and isVisible() is false for any child of an unshown
        // window. isHidden() tells whether the control itself was hidden, which is what the table
        // records.
        EXPECT_EQ(!widget.isHidden(), row.visible);
        // isEnabled() takes the parents into account, so disabling a panel would fail the rows of
        // the enabled controls inside it.
        EXPECT_EQ(widget.isEnabled(), row.enabled);
        if (row.edit != Edit::None) {
            auto* edit = qobject_cast<QLineEdit*>(&widget);
            // Inside the lambda a failed ASSERT returns from this one call, which keeps the null
            // pointer from being used in the next line.
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->isReadOnly(), row.edit == Edit::ReadOnly);
        }
        if (row.text) {
            // The literals are UTF-8 because captions are Japanese. The & stays part of a button
            // caption and marks the shortcut letter, as in (&R) for Alt+R.
            EXPECT_EQ(textOf(&widget), QString::fromUtf8(row.text));
        }
    });
}

// Named values for the two bool columns, so that a row can be read without counting commas.
constexpr bool kShown = true;
constexpr bool kHidden = false;
constexpr bool kEnabled = true;
constexpr bool kDisabled = false;

// Edits whose expected text equals their own name still show design-time text, since the test only
// builds the page. The data-bound edits are expected empty. A hidden control is listed too,
// because its state and text count even when nobody sees it.
TEST_F(PagesTest, InputPageControlsHaveTheirKindsTextsAndStates) {
    InputPage page(sources, nullptr);
    expectControls(
        page,
        {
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
            {"btnNextChallenge", "QPushButton", kShown, Edit::None, kDisabled, "次の挑戦を開始する(&N)"},
            {"Button10", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
            {"dbeStepRate", "hk::DbEdit", kHidden, Edit::Writable, kDisabled, ""},
            {"dbeDiary", "hk::DbEdit", kHidden, Edit::ReadOnly, kEnabled, ""},
            {"Panel2", "QFrame", kShown, Edit::None, kEnabled, nullptr},
            {"dbeKm", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
            {"dbeBMI", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
            {"dbeRDateTime", "hk::DbEdit", kShown, Edit::ReadOnly, kEnabled, ""},
            {"lblNextTry", "QLabel", kHidden, Edit::None, kEnabled,
             "ゴールに着いたので次の挑戦を開始してください。"},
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
    // The check box state is outside what ControlRow can express, so it is tested separately, as
    // are the calendar settings.
    EXPECT_FALSE(page.ckbUseWeight->isChecked());
    EXPECT_FALSE(page.ckbUseBFP->isChecked());
    // NoVerticalHeader removes the column of week numbers on the left.
    EXPECT_EQ(page.MonthCalendar1->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    // The locale is set on the widget, so month and weekday names are Japanese whatever the system
    // language is.
    EXPECT_EQ(page.MonthCalendar1->locale().language(), QLocale::Japanese);
}

// Same table check for the pages with fewer controls. The guide page takes just a parent because
// it is built without data sources.
TEST_F(PagesTest, OtherPagesControlsHaveTheirKindsTextsAndStates) {
    WalkRecordPage history(sources, nullptr);
    expectControls(history,
                   {
                       {"Button11", "QPushButton", kShown, Edit::None, kEnabled, "CSV出力(&C)"},
                       {"Button12", "QPushButton", kShown, Edit::None, kEnabled, "プレビューと印刷(&P)"},
                       {"Button8", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
                       {"dbgWalkRecord", "hk::DbGrid", kShown, Edit::None, kEnabled, nullptr},
                   });
    RailroadPage stations(sources, nullptr);
    expectControls(stations,
                   {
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
    RunLogPage runLog(sources, nullptr);
    expectControls(
        runLog,
        {
            {"Button26", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
            {"Label63", "QLabel", kShown, Edit::None, kEnabled, "現在"},
            {"edtStartRC", "QLineEdit", kShown, Edit::ReadOnly, kEnabled, ""},
            {"Label64", "QLabel", kShown, Edit::None, kEnabled, "回目のプログラム起動です。"},
            {"dbgProgSDateTime", "hk::DbGrid", kShown, Edit::None, kEnabled, nullptr},
            {"Label110", "QLabel", kShown, Edit::None, kEnabled,
             "各画面の［プログラム終了］ボタンで終了するとプログラム終了時間と入力時間が記録されます。"},
        });
    UserGuidePage guide(nullptr);
    expectControls(guide,
                   {
                       {"Label111", "QLabel", kShown, Edit::None, kEnabled, "Kobusoftのホームページ"},
                       {"Label112", "QLabel", kShown, Edit::None, kEnabled, "https://hokomichi.example/"},
                       {"Button1", "QPushButton", kShown, Edit::None, kEnabled, "プログラム終了(&E)"},
                   });
}

// Walks the kChartPages table and builds one page per row, checking names, parents and unit labels
// of both charts.
TEST_F(PagesTest, ChartPagesHoldTwoChartsTheExitButtonOnTheUpperAndTheirUnits) {
    for (const ChartPageRow& row : kChartPages) {
        SCOPED_TRACE(row.page);
        ChartPage page(row.kind, sources, nullptr);
        EXPECT_EQ(page.objectName(), QLatin1String(row.page));
        EXPECT_EQ(page.upperChart->objectName(), QLatin1String(row.upper));
        EXPECT_EQ(page.lowerChart->objectName(), QLatin1String(row.lower));
        EXPECT_EQ(page.exitButton->objectName(), QLatin1String(row.exit));
        EXPECT_EQ(page.exitButton->text(), QStringLiteral("プログラム終了(&E)"));
        // The button is a child of the upper chart, not of the page, so the geometry below is
        // measured from the chart's corner.
        EXPECT_EQ(page.exitButton->parentWidget(), page.upperChart);
        // Left 855 plus width 141 gives a right edge of 996, the same place and size the exit
        // buttons of the list pages must have.
        EXPECT_EQ(page.exitButton->geometry(), QRect(855, 5, 141, 26));
        // A row with a null unit describes a page without unit labels: both pointers must then be
        // null, and continue skips the label checks that would use them.
        if (!row.unit) {
            EXPECT_EQ(page.upperUnit, nullptr);
            EXPECT_EQ(page.lowerUnit, nullptr);
            continue;
        }
        // The same checks run on the upper and the lower label, each with the chart that must own
        // it. Spelling out std::pair in the first element settles the type for the second.
        for (auto [unit, chart] :
             {std::pair{page.upperUnit, page.upperChart}, {page.lowerUnit, page.lowerChart}}) {
            // In the test body a failed ASSERT ends the whole test, including the remaining chart
            // pages.
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->text(), QString::fromUtf8(row.unit));
            EXPECT_EQ(unit->parentWidget(), chart);
            // Being a child of the chart, the label has chart coordinates; values below 10 put it
            // in the upper left corner.
            EXPECT_LT(unit->x(), 10);
            EXPECT_LT(unit->y(), 10);
        }
    }
}

// Expected names and grid position for one ListPage kind.
struct ListPageRow {
    ListPage::Kind kind;
    const char* page;
    const char* list;
    const char* exit;
    // Geometry of the grid relative to its parent widget, as left, top, width and height.
    QRect place;
};

TEST_F(PagesTest, ListPagesHoldTheirListAndExitButton) {
    // The challenge list starts further right and lower than the other two but ends at the same
    // right edge: 0 + 977 and 3 + 974 are both 977.
    const ListPageRow rows[] = {
        {ListPage::Kind::FootstepBest, "tabFootstepBest", "dbgFootstepBest", "Button4", {0, 40, 977, 626}},
        {ListPage::Kind::FootstepWorst, "tabFootstepWorst", "DBGrid1", "Button3", {0, 40, 977, 626}},
        {ListPage::Kind::ChallengeRecord,
         "tabChallengRecord",
         "dbgChallengeRecord",
         "Button2",
         {3, 68, 974, 601}},
    };
    for (const ListPageRow& row : rows) {
        SCOPED_TRACE(row.page);
        // A new page per row, so nothing set for one kind can carry over to the next.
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
    // Object name, as in the other row types given to forEachNamedControl.
    const char* name;
    int left, top, width, height; // page coordinates; -1: not fixed
};

// Checks just the sides a row fixes. A side left at -1 depends on things such as font metrics or
// layout and is not compared.
void expectPlaces(Page& page, std::initializer_list<PlaceRow> rows) {
    forEachNamedControl(page, rows, [&](QWidget& widget, const PlaceRow& row) {
        // Controls sit in panels and have panel coordinates; placeOnPage converts them, so the
        // table can use one coordinate system for the whole page.
        const QRect place = placeOnPage(page, &widget);
        // Zero is a real position and is checked. Panel1 with 0, 0, -1, 57 has its left, top and
        // height compared, but not its width.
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
    });
}

TEST_F(PagesTest, ControlsStandAtTheirPlacesWithTheirSizes) {
    InputPage input(sources, nullptr);
    // The panels form a grid with 6 pixel gaps. pnlSelectedDay ends at 57 + 276 = 333 and Panel5
    // starts at 339; Panel5 ends at 339 + 175 = 514 and Panel2 starts at 520. The left block ends
    // at 264 + 311 = 575 and the right one starts at 581. Moving one panel means changing its
    // neighbours' rows too.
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
    EXPECT_EQ(input.MonthCalendar1->parentWidget(), input.Panel4);
    // contentsRect() leaves out the frame line, so the calendar fills the panel without covering
    // its border. Both rectangles are in Panel4's coordinates, which the parent check above
    // ensures.
    EXPECT_EQ(input.MonthCalendar1->geometry(), input.Panel4->contentsRect());
    // The unit pairs stand one above the other.
    EXPECT_EQ(input.edtNowKMSum->x(), input.edtNowFootstepSum->x());
    // Only the order is tested here, not exact pixels, so these hold when font metrics shift the
    // rows a little.
    EXPECT_GT(input.edtNowKMSum->y(), input.edtNowFootstepSum->y());
    EXPECT_GT(input.ckbUseBFP->y(), input.ckbUseWeight->y());
    EXPECT_GT(input.btnPinfoRegi->x(), input.btnPinfoUpdate->x());

    WalkRecordPage history(sources, nullptr);
    expectPlaces(history, {
                              {"Button11", 27, 10, 185, 36},
                              {"Button12", 248, 10, 233, 36},
                              {"Button8", 855, 5, 141, 26},
                              {"dbgWalkRecord", 0, 56, 993, 609},
                          });
    RailroadPage stations(sources, nullptr);
    // Panel7 ends at 769, where Panel8 begins, and 769 + 227 gives 996, also the right edge of
    // Button9. The button ends at 5 + 26 = 31, above the chart, which starts at 37 and reaches 37
    // + 630 = 667, the panel's height.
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
    // The start counter sits between its two labels: it covers 493 to 561, and Label64 follows at
    // 576. The grid ends at 94 + 539 = 633, leaving room for Label110 at 644.
    expectPlaces(runLog, {
                             {"Button26", 855, 5, 141, 26},
                             {"Label63", 450, 67, -1, -1},
                             {"edtStartRC", 493, 62, 68, 27},
                             {"Label64", 576, 67, -1, -1},
                             {"dbgProgSDateTime", 436, 94, 560, 539},
                             {"Label110", 356, 644, -1, 19},
                         });
    // The width is a lower bound because the text's real width varies with the font; the table
    // leaves it at -1 for that reason.
    EXPECT_GE(runLog.Label110->width(), 635);
    UserGuidePage guide(nullptr);
    expectPlaces(guide, {
                            {"Label111", 16, 611, -1, -1},
                            {"Label112", 16, 634, -1, -1},
                            {"Button1", 855, 5, 141, 26},
                        });
}

// No caption is cut off and no two controls of one area cover each other.
void expectNoClippedTextsAndNoOverlaps(Page& page) {
    // The page, its panels and its charts; not the inner parts of Qt's own widgets.
    QList<QWidget*> areas{page.body()};
    // QLabel and Qt's scrolling views derive from QFrame and are found here too. Comparing the
    // exact class name keeps only the plain panels.
    for (QFrame* frame : page.findChildren<QFrame*>())
        if (qstrcmp(frame->metaObject()->className(), "QFrame") == 0)
            areas.append(frame);
    // Charts count as areas because they hold controls of their own, such as the exit button and
    // the unit labels.
    for (DbChart* chart : page.findChildren<DbChart*>())
        areas.append(chart);
    // Each area is checked by itself, since geometries can be compared directly only among
    // children of one parent.
    for (QWidget* area : areas) {
        QList<QWidget*> placed;
        // children() gives direct children only; a control inside a panel is handled when that
        // panel's turn comes.
        for (QObject* child : area->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // The cast gives null for layouts and other non-widgets. Hidden controls may lie
            // beneath visible ones, and a window has screen coordinates, so neither takes part.
            if (!widget || widget->isHidden() || widget->isWindow())
                continue;
            // Limits the check to labels, edits, buttons and up-downs. Panels, grids, charts and
            // the calendar are not compared with their neighbours.
            if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QLineEdit*>(widget) &&
                !qobject_cast<QAbstractButton*>(widget) && !qobject_cast<UpDown*>(widget))
                continue;
            placed.append(widget);
            // Adds the control's text to any failure in this pass, which tells apart labels that
            // have no object name.
            SCOPED_TRACE(textOf(widget).toStdString());
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // sizeHint() is the width the full caption needs in the current font, so a
                // narrower label would cut it off. The height must hold at least one line of text.
                EXPECT_GE(label->width(), label->sizeHint().width());
                EXPECT_GE(label->height(), label->fontMetrics().height());
            }
            // geometry() is in the parent's coordinates and rect() starts at 0, 0 of that same
            // parent, so no conversion is needed. Touching the edge is allowed.
            EXPECT_TRUE(area->rect().contains(widget->geometry()));
        }
        // Starting j at i + 1 visits each pair once and never compares a control with itself; four
        // controls give six comparisons. Rectangles that merely touch do not intersect, so an
        // up-down placed directly beside its edit passes.
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
                    << textOf(placed[i]).toStdString() << " / " << textOf(placed[j]).toStdString();
    }
}

// Builds each page with the fonts of the test machine, so a fallback font with wider glyphs shows
// up here as a label narrower than its text.
TEST_F(PagesTest, NoTextIsClippedAndNoControlsOverlap) {
    InputPage input(sources, nullptr);
    expectNoClippedTextsAndNoOverlaps(input);
    WalkRecordPage history(sources, nullptr);
    expectNoClippedTextsAndNoOverlaps(history);
    RailroadPage stations(sources, nullptr);
    expectNoClippedTextsAndNoOverlaps(stations);
    // Each kind has its own captions, so all rows of the table are built rather than one sample
    // page.
    for (const ChartPageRow& row : kChartPages) {
        ChartPage charts(row.kind, sources, nullptr);
        expectNoClippedTextsAndNoOverlaps(charts);
    }
    RunLogPage runLog(sources, nullptr);
    expectNoClippedTextsAndNoOverlaps(runLog);
    UserGuidePage guide(nullptr);
    expectNoClippedTextsAndNoOverlaps(guide);
}

// findChild by name returns the first match, so a repeated name would let a test or a lookup
// silently reach the wrong control.
TEST_F(PagesTest, NamesAreUniqueOnEveryPage) {
    InputPage input(sources, nullptr);
    RailroadPage stations(sources, nullptr);
    UserGuidePage guide(nullptr);
    // The three pages have different types, so the list's element type is spelled out as their
    // common base pointer.
    for (QWidget* page : std::initializer_list<QWidget*>{&input, &stations, &guide}) {
        // Created anew for each page: two pages may use the same name, one page may not.
        std::set<QString> seen;
        // Asking for QObject covers non-widget children as well as controls, at any depth.
        for (QObject* object : page->findChildren<QObject*>()) {
            const QString name = object->objectName();
            // Qt's own inner parts carry names starting "qt_".
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            // insert() returns false in second when the name is already in the set, which makes
            // the second holder of a name the one reported.
            EXPECT_TRUE(seen.insert(name).second) << name.toStdString();
        }
    }
}

} // namespace
} // namespace hk::pages_test
