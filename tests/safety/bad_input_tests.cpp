// SPDX-License-Identifier: GPL-3.0-or-later
#include "fault_support.h"
#include "tests/support/form_fixture.h"
#include "tests/support/named_case.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace hk::test {
namespace {

// Texts that no typing produces (the key filters let only digits and a point
// through) but pasting does, each tried in every entry and profile field.
enum class Walk { Steps, Weight, BodyFat, Diary };

// One text pasted into one field of the day's entry. An empty box doubles as the mark for
// "stored", so the tests branch on its first byte and read the stored text only then.
struct WalkCase {
    const char* name;
    Walk field;
    const char* pasted;
    const char* box;    // the message or check shown; "" when it is stored
    const char* stored; // the field as stored when nothing is shown
};

// Each test pastes the case's text into one field and fills the other three with good values, so a
// box or a missing value can only come from the pasted field.
class PastedWalkEntry : public FormTest, public testing::WithParamInterface<WalkCase> {
protected:
    struct Entry {
        QString steps, weight, bodyFat, diary;
    };

    // Takes the entry by value, because the case's text overwrites one member before typing. The
    // caller's first or second stays good and can be typed again after a refusal.
    void registerDay(Entry entry) {
        const WalkCase& c = GetParam();
        // Indexed by the enumerator's value, so this array must keep the order of Walk: steps,
        // weight, body fat, diary. The same holds in expectedWith.
        QString* field[] = {&entry.steps, &entry.weight, &entry.bodyFat, &entry.diary};
        *field[static_cast<int>(c.field)] = QString::fromUtf8(c.pasted);
        typeInto(*input().edtRFootstep, entry.steps);
        typeInto(*input().edtRWeight, entry.weight);
        typeInto(*input().edtRBFP, entry.bodyFat);
        typeInto(*input().edtRDiary, entry.diary);
        clickRegister();
    }
    // Joins errors and plain messages into one text, so a second box of either kind also breaks
    // the comparison with the case's single box.
    QString shown() const { return (dialogs_.errors + dialogs_.messages).join('\n'); }
    // Reads the day as steps|weight|body fat|diary|km|BMI. The tests of this class choose no day
    // before registering, so the fixed key relies on the form starting on 3 August 2009.
    QString storedDay() {
        return storedText(R"(select rcd_footstep || '|' || rcd_weight || '|' || bfp || '|' || diary || '|' ||
            rcd_km || '|' || bmi from "kztorvan:kzrecord" where rcd_dateInt = 20090803)");
    }
    static QString record(const QStringList& fields) { return fields.join('|'); }
    // What a record holds when the pasted text is stored.
    QString expectedWith(Entry entry) {
        // Uses the stored text, not the pasted one, because numbers come back normalised: "+5" and
        // " 5" in the weight field are stored as 5, "1e3" as 1000. Distance and BMI are left out,
        // so the result is only the front part of storedDay().
        const WalkCase& c = GetParam();
        QString* field[] = {&entry.steps, &entry.weight, &entry.bodyFat, &entry.diary};
        *field[static_cast<int>(c.field)] = QString::fromUtf8(c.stored);
        return record({entry.steps, entry.weight, entry.bodyFat, entry.diary});
    }

