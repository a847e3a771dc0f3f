// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/kept_scroll_bar.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace hk::test {
namespace {

// After each change, a kept scroll bar shows what a plain one beside it draws.
TEST(KeptScrollBarTest, DrawsWhatAPlainScrollBarDrawsThroughEveryChange) {
    QWidget window;
    window.resize(100, 320);
    // Both bars start without a parent and are given the window before it is shown, so they appear
    // with it.
    KeptScrollBar kept(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    kept.setParent(&window);
    plain.setParent(&window);
    // Applies one change to both bars, so that they cannot drift apart in their settings.
    const auto both = [&](const std::function<void(QScrollBar&)>& change) {
        change(kept);
        change(plain);
    };
    both([](QScrollBar& bar) {
        bar.setRange(0, 100);
        bar.setPageStep(20);
    });
    kept.setGeometry(40, 10, 16, 300); // away from where the pointer starts
    plain.setGeometry(70, 10, 16, 300);
    window.show();
    QApplication::processEvents();

    // The changes add up, each starting from the state the last one left: the value 60 is set
    // within 0 to 100 and stays when the range grows to 400. The first entry changes nothing and
    // compares the bars as made.
    const std::vector<std::pair<const char*, std::function<void(QScrollBar&)>>> changes = {
        {"as made", [](QScrollBar&) {}},
        {"value", [](QScrollBar& bar) { bar.setValue(60); }},
        {"range", [](QScrollBar& bar) { bar.setRange(0, 400); }},
        {"page step", [](QScrollBar& bar) { bar.setPageStep(200); }},
        {"size", [](QScrollBar& bar) { bar.resize(16, 200); }},
        {"disabled", [](QScrollBar& bar) { bar.setEnabled(false); }},
    };
    for (const auto& [name, change] : changes) {
        both(change);
        // Lets pending events run before the images are taken.
        QApplication::processEvents();
        EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage()) << name;
    }
}

} // namespace
} // namespace hk::test
