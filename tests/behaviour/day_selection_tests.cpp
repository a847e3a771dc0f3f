// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/field_colour.h"
#include "tests/support/form_fixture.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hk::test {
namespace {

using DaySelectionTest = FormTest;

// Goes round QTest::keyClicks, which narrows its text to Latin-1 and cannot deliver a full-width
// digit or a kanji. With Key_unknown, the event's text is what a field has to judge by.
void sendCharacter(QWidget* widget, QChar ch) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The recorded day is selected first so that the fields hold values. On a fresh form the empty
// texts would prove nothing about clearing.
TEST_F(DaySelectionTest, DayWithoutRecordEmptiesEverythingAndOpensTheEntry) {
    insertWalkRecord(1, 2009, 8, 2, 8000, "5.6");
    startForm();
    selectDay(2009, 8, 2);
    EXPECT_EQ(input().edtRFootstep->text(), "8000");
    selectDay(2009, 8, 5);
    InputPage& in = input();
    EXPECT_EQ(in.edtInputdate->text(), "2009/08/05");
    EXPECT_EQ(in.edtInputYoubi->text(), "水");
    EXPECT_EQ(in.edtInputDateInt->text(), "20090805");
    // Elements of a braced list in a range-for must share one type, hence the casts to QLineEdit*.
    for (QLineEdit* shown : {static_cast<QLineEdit*>(in.dbeRcha_count),
                             static_cast<QLineEdit*>(in.dbeRFootstep), static_cast<QLineEdit*>(in.dbeKm),
                             in.edtRFootstep, in.edtRWeight, in.edtRBFP, in.edtRDiary, in.edtStepRate})
        EXPECT_EQ(shown->text(), "") << shown->objectName().toStdString();
    EXPECT_TRUE(in.edtRFootstep->isEnabled());
    EXPECT_TRUE(in.btnWalkRecord->isEnabled());
}

TEST_F(DaySelectionTest, DayOfTheCurrentChallengeShowsItsValuesAndStaysOpen) {
    insertWalkRecord(1, 2009, 8, 2, 8000, "5.6");
    // Has to follow the insert, since the update changes rows that already exist. The 10000.0
    // forces real division: 857143 / 10000 in integers would store 85 instead of 85.7143.
    execSql(R"(update "kztorvan:kzrecord" set rcd_weight = 65.5, bfp = 20.25, diary = '朝の散歩',
               footstep_rate = 857143/10000.0)");
    startForm();
    selectDay(2009, 8, 2);
    InputPage& in = input();
    EXPECT_EQ(in.dbeRFootstep->text(), "8000");
    EXPECT_EQ(in.edtRFootstep->text(), "8000");
    EXPECT_EQ(in.edtRWeight->text(), "65.5");
    EXPECT_EQ(in.edtRBFP->text(), "20.25");
    EXPECT_EQ(in.edtRDiary->text(), "朝の散歩");
    EXPECT_EQ(in.edtStepRate->text(), "85.7143");
    EXPECT_EQ(in.dbeKm->text(), "5.6");
    EXPECT_TRUE(in.btnWalkRecord->isEnabled());
}

// Selecting the day that is already selected must still load it, so the typed 123 gives way to the
// stored 8000.
TEST_F(DaySelectionTest, ClickingTheSameDayAgainReplacesUnregisteredTyping) {
    insertWalkRecord(1, 2009, 8, 2, 8000, "5.6");
    startForm();
    selectDay(2009, 8, 2);
    typeInto(*input().edtRFootstep, "123");
    selectDay(2009, 8, 2);
    EXPECT_EQ(input().edtRFootstep->text(), "8000");
}

struct LockCase {
    const char* name;
    int dayChallenge; // 0: the day has no record
    const char* flags;
    bool entryOpen;
    // Stands for weight and body fat alike, as each case sets both flags to the same value.
    bool weightEnabled;
    bool weightYellow;
};

class EntryLock : public FormTest, public ::testing::WithParamInterface<LockCase> {};

// The current challenge is 2. A day without a record or with one of challenge 2 is open, one of
// challenge 1 is closed. Weight and body fat need an open day and their flag, while their yellow
// follows the flag alone.
TEST_P(EntryLock, FollowsTheDaysChallengeAndTheRecordingFlags) {
    const LockCase& c = GetParam();
    setProfile(QStringLiteral("cha_count = 2, %1").arg(QString::fromLatin1(c.flags)));
    if (c.dayChallenge)
        insertWalkRecord(c.dayChallenge, 2009, 8, 2, 8000, "5.6");
    startForm();
    selectDay(2009, 8, 2);
    InputPage& in = input();
    EXPECT_EQ(in.edtRFootstep->isEnabled(), c.entryOpen);
    EXPECT_EQ(in.edtRDiary->isEnabled(), c.entryOpen);
    EXPECT_EQ(in.btnWalkRecord->isEnabled(), c.entryOpen);
    EXPECT_EQ(in.edtRWeight->isEnabled(), c.weightEnabled);
    EXPECT_EQ(in.edtRBFP->isEnabled(), c.weightEnabled);
    const QColor expected = c.weightYellow ? kLightYellow : windowColour();
    EXPECT_EQ(fieldColour(*in.edtRWeight), expected);
    EXPECT_EQ(fieldColour(*in.edtRBFP), expected);
    // the step and memo fields keep their colour, also while disabled
    EXPECT_EQ(fieldColour(*in.edtRFootstep), kLightYellow);
    EXPECT_EQ(fieldColour(*in.edtRDiary), kLightYellow);
}

// EarlierChallengeFlagsOn tells the two rules apart: the weight is disabled there and still
// yellow. EmptyFlags pins down that NULL counts as off.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryLock,
    ::testing::Values(
        LockCase{"NoRecordFlagsOn", 0, "use_weight = 1, use_bfp = 1", true, true, true},
        LockCase{"CurrentChallengeFlagsOn", 2, "use_weight = 1, use_bfp = 1", true, true, true},
        LockCase{"CurrentChallengeFlagsOff", 2, "use_weight = 0, use_bfp = 0", true, false, false},
        LockCase{"EmptyFlags", 2, "use_weight = NULL, use_bfp = NULL", true, false, false},
        LockCase{"EarlierChallengeFlagsOn", 1, "use_weight = 1, use_bfp = 1", false, false, true},
        LockCase{"EarlierChallengeFlagsOff", 1, "use_weight = 0, use_bfp = 0", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DaySelectionTest, KeyFiltersLetOnlyTheirCharactersThrough) {
    startForm();
    InputPage& in = input();
    for (QLineEdit* field : {in.edtRFootstep, in.edtRWeight, in.edtRBFP, in.edtRDiary}) {
        field->setFocus();
        QTest::keyClicks(field, "12.a");
    }
    EXPECT_EQ(in.edtRFootstep->text(), "12");
    EXPECT_EQ(in.edtRWeight->text(), "12.");
    EXPECT_EQ(in.edtRBFP->text(), "12.");
    EXPECT_EQ(in.edtRDiary->text(), "12.a");
    // QChar::isDigit holds for this character too, so the step filter has to go by the ASCII
    // digits.
    sendCharacter(in.edtRFootstep, QChar(0xFF11)); // full-width 1
    sendCharacter(in.edtRDiary, QChar(0x6B69));    // 歩
    EXPECT_EQ(in.edtRFootstep->text(), "12");
    EXPECT_EQ(in.edtRDiary->text(), "12.a歩");
    // Backspace is neither a digit nor a dot and must still pass the filters.
    for (QLineEdit* field : {in.edtRFootstep, in.edtRWeight, in.edtRBFP})
        QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(in.edtRFootstep->text(), "1");
    EXPECT_EQ(in.edtRWeight->text(), "12");
    // text put in other than by typing is not filtered
    in.edtRFootstep->insert("x9");
    EXPECT_EQ(in.edtRFootstep->text(), "1x9");
}

TEST_F(DaySelectionTest, SelectionThatFailsPartWayIsNeverRegistered) {
    startForm();
    // Set after the start, so that the selection is what meets the NULL. Reopening the table then
    // makes the running form read the changed row.
    setProfile(QStringLiteral("bsc_birthday = NULL"));
    form().store().tblBasic.close();
    form().store().tblBasic.open();
    selectDay(2009, 8, 10);
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors.first(), "'' は整数ではありません.");
    // The failure falls between two steps of the selection: the date text is already the new day,
    // the integer date still the old one.
    EXPECT_EQ(input().edtInputdate->text(), "2009/08/10");
    EXPECT_EQ(input().edtInputDateInt->text(), "20090803"); // still the day before
    typeInto(*input().edtRFootstep, "5000");
    // With the two dates apart, registering ends in a message and writes no record for either day.
    clickRegister();
    EXPECT_EQ(walkRecordCount(), 0);
    ASSERT_EQ(dialogs_.messages.size(), 1);
}

} // namespace
} // namespace hk::test
