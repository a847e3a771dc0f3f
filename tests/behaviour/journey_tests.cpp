// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "store/query.h"
#include "store/store_components.h"
#include "tests/support/form_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hk::test {
namespace {

class JourneyTest : public FormTest {
protected:
    // Works on August 2009. The day is selected before the typing, because a selection loads the
    // entry fields and would replace what was typed. The defaults fill weight and body fat so that
    // a test about steps gets past their checks.
    void registerDay(int day, const QString& steps, const QString& weight = "65.5",
                     const QString& fat = "20") {
        selectDay(2009, 8, day);
        typeInto(*input().edtRFootstep, steps);
        typeInto(*input().edtRWeight, weight);
        typeInto(*input().edtRBFP, fat);
        clickRegister();
    }
    QString nextStation() { return form().tabRailroad().edtNextStn->text(); }
    QString kmToNextStation() { return form().tabRailroad().edtNextStnKM->text(); }
    QString passOfGoal() {
        Query& stations = form().store().qryStnNavi;
        return stations.displayText(stations.recordCount() - 1, stations.fieldIndex("pass"));
    }
};

// Stride and height are in centimetres. Distance is steps * stride / 100000, rate is steps * 100 /
// target, and BMI is the weight over the squared height in metres. Rate75, for one: 6000 * 70 /
// 100000 = 4.2.
struct DerivedCase {
    const char* name;
    const char* steps;
    int stride;
    int target;
    const char* weight;
    const char* height;
    const char* rate;
    const char* km;
    const char* bmi;
};

class DerivedValues : public JourneyTest, public ::testing::WithParamInterface<DerivedCase> {};

TEST_P(DerivedValues, AreStoredAsComputedInExtendedPrecision) {
    const DerivedCase& c = GetParam();
    setProfile(QStringLiteral("bsc_pace = %1, tgt_footstep = %2, bsc_heigh = %3")
                   .arg(c.stride)
                   .arg(c.target)
                   .arg(QString::fromLatin1(c.height)));
    startForm();
    registerDay(3, c.steps, c.weight);
    ASSERT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(input().dbeStepRate->text(), c.rate);
    EXPECT_EQ(input().edtStepRate->text(), c.rate);
    EXPECT_EQ(input().dbeKm->text(), c.km);
    EXPECT_EQ(input().dbeBMI->text(), c.bmi);
}

// Halfway values are the delicate ones: 8001 * 65 / 100000 = 5.20065 gives 5.2006 and 50 / (1.6 *
// 1.6) = 19.53125 gives 19.5312, yet 15 * 75 / 100000 = 0.01125 gives 0.0113. Neither rounding
// halves up nor rounding them to even on the decimal value yields all three. FarBeyondAnyDay has
// 30000000 * 80 = 2400000000, more than a signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedValues,
    ::testing::Values(
        DerivedCase{"Rate75", "6000", 70, 8000, "65.5", "170", "75", "4.2", "22.6644"},
        DerivedCase{"Rate85", "6000", 70, 7000, "60", "165.5", "85.7143", "4.2", "21.9056"},
        DerivedCase{"RateThird", "1", 70, 3, "50", "160", "33.3333", "0.0007", "19.5312"},
        DerivedCase{"RateTwoThirds", "2", 65, 3, "65.5", "170", "66.6667", "0.0013", "22.6644"},
        DerivedCase{"Distance5_2006", "8001", 65, 8000, "65.5", "170", "100.0125", "5.2006", "22.6644"},
        DerivedCase{"DistanceAboveHalf", "15", 75, 8000, "65.5", "170", "0.1875", "0.0113", "22.6644"},
        DerivedCase{"FarBeyondAnyDay", "30000000", 80, 8000, "65.5", "170", "375000", "24000", "22.6644"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first attempt lacks the body fat and is refused while that flag is on; with the flag off the
// same input is accepted. The memo comes with a second registration, which updates the record just
// inserted.
TEST_F(JourneyTest, FirstRegistrationInsertsTheDayWithEveryField) {
    startForm();
    registerDay(3, "6000", "65.5", "");
    EXPECT_EQ(dialogs_.messages, QStringList{"体脂肪率が入力されていません。"});
    setProfile(QStringLiteral("use_bfp = 0"));
    // The form is already running, so the table is reopened to pick up the changed flag.
    form().store().tblBasic.close();
    form().store().tblBasic.open();
    dialogs_.clear();
    registerDay(3, "6000", "65.5", "");
    typeInto(*input().edtRDiary, "朝, \"夕\"");
    clickRegister();
    ASSERT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(walkRecordCount(), 1);
    // Joining the fields into one text compares the record in one go. A NULL makes the entire ||
    // chain NULL, so bfp, which is expected to be empty, needs the coalesce.
    EXPECT_EQ(
        storedText(R"(select cha_count || '|' || rcd_date || '|' || rcd_dateInt || '|' || rcd_youbi || '|' ||
        rcd_ym || '|' || rcd_footstep || '|' || tgt_footstep || '|' || rcd_pace || '|' || rcd_age || '|' ||
        diary || '|' || rcd_date_time || '|' || coalesce(bfp, 'empty') from "kztorvan:kzrecord")"),
        "1|2009-08-03|20090803|月|2009/08|6000|8000|70|39|朝, \"夕\"|2009-08-03 21:15:42.000|empty");
    EXPECT_EQ(input().dbeRDateTime->text(), "2009/08/03 21:15:42");
    EXPECT_EQ(input().dbeInputDateInt->text(), "20090803");
    EXPECT_EQ(input().edtRDiary->text(), "朝, \"夕\""); // entry fields are not reloaded
}

TEST_F(JourneyTest, RegisteringTheSameDayAgainUpdatesItsRecord) {
    startForm();
    registerDay(3, "6000");
    // Five seconds on, 21:15:42 becomes 21:15:47, which shows that an update stamps the record
    // anew.
    clock_.advanceMs(5000);
    typeInto(*input().edtRFootstep, "7000");
    typeInto(*input().edtRWeight, "66");
    clickRegister();
    EXPECT_EQ(walkRecordCount(), 1);
    EXPECT_EQ(storedText(R"(select rcd_footstep || '|' || rcd_km || '|' || rcd_weight || '|' || rcd_date_time
        from "kztorvan:kzrecord")"),
              "7000|4.9|66|2009-08-03 21:15:47.000");
    // 7000 and not 13000: the new steps take the place of the earlier 6000 in the sum.
    EXPECT_EQ(input().edtNowFootstepSum->text(), "7000");
    EXPECT_EQ(input().edtNowKMSum->text(), "4.9");
}

TEST_F(JourneyTest, ChecksComeInTheirOrderAndStoreNothing) {
    startForm();
    // Each call fills one field more than the last, so it gets past one check and stops at the
    // next. One message per call shows that the first check to fail ends the registration.
    registerDay(3, "", "", "");
    registerDay(3, "5000", "", "");
    registerDay(3, "5000", "60", "");
    EXPECT_EQ(dialogs_.messages, (QStringList{"歩数が入力されていません。", "体重が入力されていません。",
                                              "体脂肪率が入力されていません。"}));
    EXPECT_EQ(walkRecordCount(), 0);
}

TEST_F(JourneyTest, FailedInsertLeavesNoRecordNowOrLater) {
    startForm();
    // The weight ends in the letter o, so it passes the check for empty input and fails when it is
    // converted to a number.
    registerDay(3, "5000", "6o");
    ASSERT_EQ(dialogs_.errors, QStringList{"'6o' は浮動小数点数ではありません."});
    EXPECT_EQ(walkRecordCount(), 0);
    registerDay(4, "4000");
    EXPECT_EQ(walkRecordCount(), 1);
    EXPECT_EQ(storedText(R"(select rcd_dateInt || '|' || rcd_footstep from "kztorvan:kzrecord")"),
              "20090804|4000");

    // An update moves the walk table without appending first: a half-filled record
    // left pending would be posted by that move.
    registerDay(5, "3000", "6o");
    registerDay(4, "4500");
    ASSERT_EQ(dialogs_.errors.size(), 2);
    // group_concat folds the rows into one text, so a stray record for 3 or 5 August would show up
    // here.
    EXPECT_EQ(
        storedText(R"(select group_concat(rcd_dateInt || '|' || rcd_footstep) from "kztorvan:kzrecord")"),
        "20090804|4500");
}

// The steps are stored before the weight is converted. The failure leaves the new 9000 beside the
// old 65.5, as the update is not taken back as a whole.
TEST_F(JourneyTest, UpdateFailingAtTheWeightKeepsTheStepUpdate) {
    startForm();
    registerDay(3, "6000");
    typeInto(*input().edtRFootstep, "9000");
    typeInto(*input().edtRWeight, "abc");
    clickRegister();
    EXPECT_EQ(dialogs_.errors, QStringList{"'abc' は浮動小数点数ではありません."});
    EXPECT_EQ(storedText(R"(select rcd_footstep || '|' || rcd_weight from "kztorvan:kzrecord")"),
              "9000|65.5");
}

TEST_F(JourneyTest, ZeroTargetFailsWithTheDivisionMessages) {
    setProfile(QStringLiteral("tgt_footstep = 0"));
    startForm();
    // 100 / 0 and 0 / 0 are distinct floating-point errors, division by zero and invalid
    // operation, each with its own message.
    registerDay(3, "100");
    registerDay(4, "0");
    EXPECT_EQ(dialogs_.errors, (QStringList{"0 による浮動小数点数除算.", "不正な浮動小数点数演算命令."}));
    EXPECT_EQ(walkRecordCount(), 0);
}

TEST_F(JourneyTest, WholeJourneyToTheGoalAndIntoTheNextChallenge) {
    startForm();
    // The route is 125.3 km, or 179000 steps of 70 cm. Eight days give 160000 and leave 19000, so
    // the ninth lands exactly on the goal.
    for (int day = 1; day <= 8; ++day)
        registerDay(day, "20000");
    EXPECT_EQ(input().edtRestFootstep->text(), "19000");
    EXPECT_FALSE(input().btnNextChallenge->isEnabled());
    registerDay(9, "19000");
    EXPECT_EQ(input().edtNowFootstepSum->text(), "179000");
    EXPECT_EQ(input().edtNowKMSum->text(), "125.3");
    EXPECT_EQ(input().edtRestFootstep->text(), "0");
    EXPECT_EQ(input().edtRestKM->text(), "0");
    EXPECT_EQ(input().edtProgressRate->text(), "100.00");
    EXPECT_TRUE(input().btnNextChallenge->isEnabled());
    EXPECT_FALSE(input().lblNextTry->isHidden());
    EXPECT_EQ(nextStation(), "ユメサキ");
    EXPECT_EQ(kmToNextStation(), "0");
    EXPECT_EQ(passOfGoal(), "1");

    QTest::mouseClick(input().btnNextChallenge, Qt::LeftButton);
    ASSERT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(input().dbeChacount->text(), "2");
    EXPECT_EQ(input().edtNowFootstepSum->text(), "0");
    EXPECT_EQ(input().edtRestFootstep->text(), "179000");
    EXPECT_EQ(input().edtRestKM->text(), "125.3");
    EXPECT_EQ(input().edtProgressRate->text(), "0");
    EXPECT_FALSE(input().btnNextChallenge->isEnabled());
    EXPECT_TRUE(input().lblNextTry->isHidden());
    // The selected day, 9 August, belongs to the challenge that has just ended, so its entry
    // closes although no other day was selected.
    EXPECT_FALSE(input().btnWalkRecord->isEnabled());
    EXPECT_FALSE(input().edtRFootstep->isEnabled());
    EXPECT_EQ(nextStation(), "ハジメノ");
    EXPECT_EQ(form().store().qryNowChaSort.recordCount(), 0);
    EXPECT_EQ(passOfGoal(), "0");

    selectDay(2009, 8, 5); // a day of the finished challenge
    EXPECT_EQ(input().edtRFootstep->text(), "20000");
    EXPECT_FALSE(input().btnWalkRecord->isEnabled());

    // 10 August has no record, so its entry opens and the record counts for challenge 2. The sums
    // start from it alone: 3000 * 70 / 100000 = 2.1.
    registerDay(10, "3000");
    EXPECT_EQ(storedText(R"(select cha_count from "kztorvan:kzrecord" where rcd_dateInt = 20090810)"), "2");
    EXPECT_EQ(input().edtNowFootstepSum->text(), "3000");
    EXPECT_EQ(input().edtNowKMSum->text(), "2.1");
}

TEST_F(JourneyTest, GoalByStepsShowsTheWholeRouteOnlyAfterARegistration) {
    // stride 75: the route is 167066.6667 steps; the day distances sum a little short
    setProfile(QStringLiteral("bsc_pace = 75"));
    // The two days give 167067 steps, just past the route's 167066.6667, but 124.5498 + 0.75 =
    // 125.2998 km, which is 0.0002 short of 125.3. The steps reach the goal and the distance does
    // not.
    insertWalkRecord(1, 2009, 8, 1, 166067, "124.5498", 8000, 75);
    insertWalkRecord(1, 2009, 8, 2, 1000, "0.75", 8000, 75);
    startForm();
    EXPECT_EQ(input().edtNowKMSum->text(), "125.2998");
    EXPECT_EQ(input().edtRestFootstep->text(), "0");
    EXPECT_EQ(input().edtRestKM->text(), "0.0002");
    // 125.2998 / 125.3 is 99.9998 percent, which two decimals round to 100.00.
    EXPECT_EQ(input().edtProgressRate->text(), "100.00");
    EXPECT_EQ(nextStation(), "ユメサキ");
    EXPECT_EQ(kmToNextStation(), "0.0002");
    EXPECT_EQ(passOfGoal(), "0");
    EXPECT_TRUE(input().btnNextChallenge->isEnabled());

    // These are the steps already stored for the day, so the step sum stays as it was. What lifts
    // the distance to the full 125.3 is the registration itself.
    registerDay(2, "1000");
    EXPECT_EQ(input().edtNowKMSum->text(), "125.3");
    EXPECT_EQ(input().edtRestKM->text(), "0");
    EXPECT_EQ(input().edtProgressRate->text(), "100.00");
    EXPECT_EQ(kmToNextStation(), "0");
    EXPECT_EQ(passOfGoal(), "1");
}

struct WalkedCase {
    const char* name;
    const char* km;
    int steps;
    const char* restKm;
    const char* rate;
    const char* nextKm;
    bool atGoal;
};

class WalkedDistance : public JourneyTest, public ::testing::WithParamInterface<WalkedCase> {};

TEST_P(WalkedDistance, GivesTheRemainingRouteAndTheNextStation) {
    const WalkedCase& c = GetParam();
    insertWalkRecord(1, 2009, 8, 1, c.steps, c.km);
    startForm();
    EXPECT_EQ(input().edtRestKM->text(), c.restKm);
    EXPECT_EQ(input().edtProgressRate->text(), c.rate);
    EXPECT_EQ(kmToNextStation(), c.nextKm);
    if (c.atGoal) {
        EXPECT_EQ(nextStation(), "ユメサキ");
    }
}

// Past the goal the remainders turn negative instead of stopping at 0: 125.3 - 126.5 = -1.2, and
// 126.5 / 125.3 gives 100.96 percent. 1253 km is ten times the route and brings in the thousands
// separator.
INSTANTIATE_TEST_SUITE_P(Cases, WalkedDistance,
                         ::testing::Values(WalkedCase{"BeyondTheGoal", "126.5", 180715, "-1.2", "100.96",
                                                      "-1.2", true},
                                           WalkedCase{"TenTimesTheRoute", "1253", 1790000, "-1127.7",
                                                      "1,000.00", "-1127.7", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JourneyTest, WalkedExactlyAtAStationMakesItTheNextOne) {
    // Offset 3 is the fourth station, row 3 of the list. Its distance is read from the same table,
    // so the walk matches it exactly.
    const QString second = storedText(R"(select stn_name from "kztorvan" order by rowid limit 1 offset 3)");
    const QString distance = storedText(R"(select distance from "kztorvan" order by rowid limit 1 offset 3)");
    insertWalkRecord(1, 2009, 8, 1, 10000, distance);
    startForm();
    EXPECT_EQ(nextStation(), second);
    EXPECT_EQ(kmToNextStation(), "0");
    EXPECT_EQ(form().tabRailroad().dbgRailRoad->currentIndex().row(), 3) << "the list follows the walk";
    Query& stations = form().store().qryStnNavi;
    // A distance equal to the station's counts as passed, although the station is still named as
    // the next one with 0 km to go.
    EXPECT_EQ(stations.displayText(3, stations.fieldIndex("pass")), "1");
    EXPECT_EQ(stations.displayText(4, stations.fieldIndex("pass")), "0");
}

} // namespace
} // namespace hk::test
