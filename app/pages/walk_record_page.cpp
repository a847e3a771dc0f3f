// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/walk_record_page.h"

#include "app/pages/data_sources.h"
#include "app/pages/page_widgets.h"
#include "controls/db_grid.h"

#include <QPushButton>

namespace hk {

// Builds the walk history page: buttons for CSV output and for preview and printing at the top
// left, the exit button at its usual corner, and below them the list of records from
// dsokzrecordSort. The constructor only creates and places the controls; what the buttons do is
// connected elsewhere.
WalkRecordPage::WalkRecordPage(DataSources& sources, QWidget* parent) : Page(PageId::WalkRecord, parent) {
    Button11 =
        newButton(QStringLiteral("Button11"), QStringLiteral("CSV出力(&C)"), body(), {27, 10, 185, 36});
    Button12 = newButton(QStringLiteral("Button12"), QStringLiteral("プレビューと印刷(&P)"), body(),
                         {248, 10, 233, 36});
    exitButton = Button8 = newExitButton(QStringLiteral("Button8"), body());

    // Each entry pairs a field of the source with the heading shown over it. The count, date and
    // weekday are centred; the others leave the alignment at its default.
    const QVector<GridColumn> columns = {
        {QStringLiteral("cha_count"), QStringLiteral("挑戦回数"), 69, Qt::AlignCenter},
        {QStringLiteral("rcd_date"), QStringLiteral("歩行日"), 101, Qt::AlignCenter},
        {QStringLiteral("rcd_youbi"), QStringLiteral("曜日"), 38, Qt::AlignCenter},
        {QStringLiteral("rcd_footstep"), QStringLiteral("歩数(歩)"), 85},
        {QStringLiteral("rcd_km"), QStringLiteral("距離(km)"), 74},
        {QStringLiteral("rcd_weight"), QStringLiteral("体重(kg)"), 66},
        {QStringLiteral("bmi"), QStringLiteral("BMI(%)"), 60},
        {QStringLiteral("bfp"), QStringLiteral("体脂肪率(%)"), 97},
        {QStringLiteral("diary"), QStringLiteral("メモ"), 478},
    };
    dbgWalkRecord = new DbGrid(QStringLiteral("dbgWalkRecord"), sources.dsokzrecordSort, columns, body());
    // Starts 10 pixels below the two left buttons, which end at 10 + 36 = 46.
    dbgWalkRecord->setGeometry(0, 56, 993, 609);
    setAccessibleNames({{dbgWalkRecord, "データ履歴"}});
}

} // namespace hk
