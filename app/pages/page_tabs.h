// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

namespace hk {

// The window's tabs. A page switch shows another page in the stack, and the
// stack's layout asks the tab widget to lay out again; the tab widget then
// repaints all of itself, its frame around the page included, which is most of
// what a switch to a page of opaque charts costs. Here that request only lays out
// when the tab bar or the stack would move.
class PageTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit PageTabs(QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    bool laidOutAlready();
};

} // namespace hk
