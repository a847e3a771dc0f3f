// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts, colours and bindings of the pages' controls.

#include "app/pages/window_font.h"
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "controls/up_down.h"
#include "tests/pages/pages_fixture.h"
#include "views/db_chart.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>

namespace hk::pages_test {
namespace {

// ---------------------------------------------------------------- fonts and colours

struct FontRow {
    // Object name of the control to check; forEachNamedControl pairs each row with its widget and
    // hands both to the callback.
    const char* name;
    // Size in pixels, not points: Qt reports a pixelSize of -1 for a font that was sized in
    // points, so such a font fails its row.
    int pixelSize;
    bool bold;
};

// Checks family, size and weight together for each row. The family has no column because all
// listed controls must share the one from windowFontFamily, whichever that is on the test machine.
void expectFonts(QWidget& page, std::initializer_list<FontRow> rows) {
    forEachNamedControl(page, rows, [&](QWidget& widget, const FontRow& row) {
        EXPECT_EQ(widget.font().family(), windowFontFamily());
        EXPECT_EQ(widget.font().pixelSize(), row.pixelSize);
        EXPECT_EQ(widget.font().bold(), row.bold);
    });
}

TEST_F(PagesTest, WindowFontHasJapaneseGlyphsWhereTahomaIsMissing) {
    // GTEST_SKIP returns from the test body, so with Tahoma installed neither the glyph check nor
    // the size check below runs.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        GTEST_SKIP() << "Tahoma is installed";
    // The character tested is a kanji that a Latin-only font lacks, so a fallback without Japanese
    // fails here. The chosen family is printed to show which font was picked.
    EXPECT_TRUE(QFontMetrics(windowFont()).inFont(QChar(0x6B69))) << windowFontFamily().toStdString(); // 歩
    EXPECT_EQ(windowFont(21, true).pixelSize(), 21);
}

TEST_F(PagesTest, ValuesAreBoldAndTheNamedRowsHaveTheirSizes) {
    InputPage input(sources, nullptr);
    // Qt children take over the font of their parent unless they set their own, so the page's
    // family and 16 pixels are the base for the tables that follow. Rows such as btnWalkRecord
    // with 16 and not bold equal that base size.
    EXPECT_EQ(input.font().family(), windowFontFamily());
    EXPECT_EQ(input.font().pixelSize(), 16);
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
    // Both data-bound edits listed here are regular, while the ones listed for the input page are
    // bold, so boldness does not follow from the control class.
    expectFonts(stations, {
                              {"edtNextStn", 27, false},
                              {"edtNextStnKM", 27, false},
                              {"dbeNextStnCompanyName", 16, false},
                              {"dbeexttnineame", 16, false},
                          });
    RunLogPage runLog(sources, nullptr);
    expectFonts(runLog, {{"Label110", 16, true}, {"Label63", 16, false}, {"edtStartRC", 16, false}});
    // These two labels are compared through expectShadeOf, which also receives the label's
    // background colour, instead of by exact equality as the other colours are.
    for (QLabel* red : {input.lblNextTry, runLog.Label110})
        expectShadeOf(red->palette().color(QPalette::WindowText), kRed, windowColourOf(*red));
}

TEST_F(PagesTest, EntryFieldsAreLightYellowAndOtherEditsHaveTheWindowColour) {
    InputPage page(sources, nullptr);
    // The Active group is named explicitly because a palette holds separate colours per state, and
    // a lookup without a group depends on the palette's current one.
    for (QLineEdit* entry : {page.edtRFootstep, page.edtRWeight, page.edtRBFP, page.edtRDiary})
        EXPECT_EQ(entry->palette().color(QPalette::Active, QPalette::Base), kEntryYellow)
            << entry->objectName().toStdString();
    // The expected colour comes from the application palette rather than a constant, so the test
    // holds under a light or a dark desktop theme.
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    // findChildren searches recursively, so edits inside panels and inside Qt's own composite
    // widgets are covered as well, not just direct children of the page.
    for (QLineEdit* edit : page.findChildren<QLineEdit*>()) {
        // Must name the same edits as the loop above. An entry field added there but not here
        // would be expected to have both colours and fail.
        if (edit == page.edtRFootstep || edit == page.edtRWeight || edit == page.edtRBFP ||
            edit == page.edtRDiary)
            continue;
        EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), window)
            << edit->objectName().toStdString();
    }
    EXPECT_EQ(page.Panel4->palette().color(QPalette::Window), QColor(Qt::white));
    // A plain child widget does not paint its palette's Window colour unless autoFillBackground is
    // on, so the white checked above would stay invisible without this flag.
    EXPECT_TRUE(page.Panel4->autoFillBackground());
}

