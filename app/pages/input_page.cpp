// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/input_page.h"

#include "app/pages/data_sources.h"
#include "app/pages/page_widgets.h"
#include "app/pages/window_font.h"
#include "controls/db_edit.h"
#include "controls/field_colour.h"
#include "controls/glyph_fallback.h"
#include "controls/input_method_off.h"
#include "controls/locked_panel.h"
#include "controls/up_down.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <limits>
#include <tuple>

namespace hk {

namespace {

// A stretch of the route line from left: a station and its joining word, then the
// steps over the kilometres with their units. Each edit shows its own name until
// start-up fills it. Gives the station, steps and kilometres edits.
std::tuple<QLineEdit*, QLineEdit*, QLineEdit*> newRouteStretch(QWidget* line, int left,
                                                               const QString& station, Access stationAccess,
                                                               const QString& join, const QString& steps,
                                                               const QString& kilometres) {
    // Places count from left: the station box is 125 pixels wide, the joining word stands at 129,
    // the figures at 175 and their units at 273. With left at 333, the figures so begin at 508.
    QLineEdit* stationEdit = newEdit(station, line, {left, 8, 125, 41}, stationAccess, station);
    stationEdit->setFont(windowFont(27));
    newLabel(line, join, {left + 129, 17}, windowFont(21));
    // The two figures are stacked, steps from 3 to 28 and kilometres from 29 to 54, within a panel
    // 57 pixels high. A taller box needs a higher panel.
    QLineEdit* stepsEdit = newValueEdit(steps, line, {left + 175, 3, 96, 25}, Access::ReadOnly, steps);
    QLineEdit* kilometresEdit =
        newValueEdit(kilometres, line, {left + 175, 29, 96, 25}, Access::ReadOnly, kilometres);
    newLabel(line, QStringLiteral("（歩）"), {left + 273, 7});
    newLabel(line, QStringLiteral("（km）"), {left + 273, 33});
    // All three are QLineEdit pointers, so a changed order would still compile and put steps where
    // kilometres belong. buildRouteLine unpacks them with std::tie in this order.
    return {stationEdit, stepsEdit, kilometresEdit};
}

void setEntryColour(QLineEdit* edit) {
    setFieldColour(*edit, kLightYellow);
}

} // namespace

InputPage::InputPage(DataSources& sources, QWidget* parent) : Page(PageId::Input, parent) {
    // The order of these calls is the order in which the widgets are created, and Qt takes both
    // the stacking of overlapping siblings and the default tab order from it.
    buildRouteLine();
    buildCalendar();
    buildSelectedDay(sources);
    buildWalkEntry(sources);
    buildDayResults(sources);
    buildProfile(sources);
    buildTargets(sources);
    // Last, because it reads the pointers that the build methods above set.
    nameControls();
}

void InputPage::nameControls() {
    // A name carries its unit in brackets because the unit on the page is a separate label, which
    // a screen reader would not connect with the box. Stored values and entry boxes have different
    // names, such as 登録済み歩数 and 歩数, since they would sound alike otherwise. An edit and its
    // up-down share one name, as they change the same number.
    setAccessibleNames({
        {edtStartStn, "出発地点"},
        {edtNowFootstepSum, "歩いた歩数（歩）"},
        {edtNowKMSum, "歩いた距離（km）"},
        {edtGoalStn, "ゴール地点"},
        {edtRestFootstep, "ゴールまでの歩数（歩）"},
        {edtRestKM, "ゴールまでの距離（km）"},
        {edtProgressRate, "全行程の歩いた割合（%）"},
        {MonthCalendar1, "登録日の選択"},
        {dbeRcha_count, "挑戦回数（回目）"},
        {edtInputdate, "登録日"},
        {edtInputYoubi, "曜日"},
        {edtAge, "登録日の年令（才）"},
        {dbeRFootstep, "登録済み歩数（歩）"},
        {dbeRWeight, "登録済み体重（kg）"},
        {dbeBFP, "登録済み体脂肪率（%）"},
        {edtRFootstep, "歩数（歩）"},
        {edtRWeight, "体重（kg）"},
        {edtRBFP, "体脂肪率（%）"},
        {edtStepRate, "目標の達成率（%）"},
        {edtRDiary, "メモ"},
        {dbeKm, "歩行距離（km）"},
        {dbeBMI, "BMI"},
        {dbeRDateTime, "登録・修正日時"},
        {dbeName, "名前"},
        {edtYear, "誕生日の年"},
        {udnYear, "誕生日の年"},
        {edtMonth, "誕生日の月"},
        {udnMonth, "誕生日の月"},
        {edtDay, "誕生日の日"},
        {udnDay, "誕生日の日"},
        {dbeHeigh, "身長（cm）"},
        {dbeWeight, "体重（kg）"},
        {dbePace, "歩幅（cm）"},
        {dbeTargetFootstep, "１日の目標歩数（歩）"},
        {dbetargetKM, "１日の目標距離（km）"},
        {dbeChafootstep, "全行程の歩数（歩）"},
        {edtChallengeKM, "全行程の距離（km）"},
        {dbeChacount, "挑戦回数（回目）"},
        {dbeDatetime, "基礎データの登録・修正日時"},
    });
    // The month's table takes the focus for the calendar.
    const QString calendar = MonthCalendar1->accessibleName();
    // The calendar's inner widgets belong to Qt, so each is looked up and passed over when it is
    // not found. The parts below get the calendar's name in front of their own, as in "登録日の選択
    // 前の月", because "前の月" alone would not say what it moves.
    if (auto* days = MonthCalendar1->findChild<QAbstractItemView*>())
        days->setAccessibleName(calendar);
    // The month arrows show only an icon, the year's editor nothing but the year; their
    // object names are Qt's, documented for style sheets.
    for (auto [part, role] : {std::pair{"qt_calendar_prevmonth", " 前の月"},
                              {"qt_calendar_nextmonth", " 次の月"},
                              {"qt_calendar_yearedit", " 年"}})
        if (auto* widget = MonthCalendar1->findChild<QWidget*>(QLatin1String(part)))
            widget->setAccessibleName(calendar + QString::fromUtf8(role));
}

void InputPage::buildRouteLine() {
    // Reads as one sentence: start "から" walked, goal "まで" to go, "全行程の" share "%を歩きました。".
    Panel1 = newPanel(QStringLiteral("Panel1"), body(), {0, 0, 996, 57});
    std::tie(edtStartStn, edtNowFootstepSum, edtNowKMSum) =
        newRouteStretch(Panel1, 4, QStringLiteral("edtStartStn"), Access::ReadOnly, QStringLiteral("から"),
                        QStringLiteral("edtNowFootstepSum"), QStringLiteral("edtNowKMSum"));
    // The goal station is writable, unlike the other route texts; the locked panel keeps it from input.
    std::tie(edtGoalStn, edtRestFootstep, edtRestKM) =
        newRouteStretch(Panel1, 333, QStringLiteral("edtGoalStn"), Access::Writable, QStringLiteral("まで"),
                        QStringLiteral("edtRestFootstep"), QStringLiteral("edtRestKM"));
    // Setting a line edit's text puts the cursor at its end, which would scroll a name wider than
    // the 125-pixel box and hide how it begins.
    keepTextStartInView(*edtGoalStn);

    newLabel(Panel1, QStringLiteral("全行程の"), {662, 20});
    edtProgressRate = newValueEdit(QStringLiteral("edtProgressRate"), Panel1, {730, 16, 67, 25},
                                   Access::ReadOnly, QStringLiteral("edtProgressRate"));
    newLabel(Panel1, QStringLiteral("%を歩きました。"), {801, 20});
    lockPanel(*Panel1);
}

void InputPage::buildCalendar() {
    Panel9 = newPanel(QStringLiteral("Panel9"), body(), {1, 63, 257, 33});
    auto* heading = new QLabel(QStringLiteral("歩行データの登録"), Panel9);
    heading->setFont(windowFont(19, true));
    heading->setAlignment(Qt::AlignCenter);
    // The label covers the whole panel, so that its centring applies to the panel and not to the
    // text's own width.
    heading->setGeometry(Panel9->rect());

    // Starts 4 pixels above the lower edge of Panel9, which ends at 63 + 33 = 96. Being created
    // later, this panel lies on top and covers the strip they share.
    Panel4 = newPanel(QStringLiteral("Panel4"), body(), {0, 92, 258, 241});
    setBackgroundColour(*Panel4, Qt::white);
    // Month and day names follow the default locale, which the program sets to Japanese.
    MonthCalendar1 = new QCalendarWidget(Panel4);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The days a date text and a day key can name; the calendar's own range reaches
    // back to 4714 BC, by its keys and by typed digits alike.
    MonthCalendar1->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    // The contents rectangle leaves out the panel's frame, so the calendar does not paint over the
    // border.
    MonthCalendar1->setGeometry(Panel4->contentsRect());
    // Qt's red weekend days and their header, in a shade that reads on the days' and
    // the header's background under any palette.
    const QPalette colours = MonthCalendar1->palette();
    const QColor weekend =
        readableOn(kRed, {colours.color(QPalette::Base), colours.color(QPalette::AlternateBase)});
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        // Starts from the format the day already has, so that setting it back changes the text
        // colour and nothing else.
        QTextCharFormat format = MonthCalendar1->weekdayTextFormat(day);
        format.setForeground(weekend);
        MonthCalendar1->setWeekdayTextFormat(day, format);
    }
}

