#include "core/day_selection.h"

#include "controls/field_colour.h"
#include "store/catalogue.h"
#include "store/query.h"
#include "values/conversions.h"
#include "values/day_keys.h"
#include "values/text_forms.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

namespace hk {
namespace {

constexpr char16_t kBackspace = 8;

void acceptOnly(QChar& key, QStringView accepted) {
    if (key.unicode() != kBackspace && !accepted.contains(key))
        key = QChar();
}

void setWeightOrFatEntry(QLineEdit& field, bool recorded, bool open) {
    field.setEnabled(recorded && open);
    setFieldColour(field, recorded ? kLightYellow : windowColour());
}

} // namespace

DateTime dateOf(const QCalendarWidget& calendar) {
    const QDate date = calendar.selectedDate();
    return encodeDate(date.year(), date.month(), date.day());
}

void reopenSelectedDay(Query& qryInputDate, const QLineEdit& edtInputDateInt) {
    qryInputDate.replaceText(QString::fromUtf8(sql::kInputDate));
    qryInputDate.setParam("dateint", FieldValue::integer(toInteger(edtInputDateInt.text())));
    qryInputDate.open();
}

void DaySelection::LoadSelectedDay(DateTime day) {
    selectionComplete_ = false;
    c_.edtInputdate.setText(dateText(day));
    c_.edtInputYoubi.setText(weekdayText(day));
    c_.edtAge.setText(integerText(AgeAtDate(c_.dbeBirthday.text(), c_.edtInputdate.text())));
    c_.edtInputDateInt.setText(integerText(DayKeyOf(c_.edtInputdate.text())));
    c_.edtInputYM.setText(yearMonthText(c_.edtInputdate.text()));

    reopenSelectedDay(c_.qryInputDate, c_.edtInputDateInt);

    c_.edtRFootstep.setText(c_.dbeRFootstep.text());
    c_.edtRWeight.setText(c_.dbeRWeight.text());
    c_.edtRBFP.setText(c_.dbeBFP.text());
    c_.edtRDiary.setText(c_.dbeDiary.text());
    selectionComplete_ = true;
}

void DaySelection::MonthCalendar1Click() {
    LoadSelectedDay(dateOf(c_.MonthCalendar1));
    c_.edtStepRate.setText(c_.dbeStepRate.text());
    UpdateEntryLock();
}

void DaySelection::UpdateEntryLock() {
    const QString dayChallenge = c_.dbeRcha_count.text();
    const bool locked = !dayChallenge.isEmpty() && dayChallenge != c_.dbeChacount.text();
    const bool open = !locked;
    c_.edtRFootstep.setEnabled(open);
    c_.edtRDiary.setEnabled(open);
    c_.btnWalkRecord.setEnabled(open);
    setWeightOrFatEntry(c_.edtRWeight, c_.dbeUseWeight.text() == QLatin1String("1"), open);
    setWeightOrFatEntry(c_.edtRBFP, c_.dbeUseBFP.text() == QLatin1String("1"), open);
}

void DaySelection::edtRFootStepKeyPress(QChar& key) {
    acceptOnly(key, u"01234567890");
}

void DaySelection::edtRWeightKeyPress(QChar& key) {
    acceptOnly(key, u"01234567890.");
}

void DaySelection::edtRBFPKeyPress(QChar& key) {
    acceptOnly(key, u"01234567890.");
}

} // namespace hk
