// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace hk {

// The wait cursor over every window of the program while the object lives, for
// work that can take longer than a moment. Nested ones stack; each restores its own.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The usual arrow while the program waits for the user (a message box, a dialog)
// in the middle of busy work; the busy cursor comes back after.
class UsualCursorWhileAsking {
public:
    UsualCursorWhileAsking() : lifted_(QGuiApplication::overrideCursor() != nullptr) {
        if (lifted_)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~UsualCursorWhileAsking() {
        if (lifted_)
            QGuiApplication::restoreOverrideCursor();
    }
    UsualCursorWhileAsking(const UsualCursorWhileAsking&) = delete;
    UsualCursorWhileAsking& operator=(const UsualCursorWhileAsking&) = delete;

private:
    bool lifted_;
};

} // namespace hk
