// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

namespace hk {

// The window's tabs. A page switch shows another page in the stack, and the
// stack's layout asks the tab widget to lay out again; the tab widget then
// repaints all of itself, its frame around the page included, which is most of
// what a switch to a page of opaque charts costs. Here that request only lays out
// when the tab bar or the stack would move.
// The stack turns updates off and on again over every widget of every page at a
// switch; the pages behind keep theirs off, so that only the two pages changing
// places are gone through.
class PageTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit PageTabs(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void tabInserted(int index) override;

private:
    bool laidOutAlready();
    void restPagesBehind();
};

} // namespace hk