    // The two days differ in each field, so a stored row shows column by column which registration
    // wrote it.
    const Entry first{"7000", "60.5", "21.5", "朝"};
    const Entry second{"8000", "61.5", "22.5", "夕方"};
};

// For a day without a record, a refusal must leave no row at all, even when the weight or body fat
// is at fault and the steps were good. The next test shows the different outcome for a day already
// stored.
TEST_P(PastedWalkEntry, NewDayGetsTheMessageAndNoRecordOrTheTextAsStored) {
    const WalkCase& c = GetParam();
    startForm();
    registerDay(first);
    EXPECT_EQ(shown(), QString::fromUtf8(c.box));
    if (*c.box != '\0') {
        EXPECT_EQ(walkRecordCount(), 0);
        // The half-filled record of the failed registration never reaches the file later.
        dialogs_.clear();
        // Typed field by field, since registerDay would paste the refused text in again.
        typeInto(*input().edtRFootstep, first.steps);
        typeInto(*input().edtRWeight, first.weight);
        typeInto(*input().edtRBFP, first.bodyFat);
        typeInto(*input().edtRDiary, first.diary);
        clickRegister();
        EXPECT_EQ(shown(), QString());
        EXPECT_EQ(walkRecordCount(), 1);
        // Distance is 7000 steps of 70 cm, or 4.9 km; BMI is 60.5 / 1.70² = 20.9343, both from the
        // supplied profile.
        EXPECT_EQ(storedDay(), "7000|60.5|21.5|朝|4.9|20.9343");
    } else {
        EXPECT_EQ(walkRecordCount(), 1);
        // The bar added at the end closes the diary column, so a stored diary that merely begins
        // with the expected text does not pass.
        EXPECT_TRUE(storedDay().startsWith(expectedWith(first) + '|')) << storedDay().toStdString();
    }
}

// Registering over an existing day runs separate statements for the walk, the weight and the body
// fat, in that order. A number refused part-way leaves the earlier ones in place, so the row can
// mix both registrations.
TEST_P(PastedWalkEntry, StoredDayKeepsWhatTheStatementsBeforeTheFailureWrote) {
    const WalkCase& c = GetParam();
    startForm();
    // The first registration bypasses registerDay to get a clean row; the ASSERT after it stops
    // the test if that fails, as the later comparisons depend on this row.
    typeInto(*input().edtRFootstep, first.steps);
    typeInto(*input().edtRWeight, first.weight);
    typeInto(*input().edtRBFP, first.bodyFat);
    typeInto(*input().edtRDiary, first.diary);
    clickRegister();
    ASSERT_EQ(shown(), QString());

    registerDay(second);
    EXPECT_EQ(shown(), QString::fromUtf8(c.box));
    const QString stored = storedDay();
    if (*c.box == '\0') {
        // The messages for an empty field come before any statement runs, whichever field is
        // empty. A bad step count fails in the first statement, so the row is untouched there too.
        EXPECT_TRUE(stored.startsWith(expectedWith(second) + '|')) << stored.toStdString();
    } else if (QString::fromUtf8(c.box).endsWith("入力されていません。") || c.field == Walk::Steps) {
        EXPECT_EQ(stored, "7000|60.5|21.5|朝|4.9|20.9343"); // nothing was executed
    } else if (c.field == Walk::Weight) {
        // Steps, diary and the distance of 8000 × 70 cm = 5.6 km are new, while weight and BMI
        // still belong to the first registration.
        EXPECT_EQ(stored, "8000|60.5|21.5|夕方|5.6|20.9343"); // the walk statement only
    } else {
        // The BMI moves along with the weight: 61.5 / 1.70² = 21.2803. Only the body fat keeps its
        // old 21.5.
        EXPECT_EQ(stored, "8000|61.5|21.5|夕方|5.6|21.2803"); // walk and weight
    }
    EXPECT_EQ(walkRecordCount(), 1);
}

// Steps are read as whole numbers, weight and body fat as floating point, which is why " 5" and
// "1e3" are refused for steps but stored for the other two. Signs are accepted in the three number
// fields. The diary takes any of these texts unchanged, and is the one field that may be empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, PastedWalkEntry,
    testing::Values(
        WalkCase{"steps_letters", Walk::Steps, "abc", "'abc' は整数ではありません.", ""},
        WalkCase{"steps_full_width", Walk::Steps, "１２３", "'１２３' は整数ではありません.", ""},
        WalkCase{"steps_plus", Walk::Steps, "+5", "", "5"},
        WalkCase{"steps_minus", Walk::Steps, "-5", "", "-5"},
        WalkCase{"steps_blank", Walk::Steps, " 5", "' 5' は整数ではありません.", ""},
        WalkCase{"steps_20_digits", Walk::Steps, "12345678901234567890",
                 "'12345678901234567890' は整数ではありません.", ""},
        WalkCase{"steps_exponent", Walk::Steps, "1e3", "'1e3' は整数ではありません.", ""},
        WalkCase{"steps_points", Walk::Steps, "1.2.3", "'1.2.3' は整数ではありません.", ""},
        WalkCase{"steps_empty", Walk::Steps, "", "歩数が入力されていません。", ""},
        WalkCase{"weight_letters", Walk::Weight, "abc", "'abc' は浮動小数点数ではありません.", ""},
        WalkCase{"weight_full_width", Walk::Weight, "１２３", "'１２３' は浮動小数点数ではありません.", ""},
        WalkCase{"weight_plus", Walk::Weight, "+5", "", "5"},
        WalkCase{"weight_minus", Walk::Weight, "-5", "", "-5"},
        WalkCase{"weight_blank", Walk::Weight, " 5", "", "5"},
        WalkCase{"weight_20_digits", Walk::Weight, "12345678901234567890",
                 "'12345678901234567890' は浮動小数点数ではありません.", ""},
        WalkCase{"weight_exponent", Walk::Weight, "1e3", "", "1000"},
        WalkCase{"weight_points", Walk::Weight, "1.2.3", "'1.2.3' は浮動小数点数ではありません.", ""},
        WalkCase{"weight_not_read_back", Walk::Weight, "1000000000000.0001",
                 "'1000000000000.0001' は桁数が多すぎて正確に保存できません.", ""},
        WalkCase{"weight_empty", Walk::Weight, "", "体重が入力されていません。", ""},
        WalkCase{"fat_letters", Walk::BodyFat, "abc", "'abc' は浮動小数点数ではありません.", ""},
        WalkCase{"fat_full_width", Walk::BodyFat, "１２３", "'１２３' は浮動小数点数ではありません.", ""},
        WalkCase{"fat_plus", Walk::BodyFat, "+5", "", "5"},
        WalkCase{"fat_minus", Walk::BodyFat, "-5", "", "-5"},
        WalkCase{"fat_blank", Walk::BodyFat, " 5", "", "5"},
        WalkCase{"fat_20_digits", Walk::BodyFat, "12345678901234567890",
                 "'12345678901234567890' は浮動小数点数ではありません.", ""},
        WalkCase{"fat_exponent", Walk::BodyFat, "1e3", "", "1000"},
        WalkCase{"fat_points", Walk::BodyFat, "1.2.3", "'1.2.3' は浮動小数点数ではありません.", ""},
        WalkCase{"fat_not_read_back", Walk::BodyFat, "-549755813888.0003",
                 "'-549755813888.0003' は桁数が多すぎて正確に保存できません.", ""},
        WalkCase{"fat_empty", Walk::BodyFat, "", "体脂肪率が入力されていません。", ""},
        WalkCase{"diary_letters", Walk::Diary, "abc", "", "abc"},
        WalkCase{"diary_full_width", Walk::Diary, "１２３", "", "１２３"},
        WalkCase{"diary_signs", Walk::Diary, "+5 -5", "", "+5 -5"},
        WalkCase{"diary_blank", Walk::Diary, " 5", "", " 5"},
        WalkCase{"diary_20_digits", Walk::Diary, "12345678901234567890", "", "12345678901234567890"},
        WalkCase{"diary_points", Walk::Diary, "1.2.3", "", "1.2.3"},
        WalkCase{"diary_empty", Walk::Diary, "", "", ""}),
    CaseName());

