#include "tests/support/form_fixture.h"

#include "values/conversions.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hk::test {

FormTest::FormTest() = default;
FormTest::~FormTest() = default;

void FormTest::setProfile(const QString& assignments) {
    execSql(QStringLiteral(R"(update "kztorvan:gbasic" set %1)").arg(assignments));
}

void FormTest::insertWalkRecord(int challenge, int year, int month, int day, int steps, const QString& km,
                                int target, int stride) {
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(year, 4, 10, QChar('0'))
                             .arg(month, 2, 10, QChar('0'))
                             .arg(day, 2, 10, QChar('0'));
    const QString ym = QStringLiteral("%1/%2").arg(year, 4, 10, QChar('0')).arg(month, 2, 10, QChar('0'));
    execSql(QStringLiteral(
                R"(insert into "kztorvan:kzrecord" (cha_count, rcd_date, rcd_dateInt, rcd_youbi, rcd_ym,
        rcd_footstep, tgt_footstep, footstep_rate, rcd_pace, rcd_km, rcd_heigh, rcd_age, diary, rcd_date_time)
        values (%1, '%2', %3, '月', '%4', %5, %6, 100, %7, %8, 170, 39, '', '2009-08-03 21:15:42.000'))")
                .arg(challenge)
                .arg(date)
                .arg(year * 10000 + month * 100 + day)
                .arg(ym)
                .arg(steps)
                .arg(target)
                .arg(stride)
                .arg(QString::number(toDecimal(km).units()) + QStringLiteral("/10000.0")));
}

TForm1& FormTest::startForm() {
    form_ = std::make_unique<TForm1>(folder(), clock_, dialogs_);
    return *form_;
}

void FormTest::selectDay(int year, int month, int day) {
    QCalendarWidget& calendar = *input().MonthCalendar1;
    calendar.setSelectedDate(QDate(year, month, day));
    emit calendar.clicked(calendar.selectedDate());
}

void FormTest::typeInto(QLineEdit& edit, const QString& text) {
    edit.setText(text);
}

void FormTest::clickRegister() {
    QTest::mouseClick(input().btnWalkRecord, Qt::LeftButton);
}

int FormTest::walkRecordCount() {
    return storedText(QStringLiteral(R"(select count(*) from "kztorvan:kzrecord")")).toInt();
}

} // namespace hk::test
