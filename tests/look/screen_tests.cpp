// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the screens of tests/look/screens.json: as laid out on the large one;
// inside the small one, its pages scrolling, every control reachable and shown when it
// takes the focus.

#include "app/pages/page.h"
#include "tests/support/form_fixture.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace hk::test {
namespace {

// Shows the form on a screen picked by name and checks how it settles there. Each test calls
// showOn() first, which looks the screen up, starts the form and waits until it is exposed;
// forEachPage() then brings the pages to the front one by one, and scrollerOf() gives the scroll
// area whose bars and viewport are examined. A name that no screen bears gives a null pointer,
// which showOn() reports as a run without the screens file.
QScreen* screenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

// Looks among direct children only, so a scroll area deeper inside the page is not mistaken for
// the page's own.
QScrollArea& scrollerOf(QWidget& page) {
    auto* scroller = page.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_NE(scroller, nullptr) << page.objectName().toStdString();
    return *scroller;
}

class ScreenTest : public FormTest {
protected:
    // The move only selects the screen; the large screen's test expects the window centred, not in
    // this corner. Waiting for exposure matters because the frame's size is not known before the
    // window is up.
    void showOn(const char* screenName) {
        screen_ = screenNamed(screenName);
        ASSERT_NE(screen_, nullptr) << "run under tests/look/screens.json";
        startForm();
        form().setScreen(screen_);
        form().move(screen_->geometry().topLeft()); // offscreen windows belong to the screen they stand on
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }

    // Each page in front in turn.
    template <typename Check> void forEachPage(Check check) {
        QTabWidget& pages = form().PageControl1();
        for (int index = 0; index < pages.count(); ++index) {
            pages.setCurrentIndex(index);
            QApplication::processEvents();
            // Brought to the front first, so that its layout and scroll bars are up to date when
            // the check reads them.
            auto* page = qobject_cast<Page*>(pages.widget(index));
            ASSERT_NE(page, nullptr);
            SCOPED_TRACE(page->objectName().toStdString());
            check(*page);
        }
    }

    // Null until showOn() has run.
    QScreen* screen_ = nullptr;
};

TEST_F(ScreenTest, OnALargeScreenTheWindowIsCentredAndNoPageScrolls) {
    showOn("large");
    const QRect frame = form().frameGeometry();
    // Without a frame the checks below would prove nothing about the title bar and borders staying
    // on the screen.
    ASSERT_NE(frame, form().geometry()) << "the screens give windows a frame";
    EXPECT_EQ(form().size(), QSize(1004, 703));
    EXPECT_TRUE(screen_->availableGeometry().contains(frame));
    // One pixel is allowed because whole-number centres round when the space left over is odd.
    EXPECT_LE(std::abs(frame.center().x() - screen_->geometry().center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - screen_->geometry().center().y()), 1);
    forEachPage([](Page& page) {
        EXPECT_FALSE(scrollerOf(page).horizontalScrollBar()->isVisible());
        EXPECT_FALSE(scrollerOf(page).verticalScrollBar()->isVisible());
        EXPECT_EQ(page.body()->size(), page.size());
        EXPECT_TRUE(page.body()->width() >= Page::kLaidOutSize.width() &&
                    page.body()->height() >= Page::kLaidOutSize.height());
    });
}

TEST_F(ScreenTest, OnASmallScreenTheWindowFitsAndEveryControlComesIntoViewWithTheFocus) {
    showOn("small");
    EXPECT_TRUE(screen_->availableGeometry().contains(form().frameGeometry()));
    int focused = 0;
    forEachPage([&](Page& page) {
        QScrollArea& scroller = scrollerOf(page);
        QWidget& view = *scroller.viewport();
        EXPECT_EQ(page.body()->size(), Page::kLaidOutSize) << "the layout stays as it is";
        // The mouse reaches the far corner through the scroll bars.
        EXPECT_EQ(scroller.verticalScrollBar()->maximum(), page.body()->height() - view.height());
        // The range is exactly the hidden part: a body 1000 wide in a view 600 wide scrolls from 0
        // to 400.
        EXPECT_EQ(scroller.horizontalScrollBar()->maximum(), page.body()->width() - view.width());
        for (QWidget* control : page.body()->findChildren<QWidget*>()) {
            // A control with a focus proxy hands the focus on to another widget, so it would not
            // be the one scrolled to.
            if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus) ||
                control->focusProxy())
                continue;
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // Mapped after the events are processed, so the position includes any scrolling the
            // focus caused.
            const QRect shown(control->mapTo(&view, QPoint()), control->size());
            // A control larger than the view shows its top-left corner.
            const QRect part(shown.topLeft(), shown.size().boundedTo(view.size()));
            EXPECT_TRUE(view.rect().contains(part)) << control->objectName().toStdString();
            ++focused;
        }
        // Leaves the page scrolled back to its start, whichever control came last.
        scroller.verticalScrollBar()->setValue(0);
        scroller.horizontalScrollBar()->setValue(0);
    });
    // Keeps the test from passing when hardly any control was tried.
    EXPECT_GT(focused, 25);
}

} // namespace
} // namespace hk::test
