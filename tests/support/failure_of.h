// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/failure.h"

#include <QString>

namespace hk::test {

// The message of the failure a call ends with; empty when it ends without one.
template <class Call> QString failureOf(Call&& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QString();
}

} // namespace hk::test
