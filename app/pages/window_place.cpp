// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/window_place.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace hk {
namespace {

// Centres a window on its screen, inside the area that panels leave free, at its first Show event,
// and again if it does not fit once its frame is known. keepOnScreen hangs a ScreenFit filter on
// the window; its place() adds the frame margins, lets placeOnScreen work out each axis through
// placeAlong, and takes the margins off again. placeAlong lets the near edge win: on a 1080 px
// screen whose free area starts at 40 and is 1040 long, a length of 1040 centres at 20 and is
// moved to 40.
int placeAlong(int screenStart, int screenLength, int availableStart, int availableLength, int length) {
    const int centred = screenStart + screenLength / 2 - length / 2;
    return std::max(availableStart, std::min(centred, availableStart + availableLength - length));
}

class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once framed_ is set the filter does nothing more, so a place the user chooses later is
        // kept.
        if (watched != &window_ || framed_)
            return false;
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            place(frameMargins());
        } else if (shown_ && (event->type() == QEvent::Paint || event->type() == QEvent::WindowActivate)) {
            // On xcb the frame is known only once the window manager has put the window
            // into it, and no event tells the window: it is mapped, then painted.
            const QMargins margins = frameMargins();
            // Activation ends the wait even with null margins, as for a window that gets no frame.
            framed_ = !margins.isNull() || event->type() == QEvent::WindowActivate;
            if (!margins.isNull() && !available().contains(framedGeometry(margins)))
                place(margins);
        }
        return false;
    }

private:
    QMargins frameMargins() const {
        return window_.windowHandle() ? window_.windowHandle()->frameMargins() : QMargins();
    }
    QRect framedGeometry(const QMargins& margins) const { return window_.geometry().marginsAdded(margins); }
    QRect available() const { return window_.screen()->availableGeometry(); }

    void place(const QMargins& margins) {
        const QScreen* screen = window_.screen();
        if (!screen || window_.isMaximized() || window_.isFullScreen())
            return;
        const QRect frame = placeOnScreen(framedGeometry(margins).size(), screen->geometry(), available());
        // setGeometry takes the area inside the frame, so the margins come off first.
        window_.setGeometry(frame.marginsRemoved(margins));
    }

    QWidget& window_;
    bool shown_ = false;
    bool framed_ = false;
};

} // namespace

QRect placeOnScreen(QSize frame, const QRect& screen, const QRect& available) {
    // Bounded before centring, so that the position is worked out from the size the window will
    // have.
    const QSize size = frame.boundedTo(available.size());
    return {placeAlong(screen.left(), screen.width(), available.left(), available.width(), size.width()),
            placeAlong(screen.top(), screen.height(), available.top(), available.height(), size.height()),
            size.width(), size.height()};
}

void keepOnScreen(QWidget& window) {
    window.installEventFilter(new ScreenFit(window));
}

} // namespace hk
