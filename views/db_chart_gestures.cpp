// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's side of the mouse gestures: zoom, undo and scroll along the row axis.
#include "views/db_chart.h"

#include <QMouseEvent>
#include <algorithm>

namespace hk {

void DbChart::mousePressEvent(QMouseEvent* event) {
    if (!mouse_.press(*event))
        QWidget::mousePressEvent(event);
}

void DbChart::mouseMoveEvent(QMouseEvent* event) {
    if (!mouse_.move(*event))
        QWidget::mouseMoveEvent(event);
}

void DbChart::mouseReleaseEvent(QMouseEvent* event) {
    if (!mouse_.release(*event))
        QWidget::mouseReleaseEvent(event);
}

qreal DbChart::rowValueAt(QPoint point) const {
    const QRectF plot = plotArea();
    // The strip's rows run downward: its smallest row is at the top.
    if (definition_.stationStrip)
        return valueAtPixel(point.y(), plot.top(), plot.height(), rowRange_);
    return valueAtPixel(point.x(), plot.left(), plot.width(), rowRange_);
}

void DbChart::zoomBetween(QPoint from, QPoint to) {
    const qreal a = rowValueAt(from);
    const qreal b = rowValueAt(to);
    if (a != b)
        setRowRange({std::min(a, b), std::max(a, b)});
}

void DbChart::undoZoom() {
    setRowRange(autoRowRange_);
}

void DbChart::scrollBy(QPoint movement) {
    const QRectF plot = plotArea();
    const qreal pixels = definition_.stationStrip ? movement.y() : movement.x();
    const qreal length = definition_.stationStrip ? plot.height() : plot.width();
    if (length <= 0 || pixels == 0)
        return;
    const qreal shift = -pixels * (rowRange_.max - rowRange_.min) / length;
    setRowRange({rowRange_.min + shift, rowRange_.max + shift});
}

} // namespace hk
