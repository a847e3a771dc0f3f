// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>

// A broken promise: print what broke it and stop, so libFuzzer keeps the input.
inline void require(bool holds, const char* promise, const QString& detail = QString()) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s: %s\n", promise, detail.toUtf8().constData());
    std::abort();
}
