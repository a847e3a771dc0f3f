// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/clock.h"
#include "values/date_time.h"

namespace hk::test {

// A clock that reads what the test sets; it can be moved on between steps.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime now) : now_(now) {}
    static FixedClock at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return FixedClock(encodeDateTime({year, month, day}, {hour, minute, second, 0}));
    }

    DateTime now() const override { return now_; }
    void set(DateTime now) { now_ = now; }
    void advanceMs(std::int64_t ms) { now_ = fromMilliseconds(toMilliseconds(now_) + ms); }

private:
    DateTime now_;
};

} // namespace hk::test
