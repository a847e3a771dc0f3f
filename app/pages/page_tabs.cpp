// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/page_tabs.h"

#include <QEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace hk {

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent) {
    // As the tab widget makes its own; connected before the tab widget's switch.
    auto* bar = new QTabBar(this);
    bar->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    bar->setDrawBase(false);
    connect(bar, &QTabBar::currentChanged, this, [this](int index) {
        if (QWidget* coming = widget(index))
            coming->setUpdatesEnabled(true);
    });
    setTabBar(bar);
    connect(this, &QTabWidget::currentChanged, this, &PageTabs::restPagesBehind);
}

void PageTabs::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    restPagesBehind();
}

void PageTabs::restPagesBehind() {
    for (int index = 0; index < count(); ++index) {
        if (index != currentIndex())
            widget(index)->setUpdatesEnabled(false);
    }
}

bool PageTabs::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && laidOutAlready()) {
        // What the layout would have told the window's layout, in case a page's size hint changed.
        updateGeometry();
        // Past the tab widget's own handling, which would lay out and repaint all of it.
        return QWidget::event(event); // NOLINT(bugprone-parent-virtual-call)
    }
    return QTabWidget::event(event);
}

// The places the tab widget's own layout gives the tab bar and the stack, from the
// same style rectangles; corner widgets are not used.
bool PageTabs::laidOutAlready() {
    const auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!isVisible() || !stack || cornerWidget(Qt::TopLeftCorner) || cornerWidget(Qt::TopRightCorner))
        return false;
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return tabBar()->geometry() == style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this) &&
           stack->geometry() == style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

} // namespace hk
