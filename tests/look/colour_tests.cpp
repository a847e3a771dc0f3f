// SPDX-License-Identifier: GPL-3.0-or-later
// Every text reads on the background it stands on (at least 4.5:1): under the palette
// the test runs with (the platform's, or qt6ct's Fusion dark scheme in look.qt6ct) and
// under a dark palette set here.

#include "controls/field_colour.h"
#include "tests/support/form_fixture.h"
#include "views/db_chart.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QTabWidget>
#include <QTextCharFormat>

namespace hk::test {
namespace {

// What shows behind a widget: the chart's white, a panel that paints itself, or the window.
QColor backgroundUnder(const QWidget& widget) {
    for (const QWidget* under = widget.parentWidget(); under; under = under->parentWidget()) {
        if (qobject_cast<const DbChart*>(under))
            return Qt::white;
        if (under->autoFillBackground())
            return under->palette().color(under->backgroundRole());
    }
    return widget.palette().color(QPalette::Window);
}

// qt6ct's "darker" scheme, the colours its Fusion dark look gives the roles used here.
QPalette darkPalette() {
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::AlternateBase, QColor(0x5c, 0x5b, 0x5a));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

class ColourTest : public FormTest {
protected:
    void TearDown() override { QApplication::setPalette(system_); }

    void startUnder(const QPalette& palette) {
        QApplication::setPalette(palette);
        startForm();
        form().show();
        QApplication::processEvents();
    }

    void expectEveryTextReadable() {
        int labels = 0;
        QTabWidget& pages = form().PageControl1();
        for (int page = 0; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            QApplication::processEvents();
            for (QLabel* label : pages.widget(page)->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const QColor text = label->palette().color(QPalette::Active, QPalette::WindowText);
                const QColor background = backgroundUnder(*label);
                EXPECT_GE(contrastRatio(text, background), kReadableContrast)
                    << label->text().toStdString() << ": " << text.name().toStdString() << " on "
                    << background.name().toStdString();
                ++labels;
            }
        }
        EXPECT_GT(labels, 80);
        // The weekend's days and their header, on the days' and the header's backgrounds.
        QCalendarWidget& calendar = *input().MonthCalendar1;
        for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
            const QColor weekend = calendar.weekdayTextFormat(day).foreground().color();
            for (const QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase})
                EXPECT_GE(contrastRatio(weekend, calendar.palette().color(role)), kReadableContrast)
                    << day << " " << weekend.name().toStdString();
            EXPECT_EQ(weekend.hsvHue(), 0) << "still red";
        }
    }

    const QPalette system_ = QApplication::palette();
};

TEST_F(ColourTest, EveryTextReadsOnItsBackgroundUnderThePaletteGiven) {
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("qt6ct")) {
        ASSERT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80)
            << "qt6ct's dark scheme is in use (qt6ct installed, its settings found)";
    }
    startUnder(QApplication::palette());
    expectEveryTextReadable();
}

TEST_F(ColourTest, EveryTextReadsOnItsBackgroundUnderADarkPalette) {
    startUnder(darkPalette());
    expectEveryTextReadable();
    // The red and the blue lighter than designed, on the dark window.
    const QColor link = form().tabUserGuide().Label112->palette().color(QPalette::WindowText);
    EXPECT_EQ(link.hsvHue(), QColor(Qt::blue).hsvHue());
    EXPECT_GT(link.lightness(), QColor(Qt::blue).lightness());
}

} // namespace
} // namespace hk::test
