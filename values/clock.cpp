// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/clock.h"

#include <QDateTime>

namespace hk {

// Turns the local time into a DateTime from one single reading, so that date and time cannot fall
// on different sides of midnight.
DateTime SystemClock::now() const {
    const QDateTime current = QDateTime::currentDateTime();
    const QDate date = current.date();
    const QTime time = current.time();
    return encodeDateTime({date.year(), date.month(), date.day()},
                          {time.hour(), time.minute(), time.second(), time.msec()});
}

} // namespace hk