void InputPage::buildSelectedDay(DataSources& sources) {
    pnlSelectedDay = newPanel(QStringLiteral("pnlSelectedDay"), body(), {264, 57, 311, 276});
    QWidget* panel = pnlSelectedDay;
    // The data-bound boxes of this panel share one source, so they move to another day together.
    DataSource& day = sources.dsoInputDate;
    // The widest caption and the date row (date, weekday, "曜日") fill the panel's width.
    const int captionLeft = 3;
    const int valueLeft = 131;
    // Six rows at a pitch of 44 pixels: row 5 starts at 232 and its 25-pixel box ends at 257,
    // inside the panel's 276. Captions and units are set 4 pixels lower than the boxes, to bring
    // their text level with the text inside.
    auto row = [](int index) { return 12 + 44 * index; };

    newLabel(panel, QStringLiteral("挑戦回数"), {captionLeft, row(0) + 4});
    dbeRcha_count = newValueDbEdit(QStringLiteral("dbeRcha_count"), day, QStringLiteral("cha_count"), panel,
                                   {valueLeft, row(0), 90, 25}, Access::ReadOnly);
    newLabel(panel, QStringLiteral("回目"), {valueLeft + 94, row(0) + 4});

    newLabel(panel, QStringLiteral("登録日"), {captionLeft, row(1) + 4});
    // The date, the weekday and the age below are plain edits with no field behind them: code
    // fills them through selectedDay, so they can show a day that has no record yet.
    edtInputdate =
        newValueEdit(QStringLiteral("edtInputdate"), panel, {valueLeft, row(1), 104, 25}, Access::ReadOnly);
    // Joins on to the date box without a gap: the date ends at 131 + 104 = 235, the weekday runs
    // to 277 and its caption starts at 278. Widening one of them means moving those to its right.
    edtInputYoubi = newValueEdit(QStringLiteral("edtInputYoubi"), panel, {valueLeft + 104, row(1), 42, 25},
                                 Access::ReadOnly);
    newLabel(panel, QStringLiteral("曜日"), {valueLeft + 147, row(1) + 4});

    newLabel(panel, QStringLiteral("登録日の年令"), {captionLeft, row(2) + 4});
    edtAge = newValueEdit(QStringLiteral("edtAge"), panel, {valueLeft, row(2), 90, 25}, Access::ReadOnly);
    newLabel(panel, QStringLiteral("才"), {valueLeft + 94, row(2) + 4});

    newLabel(panel, QStringLiteral("登録済み歩数"), {captionLeft, row(3) + 4});
    dbeRFootstep = newValueDbEdit(QStringLiteral("dbeRFootstep"), day, QStringLiteral("rcd_footstep"), panel,
                                  {valueLeft, row(3), 90, 25}, Access::ReadOnly);
    newLabel(panel, QStringLiteral("歩"), {valueLeft + 94, row(3) + 4});

    newLabel(panel, QStringLiteral("登録済み体重"), {captionLeft, row(4) + 4});
    dbeRWeight = newValueDbEdit(QStringLiteral("dbeRWeight"), day, QStringLiteral("rcd_weight"), panel,
                                {valueLeft, row(4), 90, 25}, Access::ReadOnly);
    newLabel(panel, QStringLiteral("kg"), {valueLeft + 94, row(4) + 4});

    newLabel(panel, QStringLiteral("登録済み体脂肪率"), {captionLeft, row(5) + 4});
    dbeBFP = newValueDbEdit(QStringLiteral("dbeBFP"), day, QStringLiteral("bfp"), panel,
                            {valueLeft, row(5), 90, 25}, Access::ReadOnly);
    newLabel(panel, QStringLiteral("%"), {valueLeft + 94, row(5) + 4});
    lockPanel(*pnlSelectedDay);
}