// Far past a line edit's own limit of 32,767 characters, pasted as the user pastes.
using PastedLongMemo = FormTest;

TEST_F(PastedLongMemo, IsStoredWholeAndShownWholeWhenTheDayIsChosenAgain) {
    const QString line = QStringLiteral("朝の散歩 7000 歩, \"公園\"。");
    // The line has 18 characters, so 40000 / 18 + 1 = 2223 copies give 40,014, cut to exactly
    // 40,000. The quotes and comma in it also go through the store.
    const QString memo = line.repeated(40000 / line.size() + 1).left(40000);
    startForm();
    selectDay(2009, 8, 3);
    typeInto(*input().edtRFootstep, "7000");
    typeInto(*input().edtRWeight, "60.5");
    typeInto(*input().edtRBFP, "21.5");
    QGuiApplication::clipboard()->setText(memo);
    // A paste inserts at the cursor, so text already in the field would otherwise be mixed with
    // the memo.
    input().edtRDiary->clear();
    QTest::keyClick(input().edtRDiary, Qt::Key_V, Qt::ControlModifier);
    // Stops here if the edit cut the paste, so that a later mismatch points to storing or loading.
    ASSERT_EQ(input().edtRDiary->text().size(), memo.size());
    clickRegister();

    EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
    EXPECT_EQ(storedText(R"(select diary from "kztorvan:kzrecord" where rcd_dateInt = 20090803)"), memo);
    // Going to another day and back makes the form load the diary again; otherwise the field could
    // still hold the pasted text and prove nothing.
    selectDay(2009, 8, 2);
    selectDay(2009, 8, 3);
    EXPECT_EQ(input().edtRDiary->text(), memo);
    // Registered again as shown, nothing of it is lost.
    clickRegister();
    // SQL's length counts characters and QString::size counts UTF-16 units. They agree here
    // because no character of the memo needs a surrogate pair.
    EXPECT_EQ(storedText(R"(select length(diary) from "kztorvan:kzrecord" where rcd_dateInt = 20090803)"),
              QString::number(memo.size()));
}

