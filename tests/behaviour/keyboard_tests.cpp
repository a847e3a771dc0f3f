// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard as a user's X session delivers it: editing keys with the texts xcb
// gives them, the calendar and the birthday up-downs from the keyboard, and input
// methods kept off the number fields.

#include "controls/up_down.h"
#include "store/query.h"
#include "store/store_components.h"
#include "tests/support/form_fixture.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hk::test {
namespace {

using KeyboardTest = FormTest;

// A key as xcb delivers it: Delete carries "\x7f", Ctrl+letter its control character.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};
const Key kDelete{Qt::Key_Delete, Qt::NoModifier, "\x7f"};
const Key kHome{Qt::Key_Home, Qt::NoModifier, ""};
const Key kSelectAll{Qt::Key_A, Qt::ControlModifier, "\x01"};
const Key kCut{Qt::Key_X, Qt::ControlModifier, "\x18"};
const Key kPaste{Qt::Key_V, Qt::ControlModifier, "\x16"};
const Key kUndo{Qt::Key_Z, Qt::ControlModifier, "\x1a"};
const Key kEscape{Qt::Key_Escape, Qt::NoModifier, "\x1b"};
const Key kLetter{Qt::Key_A, Qt::NoModifier, "a"};

// Hands the text over as given. QTest::keyClick would derive one from the key, and a filter that
// judges by text could then see something else than in a real session.
void press(QWidget* widget, const Key& key) {
    QTest::sendKeyEvent(QTest::Click, widget, key.key, QString::fromLatin1(key.text), key.modifiers);
}

// Works for digits and the dot, whose Qt::Key values equal their character codes. Lower-case
// letters have no such match, which is why kLetter names its key. An empty string types nothing.
void type(QWidget* widget, const char* digits) {
    // The temporary byte array lives until press returns, so the Key built here must not be kept
    // beyond the call.
    for (const char* c = digits; *c; ++c)
        press(widget, Key{Qt::Key(*c), Qt::NoModifier, QByteArray(c, 1).constData()});
}

struct EditingCase {
    const char* name;
    const char* typedFirst;
    std::vector<Key> keys;
    const char* typedAfter;
    const char* shown;
};

class EditingKeys : public KeyboardTest, public ::testing::WithParamInterface<EditingCase> {};

// The number fields filter what is typed, so an editing key that carries a control character as
// its text could get lost together with the unwanted letters.
TEST_P(EditingKeys, DoInTheNumberFieldsWhatTheyDoInAnyField) {
    const EditingCase& c = GetParam();
    startForm();
    for (QLineEdit* field : {input().edtRFootstep, input().edtRWeight, input().edtRBFP}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->clear();
        field->setFocus();
        type(field, c.typedFirst);
        for (const Key& key : c.keys)
            press(field, key);
        type(field, c.typedAfter);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    }
}

// In the cut case 123 leaves the field and comes back twice as 123123. In the last case a letter
// and Escape fall between 12 and 3 and leave 123.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeys,
    ::testing::Values(
        EditingCase{"DeleteAtTheStart", "17001", {kHome, kDelete}, "", "7001"},
        EditingCase{"SelectAllThenTypeReplaces", "6012", {kSelectAll}, "6512", "6512"},
        EditingCase{"CutThenPasteTwice", "123", {kSelectAll, kCut, kPaste, kPaste}, "", "123123"},
        EditingCase{"UndoTakesBackTheTyping", "12", {kUndo}, "", ""},
        EditingCase{"LettersAndControlCharactersStayOut", "12", {kLetter, kEscape}, "3", "123"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, PastedLettersAreNotFilteredAndFailAtRegistration) {
    // With both flags off, the empty weight and body fat do not stop the registration before the
    // steps are converted.
    setProfile(QStringLiteral("use_weight = 0, use_bfp = 0"));
    startForm();
    InputPage& in = input();
    // The memo serves as the source of the letters, since it accepts them and Ctrl+X then puts
    // them on the clipboard.
    in.edtRDiary->setText(QStringLiteral("12ab"));
    press(in.edtRDiary, kSelectAll);
    press(in.edtRDiary, kCut);
    press(in.edtRFootstep, kPaste);
    EXPECT_EQ(in.edtRFootstep->text(), "12ab");
    clickRegister();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors.first(), "'12ab' は整数ではありません.");
    EXPECT_EQ(walkRecordCount(), 0);
}

// ---------------------------------------------------------------- calendar

class CalendarKeys : public KeyboardTest {
protected:
    void SetUp() override {
        setProfile(QStringLiteral("use_weight = 0, use_bfp = 0"));
        insertWalkRecord(1, 2009, 8, 2, 8000, "5.6");
        startForm();
        // Connected after startForm, so that loads made while the form starts are not counted.
        QObject::connect(&form().store().qryInputDate, &DataSet::opened, [this] { ++loads; });
    }
    // The calendar shows its days in an inner item view. That view takes the keys, and its
    // viewport takes the clicks.
    QAbstractItemView* days() { return input().MonthCalendar1->findChild<QAbstractItemView*>(); }
    // The cell of a day of the month shown (days 13 to 20 are never in a neighbour month).
    QPoint cellOf(int day) {
        QAbstractItemModel* model = days()->model();
        // The first match in row order wins. In August 2009 a search for 30 would find 30 July
        // ahead of 30 August, hence the limit on the days.
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                if (model->data(index).toString() == QString::number(day))
                    return days()->visualRect(index).center();
            }
        ADD_FAILURE() << "no cell for day " << day;
        return {};
    }
    int loads = 0;
};

