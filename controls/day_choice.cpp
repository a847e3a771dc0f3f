// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/day_choice.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QEvent>

namespace hk {

// Turns the calendar's selectionChanged and clicked signals into one handler call per user choice.
// A mouse press clears movedSincePress_, a selection change sets it and runs the handler, and the
// click that follows runs the handler only if the flag is still clear.
DayChoice::DayChoice(QCalendarWidget& calendar, std::function<void()> handler)
    : QObject(&calendar), calendar_(calendar), handler_(std::move(handler)) {
    // The month's table: its presses start a click.
    if (auto* days = calendar.findChild<QAbstractItemView*>())
        days->viewport()->installEventFilter(this);
    connect(&calendar, &QCalendarWidget::selectionChanged, this, &DayChoice::selectionChanged);
    connect(&calendar, &QCalendarWidget::clicked, this, &DayChoice::clicked);
}

void DayChoice::setDate(QDate date) {
    // setSelectedDate emits selectionChanged before it returns, so the flag has to be up only
    // during this call.
    quiet_ = true;
    calendar_.setSelectedDate(date);
    quiet_ = false;
}

bool DayChoice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        movedSincePress_ = false;
    return QObject::eventFilter(watched, event);
}

void DayChoice::selectionChanged() {
    if (quiet_)
        return;
    movedSincePress_ = true;
    handler_();
}

void DayChoice::clicked() {
    if (movedSincePress_) {
        movedSincePress_ = false;
        return;
    }
    handler_();
}

} // namespace hk