// The order must match the array of edits in PastedProfileEntry::field(), which is indexed by
// these values.
enum class Profile { Height, Weight, Stride, Target, Name };

struct ProfileCase {
    const char* name;
    Profile field;
    const char* pasted;
    const char* box;    // "" when stored
    const char* stored; // the profile as stored: height|weight|stride|target|daily km|route steps|name
};

// Works like PastedWalkEntry, but on the profile: one field of the supplied profile is replaced
// and the rest stays as the form loaded it.
class PastedProfileEntry : public FormTest, public testing::WithParamInterface<ProfileCase> {
protected:
    QLineEdit& field() {
        InputPage& in = input();
        QLineEdit* fields[] = {in.dbeHeigh, in.dbeWeight, in.dbePace, in.dbeTargetFootstep, in.dbeName};
        return *fields[static_cast<int>(GetParam().field)];
    }
    // The name comes last, so an unnamed profile ends in a bar, as in
    // "170|65|70|8000|5.6|179000|".
    QString storedProfile() {
        return storedText(
            R"(select bsc_heigh || '|' || bsc_weight || '|' || bsc_pace || '|' || tgt_footstep || '|'
            || tgt_km || '|' || cha_footstep || '|' || bsc_name from "kztorvan:gbasic")");
    }
};

TEST_P(PastedProfileEntry, GetsTheMessageAndKeepsTheProfileOrStoresTheText) {
    const ProfileCase& c = GetParam();
    startForm();
    // Taken before editing, so a refusal can be checked against the whole profile, derived columns
    // included.
    const QString before = storedProfile();
    // Begins the edit that btnPinfoRegi ends. That button's enabled state later tells whether the
    // edit is still open.
    QTest::mouseClick(input().btnPinfoUpdate, Qt::LeftButton);
    typeInto(field(), QString::fromUtf8(c.pasted));
    QTest::mouseClick(input().btnPinfoRegi, Qt::LeftButton);

    EXPECT_EQ(dialogs_.errors.join('\n'), QString::fromUtf8(c.box));
    if (*c.box != '\0') {
        EXPECT_EQ(storedProfile(), before);
        EXPECT_TRUE(input().btnPinfoRegi->isEnabled()); // still editing, the text still there
        EXPECT_EQ(field().text(), QString::fromUtf8(c.pasted));
    } else {
        // The derived columns must follow the stride. With 5 cm, 8000 steps make 0.4 km, and the
        // route of 179000 × 70 cm takes 12,530,000 / 5 = 2,506,000 steps. A changed target alters
        // only the daily distance: -5 × 70 cm is -0.0035 km.
        EXPECT_EQ(storedProfile(), QString::fromUtf8(c.stored));
        EXPECT_FALSE(input().btnPinfoRegi->isEnabled());
    }
}

