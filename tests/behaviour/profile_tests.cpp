// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/field_colour.h"
#include "controls/up_down.h"
#include "tests/support/form_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hk::test {
namespace {

// Drives the profile fields of the input page through two buttons: one opens them for editing, the
// other stores them. Each test starts the form, opens editing, changes something and stores, in
// that order, since the fields are locked until editing opens. Results are read from the page,
// from the error texts gathered by the dialogs and from the profile row in the store. Two
// parameterised suites repeat one such pass over tables of values.
class ProfileTest : public FormTest {
protected:
    void openForEditing() { QTest::mouseClick(input().btnPinfoUpdate, Qt::LeftButton); }
    void clickStore() { QTest::mouseClick(input().btnPinfoRegi, Qt::LeftButton); }
};

// Stride in centimetres and daily step target, with the texts they must yield. Stride 70 and 8000
// steps give 70 * 8000 / 100000 = 5.6 km a day, and the supplied route of 125.3 km takes 12530000
// / 70 = 179000 steps.
struct TargetCase {
    const char* name;
    const char* stride;
    const char* target;
    const char* dailyKm;
    const char* routeSteps;
};

class ProfileTargets : public ProfileTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ProfileTargets, AreDerivedFromStrideAndTarget) {
    const TargetCase& c = GetParam();
    startForm();
    openForEditing();
    typeInto(*input().dbePace, c.stride);
    typeInto(*input().dbeTargetFootstep, c.target);
    clickStore();
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(input().dbetargetKM->text(), c.dailyKm);
    EXPECT_EQ(input().dbeChafootstep->text(), c.routeSteps);
    EXPECT_EQ(input().dbePace->text(), c.stride);
}

// The results show at most four decimals and no trailing zeros: 12530000 / 75 becomes 167066.6667,
// 32 * 10001 / 100000 = 3.20032 becomes 3.2003, and a whole 6 has no decimal point.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileTargets,
                         ::testing::Values(TargetCase{"Stride70", "70", "8000", "5.6", "179000"},
                                           TargetCase{"Stride75", "75", "8000", "6", "167066.6667"},
                                           TargetCase{"Stride32", "32", "10001", "3.2003", "391562.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, EditingOpensTheFieldsInLightYellowAndStoringLocksThemAgain) {
    startForm();
    openForEditing();
    InputPage& in = input();
    EXPECT_TRUE(in.dbeHeigh->isEnabled());
    EXPECT_EQ(fieldColour(*in.dbeHeigh), kLightYellow);
    EXPECT_FALSE(in.btnPinfoUpdate->isEnabled());
    EXPECT_TRUE(in.btnPinfoRegi->isEnabled());
    EXPECT_TRUE(in.ckbUseBFP->isEnabled());

    // The clock starts at 21:15:42, so a store one minute later must show 21:16:42; without this
    // step the two times would be the same.
    clock_.advanceMs(std::int64_t{60} * 1000);
    typeInto(*in.dbeName, "山田 花子");
    typeInto(*in.dbeHeigh, "165.55");
    // Month and day keep the stored 5 and 5, so the birthday becomes 1980-05-05 and the age on
    // 2009/08/03 is 29.
    in.udnYear->setPosition(1980);
    clickStore();
    EXPECT_FALSE(in.dbeHeigh->isEnabled());
    EXPECT_EQ(fieldColour(*in.dbeHeigh), windowColour());
    EXPECT_TRUE(in.btnPinfoUpdate->isEnabled());
    EXPECT_FALSE(in.ckbUseBFP->isEnabled());
    EXPECT_EQ(in.dbeHeigh->text(), "165.55");
    EXPECT_EQ(in.dbeDatetime->text(), "2009/08/03 21:16:42");
    EXPECT_EQ(in.edtAge->text(), "29");
    EXPECT_EQ(storedText(R"(select bsc_name || '|' || bsc_birthday from "kztorvan:gbasic")"),
              "山田 花子|1980-05-05");
}

TEST_F(ProfileTest, InvalidBirthdayIsRejectedAndNothingIsStored) {
    startForm();
    openForEditing();
    input().udnYear->setPosition(2001);
    input().udnMonth->setPosition(2);
    // February 2001 has 28 days, so the date fails only as a whole.
    input().udnDay->setPosition(30);
    clickStore();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors.first(), "'2001/2/30' は日付ではありません.");
    EXPECT_EQ(storedText(R"(select bsc_birthday from "kztorvan:gbasic")"), "1970-05-05");
    EXPECT_TRUE(input().btnPinfoRegi->isEnabled()); // still editing

    input().udnDay->setPosition(28);
    clickStore();
    EXPECT_EQ(storedText(R"(select bsc_birthday from "kztorvan:gbasic")"), "2001-02-28");
    EXPECT_FALSE(input().btnPinfoRegi->isEnabled());
}

