// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/form_fixture.h"

#include "app/read_only_run.h"
#include "app/store_location.h"
#include "tests/support/walk_days.h"
#include "values/conversions.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hk::test {

// Prepares a store, opens the program's window over it and drives the input page as a user would.
// Store changes come first, then startForm, then the helpers that select, type and click; results
// are read back from the store file. The helpers that reach the page dereference the window, so
// startForm must have run.
FormTest::FormTest() = default;
// Members are destroyed in reverse order of declaration, so the window goes before the temporary
// folder under it.
FormTest::~FormTest() = default;

void FormTest::setProfile(const QString& assignments) {
    execSql(QStringLiteral(R"(update "kztorvan:gbasic" set %1)").arg(assignments));
}

void FormTest::insertWalkRecord(int challenge, int year, int month, int day, int steps, const QString& km,
                                int target, int stride) {
    // The nullopt fields are stored as NULL. Fields not named here keep WalkDay's defaults, so the
    // rate stays 1000000 units whatever steps and target are.
    insertWalkDays(storePath(), {WalkDay{.year = year,
                                         .month = month,
                                         .day = day,
                                         .steps = steps,
                                         .kmUnits = toDecimal(km).units(),
                                         .weightUnits = std::nullopt,
                                         .bmiUnits = std::nullopt,
                                         .bfpUnits = std::nullopt,
                                         .target = target,
                                         .pace = stride,
                                         .challenge = challenge}});
}

TForm1& FormTest::startForm() {
    form_.reset(); // a program ends before the next one starts: it holds the store's lock
    StorePlaces places = StorePlaces::portable(folder());
    places.lockWait = lockWait_;
    form_ = std::make_unique<TForm1>(places, clock_, dialogs_);
    return *form_;
}

void FormTest::waitForStoreCheck() {
    // A failed ASSERT leaves only this helper, before the null watch is used; the calling test
    // runs on.
    ASSERT_NE(form_->storeWatch(), nullptr) << "start-up ended before the check";
    // qWaitFor keeps processing events while it waits, for at most 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->storeWatch()->isDone(); }, 60000));
}

void FormTest::selectDay(int year, int month, int day) {
    QCalendarWidget& calendar = *input().MonthCalendar1;
    calendar.setSelectedDate(QDate(year, month, day));
    // setSelectedDate does not emit clicked, so it is emitted by hand with the date the widget
    // really holds.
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
