// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace hk {

// How a connection waits for a lock that another program holds on the store before
// it fails with StoreBusy. Each connection keeps its own, so connections on other
// threads never share one; tests shorten the wait and watch it begin.
struct LockWait {
    static constexpr int kDefaultTimeoutMs = 5000;
    int timeoutMs = kDefaultTimeoutMs;
    // Told, with the store's path, whenever a statement begins to wait; called on the
    // connection's thread.
    std::function<void(const QString& path)> onWaitBegins;
};

} // namespace hk
