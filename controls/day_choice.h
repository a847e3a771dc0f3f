// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QObject>
#include <functional>

class QCalendarWidget;

namespace hk {

// Runs a calendar's click handler for every day the user chooses: a click (also on
// the day already selected) and every move of the selected day by the keyboard
// (arrows, Page Up/Down, Home/End), once per change; a click that moved the
// selection runs it once. A date set by the program through setDate runs nothing.
class DayChoice : public QObject {
    Q_OBJECT
public:
    DayChoice(QCalendarWidget& calendar, std::function<void()> handler);

    void setDate(QDate date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged();
    void clicked();

    QCalendarWidget& calendar_;
    std::function<void()> handler_;
    bool quiet_ = false;
    // The selection moved since the last mouse press: the click that follows has
    // already been handled.
    bool movedSincePress_ = false;
};

} // namespace hk
