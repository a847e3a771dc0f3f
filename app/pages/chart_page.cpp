// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/chart_page.h"

#include "app/pages/data_sources.h"
#include "app/pages/page_widgets.h"
#include "views/db_chart.h"

#include <QLabel>
#include <QPushButton>

namespace hk {

namespace {

// Builds three pages of two charts each from one description per kind. layoutOf supplies the
// names, data sources, chart specs and unit; the constructor makes the widgets from them, and
// placeControls divides the height between the charts. The unit labels and the exit button are
// children of the charts, so they move along with them and need no placing of their own.
constexpr int kUpperChartHeight = 334;
const QColor kGreen{0, 128, 0};

struct ChartPageLayout {
    PageId page;
    const char* upperName;
    // A pointer to member names a source while no DataSources object is at hand; the constructor
    // joins the two with sources.*.
    DataSource DataSources::*upperSource;
    ChartSpec upper;
    const char* lowerName;
    DataSource DataSources::*lowerSource;
    ChartSpec lower;
    const char* exitName;
    QString unit; // empty: no unit labels
};

ChartPageLayout layoutOf(ChartPage::Kind kind) {
    switch (kind) {
    // This kind and the next pair a daily chart in blue, over rcd_date, with a monthly one in
    // green, over rcd_ym.
    case ChartPage::Kind::Footsteps:
        return {PageId::FootstepChart,
                "DBChart1",
                &DataSources::dsoNowChaSort,
                {QStringLiteral("現在の挑戦回数の日別歩数グラフ"), QStringLiteral("rcd_date"),
                 QStringLiteral("rcd_footstep"), kBlue},
                "DBChart2",
                &DataSources::dsoYMsort,
                {QStringLiteral("全ての挑戦回数の月別歩数グラフ"), QStringLiteral("rcd_ym"),
                 QStringLiteral("SUM(rcd_footstep)"), kGreen},
                "Button7",
                QStringLiteral("（歩）")};
    case ChartPage::Kind::AchievementRate:
        return {PageId::DistanceChart,
                "DBChart3",
                &DataSources::dsoNowChaSort,
                {QStringLiteral("現在の挑戦回数の日別目標歩数達成率グラフ"), QStringLiteral("rcd_date"),
                 QStringLiteral("footstep_rate"), kBlue},
                "DBChart4",
                &DataSources::dsoYMsort,
                {QStringLiteral("全ての挑戦回数の月別目標歩数達成率グラフ"), QStringLiteral("rcd_ym"),
                 QStringLiteral("stepr"), kGreen},
                "Button6",
                QStringLiteral("（%）")};
    // Leaves the switch for the return below it, so the function ends with a value for whatever
    // kind it is given. Both charts of this kind are monthly, and with the empty unit they get no
    // labels.
    case ChartPage::Kind::BodyMass:
        break;
    }
    return {PageId::WeightChart,
            "DBChart5",
            &DataSources::dsoYMsort,
            {QStringLiteral("全ての挑戦回数の月別平均BMIグラフ"), QStringLiteral("rcd_ym"),
             QStringLiteral("AVG(bmi)"), kGreen},
            "DBChart6",
            &DataSources::dsoYMsort,
            {QStringLiteral("全ての挑戦回数の月別平均体脂肪率グラフ"), QStringLiteral("rcd_ym"),
             QStringLiteral("AVG(bfp)"), kGreen},
            "Button5",
            QString()};
}

} // namespace

// layoutOf runs twice: the base class needs the page's id before a local variable can exist, and
// the body then takes the rest.
ChartPage::ChartPage(Kind kind, DataSources& sources, QWidget* parent) : Page(layoutOf(kind).page, parent) {
    const ChartPageLayout layout = layoutOf(kind);

    upperChart =
        new DbChart(QLatin1String(layout.upperName), sources.*layout.upperSource, layout.upper, body());
    lowerChart =
        new DbChart(QLatin1String(layout.lowerName), sources.*layout.lowerSource, layout.lower, body());
    // A chart is named by its title.
    upperChart->setAccessibleName(layout.upper.title);
    lowerChart->setAccessibleName(layout.lower.title);
    if (!layout.unit.isEmpty()) {
        upperUnit = newLabel(upperChart, layout.unit, {4, 4});
        lowerUnit = newLabel(lowerChart, layout.unit, {4, 4});
        // The charts draw on white under every palette, and so their labels are dark.
        for (QLabel* unit : {upperUnit, lowerUnit})
            setTextColour(*unit, Qt::black, Qt::white);
    }
    // The exit button stands on the upper chart, at the page's top-right corner.
    exitButton = newExitButton(QLatin1String(layout.exitName), upperChart);
    // Called here because a base class constructor cannot reach this class's override. Both charts
    // must exist by now.
    placeControls(body()->size());
}

// The upper chart keeps its height whatever the body's size. A body 666 pixels high leaves 332 for
// the lower chart; one of 300 would leave -34, which is raised to 0.
void ChartPage::placeControls(QSize body) {
    upperChart->setGeometry(0, 0, body.width(), kUpperChartHeight);
    lowerChart->setGeometry(0, kUpperChartHeight, body.width(),
                            std::max(0, body.height() - kUpperChartHeight));
}

} // namespace hk
