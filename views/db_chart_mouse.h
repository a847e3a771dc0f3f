// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

class QMouseEvent;
class QRubberBand;
class QWidget;

namespace hk {

enum class ZoomAction { None, ZoomIn, Undo };

// Movement along the zoom direction of this many pixels or less does nothing.
inline constexpr int kZoomDeadZone = 16;

// What a left-button drag from press to release asks for: only the movement
// along the chart's direction counts (vertical for the station strip); forward
// (rightwards, or downwards) zooms in, backward undoes the zoom.
ZoomAction decideZoom(QPoint press, QPoint release, bool vertical);

// The chart side of the mouse gestures, in the pixels of the widget it is drawn on.
class ChartGestureTarget {
public:
    virtual void zoomBetween(QPoint from, QPoint to) = 0;
    virtual void undoZoom() = 0;
    // The drawing follows the pointer by this movement.
    virtual void scrollBy(QPoint movement) = 0;

protected:
    ~ChartGestureTarget() = default;
};

// Left drag with a rubber band zooms, right drag scrolls.
class ChartMouse {
public:
    ChartMouse(QWidget& surface, ChartGestureTarget& target, bool vertical);

    // Each returns whether it took the event.
    bool press(const QMouseEvent& event);
    bool move(const QMouseEvent& event);
    bool release(const QMouseEvent& event);

private:
    QWidget& surface_;
    ChartGestureTarget& target_;
    bool vertical_;
    Qt::MouseButton dragging_ = Qt::NoButton;
    QPoint pressedAt_;
    QPoint lastAt_;
    QRubberBand* band_ = nullptr;
};

} // namespace hk
