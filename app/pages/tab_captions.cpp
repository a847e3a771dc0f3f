// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/tab_captions.h"

#include <QFontInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace hk {
namespace {

// Narrower spacing than styles give, so that the eleven captions fit the window's width;
// the caption is then drawn here, centred in its tab: a style's own label would keep its
// own padding (the style under a platform theme is a chain of proxies, and its inner
// style asks the outer one of the chain, not this one) and cut the caption's ends.
class NarrowTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // Three quarters of the caption's height: 6 pixels each side in the window's font.
        if (metric == PM_TabBarTabHSpace && widget)
            return QFontInfo(widget->font()).pixelSize() * 3 / 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (element != CE_TabBarTab || !tab)
            return QProxyStyle::drawControl(element, option, painter, widget);
        QProxyStyle::drawControl(CE_TabBarTabShape, tab, painter, widget);
        QRect caption = tab->rect;
        if (!(tab->state & State_Selected))
            caption.translate(pixelMetric(PM_TabBarTabShiftHorizontal, tab, widget),
                              pixelMetric(PM_TabBarTabShiftVertical, tab, widget));
        drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, tab->palette,
                     tab->state & State_Enabled, tab->text, QPalette::WindowText);
        if (tab->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*tab);
            focus.rect = caption.adjusted(2, 2, -2, -2);
            QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

} // namespace

void fitTabCaptions(QTabWidget& pages) {
    auto* style = new NarrowTabs;
    style->setParent(&pages); // goes after the tab bar, which was made first
    pages.tabBar()->setStyle(style);
    pages.tabBar()->setExpanding(false);
    // The captions fit; eliding would measure each of them at every paint of the bar.
    pages.tabBar()->setElideMode(Qt::ElideNone);
}

} // namespace hk