// The supplied profile: 170 cm, 65 kg, stride 70, target 8000, no name.
INSTANTIATE_TEST_SUITE_P(
    Texts, PastedProfileEntry,
    testing::Values(
        ProfileCase{"height_letters", Profile::Height, "abc", "'abc' は浮動小数点数ではありません.", ""},
        ProfileCase{"height_full_width", Profile::Height, "１２３", "'１２３' は浮動小数点数ではありません.",
                    ""},
        ProfileCase{"height_plus", Profile::Height, "+5", "", "5|65|70|8000|5.6|179000|"},
        ProfileCase{"height_minus", Profile::Height, "-5", "", "-5|65|70|8000|5.6|179000|"},
        ProfileCase{"height_blank", Profile::Height, " 5", "", "5|65|70|8000|5.6|179000|"},
        ProfileCase{"height_20_digits", Profile::Height, "12345678901234567890",
                    "'12345678901234567890' は浮動小数点数ではありません.", ""},
        ProfileCase{"height_exponent", Profile::Height, "1e3", "", "1000|65|70|8000|5.6|179000|"},
        ProfileCase{"height_points", Profile::Height, "1.2.3", "'1.2.3' は浮動小数点数ではありません.", ""},
        ProfileCase{"height_not_read_back", Profile::Height, "1000000000000.0001",
                    "'1000000000000.0001' は桁数が多すぎて正確に保存できません.", ""},
        ProfileCase{"height_empty", Profile::Height, "", "'' は浮動小数点数ではありません.", ""},
        ProfileCase{"weight_letters", Profile::Weight, "abc", "'abc' は浮動小数点数ではありません.", ""},
        ProfileCase{"weight_full_width", Profile::Weight, "１２３", "'１２３' は浮動小数点数ではありません.",
                    ""},
        ProfileCase{"weight_minus", Profile::Weight, "-5", "", "170|-5|70|8000|5.6|179000|"},
        ProfileCase{"weight_exponent", Profile::Weight, "1e3", "", "170|1000|70|8000|5.6|179000|"},
        ProfileCase{"weight_points", Profile::Weight, "1.2.3", "'1.2.3' は浮動小数点数ではありません.", ""},
        ProfileCase{"weight_not_read_back", Profile::Weight, "549755813888.0003",
                    "'549755813888.0003' は桁数が多すぎて正確に保存できません.", ""},
        ProfileCase{"weight_empty", Profile::Weight, "", "'' は浮動小数点数ではありません.", ""},
        ProfileCase{"stride_letters", Profile::Stride, "abc", "'abc' は整数ではありません.", ""},
        ProfileCase{"stride_full_width", Profile::Stride, "１２３", "'１２３' は整数ではありません.", ""},
        ProfileCase{"stride_plus", Profile::Stride, "+5", "", "170|65|5|8000|0.4|2506000|"},
        ProfileCase{"stride_minus", Profile::Stride, "-5", "", "170|65|-5|8000|-0.4|-2506000|"},
        ProfileCase{"stride_blank", Profile::Stride, " 5", "' 5' は整数ではありません.", ""},
        ProfileCase{"stride_20_digits", Profile::Stride, "12345678901234567890",
                    "'12345678901234567890' は整数ではありません.", ""},
        ProfileCase{"stride_exponent", Profile::Stride, "1e3", "'1e3' は整数ではありません.", ""},
        ProfileCase{"stride_points", Profile::Stride, "1.2.3", "'1.2.3' は整数ではありません.", ""},
        ProfileCase{"stride_empty", Profile::Stride, "", "'' は整数ではありません.", ""},
        ProfileCase{"target_letters", Profile::Target, "abc", "'abc' は整数ではありません.", ""},
        ProfileCase{"target_full_width", Profile::Target, "１２３", "'１２３' は整数ではありません.", ""},
        ProfileCase{"target_minus", Profile::Target, "-5", "", "170|65|70|-5|-0.0035|179000|"},
        ProfileCase{"target_blank", Profile::Target, " 5", "' 5' は整数ではありません.", ""},
        ProfileCase{"target_20_digits", Profile::Target, "12345678901234567890",
                    "'12345678901234567890' は整数ではありません.", ""},
        ProfileCase{"target_exponent", Profile::Target, "1e3", "'1e3' は整数ではありません.", ""},
        ProfileCase{"target_empty", Profile::Target, "", "'' は整数ではありません.", ""},
        ProfileCase{"name_letters", Profile::Name, "abc", "", "170|65|70|8000|5.6|179000|abc"},
        ProfileCase{"name_full_width", Profile::Name, "１２３", "", "170|65|70|8000|5.6|179000|１２３"},
        ProfileCase{"name_blank", Profile::Name, " 5", "", "170|65|70|8000|5.6|179000| 5"},
        ProfileCase{"name_20_digits", Profile::Name, "12345678901234567890", "",
                    "170|65|70|8000|5.6|179000|12345678901234567890"},
        ProfileCase{"name_empty", Profile::Name, "", "", "170|65|70|8000|5.6|179000|"}),
    CaseName());