// From 3 August, Left leads to the 2nd, PageDown to 2 September and Up seven days back to 26
// August. Three keys make three loads, so crossing into another month adds none.
TEST_F(CalendarKeys, EveryKeyboardMoveLoadsTheHighlightedDayOnce) {
    InputPage& in = input();
    in.MonthCalendar1->setFocus();
    QTest::keyClick(days(), Qt::Key_Left);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(in.edtInputdate->text(), "2009/08/02");
    EXPECT_EQ(in.edtRFootstep->text(), "8000");
    QTest::keyClick(days(), Qt::Key_PageDown);
    EXPECT_EQ(in.edtInputdate->text(), "2009/09/02");
    EXPECT_EQ(in.edtRFootstep->text(), "");
    QTest::keyClick(days(), Qt::Key_Up);
    EXPECT_EQ(in.edtInputdate->text(), "2009/08/26");
    EXPECT_EQ(in.edtInputDateInt->text(), "20090826");
    EXPECT_EQ(loads, 3);

    // Registering here shows that the keys set the day that is written as well as the one that is
    // shown.
    typeInto(*in.edtRFootstep, "5000");
    clickRegister();
    EXPECT_EQ(storedText(R"(select rcd_footstep from "kztorvan:kzrecord" where rcd_dateInt = 20090826)"),
              "5000");
}

TEST_F(CalendarKeys, AClickLoadsOnceAlsoOnTheDayAlreadySelected) {
    InputPage& in = input();
    QTest::mouseClick(days()->viewport(), Qt::LeftButton, {}, cellOf(15));
    EXPECT_EQ(in.edtInputdate->text(), "2009/08/15");
    EXPECT_EQ(loads, 1);
    typeInto(*in.edtRFootstep, "123");
    // QCalendarWidget::selectionChanged stays silent when the date does not change, so this load
    // has to come from the click itself. The first click changes the date as well and must still
    // load once.
    QTest::mouseClick(days()->viewport(), Qt::LeftButton, {}, cellOf(15));
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(in.edtRFootstep->text(), "") << "the reload replaces what was typed";
    // After a keyboard move, a click on the day it reached reloads it too.
    QTest::keyClick(days(), Qt::Key_Right);
    EXPECT_EQ(loads, 3);
    QTest::mouseClick(days()->viewport(), Qt::LeftButton, {}, cellOf(16));
    EXPECT_EQ(loads, 4);
    EXPECT_TRUE(dialogs_.errors.isEmpty());
}

// ---------------------------------------------------------------- birthday up-downs

