#pragma once

// Shared by the two start-up children: a line at each step of their start
// ("phase NAME NANOSECONDS" on the monotonic clock, which the parent's steady
// clock also reads) and the line they print once their window's first frame is
// painted, then they end.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <ctime>

namespace hk::bench {

inline constexpr const char* kFirstPaintLine = "first-paint";
inline constexpr const char* kPhasePrefix = "phase ";

inline void printPhase(const char* name) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%s%s %lld\n", kPhasePrefix, name,
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(QObject* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued: the window's children paint in the same frame, after the window.
            QMetaObject::invokeMethod(
                this,
                [] {
                    printPhase("painted");
                    std::printf("%s\n", kFirstPaintLine);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

} // namespace hk::bench
