// SPDX-License-Identifier: GPL-3.0-or-later
// The pages in use: keyboard order, locked panels, text that reaches a field,
// resizing and the home-page link.

#include "app/pages/window_font.h"
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "controls/up_down.h"
#include "tests/pages/pages_fixture.h"
#include "views/db_chart.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace hk::pages_test {
namespace {

// ---------------------------------------------------------------- keyboard and mouse

class ShownInputPageTest : public PagesTest {
protected:
    // Keyboard focus works only in an active window, so the page is shown and activated first. If
    // that does not happen in time, the fatal failure here keeps the test body from running.
    void SetUp() override {
        page.show();
        QApplication::setActiveWindow(&page);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    // Tab presses from `start`, recording where the focus lands.
    QStringList tabFrom(QWidget* start, int presses) {
        start->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        for (int i = 0; i < presses; ++i) {
            // The key goes to whichever widget has the focus now, so each press carries on from
            // where the last one landed. The start itself is not recorded, and a lost focus is
            // recorded as an empty name.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        return visited;
    }

    // Sends the click to the window instead of the widget, so Qt works out which widget receives
    // it, as with a real mouse. A click sent straight to the target would bypass that choice,
    // which is what the locked panels are tested for.
    void clickOnWindow(QWidget* target) {
        const QPoint inWindow = target->mapTo(&page, target->rect().center());
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    }

    // Built after the base class's sources and destroyed before them, so the data sources outlive
    // the page that uses them.
    InputPage page{sources, nullptr};
};

TEST_F(ShownInputPageTest, TabRunsThroughTheWalkEntryInOrder) {
    page.btnNextChallenge->setEnabled(true); // as when the goal is reached
    EXPECT_EQ(tabFrom(page.edtRFootstep, 6), QStringList({"edtRWeight", "edtRBFP", "edtRDiary",
                                                          "btnWalkRecord", "btnNextChallenge", "Button10"}));
}

// With both middle fields and the challenge button disabled, three presses cover what took six in
// the test before.
TEST_F(ShownInputPageTest, TabSkipsDisabledEntryFields) {
    page.edtRWeight->setEnabled(false);
    page.edtRBFP->setEnabled(false);
    page.btnNextChallenge->setEnabled(false);
    EXPECT_EQ(tabFrom(page.edtRFootstep, 3), QStringList({"edtRDiary", "btnWalkRecord", "Button10"}));
}

// The three parts of the birthday are separate stops, in the order year, month, day.
TEST_F(ShownInputPageTest, TabRunsThroughTheProfileInOrder) {
    EXPECT_EQ(
        tabFrom(page.dbeName, 11),
        QStringList({"edtYear", "edtMonth", "edtDay", "dbeHeigh", "dbeWeight", "dbePace", "dbeTargetFootstep",
                     "btnPinfoRegi", "btnPinfoUpdate", "ckbUseBFP", "ckbUseWeight"}));
}

TEST_F(ShownInputPageTest, TabNeverEntersALockedPanel) {
    const QWidget* locked[] = {page.Panel1, page.pnlSelectedDay, page.Panel2, page.Panel6};
    // The two orders tested above name 19 controls between them, so 40 presses go well beyond them
    // and give the focus ample chance to stray into a panel.
    for (const QString& name : tabFrom(page.edtRFootstep, 40)) {
        QWidget* focused = page.findChild<QWidget*>(name);
        ASSERT_NE(focused, nullptr) << name.toStdString();
        // isAncestorOf looks through all levels of nesting, so a field deep inside a panel is
        // caught too.
        for (const QWidget* panel : locked)
            EXPECT_FALSE(panel->isAncestorOf(focused)) << name.toStdString();
    }
}

// After each click a digit is typed into whatever has the focus. If the click was ignored, the
// digit lands in edtRFootstep and the locked field keeps its text.
TEST_F(ShownInputPageTest, ClicksIntoLockedPanelsNeitherFocusNorChangeAnything) {
    // The casts bring fields of different classes to the one pointer type that the list needs.
    for (QLineEdit* target : {static_cast<QLineEdit*>(page.edtGoalStn), page.edtStartStn,
                              static_cast<QLineEdit*>(page.dbeRFootstep), static_cast<QLineEdit*>(page.dbeKm),
                              static_cast<QLineEdit*>(page.dbetargetKM), page.edtChallengeKM}) {
        SCOPED_TRACE(target->objectName().toStdString());
        page.edtRFootstep->setFocus(Qt::OtherFocusReason);
        const QString before = target->text();
        clickOnWindow(target);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        EXPECT_EQ(QApplication::focusWidget(), page.edtRFootstep);
        EXPECT_EQ(target->text(), before);
        // Removes the typed 7, so digits do not pile up over the six rounds.
        page.edtRFootstep->clear();
    }
    // A click in an open panel still focuses its field.
    clickOnWindow(page.edtRDiary);
    // Shows that clickOnWindow can move the focus at all; without this the checks above could pass
    // simply because the clicks reached nothing.
    EXPECT_EQ(QApplication::focusWidget(), page.edtRDiary);
}

TEST_F(PagesTest, ClicksIntoTheStationListAreIgnored) {
    RailroadPage page(sources, nullptr);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Puts the focus in a known place first, so that its staying there can be told from its never
    // having been set.
    page.Button9->setFocus(Qt::OtherFocusReason);
    const QPoint inWindow = page.dbgRailRoad->mapTo(&page, page.dbgRailRoad->rect().center());
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    EXPECT_EQ(QApplication::focusWidget(), page.Button9);
    EXPECT_EQ(page.dbgRailRoad->focusPolicy(), Qt::NoFocus);
}

// ---------------------------------------------------------------- text that reaches a field

bool inputMethodEnabled(QWidget& field) {
    // The same question Qt puts to the focused widget before it offers an input method. sendEvent
    // delivers it at once, and the field writes its answer into the query.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(&field, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// A composition shown in the field, then committed, as fcitx5 sends "a1" and Enter.
void composeAndCommit(QWidget& field) {
    QInputMethodEvent composing(QStringLiteral("あ"), {});
    QCoreApplication::sendEvent(&field, &composing);
    // Its preedit text is empty, so the event ends the composition and inserts only the commit
    // string. The field must gain あ1, not ああ1.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("あ1"));
    QCoreApplication::sendEvent(&field, &committed);
}

// Read-only fields must refuse every kind of input tried here, while the editable number fields
// must only refuse the input method. Free text fields are checked at the end as the contrast.
TEST_F(PagesTest, NoTextReachesAReadOnlyFieldAndNoInputMethodANumberField) {
    InputPage input(sources, nullptr);
    RailroadPage stations(sources, nullptr);
    RunLogPage runLog(sources, nullptr);
    const QList<QLineEdit*> numbers = {input.edtRFootstep,     input.edtRWeight, input.edtRBFP,
                                       input.dbeHeigh,         input.dbeWeight,  input.dbePace,
                                       input.dbeTargetFootstep};
    // Digits, which a number field would take, so a paste that leaves a field unchanged is not
    // merely refused for its characters.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    int readOnly = 0;
    for (QWidget* page : std::initializer_list<QWidget*>{&input, &stations, &runLog}) {
        for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            if (!edit->isReadOnly() && !numbers.contains(edit))
                continue;
            SCOPED_TRACE(edit->objectName().toStdString());
            const QString before = edit->text();
            EXPECT_FALSE(inputMethodEnabled(*edit));
            // Sent even though the field has just reported its input method as off, so that text
            // arriving regardless is covered as well.
            composeAndCommit(*edit);
            EXPECT_EQ(edit->text(), before);
            // The number fields stop here, because typing a digit is allowed to change them.
            if (!edit->isReadOnly())
                continue;
            ++readOnly;
            // Moves the cursor to the end without selecting, so that Backspace would have a
            // character to delete wherever the field holds text.
            edit->end(false);
            // Carries the control character that a keyboard sends with Ctrl+V, so neither the
            // paste nor that character may get in.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            QTest::keyClick(edit, Qt::Key_1);
            QTest::keyClick(edit, Qt::Key_Backspace);
            EXPECT_EQ(edit->text(), before);
        }
    }
    // Makes sure the loop really met the read-only fields; if it found hardly any, the checks
    // inside would pass without testing much.
    EXPECT_GT(readOnly, 25);
    // The birthday's parts change through their arrows alone.
    input.udnYear->stepUp();
    // A single step up gives 1971, so the year starts at 1970 on a page without data.
    EXPECT_EQ(input.edtYear->text(), "1971");
    // Free text keeps its input method.
    for (QLineEdit* text : {input.edtRDiary, static_cast<QLineEdit*>(input.dbeName)}) {
        EXPECT_TRUE(inputMethodEnabled(*text));
        composeAndCommit(*text);
        EXPECT_EQ(text->text(), "あ1");
    }
}

// ---------------------------------------------------------------- resizing

TEST_F(PagesTest, ChartPagesGiveTheLowerChartTheHeightBeyondTheUpper) {
    for (const ChartPageRow& row : kChartPages) {
        SCOPED_TRACE(row.page);
        ChartPage page(row.kind, sources, nullptr);
        // Pairs the page size with the size its contents should take: in each direction the larger
        // of the page and the laid-out 996 by 667. At 800 by 520 the body therefore stays 996 by
        // 667.
        page.show();
        // A page smaller than laid out keeps the charts at their laid-out size and scrolls.
        for (auto [size, body] : {std::pair{QSize(996, 667), QSize(996, 667)},
                                  {QSize(1300, 900), QSize(1300, 900)},
                                  {QSize(800, 520), QSize(996, 667)}}) {
            page.resize(size);
            QCoreApplication::processEvents();
            // A window may be refused the size it asks for; the numbers below hold only if it was
            // granted.
            ASSERT_EQ(page.size(), size);
            EXPECT_EQ(page.upperChart->geometry(), QRect(0, 0, body.width(), 334));
            // The upper chart keeps 334 pixels, so the lower one gets 333 at a height of 667 and
            // 566 at 900.
            EXPECT_EQ(page.lowerChart->geometry(), QRect(0, 334, body.width(), body.height() - 334));
            // Stays put at all three sizes: 855 plus 141 is 996, the right edge as laid out, even
            // when the page is wider.
            EXPECT_EQ(page.exitButton->geometry(), QRect(855, 5, 141, 26));
        }
    }
}

TEST_F(PagesTest, StationPageGivesTheRightPanelTheWidthBeyondTheList) {
    RailroadPage page(sources, nullptr);
    page.show();
    for (QSize size : {QSize(996, 667), QSize(1300, 900)}) {
        page.resize(size);
        QCoreApplication::processEvents();
        // The list panel keeps 769 pixels, which leaves 227 for the right panel at a width of 996
        // and 531 at 1300.
        const int right = size.width() - 769;
        EXPECT_EQ(page.Panel7->geometry(), QRect(0, 0, 769, size.height()));
        EXPECT_EQ(page.Panel8->geometry(), QRect(769, 0, right, size.height()));
        // Unlike the exit button of the chart pages, this one follows the right edge: its left
        // side is at 86 in the narrower window and at 390 in the wider.
        EXPECT_EQ(page.Button9->geometry(), QRect(right - 141, 5, 141, 26));
        EXPECT_EQ(page.DBChart7->geometry(), QRect(0, 37, right, size.height() - 37));
        EXPECT_EQ(page.dbgRailRoad->geometry(), QRect(0, 80, 763, 588));
    }
}

// ---------------------------------------------------------------- user guide

QLabel* guideLine(UserGuidePage& page, const char* text) {
    // Matches the whole text, so a single changed character counts as a missing line. The failure
    // reported then is not fatal, and the null lets the caller pass over that row and check the
    // others.
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == QString::fromUtf8(text))
            return label;
    ADD_FAILURE() << "no line " << text;
    return nullptr;
}

TEST_F(PagesTest, UserGuideLinesStandAtTheirPlacesInTheirStyles) {
    UserGuidePage page(nullptr);
    // Counts all the labels, since the table below names only eight of them and would not notice
    // one added or lost.
    EXPECT_EQ(page.findChildren<QLabel*>().size(), 23);
    struct LineRow {
        // The top comes before the left here, the reverse of the order QPoint takes.
        int top, left;
        bool bold;
        bool red;
        const char* text;
    };
    const LineRow rows[] = {
        {32, 16, true, false, "１．基礎データの登録"},
        {189, 96, false, true,
         "BMIの標準値は22です。18.5未満（やせ）、18."
         "5～25未満（標準）、25～30未満（肥満）、30以上（高度肥満）"},
        {265, 64, false, false,
         "□体脂肪率を記録：体脂肪率を記録する場合は、□をクリックしてチェックを付けます。"},
        {347, 32, false, false,
         "・歩数、体重、体脂肪率、メモを入力して、［登録（Ｒ）］ボタンを押してください。"},
        {397, 64, false, true,
         "次の挑戦を開始すると現在の挑戦回で登録している歩行データの修正ができなくなります。"},
        {514, 16, true, false, "４．歩数グラフ・達成率グラフ・BMIグラフの拡大とスクロール"},
        {539, 32, false, false,
         "・拡大：マウスの左ボタンで、拡大の開始位置から終了位置まで、左から右にドラッグします。"
         "戻すのは、右から左にドラッグします。"},
        {611, 16, true, false, "Kobusoftのホームページ"},
    };
    // Taken from the palette and not fixed as black, so plain lines are right under a light or a
    // dark theme.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    for (const LineRow& row : rows) {
        SCOPED_TRACE(row.top);
        QLabel* label = guideLine(page, row.text);
        if (!label)
            continue;
        EXPECT_EQ(label->pos(), QPoint(row.left, row.top));
        EXPECT_EQ(label->font().bold(), row.bold);
        EXPECT_EQ(label->font().pixelSize(), 16);
        if (row.red)
            expectShadeOf(label->palette().color(QPalette::WindowText), kRed, windowColourOf(*label));
        else
            EXPECT_EQ(label->palette().color(QPalette::WindowText), text);
    }
}

TEST_F(PagesTest, HomePageLinkIsBlueUnderlinedAndReportsItsClicks) {
    UserGuidePage page(nullptr);
    const QFont font = page.Label112->font();
    EXPECT_EQ(font.family(), windowFontFamily());
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.bold());
    // On a white background pure blue is well above the needed contrast, so it must be shown
    // unchanged; on a dark one a lighter shade may stand in.
    expectShadeOf(page.Label112->palette().color(QPalette::WindowText), kBlue,
                  windowColourOf(*page.Label112));
    EXPECT_EQ(page.Label112->cursor().shape(), Qt::PointingHandCursor);

    QSignalSpy clicks(&page, &UserGuidePage::linkClicked);
    QTest::mouseClick(page.Label112, Qt::LeftButton);
    QTest::mouseClick(page.Label112, Qt::RightButton);
    QTest::mouseClick(page.Label111, Qt::LeftButton);
    // Of the three clicks only the left one on Label112 may be reported, not the right one nor the
    // one on its neighbour.
    ASSERT_EQ(clicks.size(), 1);
    // The signal passes the label that was clicked as a QObject pointer.
    EXPECT_EQ(clicks.at(0).at(0).value<QObject*>(), page.Label112);
    QTest::mouseClick(page.Label112, Qt::LeftButton);
    // The count goes from 1 to 2, so the link goes on reporting after its first use.
    EXPECT_EQ(clicks.size(), 2);
}

} // namespace
} // namespace hk::pages_test
