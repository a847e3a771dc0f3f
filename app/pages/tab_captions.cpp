#include "app/pages/tab_captions.h"

#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

namespace hk {
namespace {

class NarrowTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace)
            return 12; // 6 pixels each side of the caption
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void fitTabCaptions(QTabWidget& pages) {
    auto* style = new NarrowTabs;
    style->setParent(&pages); // goes after the tab bar, which was made first
    pages.tabBar()->setStyle(style);
    pages.tabBar()->setExpanding(false);
}

} // namespace hk
