// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/waiting_opens.h"

#include "store/database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

namespace hk {
namespace {

const QEvent::Type kFinishOne = static_cast<QEvent::Type>(QEvent::registerEventType());

// The reading of one turn of the event loop: short beside a frame, long beside
// the turn itself.
constexpr int kSliceMs = 4;

} // namespace

WaitingOpens::WaitingOpens(Database& database, QWidget& window, Guard guard, QObject* parent)
    : QObject(parent), database_(database), window_(window), guard_(std::move(guard)) {}

// Low priority, like the window's own repaint requests: posted after them, it
// comes after the paint of what the handler changed.
void WaitingOpens::schedule() {
    if (posted_)
        return;
    posted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kFinishOne), Qt::LowEventPriority);
}

void WaitingOpens::windowPainted() {
    if (painted_)
        return;
    painted_ = true;
    schedule();
}

void WaitingOpens::customEvent(QEvent* event) {
    if (event->type() != kFinishOne)
        return QObject::customEvent(event);
    posted_ = false;
    finishOne();
}

void WaitingOpens::finishOne() {
    // The first frame of a shown window goes first; its paint schedules again.
    if (window_.isVisible() && !painted_)
        return;
    if (database_.hasWaitingOpens()) {
        // A frame asked for since this part was posted (a key typed meanwhile) has
        // the same low priority and would wait behind it: it is painted first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        if (!busy_)
            busy_.emplace();
        guard_([this] { database_.readWaitingOpenBy(QDeadlineTimer(kSliceMs)); });
    }
    if (database_.hasWaitingOpens()) {
        schedule();
        return;
    }
    busy_.reset();
    emit allRead();
}

} // namespace hk
