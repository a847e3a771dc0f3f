// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up_trace.h"
#include "store/store_components.h"
#include "store/table.h"
#include "tests/support/form_fixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace hk::test {
namespace {

using StartUp = FormTest;

// Each step as it ends, and whether the wait cursor stood over it.
class CursorAtEachStep final : public StartUpTrace {
public:
    // Called as each step ends. overrideCursor returns null when no override is set, so a missing
    // cursor and a different one both mark the step " unbusy", which the test filters for.
    void reached(const QString& step) override {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        steps << step + (cursor && cursor->shape() == Qt::WaitCursor ? QString() : QStringLiteral(" unbusy"));
    }
    QStringList steps;
};

TEST_F(StartUp, RunsUnderTheWaitCursorThatIsGoneOnceTheWindowIsMade) {
    // Declared outside the block so that it outlives the window that is given its address.
    CursorAtEachStep trace;
    {
        TForm1 window(folder(), clock_, dialogs_, nullptr, &trace);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // With at least six steps, the last one checked below cannot be one of the five compared by
    // name.
    ASSERT_GE(trace.steps.size(), 6);
    EXPECT_EQ(trace.steps.mid(0, 5),
              (QStringList{"pages", "subsystems", "store check", "tblProgSCount", "tblRailroad"}));
    EXPECT_EQ(trace.steps.back(), "last steps");
    EXPECT_EQ(trace.steps.filter(" unbusy"), QStringList{});
}

TEST_F(StartUp, FillsEveryDisplayValueOverTheSuppliedStore) {
    startForm();
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    InputPage& in = input();
    EXPECT_EQ(form().tabRunLog().edtStartRC->text(), "1");
    EXPECT_EQ(in.edtChallengeKM->text(), "125.3");
    EXPECT_EQ(in.edtStartStn->text(), "ハジメノ");
    EXPECT_EQ(in.edtGoalStn->text(), "ユメサキ");
    EXPECT_EQ(in.edtInputdate->text(), "2009/08/03");
    EXPECT_EQ(in.edtInputYoubi->text(), "月");
    // Born on 1970-05-05, so the birthday of 2009 has passed and the age is 2009 - 1970 = 39.
    EXPECT_EQ(in.edtAge->text(), "39");
    EXPECT_EQ(in.edtInputDateInt->text(), "20090803");
    EXPECT_EQ(in.edtInputYM->text(), "2009/08");
    EXPECT_EQ(in.edtYear->text(), "1970");
    EXPECT_EQ(in.edtMonth->text(), "5");
    EXPECT_EQ(in.edtDay->text(), "5");
    EXPECT_EQ(in.edtNowFootstepSum->text(), "0");
    EXPECT_EQ(in.edtNowKMSum->text(), "0");
    // No steps are counted yet, so the whole route remains: 12530000 / 70 = 179000 at the stored
    // stride.
    EXPECT_EQ(in.edtRestFootstep->text(), "179000");
    EXPECT_EQ(in.edtRestKM->text(), "125.3");
    EXPECT_EQ(in.edtProgressRate->text(), "0.00");
    EXPECT_FALSE(in.btnNextChallenge->isEnabled());
    EXPECT_TRUE(in.lblNextTry->isHidden());
    EXPECT_EQ(form().tabRailroad().edtNextStn->text(), "ハジメノ");
    EXPECT_EQ(form().tabRailroad().edtNextStnKM->text(), "0");
    EXPECT_EQ(in.edtStepRate->text(), "");
    EXPECT_EQ(in.MonthCalendar1->selectedDate(), QDate(2009, 8, 3));
    EXPECT_EQ(form().PageControl1().currentIndex(), 0);
    // the profile is locked, with the stored flags ticked
    EXPECT_FALSE(in.dbePace->isEnabled());
    EXPECT_FALSE(in.btnPinfoRegi->isEnabled());
    EXPECT_TRUE(in.btnPinfoUpdate->isEnabled());
    EXPECT_TRUE(in.ckbUseWeight->isChecked());
    EXPECT_FALSE(in.ckbUseWeight->isEnabled());
}

TEST_F(StartUp, StoredBirthdayGoesIntoTheUpDowns) {
    setProfile(QStringLiteral("bsc_birthday = '1985-07-09'"));
    startForm();
    EXPECT_EQ(input().edtYear->text(), "1985");
    EXPECT_EQ(input().edtMonth->text(), "7");
    EXPECT_EQ(input().edtDay->text(), "9");
}

TEST_F(StartUp, ExitButtonWritesTheEndAndTheExactDuration) {
    startForm();
    // a run that passes midnight keeps its whole duration
    clock_.advanceMs((2 * 3600 + 47 * 60 + 3) * 1000 + 250);
    form().show();
    form().PageControl1().setCurrentWidget(&form().tabRunLog());
    QTest::mouseClick(form().tabRunLog().Button26, Qt::LeftButton);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(storedText(R"(select START_DATE_TIME from "kztorvan:gcount")"), "2009-08-03 21:15:42.000");
    EXPECT_EQ(storedText(R"(select END_DATE_TIME from "kztorvan:gcount")"), "2009-08-04 00:02:45.250");
    EXPECT_EQ(storedText(R"(select INPUT_TIME from "kztorvan:gcount")"), "2:47:03.250");
}

TEST_F(StartUp, ClosingTheWindowOtherwiseWritesNothingAndTheNextRunCountsIt) {
    // close() does not go through the exit button, so END_DATE_TIME stays null and coalesce turns
    // it into "empty". The row itself remains, which makes the next start number 2.
    startForm().close();
    EXPECT_EQ(storedText(R"(select coalesce(END_DATE_TIME, 'empty') from "kztorvan:gcount")"), "empty");
    startForm();
    EXPECT_EQ(form().tabRunLog().edtStartRC->text(), "2");
}

TEST_F(StartUp, EndIsWrittenIntoThisRunsRecordWhateverRowIsSelected) {
    startForm().close();
    startForm();
    // Moves the table to the first run's row, away from the current run. An end written to the
    // selected row would land in the older record, which the last query checks is still null.
    form().store().tblProgSCount.first();
    form().RecordRunEnd();
    EXPECT_EQ(storedText(R"(select count(*) from "kztorvan:gcount" where END_DATE_TIME is not null)"), "1");
    EXPECT_EQ(storedText(R"(select END_DATE_TIME is null from "kztorvan:gcount" order by rowid limit 1)"),
              "1");
}

TEST_F(StartUp, MissingStoreShowsTheErrorAndLeavesTheDesignTexts) {
    // The file must go before the form starts. Start-up then has to name its path in the error and
    // must not create a new file there.
    ASSERT_TRUE(QFile::remove(storePath()));
    startForm();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors.first().contains(storePath())) << dialogs_.errors.first().toStdString();
    EXPECT_FALSE(QFile::exists(storePath()));
    // The design text of these fields is their own name, so finding it shows that no value was
    // written. The 1970 below cannot come from a stored birthday either.
    EXPECT_EQ(input().edtNowKMSum->text(), "edtNowKMSum");
    EXPECT_EQ(input().edtChallengeKM->text(), "edtChallengeKM");
    EXPECT_EQ(input().edtInputdate->text(), "");
    EXPECT_EQ(input().edtYear->text(), "1970");
}

TEST_F(StartUp, FailingStepEndsStartUpThereAndKeepsTheRunRecord) {
    // A null stride reads as empty text, which fails as an integer. It has to be set before
    // startForm, because start-up is what reads it.
    setProfile(QStringLiteral("bsc_pace = NULL"));
    startForm();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors.first(), "'' は整数ではありません.");
    // the challenge sums were written before the stride was converted
    EXPECT_EQ(input().edtNowFootstepSum->text(), "0");
    EXPECT_EQ(input().edtRestFootstep->text(), "edtRestFootstep");
    EXPECT_EQ(input().edtStepRate->text(), "edtStepRate");
    // The run's record was added before the failure and is not taken back.
    EXPECT_EQ(storedText(R"(select count(*) from "kztorvan:gcount")"), "1");
}

} // namespace
} // namespace hk::test
