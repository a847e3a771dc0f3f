// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/shared_controls.h"
#include "values/date_time.h"

#include <QChar>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace hk {

class Query;

struct DaySelectionControls {
    QCalendarWidget& MonthCalendar1;
    SelectedDay day;
    Query& qryInputDate;
    StoredDay stored;
    WalkEntry entry;
    QLineEdit& edtStepRate;
    QPushButton& btnWalkRecord;
    QLineEdit& dbeBirthday;
    QLineEdit& dbeChacount;
    RecordingFlags flags;
};

// The selected day, its stored record and the entry lock.
class DaySelection {
public:
    explicit DaySelection(DaySelectionControls controls) : c_(controls) {}

    void LoadSelectedDay(DateTime day);
    void MonthCalendar1Click();
    void UpdateEntryLock();

    // A selection that failed part-way leaves the day's texts mixed between two
    // days; registration must not store them until a selection has completed.
    bool isSelectionComplete() const { return selectionComplete_; }

    static void edtRFootStepKeyPress(QChar& key);
    static void edtRWeightKeyPress(QChar& key);
    static void edtRBFPKeyPress(QChar& key);

private:
    DaySelectionControls c_;
    bool selectionComplete_ = false;
};

DateTime dateOf(const QCalendarWidget& calendar);

// Re-opens qryInputDate for the day key in edtInputDateInt: the selection and a
// registration both show the day's stored record this way.
void reopenSelectedDay(Query& qryInputDate, const QLineEdit& edtInputDateInt);

} // namespace hk
