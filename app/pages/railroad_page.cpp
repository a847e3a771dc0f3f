// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/railroad_page.h"

#include "app/pages/data_sources.h"
#include "app/pages/page_widgets.h"
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "controls/locked_panel.h"
#include "views/db_chart.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

namespace {

// Lays out the station page in two panels: the next station and the station list on the left, the
// exit button and the progress chart on the right. The constructor makes the controls at their
// design-time places, then calls placeControls, which fits the panels, the button and the chart to
// the size of the body. The left panel keeps its width and the right one takes what remains.
constexpr int kStationPanelWidth = 769;
// Clears the exit button, which ends at 5 + 26 = 31, by 6 pixels.
constexpr int kChartTop = 37;

} // namespace

RailroadPage::RailroadPage(DataSources& sources, QWidget* parent) : Page(PageId::Railroad, parent) {
    // Left: the next station and the station list, display only.
    Panel7 = newPanel(QStringLiteral("Panel7"), body(), {0, 0, kStationPanelWidth, 667});
    // Replaces the raised frame that newPanel gives every panel.
    Panel7->setFrameStyle(QFrame::NoFrame);
    const QFont sentenceFont = windowFont(27);
    // Reads as one sentence: next station "まで、あと" km "kmです。".
    edtNextStn = newEdit(QStringLiteral("edtNextStn"), Panel7, {4, 2, 265, 41}, Access::ReadOnly,
                         QStringLiteral("edtNextStn"));
    // The edits have a fixed place, so their font can follow; the labels get theirs through
    // newLabel, which measures the text with it. The parts stand 4 pixels apart: this edit ends at
    // 4 + 265 = 269 and the label starts at 273.
    edtNextStn->setFont(sentenceFont);
    newLabel(Panel7, QStringLiteral("まで、あと"), {273, 8}, sentenceFont);
    edtNextStnKM = newEdit(QStringLiteral("edtNextStnKM"), Panel7, {406, 2, 114, 41}, Access::ReadOnly,
                           QStringLiteral("edtNextStnKM"));
    edtNextStnKM->setFont(sentenceFont);
    newLabel(Panel7, QStringLiteral("kmです。"), {524, 8}, sentenceFont);

    // The list and the four edits bound to a field share this source; edtNextStn and edtNextStnKM
    // are plain edits that keep their placeholder text until it is set from elsewhere.
    DataSource& stations = sources.dsoRailroad;
    dbeNextStnCompanyName =
        newDbEdit(QStringLiteral("dbeNextStnCompanyName"), stations, QStringLiteral("company_name"), Panel7,
                  {4, 48, 265, 25}, Access::ReadOnly);
    dbeexttnineame = newDbEdit(QStringLiteral("dbeexttnineame"), stations, QStringLiteral("line_name"),
                               Panel7, {273, 48, 210, 25}, Access::ReadOnly);

    const QVector<GridColumn> columns = {
        {QStringLiteral("stn_number"), QStringLiteral("番号"), 36},
        {QStringLiteral("stn_name"), QStringLiteral("地点"), 129},
        {QStringLiteral("stn_read"), QStringLiteral("よみ"), 123},
        {QStringLiteral("distance"), QStringLiteral("起点から"), 81},
        {QStringLiteral("during_distance"), QStringLiteral("前地点から"), 80},
        {QStringLiteral("prefecture"), QStringLiteral("都道府県"), 73},
        {QStringLiteral("stn_address"), QStringLiteral("住所"), 225},
    };
    dbgRailRoad = new DbGrid(QStringLiteral("dbgRailRoad"), stations, columns, Panel7);
    // This height stays as it is: placeControls stretches only the panel, so a taller body leaves
    // empty space below the list.
    dbgRailRoad->setGeometry(0, 80, 763, 588);

    dbeStnName = newDbEdit(QStringLiteral("dbeStnName"), stations, QStringLiteral("stn_name"), Panel7,
                           {500, 48, 120, 25}, Access::ReadOnly);
    dbeDistance = newDbEdit(QStringLiteral("dbeDistance"), stations, QStringLiteral("distance"), Panel7,
                            {630, 48, 80, 25}, Access::ReadOnly);
    // These two hold the station's name and distance without showing them, which is why they have
    // no accessible name below.
    hideAll({dbeStnName, dbeDistance});
    lockPanel(*Panel7);
    dbgRailRoad->keepPicture(); // display only: it changes with its rows and the cursor

    // Right: the exit button and the station progress chart.
    Panel8 = newPanel(QStringLiteral("Panel8"), body(), {kStationPanelWidth, 0, 227, 667});
    Panel8->setFrameStyle(QFrame::NoFrame);
    // Both pointers lead to the same button. At 86 it ends at 86 + 141 = 227, the panel's design
    // width.
    exitButton = Button9 = newExitButton(QStringLiteral("Button9"), Panel8, {86, 5});
    // Made without a place; the placeControls call at the end gives it its first one.
    DBChart7 = new DbChart(
        QStringLiteral("DBChart7"), sources.dsoStnNavi,
        ChartSpec{QString(), QStringLiteral("stn_name"), QStringLiteral("pass"), kBlue, true}, Panel8);

    setAccessibleNames({
        {edtNextStn, "次の地点"},
        {edtNextStnKM, "次の地点までの距離（km）"},
        {dbeNextStnCompanyName, "次の地点の鉄道会社"},
        {dbeexttnineame, "次の地点の路線"},
        {dbgRailRoad, "地点一覧"},
        {DBChart7, "通過した地点のグラフ"},
    });
    RailroadPage::placeControls(body()->size()); // the page's own: no override exists yet
}

// A body of 996 × 667 gives a right panel 227 wide, the button at 227 - 141 = 86 and a chart of
// 227 × 630. The limits at 0 keep the sizes from going negative when the body is narrower than the
// left panel or lower than the chart's top.
void RailroadPage::placeControls(QSize body) {
    Panel7->setGeometry(0, 0, kStationPanelWidth, body.height());
    const int rightWidth = std::max(0, body.width() - kStationPanelWidth);
    Panel8->setGeometry(kStationPanelWidth, 0, rightWidth, body.height());
    Button9->move(rightWidth - Button9->width(), Button9->y());
    DBChart7->setGeometry(0, kChartTop, rightWidth, std::max(0, body.height() - kChartTop));
}

} // namespace hk
