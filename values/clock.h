// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/date_time.h"

namespace hk {

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time on the millisecond grid.
    virtual DateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

} // namespace hk
