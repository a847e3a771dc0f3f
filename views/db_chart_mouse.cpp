// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/db_chart_mouse.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <cstdlib>

namespace hk {

// Turns the press, move and release of one mouse button into zoom, undo or scroll calls on the
// target. dragging_ ties the three handlers together: press claims a button, and until that same
// button is released other presses are declined. A left drag stretches the band and is judged
// once, at release, by decideZoom, while a right drag scrolls on each move.
ZoomAction decideZoom(QPoint press, QPoint release, bool vertical) {
    const int along = vertical ? release.y() - press.y() : release.x() - press.x();
    // With a dead zone of 16, a movement of 16 gives None, 17 gives ZoomIn and -17 gives Undo.
    if (std::abs(along) <= kZoomDeadZone)
        return ZoomAction::None;
    return along > 0 ? ZoomAction::ZoomIn : ZoomAction::Undo;
}

ChartMouse::ChartMouse(QWidget& surface, ChartGestureTarget& target, bool vertical)
    : surface_(surface), target_(target), vertical_(vertical) {}

bool ChartMouse::press(const QMouseEvent& event) {
    if (dragging_ != Qt::NoButton || (event.button() != Qt::LeftButton && event.button() != Qt::RightButton))
        return false;
    dragging_ = event.button();
    pressedAt_ = lastAt_ = event.position().toPoint();
    if (dragging_ == Qt::LeftButton) {
        if (!band_)
            band_ = new QRubberBand(QRubberBand::Rectangle, &surface_);
        band_->setGeometry(QRect(pressedAt_, QSize()));
        band_->show();
    }
    return true;
}

bool ChartMouse::move(const QMouseEvent& event) {
    if (dragging_ == Qt::NoButton)
        return false;
    const QPoint at = event.position().toPoint();
    if (dragging_ == Qt::LeftButton) {
        band_->setGeometry(QRect(pressedAt_, at).normalized());
    } else {
        // Measured from the previous event, not from the press, so the successive scrolls add up
        // to the whole drag.
        const QPoint movement = at - lastAt_;
        target_.scrollBy(vertical_ ? QPoint(0, movement.y()) : QPoint(movement.x(), 0));
    }
    lastAt_ = at;
    return true;
}

bool ChartMouse::release(const QMouseEvent& event) {
    if (dragging_ == Qt::NoButton || event.button() != dragging_)
        return false;
    const Qt::MouseButton button = dragging_;
    // Cleared before the target is called, so the gesture is already over if that call leads back
    // here.
    dragging_ = Qt::NoButton;
    if (button == Qt::RightButton)
        return true;
    band_->hide();
    const QPoint releasedAt = event.position().toPoint();
    switch (decideZoom(pressedAt_, releasedAt, vertical_)) {
    case ZoomAction::ZoomIn:
        target_.zoomBetween(pressedAt_, releasedAt);
        break;
    case ZoomAction::Undo:
        target_.undoZoom();
        break;
    case ZoomAction::None:
        break;
    }
    return true;
}

} // namespace hk