void InputPage::buildWalkEntry(DataSources& sources) {
    // Panel5 is not locked at the end of its build, unlike Panel1, Panel2 and pnlSelectedDay,
    // because the user types the day's figures here. Its display boxes are therefore disabled or
    // hidden one by one.
    Panel5 = newPanel(QStringLiteral("Panel5"), body(), {3, 339, 572, 175});
    QWidget* panel = Panel5;
    DataSource& day = sources.dsoInputDate;

    // Numbers only: the key filters let digits through, and no input method gets in the way.
    auto numberEntry = [](QLineEdit* edit) {
        setEntryColour(edit);
        switchInputMethodOff(*edit);
        // Gives the edit back so that a box can be made, prepared and stored in its member in one
        // expression.
        return edit;
    };
    newLabel(panel, QStringLiteral("歩数"), {8, 12});
    edtRFootstep =
        numberEntry(newValueEdit(QStringLiteral("edtRFootstep"), panel, {44, 8, 80, 25}, Access::Writable));
    newLabel(panel, QStringLiteral("歩"), {126, 12});
    newLabel(panel, QStringLiteral("体重"), {158, 12});
    edtRWeight =
        numberEntry(newValueEdit(QStringLiteral("edtRWeight"), panel, {194, 8, 64, 25}, Access::Writable));
    newLabel(panel, QStringLiteral("kg"), {260, 12});
    newLabel(panel, QStringLiteral("体脂肪率"), {294, 12});
    edtRBFP = numberEntry(newValueEdit(QStringLiteral("edtRBFP"), panel, {362, 8, 64, 25}, Access::Writable));
    newLabel(panel, QStringLiteral("%"), {428, 12});

    newLabel(panel, QStringLiteral("目標の"), {8, 44});
    edtStepRate = newValueEdit(QStringLiteral("edtStepRate"), panel, {58, 40, 80, 25}, Access::Writable,
                               QStringLiteral("edtStepRate"));
    // Being disabled keeps both typing and the focus out, although the box is made writable, so
    // the tab key passes from the entry boxes without stopping at it. Code can still set its text.
    edtStepRate->setEnabled(false);
    keepTextStartInView(*edtStepRate);
    newLabel(panel, QStringLiteral("%"), {140, 44});

    newLabel(panel, QStringLiteral("メモ"), {8, 76});
    // Free text: the input method stays on (Japanese input) for the memo. It takes
    // any length the store can hold: the line edit's own limit would cut a paste silently.
    edtRDiary = newValueEdit(QStringLiteral("edtRDiary"), panel, {42, 72, 526, 25}, Access::Writable);
    // The limit it replaces is 32767 characters, QLineEdit's default.
    edtRDiary->setMaxLength(std::numeric_limits<int>::max());
    edtRDiary->setFont(withLongTextGlyphFallback(edtRDiary->font()));
    setEntryColour(edtRDiary);

    btnWalkRecord =
        newButton(QStringLiteral("btnWalkRecord"), QStringLiteral("登録(&R)"), panel, {20, 114, 186, 49});
    btnNextChallenge = newButton(QStringLiteral("btnNextChallenge"), QStringLiteral("次の挑戦を開始する(&N)"),
                                 panel, {214, 114, 185, 49});
    btnNextChallenge->setEnabled(false); // offered only once the goal is reached
    // Two pointers to one button: exitButton is the name the pages have in common, as on the chart
    // pages, and Button10 is the name it has on this page alone.
    exitButton = Button10 = newButton(QStringLiteral("Button10"), kExitCaption, panel, {407, 114, 141, 49});

    // The stored rate of the selected day, as a data-bound twin of edtStepRate. The two are
    // separate because edtStepRate has no field and shows whatever text it is given.
    dbeStepRate = newValueDbEdit(QStringLiteral("dbeStepRate"), day, QStringLiteral("footstep_rate"), panel,
                                 {180, 40, 80, 25}, Access::Writable);
    dbeStepRate->setEnabled(false);
    dbeDiary = newValueDbEdit(QStringLiteral("dbeDiary"), day, QStringLiteral("diary"), panel,
                              {270, 40, 120, 25}, Access::ReadOnly);
    // Hidden, yet it lays out every memo it is given.
    dbeDiary->setFont(withLongTextGlyphFallback(dbeDiary->font()));
    // These two are hidden and not left out because storedDay dereferences both: without them that
    // group could not be made. Their places on the panel overlap nothing the user sees.
    hideAll({dbeStepRate, dbeDiary});

    // Sets the chain pair by pair from its front, because Qt moves the second widget to just
    // behind the first: the calls in another order would give another chain. The tab key then goes
    // from steps to weight, body fat, memo and the buttons; a disabled button is skipped while it
    // stays disabled.
    setTabOrder(edtRFootstep, edtRWeight);
    setTabOrder(edtRWeight, edtRBFP);
    setTabOrder(edtRBFP, edtRDiary);
    setTabOrder(edtRDiary, btnWalkRecord);
    setTabOrder(btnWalkRecord, btnNextChallenge);
    setTabOrder(btnNextChallenge, Button10);
}