TEST_F(ProfileTest, FailedConversionKeepsTheTypingAndTheRetrySucceeds) {
    startForm();
    openForEditing();
    // The height cannot be converted but the stride can. The stored pace of 70 below shows that
    // one bad field keeps the good ones out of the store too.
    typeInto(*input().dbeHeigh, "abc");
    typeInto(*input().dbePace, "75");
    clickStore();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors.first(), "'abc' は浮動小数点数ではありません.");
    EXPECT_EQ(input().dbePace->text(), "75"); // what the user typed is still there
    EXPECT_EQ(storedText(R"(select bsc_pace from "kztorvan:gbasic")"), "70");

    typeInto(*input().dbeHeigh, "171.5");
    clickStore();
    // Still the one error of the first attempt: the retry added none.
    EXPECT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(storedText(R"(select bsc_pace || '|' || bsc_heigh from "kztorvan:gbasic")"), "75|171.5");
}

struct ShownCase {
    const char* name;
    const char* field; // objectName of the bound edit
    const char* typed;
    const char* shown;
};

class ShownAfterStoring : public ProfileTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownAfterStoring, IsTheStoredDisplayTextAlsoWhereTheValueDidNotChange) {
    const ShownCase& c = GetParam();
    startForm();
    openForEditing();
    auto* edit = input().findChild<QLineEdit*>(QLatin1String(c.field));
    ASSERT_NE(edit, nullptr);
    typeInto(*edit, c.typed);
    clickStore();
    ASSERT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(edit->text(), c.shown);
}

// Every typed text differs from the plain form of its number, so a field that kept the typing
// would fail: 1.7e2 must turn into 170 and 08000 into 8000.
INSTANTIATE_TEST_SUITE_P(Texts, ShownAfterStoring,
                         ::testing::Values(ShownCase{"Exponent", "dbeHeigh", "1.7e2", "170"},
                                           ShownCase{"TrailingZero", "dbeHeigh", "170.0", "170"},
                                           ShownCase{"BeyondFourDecimals", "dbeHeigh", "170.00005", "170"},
                                           ShownCase{"Blanks", "dbeWeight", " 65 ", "65"},
                                           ShownCase{"PlusSign", "dbePace", "+70", "70"},
                                           ShownCase{"LeadingZero", "dbeTargetFootstep", "08000", "8000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, ZeroStrideFailsWithTheDivisionMessage) {
    startForm();
    openForEditing();
    // Zero converts as a number and fails only in the division by the stride, yet the stored 70
    // must survive this failure as well.
    typeInto(*input().dbePace, "0");
    clickStore();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors.first(), "0 による浮動小数点数除算.");
    EXPECT_EQ(storedText(R"(select bsc_pace from "kztorvan:gbasic")"), "70");
}

TEST_F(ProfileTest, UncheckingWeightStopsItsEntryAtOnce) {
    startForm();
    EXPECT_TRUE(input().edtRWeight->isEnabled());
    openForEditing();
    input().ckbUseWeight->setChecked(false);
    clickStore();
    // The flags are joined as text, use_weight first: 0 for the unticked one, 1 for the other,
    // which must not change.
    EXPECT_EQ(storedText(R"(select use_weight || use_bfp from "kztorvan:gbasic")"), "01");
    EXPECT_FALSE(input().edtRWeight->isEnabled());
    EXPECT_EQ(fieldColour(*input().edtRWeight), windowColour());
    EXPECT_TRUE(input().edtRBFP->isEnabled());
}

} // namespace
} // namespace hk::test
