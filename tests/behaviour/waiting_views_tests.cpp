// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/walk_record_page.h"
#include "app/read_only_run.h"
#include "controls/db_grid.h"
#include "store/store_components.h"
#include "tests/support/form_fixture.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>
#include <utility>

namespace hk::test {
namespace {

// The lists and the monthly charts are read after the window has painted the
// page in front; whatever comes first (a handler, a page switch, the idle loop)
// finds them as they were opened.
// Calls back at the first paint of a widget.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> painted) : painted_(std::move(painted)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && painted_)
            std::exchange(painted_, nullptr)();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
};

class WaitingViews : public FormTest {
protected:
    Database& database() { return form().store().nxDatabase1; }
    Query& history() { return form().store().qrykzrecordSort; }
    QString historySteps(int row) { return history().displayText(row, history().fieldIndex("rcd_footstep")); }
    void registerDay(const char* steps, const char* weight) {
        typeInto(*input().edtRFootstep, QString::fromUtf8(steps));
        typeInto(*input().edtRWeight, QString::fromUtf8(weight));
        typeInto(*input().edtRBFP, QStringLiteral("21.5"));
        clickRegister();
    }
};

TEST_F(WaitingViews, AHandlerReadsThemBeforeItWritesSoAFailedOneLeavesThemAsTheyWere) {
    startForm();
    registerDay("7000", "60.5");
    ASSERT_TRUE(dialogs_.errors.isEmpty());
    ASSERT_TRUE(database().hasWaitingOpens());

    // The walk statement runs, then the weight fails: the views are not refreshed.
    registerDay("8000", "six");
    EXPECT_EQ(dialogs_.errors, QStringList{"'six' は浮動小数点数ではありません."});
    EXPECT_EQ(storedText(R"(select rcd_footstep from "kztorvan:kzrecord")"), "8000");
    EXPECT_EQ(historySteps(0), "7000");
}

// Half-way through the history, read a part at a time between the turns of the
// event loop: the next registration finds it as it was opened all the same.
TEST_F(WaitingViews, AHandlerFinishesAListReadPartWayBeforeItWrites) {
    for (int day = 1; day <= 28; ++day) {
        for (int month = 1; month <= 6; ++month)
            insertWalkRecord(1, 2009, month, day, 5000 + day, "3.5");
    }
    startForm();
    registerDay("7000", "60.5");
    ASSERT_FALSE(history().finishOpenBy(QDeadlineTimer(0))) << "the history is read part-way";

    registerDay("8000", "six");
    EXPECT_EQ(storedText(R"(select rcd_footstep from "kztorvan:kzrecord" where rcd_dateInt=20090803)"),
              "8000");
    const int last = history().recordCount() - 1;
    EXPECT_EQ(last, 6 * 28);
    EXPECT_EQ(historySteps(last), "7000");
    EXPECT_EQ(historySteps(0), "5001");
}

TEST_F(WaitingViews, APageSwitchReadsThemBeforeThePageShows) {
    insertWalkRecord(1, 2009, 8, 1, 6000, "4.2");
    insertWalkRecord(1, 2009, 8, 2, 7000, "4.9");
    startForm();
    ASSERT_TRUE(database().hasWaitingOpens());
    const DbGrid& grid = *form().tabWalkRecord().dbgWalkRecord;
    EXPECT_EQ(grid.model()->rowCount(), 0) << "closed to the list while waiting";

    form().PageControl1().setCurrentIndex(2);
    EXPECT_TRUE(database().hasWaitingOpens()) << "the route page shows none of them";
    form().PageControl1().setCurrentIndex(1);
    EXPECT_FALSE(database().hasWaitingOpens());
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1) << "the latest day, as after every re-open";
}

TEST_F(WaitingViews, AreReadOnceTheShownWindowHasPaintedUnderTheWaitCursor) {
    insertWalkRecord(1, 2009, 8, 1, 6000, "4.2");
    startForm();
    std::optional<Qt::CursorShape> cursorWhileReading;
    QObject::connect(&history(), &DataSet::opened, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursorWhileReading = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "start-up ended with the usual cursor";
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !database().hasWaitingOpens(); }));
    ASSERT_TRUE(cursorWhileReading.has_value());
    EXPECT_EQ(*cursorWhileReading, Qt::WaitCursor);
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }));
    EXPECT_EQ(historySteps(0), "6000");
}

// The store's check beside the window would share the processor and the disk with
// start-up's reading: it begins once the lists are read.
TEST_F(WaitingViews, TheStoresCheckBeginsOnceTheyAreRead) {
    insertWalkRecord(1, 2009, 8, 1, 6000, "4.2");
    startForm();
    ASSERT_NE(form().storeWatch(), nullptr);
    std::optional<bool> checkBegunAtTheHistory;
    QObject::connect(&history(), &DataSet::opened,
                     [&] { checkBegunAtTheHistory = form().storeWatch()->hasBegun(); });
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !database().hasWaitingOpens(); }));
    ASSERT_TRUE(checkBegunAtTheHistory.has_value());
    EXPECT_FALSE(*checkBegunAtTheHistory);
    waitForStoreCheck();
    EXPECT_TRUE(dialogs_.shown().isEmpty()) << dialogs_.shown().join(u'|').toStdString();
}

// A key typed while the views are read is shown before the next part is read: its
// frame, asked for after that part was due, is not left waiting behind it.
TEST_F(WaitingViews, AFrameAskedForWhileAPartIsDueIsPaintedBeforeThatPart) {
    insertWalkRecord(1, 2009, 8, 1, 6000, "4.2");
    startForm();
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !database().hasWaitingOpens(); }));
    registerDay("7000", "60.5");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); // what the click changed
    ASSERT_TRUE(history().isOpenWaiting()) << "a part of the reading is due";

    QLineEdit& diary = *input().edtRDiary;
    std::optional<bool> historyWaitingAtPaint;
    PaintWatch watch(diary, [&] { historyWaitingAtPaint = history().isOpenWaiting(); });
    diary.setText(QStringLiteral("k"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !database().hasWaitingOpens(); }));
    ASSERT_TRUE(historyWaitingAtPaint.has_value()) << "the diary was painted";
    EXPECT_TRUE(*historyWaitingAtPaint);
}

} // namespace
} // namespace hk::test