void InputPage::buildDayResults(DataSources& sources) {
    Panel2 = newPanel(QStringLiteral("Panel2"), body(), {0, 520, 575, 146});
    QWidget* panel = Panel2;
    DataSource& day = sources.dsoInputDate;

    newLabel(panel, QStringLiteral("歩行距離"), {8, 16});
    dbeKm = newValueDbEdit(QStringLiteral("dbeKm"), day, QStringLiteral("rcd_km"), panel, {80, 12, 80, 25},
                           Access::ReadOnly);
    newLabel(panel, QStringLiteral("km"), {162, 16});
    lblNextTry = newLabel(panel, QStringLiteral("ゴールに着いたので次の挑戦を開始してください。"), {188, 15},
                          windowFont(17, true), QStringLiteral("lblNextTry"));
    setTextColour(*lblNextTry, kRed);
    // Starts hidden, just as btnNextChallenge starts disabled. journeyDisplays hands out both, so
    // the code that finds the goal reached can switch the message and the button together.
    lblNextTry->hide();

    newLabel(panel, QStringLiteral("BMI"), {8, 56});
    dbeBMI = newValueDbEdit(QStringLiteral("dbeBMI"), day, QStringLiteral("bmi"), panel, {80, 52, 80, 25},
                            Access::ReadOnly);
    newLabel(panel, QStringLiteral("% （BMI=体重(kg)÷身長(m)**2）"), {162, 56});

    newLabel(panel, QStringLiteral("登録・修正日時"), {8, 96});
    dbeRDateTime = newValueDbEdit(QStringLiteral("dbeRDateTime"), day, QStringLiteral("rcd_date_time"), panel,
                                  {124, 92, 190, 25}, Access::ReadOnly);

    // This box and the next two carry the selected day in other forms and are not for the user.
    // selectedDay hands out edtInputDateInt and edtInputYM for code to fill, while dbeInputDateInt
    // is bound to rcd_dateInt and follows the stored record instead. Their names stand in the two
    // plain edits as a first text, so what is read from them means something only once they have
    // been filled.
    edtInputDateInt = newValueEdit(QStringLiteral("edtInputDateInt"), panel, {330, 92, 100, 25},
                                   Access::Writable, QStringLiteral("edtInputDateInt"));
    edtInputYM = newValueEdit(QStringLiteral("edtInputYM"), panel, {440, 92, 100, 25}, Access::ReadOnly,
                              QStringLiteral("edtInputYM"));
    dbeInputDateInt = newValueDbEdit(QStringLiteral("dbeInputDateInt"), day, QStringLiteral("rcd_dateInt"),
                                     panel, {330, 60, 100, 25}, Access::ReadOnly);
    hideAll({edtInputDateInt, edtInputYM, dbeInputDateInt});
    // Covers the whole panel, with edtInputDateInt in it, which is made writable.
    lockPanel(*Panel2);
}

} // namespace hk