// The calendar names only the days a date text and a day key can name, whatever
// the keys, the month buttons or typed digits ask for, in a writable run and in one
// over a store it cannot write.
class CalendarRange : public FormTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The protection has to stand before the form starts, so that the form meets a store it
        // cannot write from the outset.
        if (GetParam())
            protection_.emplace(storePath());
        startForm();
        form().show();
        // The read-only run says so once.
        ASSERT_EQ(dialogs_.messages.size(), GetParam() ? 1 : 0);
    }
    // Ends the protection before any part of the fixture is destroyed. In the writable run the
    // optional is empty and this does nothing.
    void TearDown() override { protection_.reset(); }

    QCalendarWidget& calendar() { return *input().MonthCalendar1; }
    // Keys go to the table of days inside the calendar, found by its type because QCalendarWidget
    // offers no accessor for it.
    QAbstractItemView& days() { return *calendar().findChild<QAbstractItemView*>(); }
    // Return accepts the typed date at once, without waiting for the calendar's date edit delay.
    void typeDigits(const char* digits) {
        QTest::keyClicks(&days(), QString::fromLatin1(digits));
        QTest::keyClick(&days(), Qt::Key_Return);
    }
    // The day the calendar shows is the one the entry was loaded with.
    void expectChosen(QDate day) {
        // Checks both sides of the link: the calendar's own selection and the key in the entry,
        // built as year, month, day. 3 August 2009 gives 20090803, and the first day, 1 January of
        // year 1, gives 10101 without leading zeros.
        EXPECT_EQ(calendar().selectedDate(), day);
        EXPECT_EQ(input().edtInputDateInt->text(),
                  QString::number(day.year() * 10000 + day.month() * 100 + day.day()));
    }

    std::optional<WriteProtected> protection_;
};

TEST_P(CalendarRange, StaysWithinTheFirstAndLastDayOfTheDayKeys) {
    const QDate first(1, 1, 1);
    const QDate last(9999, 12, 31);
    selectDay(1, 1, 1);
    // One check after the whole run of keys is enough: they all lead backwards, so a step past the
    // first day would not be undone by a later one.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home})
        QTest::keyClick(&days(), key);
    QTest::keyClick(&days(), Qt::Key_PageUp, Qt::ControlModifier);
    expectChosen(first);
    // The button is found by the object name Qt gives it. It turns the page without choosing a
    // day, hence the check of the month shown and not of the selection.
    QTest::mouseClick(calendar().findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")),
                      Qt::LeftButton);
    EXPECT_EQ(calendar().yearShown(), 1);
    EXPECT_EQ(calendar().monthShown(), 1);

    selectDay(9999, 12, 31);
    // The mirror image at the upper end, with keys that all lead forwards.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End})
        QTest::keyClick(&days(), key);
    QTest::keyClick(&days(), Qt::Key_PageDown, Qt::ControlModifier);
    expectChosen(last);
    QTest::mouseClick(calendar().findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")),
                      Qt::LeftButton);
    EXPECT_EQ(calendar().yearShown(), 9999);
    EXPECT_EQ(calendar().monthShown(), 12);

    // Typed digits go into the year first.
    selectDay(2009, 8, 3);
    // Year 0000 lies below the range. The test leaves open which day results, asking only that it
    // is not before the first and that the entry was loaded with the same day.
    typeDigits("0000");
    EXPECT_GE(calendar().selectedDate(), first);
    expectChosen(calendar().selectedDate());
    // One digit more than a year holds, so input running past the year must not carry the date
    // beyond the last day.
    typeDigits("99999");
    EXPECT_LE(calendar().selectedDate(), last);
    expectChosen(calendar().selectedDate());
    // Eight digits fill year, month and day: 0000, 01, 01. The year below the range must end as
    // year 1, which gives exactly the first day.
    typeDigits("00000101");
    expectChosen(first);
    EXPECT_EQ(dialogs_.errors, QStringList());
}

// Bool() runs the test with false and true; true is the run over the protected store.
INSTANTIATE_TEST_SUITE_P(Runs, CalendarRange, testing::Bool(),
                         [](const auto& info) { return info.param ? "ReadOnly" : "Writable"; });

} // namespace
} // namespace hk::test