// ---------------------------------------------------------------- bindings

TEST_F(PagesTest, DataSourcesAndNavigatorsSitOverTheirDataSets) {
    // Pairs each data source with the data set in the store it must read from. Several sources sit
    // on queries (qry) rather than tables (tbl), and a swap between two of them would show the
    // wrong rows without any error.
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
        // Addresses are compared, so the source must refer to the very data set in this store, not
        // to an equal one.
        EXPECT_EQ(&source->dataSet(), dataSet);
        // Finding the source by its own name under owner proves three things at once: it has a
        // name, it belongs to owner's object tree, and no other source with that name is found
        // before it.
        EXPECT_EQ(owner.findChild<DataSource*>(source->objectName()), source);
    }
    for (const char* name :
         {"dbnRailroad", "dbnWalkRecord", "dbnProgSCount", "dbnkzrecordSort", "dbnChallengeRecord"})
        EXPECT_NE(owner.findChild<Navigator*>(QLatin1String(name)), nullptr) << name;
}

// One expected link between a data-bound edit and a field.
struct BindingRow {
    const char* name;
    // A pointer to member, so the table names a source without needing an object; the test applies
    // it to the fixture's sources with the .* operator.
    DataSource DataSources::*source;
    const char* field;
};

TEST_F(PagesTest, DataBoundEditsFollowTheirFields) {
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
    // Both pages are built before the loop because the rows mix edits of the two.
    InputPage input(sources, nullptr);
    RailroadPage stations(sources, nullptr);
    for (const BindingRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The input page is searched first and the stations page only if that finds nothing. For
        // dbeStnName the first search gives null and the second finds it; a name present on both
        // pages would resolve to the input page.
        auto* edit = input.findChild<DbEdit*>(QLatin1String(row.name));
        if (!edit)
            edit = stations.findChild<DbEdit*>(QLatin1String(row.name));
        // The pointer is used right below, so a missing edit ends the whole test here and later
        // rows go unchecked.
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(&edit->dataSource(), &(sources.*row.source));
        EXPECT_EQ(edit->fieldName(), QLatin1String(row.field));
    }
}

