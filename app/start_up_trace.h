// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hk {

// Told as each part of the window's start-up ends, with the part's name: the
// start-up benchmark prints where the time goes. The program itself passes none.
class StartUpTrace {
public:
    virtual void reached(const QString& step) = 0;

protected:
    ~StartUpTrace() = default;
};

} // namespace hk
