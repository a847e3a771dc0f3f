// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the two start-up children: a line at each step of their start
// ("phase NAME NANOSECONDS" on the monotonic clock, which the parent's steady
// clock also reads), the line they print once their window's first frame is
// painted, and, once the work the window left for after its first frame is done
// too (phase "ready"), a last line; then they end.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>

namespace hk::bench {

inline constexpr const char* kFirstPaintLine = "first-paint";
inline constexpr const char* kDoneLine = "done";
inline constexpr const char* kPhasePrefix = "phase ";

inline void printPhase(const char* name) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%s%s %lld\n", kPhasePrefix, name,
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

class FirstPaintReporter : public QObject {
public:
    // ready tells whether the window has finished what it does after its first frame.
    explicit FirstPaintReporter(
        QObject* window, std::function<bool()> ready = [] { return true; })
        : QObject(window), ready_(std::move(ready)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued: the window's children paint in the same frame, after the window.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    printPhase("painted");
                    std::printf("%s\n", kFirstPaintLine);
                    std::fflush(stdout);
                    waitUntilReady();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void waitUntilReady() {
        if (!ready_()) {
            QTimer::singleShot(1, this, [this] { waitUntilReady(); });
            return;
        }
        printPhase("ready");
        std::printf("%s\n", kDoneLine);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    std::function<bool()> ready_;
    bool painted_ = false;
};

} // namespace hk::bench
