// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/run_log_page.h"

#include "app/pages/data_sources.h"
#include "app/pages/page_widgets.h"
#include "controls/db_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

// Builds the page of program starts: a sentence with the number of starts, the list of start and
// end times from dsoProgSCount, and a red note below it. Everything is placed once, at fixed
// coordinates, and the page has no placeControls of its own.
RunLogPage::RunLogPage(DataSources& sources, QWidget* parent) : Page(PageId::RunLog, parent) {
    exitButton = Button26 = newExitButton(QStringLiteral("Button26"), body());
    // Reads: "現在" N "回目のプログラム起動です。"
    Label63 = newLabel(body(), QStringLiteral("現在"), {450, 67}, QStringLiteral("Label63"));
    // Starts out empty; the number is filled in from outside the constructor.
    edtStartRC = newEdit(QStringLiteral("edtStartRC"), body(), {493, 62, 68, 27}, Access::ReadOnly);
    Label64 =
        newLabel(body(), QStringLiteral("回目のプログラム起動です。"), {576, 67}, QStringLiteral("Label64"));

    const QVector<GridColumn> columns = {
        {QStringLiteral("start_date_time"), QStringLiteral("プログラム起動日時"), 199, Qt::AlignCenter},
        {QStringLiteral("end_date_time"), QStringLiteral("プログラム終了時間"), 192, Qt::AlignCenter},
        {QStringLiteral("input_time"), QStringLiteral("入力時間"), 129, Qt::AlignCenter},
    };
    dbgProgSDateTime = new DbGrid(QStringLiteral("dbgProgSDateTime"), sources.dsoProgSCount, columns, body());
    dbgProgSDateTime->setGeometry(436, 94, 560, 539);
    dbgProgSDateTime->setColumnsResizable(false);
    dbgProgSDateTime->setTitlesCentred(true);
    setAccessibleNames({{edtStartRC, "プログラム起動の回数（回目）"}, {dbgProgSDateTime, "起動記録"}});

    // newLabel measures the text in this bold font, and the resize below compares that width with
    // 635: a text 700 wide keeps 700, one 600 wide gets 635.
    Label110 = newLabel(body(),
                        QStringLiteral("各画面の［プログラム終了］ボタンで終了すると"
                                       "プログラム終了時間と入力時間が記録されます。"),
                        {356, 644}, windowFont(16, true), QStringLiteral("Label110"));
    // Goes through readableOn, so the red may be shaded to suit the window colour.
    setTextColour(*Label110, kRed);
    // 635 × 19 as designed, wider only where this font's glyphs need it.
    Label110->resize(std::max(635, Label110->width()), 19);
}

} // namespace hk
