#pragma once

// Shared by the two start-up children: the line they print once their window's
// first frame is painted, then they end.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>

namespace hk::bench {

inline constexpr const char* kFirstPaintLine = "first-paint";

class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(QObject* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued: the window's children paint in the same frame, after the window.
            QMetaObject::invokeMethod(
                this,
                [] {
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
