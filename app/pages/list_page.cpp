// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/list_page.h"

#include "app/pages/data_sources.h"
#include "app/pages/page_widgets.h"
#include "controls/db_grid.h"

#include <QPushButton>

namespace hk {

namespace {

// The best and the worst days share their columns.
QVector<GridColumn> dayColumns() {
    // The first text of each entry is the result column to look up, the second the heading. Widths
    // add up to 935, within the 977 wide list. The last entry gives no alignment and takes
    // GridColumn's default.
    return {
        {QStringLiteral("cha_count"), QStringLiteral("挑戦回数"), 75, Qt::AlignCenter},
        {QStringLiteral("rcd_date"), QStringLiteral("歩行日"), 112, Qt::AlignCenter},
        {QStringLiteral("rcd_youbi"), QStringLiteral("曜日"), 44, Qt::AlignCenter},
        {QStringLiteral("rcd_footstep"), QStringLiteral("歩数(歩)"), 97, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("rcd_km"), QStringLiteral("距離(km)"), 80, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("diary"), QStringLiteral("メモ"), 527},
    };
}

// Aggregates are found by the names the SQL engine gives them.
QVector<GridColumn> challengeColumns() {
    // Changing an expression in the query, or giving it an alias, means changing the matching name
    // here.
    return {
        {QStringLiteral("cha_count"), QStringLiteral("挑戦回数"), 76, Qt::AlignCenter},
        {QStringLiteral("MIN(rcd_date)"), QStringLiteral("開始日"), 127, Qt::AlignCenter},
        {QStringLiteral("MAX(rcd_date)"), QStringLiteral("終了日"), 139, Qt::AlignCenter},
        {QStringLiteral("SUM(rcd_footstep)"), QStringLiteral("歩数（歩）"), 125},
        {QStringLiteral("SUM(rcd_km)"), QStringLiteral("歩行距離（km）"), 118},
        {QStringLiteral("AVG(rcd_weight)"), QStringLiteral("平均体重（kg）"), 104},
        {QStringLiteral("AVG(bmi)"), QStringLiteral("平均BMI（%）"), 96},
        {QStringLiteral("AVG(bfp)"), QStringLiteral("平均体脂肪率（%）"), 134},
    };
}

// Everything in which the three list pages differ, so that one constructor can build them all.
struct ListPageLayout {
    PageId page{};
    const char* listName = nullptr;
    // Pointer to member: it says which source to take without needing a DataSources object. The
    // constructor applies it to the one it is given, so it must not stay null.
    DataSource DataSources::*source = nullptr;
    QRect place;
    QVector<GridColumn> columns;
    const char* exitName = nullptr;
};

ListPageLayout layoutOf(ListPage::Kind kind) {
    switch (kind) {
    case ListPage::Kind::FootstepBest:
        return {PageId::FootstepBest,   "dbgFootstepBest", &DataSources::dsoFootstepBest,
                QRect(0, 40, 977, 626), dayColumns(),      "Button4"};
    case ListPage::Kind::FootstepWorst:
        return {PageId::FootstepWorst,  "DBGrid1",    &DataSources::dsoFootstepWorst,
                QRect(0, 40, 977, 626), dayColumns(), "Button3"};
    // Leaves the switch for the return below, so every path returns a layout. With no default
    // label, compilers can warn when a new Kind is not handled.
    case ListPage::Kind::ChallengeRecord:
        break;
    }
    return {PageId::ChallengeRecord, "dbgChallengeRecord", &DataSources::dsoChallengeRecord,
            QRect(3, 68, 974, 601),  challengeColumns(),   "Button2"};
}

} // namespace

// The layout is fetched twice because the base class needs its page id before the body can hold a
// local. Page's constructor has created body() by the time the list is built on it.
ListPage::ListPage(Kind kind, DataSources& sources, QWidget* parent) : Page(layoutOf(kind).page, parent) {
    const ListPageLayout layout = layoutOf(kind);
    // The dot binds tighter than .*, so this reads as sources.*(layout.source). FootstepWorst, for
    // example, yields sources.dsoFootstepWorst.
    list = new DbGrid(QLatin1String(layout.listName), sources.*layout.source, layout.columns, body());
    // A fixed place in body coordinates: placeControls is not overridden, so the list keeps this
    // size when the body grows.
    list->setGeometry(layout.place);
    list->setAccessibleName(caption()); // the list is what its tab is named after
    exitButton = newExitButton(QLatin1String(layout.exitName), body());
}

} // namespace hk
