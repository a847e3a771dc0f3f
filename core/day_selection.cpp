// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/day_selection.h"

#include "controls/field_colour.h"
#include "store/catalogue.h"
#include "store/query.h"
#include "values/conversions.h"
#include "values/day_keys.h"
#include "values/flag_rules.h"
#include "values/text_forms.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

namespace hk {
namespace {

// Let through by every key check, so that typed characters can still be deleted.
constexpr char16_t kBackspace = 8;

// A refused key is turned into the null character through the reference. Only single characters
// are judged here; whether the whole text is a number shows when registration converts it.
void acceptOnly(QChar& key, QStringView accepted) {
    if (key.unicode() != kBackspace && !accepted.contains(key))
        key = QChar();
}

// Typing needs both the profile's flag and an unlocked day, but the colour follows the flag alone:
// a recorded field on a locked day is disabled and still yellow.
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
    qryInputDate.reopen(sql::kInputDate, {QueryParam::integerOf("dateint", edtInputDateInt.text())});
}

// The order matters: age, day key and year-month are computed from the text in edtInputdate, so
// the date is written first. The flag stays false if any step throws, which keeps registration
// from storing a mixture of two days.
void DaySelection::LoadSelectedDay(DateTime day) {
    selectionComplete_ = false;
    c_.day.edtInputdate.setText(dateText(day));
    c_.day.edtInputYoubi.setText(weekdayText(day));
    c_.day.edtAge.setText(integerText(AgeAtDate(c_.dbeBirthday.text(), c_.day.edtInputdate.text())));
    c_.day.edtInputDateInt.setText(integerText(DayKeyOf(c_.day.edtInputdate.text())));
    c_.day.edtInputYM.setText(yearMonthText(c_.day.edtInputdate.text()));

    // Needs the new key in edtInputDateInt; the stored-day edits copied below show the selected
    // day's record only after this.
    reopenSelectedDay(c_.qryInputDate, c_.day.edtInputDateInt);

    c_.entry.edtRFootstep.setText(c_.stored.dbeRFootstep.text());
    c_.entry.edtRWeight.setText(c_.stored.dbeRWeight.text());
    c_.entry.edtRBFP.setText(c_.stored.dbeBFP.text());
    c_.entry.edtRDiary.setText(c_.stored.dbeDiary.text());
    selectionComplete_ = true;
}

void DaySelection::MonthCalendar1Click() {
    // The load comes first, because the step rate and the lock are both read from the record it
    // brings in.
    LoadSelectedDay(dateOf(c_.MonthCalendar1));
    c_.edtStepRate.setText(c_.stored.dbeStepRate.text());
    UpdateEntryLock();
}

void DaySelection::UpdateEntryLock() {
    // An empty challenge number means there is no stored record to protect, so the day is open. A
    // stored number must equal the current one: a day recorded in challenge 2 is locked while
    // challenge 3 runs.
    const QString dayChallenge = c_.stored.dbeRcha_count.text();
    const bool locked = !dayChallenge.isEmpty() && dayChallenge != c_.dbeChacount.text();
    const bool open = !locked;
    c_.entry.edtRFootstep.setEnabled(open);
    c_.entry.edtRDiary.setEnabled(open);
    c_.btnWalkRecord.setEnabled(open);
    setWeightOrFatEntry(c_.entry.edtRWeight, flagTextIsOne(c_.flags.dbeUseWeight.text()), open);
    setWeightOrFatEntry(c_.entry.edtRBFP, flagTextIsOne(c_.flags.dbeUseBFP.text()), open);
}

// Steps are whole numbers, so unlike weight and body fat no decimal point is accepted.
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
