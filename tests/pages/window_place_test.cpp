// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window stands when first shown, on screens of every size.

#include "app/pages/window_place.h"

#include <gtest/gtest.h>

namespace hk::pages_test {
namespace {

// Runs placeOnScreen over a table of frame sizes, screens and available areas and compares the
// whole rectangle. The frame is first cut to the available area, then centred on the full screen,
// then shifted just far enough to lie inside the area. A height of 726 on a 768 screen centres at
// 21; an area that ends at 730 raises it to 4.
struct PlaceCase {
    const char* name;
    QSize frame;
    QRect screen;
    QRect available;
    QRect placed;
};

TEST(WindowPlace, CentredOnTheScreenInsideTheAvailableAreaAndNoLargerThanIt) {
    const PlaceCase cases[] = {
        {"room to spare: centred", {1008, 726}, {0, 0, 1280, 800}, {0, 0, 1280, 800}, {136, 37, 1008, 726}},
        {"a second screen to the right",
         {1008, 726},
         {1280, 0, 1920, 1080},
         {1280, 0, 1920, 1080},
         {1736, 177, 1008, 726}},
        {"a panel at the top: centred on the screen, not under it",
         {1008, 726},
         {0, 0, 1280, 800},
         {0, 32, 1280, 768},
         {136, 37, 1008, 726}},
        {"a panel at the top of a screen just tall enough: pushed below it",
         {1008, 726},
         {0, 0, 1280, 768},
         {0, 40, 1280, 728},
         {136, 40, 1008, 726}},
        {"a panel at the bottom: raised above it",
         {1008, 726},
         {0, 0, 1280, 768},
         {0, 0, 1280, 730},
         {136, 4, 1008, 726}},
        {"1024 × 600: as large as the area",
         {1008, 726},
         {0, 0, 1024, 600},
         {0, 0, 1024, 600},
         {8, 0, 1008, 600}},
        {"200 % of 1920 × 1080: the whole area",
         {1008, 726},
         {0, 0, 960, 540},
         {0, 0, 960, 540},
         {0, 0, 960, 540}},
    };
    for (const PlaceCase& c : cases) {
        // Puts the row's name into the failure report, as the comparison shows only rectangles and
        // the loop goes on after a mismatch.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeOnScreen(c.frame, c.screen, c.available), c.placed);
    }
}

} // namespace
} // namespace hk::pages_test