TEST_F(KeyboardTest, BirthdayKeysStepTheUpDownsWithinTheirBoundsAndNotTheAge) {
    startForm();
    InputPage& in = input();
    QTest::mouseClick(in.btnPinfoUpdate, Qt::LeftButton);
    // Kept for the end: the loop moves the birthday, and the age must not move with it.
    const QString age = in.edtAge->text();
    struct Row {
        QLineEdit* edit;
        UpDown* upDown;
    };
    for (Row row : {Row{in.edtYear, in.udnYear}, Row{in.edtMonth, in.udnMonth}, Row{in.edtDay, in.udnDay}}) {
        SCOPED_TRACE(row.edit->objectName().toStdString());
        row.edit->setFocus();
        const int start = row.upDown->position();
        QTest::keyClick(row.edit, Qt::Key_Up);
        QTest::keyClick(row.edit, Qt::Key_PageUp);
        EXPECT_EQ(row.edit->text(), QString::number(std::min(start + 2, row.upDown->maximum())));
        QTest::keyClick(row.edit, Qt::Key_Down);
        QTest::keyClick(row.edit, Qt::Key_PageDown);
        QTest::keyClick(row.edit, Qt::Key_Down);
        // Three steps down from start + 2 give start - 1: a 5 goes up to 7 and then down to 4.
        EXPECT_EQ(row.edit->text(), QString::number(std::max(start - 1, row.upDown->minimum())));
        // At a bound the value stays put instead of wrapping round, as a month might from 12 to 1.
        row.upDown->setPosition(row.upDown->maximum());
        QTest::keyClick(row.edit, Qt::Key_Up);
        EXPECT_EQ(row.upDown->position(), row.upDown->maximum());
        row.upDown->setPosition(row.upDown->minimum());
        QTest::keyClick(row.edit, Qt::Key_PageDown);
        EXPECT_EQ(row.upDown->position(), row.upDown->minimum());
        QTest::keyClicks(row.edit, "9");
        EXPECT_EQ(row.edit->text(), QString::number(row.upDown->minimum())) << "the text stays read-only";
    }
    EXPECT_EQ(in.edtAge->text(), age) << "the age follows only a registration";
}

// ---------------------------------------------------------------- input method

// What an input method asks before it composes into the focused field.
bool acceptsInputMethod(QWidget* field) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(field, &query);
    // A query that nobody answers holds an invalid QVariant, which toBool turns into false.
    return query.value(Qt::ImEnabled).toBool();
}

// A commit arrives without a key press, so a filter on key events does not see it and the field
// has to turn it away by other means.
void commit(QWidget* field, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(field, &event);
}

TEST_F(KeyboardTest, InputMethodIsOffOnTheNumberFieldsAndOnForMemoAndName) {
    startForm();
    InputPage& in = input();
    QTest::mouseClick(in.btnPinfoUpdate, Qt::LeftButton);
    for (QLineEdit* number :
         {in.edtRFootstep, in.edtRWeight, in.edtRBFP, static_cast<QLineEdit*>(in.dbeHeigh),
          static_cast<QLineEdit*>(in.dbeWeight), static_cast<QLineEdit*>(in.dbePace),
          static_cast<QLineEdit*>(in.dbeTargetFootstep)}) {
        SCOPED_TRACE(number->objectName().toStdString());
        const QString before = number->text();
        EXPECT_FALSE(acceptsInputMethod(number));
        // Sent although the field reports input methods as off, which covers one that commits
        // without asking.
        commit(number, QStringLiteral("１２３"));
        EXPECT_EQ(number->text(), before);
        // Moves the cursor to the end and drops a selection, so that the 7 is appended instead of
        // replacing or splitting the text.
        number->end(false);
        type(number, "7");
        EXPECT_EQ(number->text(), before + '7') << "keys reach the field directly";
    }
    for (QLineEdit* text : {in.edtRDiary, static_cast<QLineEdit*>(in.dbeName)}) {
        SCOPED_TRACE(text->objectName().toStdString());
        text->clear();
        EXPECT_TRUE(acceptsInputMethod(text));
        commit(text, QStringLiteral("あさのさんぽ"));
        EXPECT_EQ(text->text(), "あさのさんぽ");
    }
}

} // namespace
} // namespace hk::test
