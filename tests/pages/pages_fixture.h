// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pages built over a store whose data sets stay closed (as when start-up stops
// early), and helpers to find their controls by name.

#include "app/pages/chart_page.h"
#include "app/pages/data_sources.h"
#include "app/pages/input_page.h"
#include "app/pages/list_page.h"
#include "app/pages/railroad_page.h"
#include "app/pages/run_log_page.h"
#include "app/pages/user_guide_page.h"
#include "app/pages/walk_record_page.h"
#include "controls/field_colour.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace hk::pages_test {

inline const QColor kEntryYellow(255, 255, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);

class PagesTest : public ::testing::Test {
protected:
    QObject owner;
    StoreComponents store{&owner};
    DataSources sources{store, &owner};
};

inline QWidget* control(QWidget& page, const char* name) {
    auto* widget = page.findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Runs check on the control that each row names, under a trace of the name; a
// missing control fails in control() and its row is passed over.
template <typename Row, typename Check>
void forEachNamedControl(QWidget& page, std::initializer_list<Row> rows, Check check) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (QWidget* widget = control(page, row.name))
            check(*widget, row);
    }
}

inline QString textOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QString();
}

// In the coordinates of the page's layout: those of its body, wherever it is scrolled.
// A fixed text colour as the pages give it: the designed one where it reads on its
// background, at least 4.5:1, else a shade of the same hue that does.
inline void expectShadeOf(const QColor& shown, const QColor& designed, const QColor& background) {
    EXPECT_GE(contrastRatio(shown, background), kReadableContrast) << shown.name().toStdString();
    if (contrastRatio(designed, background) >= kReadableContrast) {
        EXPECT_EQ(shown, designed);
    } else {
        EXPECT_EQ(shown.hsvHue(), designed.hsvHue()) << shown.name().toStdString();
    }
}

inline QColor windowColourOf(const QWidget& widget) {
    return widget.palette().color(QPalette::Window);
}

inline QRect placeOnPage(Page& page, QWidget* widget) {
    return QRect(widget->mapTo(page.body(), QPoint(0, 0)), widget->size());
}

struct ChartPageRow {
    ChartPage::Kind kind;
    const char* page;
    const char* upper;
    const char* lower;
    const char* exit;
    const char* unit; // null: no unit labels
};

inline const ChartPageRow kChartPages[] = {
    {ChartPage::Kind::Footsteps, "tabFootstepChart", "DBChart1", "DBChart2", "Button7", "（歩）"},
    {ChartPage::Kind::AchievementRate, "tabDistanceChart", "DBChart3", "DBChart4", "Button6", "（%）"},
    {ChartPage::Kind::BodyMass, "tabWeightChart", "DBChart5", "DBChart6", "Button5", nullptr},
};

} // namespace hk::pages_test