TEST_F(PagesTest, ListsAndChartsSitOverTheirDataSources) {
    WalkRecordPage history(sources, nullptr);
    EXPECT_EQ(&history.dbgWalkRecord->dataSource(), &sources.dsokzrecordSort);
    RailroadPage stations(sources, nullptr);
    EXPECT_EQ(&stations.dbgRailRoad->dataSource(), &sources.dsoRailroad);
    RunLogPage runLog(sources, nullptr);
    EXPECT_EQ(&runLog.dbgProgSDateTime->dataSource(), &sources.dsoProgSCount);
    // One class serves three lists; the Kind passed in decides which data source its grid gets, so
    // each kind is built and checked.
    ListPage best(ListPage::Kind::FootstepBest, sources, nullptr);
    EXPECT_EQ(&best.list->dataSource(), &sources.dsoFootstepBest);
    ListPage worst(ListPage::Kind::FootstepWorst, sources, nullptr);
    EXPECT_EQ(&worst.list->dataSource(), &sources.dsoFootstepWorst);
    ListPage challenges(ListPage::Kind::ChallengeRecord, sources, nullptr);
    EXPECT_EQ(&challenges.list->dataSource(), &sources.dsoChallengeRecord);

    // Unlike the charts in the table below, the strip has no title and is the one with
    // stationStrip set.
    const ChartSpec strip = stations.DBChart7->definition();
    EXPECT_TRUE(strip.title.isEmpty());
    EXPECT_EQ(strip.labelColumn, QStringLiteral("stn_name"));
    EXPECT_EQ(strip.valueColumn, QStringLiteral("pass"));
    EXPECT_EQ(strip.colour, kBlue);
    EXPECT_TRUE(strip.stationStrip);

    // One row per chart, not per page: kind and upper together select the chart, so each page kind
    // appears twice.
    struct SpecRow {
        ChartPage::Kind kind;
        bool upper;
        const char* title;
        const char* label;
        const char* value;
        QColor colour;
    };
    const QColor green(0, 128, 0);
    // On the footstep and achievement pages the upper chart is daily, by rcd_date and in blue, and
    // the lower one monthly, by rcd_ym and in green. Both body-mass charts are monthly, hence both
    // green.
    const SpecRow specs[] = {
        {ChartPage::Kind::Footsteps, true, "現在の挑戦回数の日別歩数グラフ", "rcd_date", "rcd_footstep",
         kBlue},
        {ChartPage::Kind::Footsteps, false, "全ての挑戦回数の月別歩数グラフ", "rcd_ym", "SUM(rcd_footstep)",
         green},
        {ChartPage::Kind::AchievementRate, true, "現在の挑戦回数の日別目標歩数達成率グラフ", "rcd_date",
         "footstep_rate", kBlue},
        {ChartPage::Kind::AchievementRate, false, "全ての挑戦回数の月別目標歩数達成率グラフ", "rcd_ym",
         "stepr", green},
        {ChartPage::Kind::BodyMass, true, "全ての挑戦回数の月別平均BMIグラフ", "rcd_ym", "AVG(bmi)", green},
        {ChartPage::Kind::BodyMass, false, "全ての挑戦回数の月別平均体脂肪率グラフ", "rcd_ym", "AVG(bfp)",
         green},
    };
    for (const SpecRow& row : specs) {
        SCOPED_TRACE(row.title);
        ChartPage page(row.kind, sources, nullptr);
        // The reference stays usable because page lives until the end of this loop pass.
        const ChartSpec& definition = (row.upper ? page.upperChart : page.lowerChart)->definition();
        // Titles hold Japanese text and need UTF-8 decoding; the column names are plain ASCII, so
        // QLatin1String is enough for them.
        EXPECT_EQ(definition.title, QString::fromUtf8(row.title));
        EXPECT_EQ(definition.labelColumn, QLatin1String(row.label));
        EXPECT_EQ(definition.valueColumn, QLatin1String(row.value));
        EXPECT_EQ(definition.colour, row.colour);
        EXPECT_FALSE(definition.stationStrip);
    }
}

TEST_F(PagesTest, BirthdayUpDownsHaveTheirBoundsAndPositions) {
    InputPage page(sources, nullptr);
    // Each row lists up-down, edit, minimum, maximum and starting position. The positions 1970, 5
    // and 5 are the same values the birthday edits show as text on a new page.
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
        // Coordinates are relative to the parent, so the two position checks below mean something
        // only when both controls share one.
        EXPECT_EQ(upDown->parentWidget(), edit->parentWidget());
        // QRect::right() is left + width - 1, so adding 1 gives the first pixel past the edit. An
        // edit at x 10 with width 50 has right() 59, and the up-down must start at 60, touching
        // without overlapping.
        EXPECT_EQ(upDown->x(), edit->geometry().right() + 1);
        EXPECT_EQ(upDown->y(), edit->y());
    }
}

} // namespace
} // namespace hk::pages_test
