#include "app/pages/list_page.h"

#include "app/pages/data_sources.h"
#include "app/pages/page_widgets.h"
#include "controls/db_grid.h"

#include <QPushButton>

namespace hk {

namespace {

// The best and the worst days share their columns.
QVector<GridColumn> dayColumns() {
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

} // namespace

ListPage::ListPage(Kind kind, DataSources& sources, QWidget* parent) : QWidget(parent) {
    setFont(windowFont());
    resize(996, 667);
    switch (kind) {
    case Kind::FootstepBest:
        setObjectName(QStringLiteral("tabFootstepBest"));
        list = new DbGrid(QStringLiteral("dbgFootstepBest"), sources.dsoFootstepBest, dayColumns(), this);
        list->setGeometry(0, 40, 977, 626);
        exitButton = newExitButton(QStringLiteral("Button4"), this);
        break;
    case Kind::FootstepWorst:
        setObjectName(QStringLiteral("tabFootstepWorst"));
        list = new DbGrid(QStringLiteral("DBGrid1"), sources.dsoFootstepWorst, dayColumns(), this);
        list->setGeometry(0, 40, 977, 626);
        exitButton = newExitButton(QStringLiteral("Button3"), this);
        break;
    case Kind::ChallengeRecord:
        setObjectName(QStringLiteral("tabChallengRecord"));
        list = new DbGrid(QStringLiteral("dbgChallengeRecord"), sources.dsoChallengeRecord,
                          challengeColumns(), this);
        list->setGeometry(3, 68, 974, 601);
        exitButton = newExitButton(QStringLiteral("Button2"), this);
        break;
    }
}

} // namespace hk
