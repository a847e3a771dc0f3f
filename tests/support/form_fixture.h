// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/chart_page.h"
#include "app/pages/data_sources.h"
#include "app/pages/input_page.h"
#include "app/pages/list_page.h"
#include "app/pages/railroad_page.h"
#include "app/pages/run_log_page.h"
#include "app/pages/user_guide_page.h"
#include "app/pages/walk_record_page.h"
#include "app/tform1.h"
#include "controls/db_edit.h"
#include "controls/up_down.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/qt_print.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/temp_store.h"
#include "values/lock_wait.h"

#include <gtest/gtest.h>
#include <memory>

class QCalendarWidget;
class QLineEdit;

namespace hk::test {

// A temporary copy of the supplied store, a fixed clock and recording dialogs:
// the window is created over them as the program creates it over its own folder.
class FormTest : public ::testing::Test {
protected:
    FormTest();
    ~FormTest() override;

    QString folder() const { return store_.folder(); }
    QString storePath() const { return store_.storePath(); }

    // Changes the store before the window opens it (profile, fixture records).
    void execSql(const QString& sql) { store_.execute(sql); }
    void setProfile(const QString& assignments);
    void insertWalkRecord(int challenge, int year, int month, int day, int steps, const QString& km,
                          int target = 8000, int stride = 70);

    TForm1& startForm();
    // Until the store's whole check beside the window has ended and its outcome is shown.
    void waitForStoreCheck();
    TForm1& form() { return *form_; }
    InputPage& input() { return form_->tabInput(); }

    // A click on a day of the calendar.
    void selectDay(int year, int month, int day);
    // What the user types or pastes into an edit.
    static void typeInto(QLineEdit& edit, const QString& text);
    void clickRegister();

    // A value read back from the file with SQLite, as text ("" for NULL).
    QString storedText(const QString& sql) { return store_.scalar(sql); }
    int walkRecordCount();

    FixedClock clock_ = FixedClock::at(2009, 8, 3, 21, 15, 42);
    RecordingDialogs dialogs_;
    // How the next window's store waits for another program's lock.
    LockWait lockWait_;

private:
    TempStore store_;
    std::unique_ptr<TForm1> form_;
};

} // namespace hk::test
