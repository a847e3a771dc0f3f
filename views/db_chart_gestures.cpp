// The chart's side of the mouse gestures: zoom, undo and scroll along the row axis.
#include "views/db_chart.h"

#include <QCategoryAxis>
#include <QMouseEvent>
#include <QValueAxis>

namespace hk {

void DbChart::mousePressEvent(QMouseEvent* event) {
    if (!mouse_.press(*event))
        QChartView::mousePressEvent(event);
}

void DbChart::mouseMoveEvent(QMouseEvent* event) {
    if (!mouse_.move(*event))
        QChartView::mouseMoveEvent(event);
}

void DbChart::mouseReleaseEvent(QMouseEvent* event) {
    if (!mouse_.release(*event))
        QChartView::mouseReleaseEvent(event);
}

qreal DbChart::rowValueAt(QPoint viewportPoint) const {
    const QPointF at = chart_->mapFromScene(mapToScene(viewportPoint));
    const QRectF plot = chart_->plotArea();
    // The strip's rows run downward: its smallest row is at the top.
    if (definition_.stationStrip)
        return valueAtPixel(at.y(), plot.top(), plot.height(), rowAxisRange());
    return valueAtPixel(at.x(), plot.left(), plot.width(), rowAxisRange());
}

void DbChart::zoomBetween(QPoint from, QPoint to) {
    const qreal a = rowValueAt(from);
    const qreal b = rowValueAt(to);
    rowAxis_->setRange(std::min(a, b), std::max(a, b));
}

void DbChart::undoZoom() {
    rowAxis_->setRange(autoRowRange_.min, autoRowRange_.max);
    valueAxis_->setRange(autoValueRange_.min, autoValueRange_.max);
}

void DbChart::scrollBy(QPoint movement) {
    const qreal pixels = definition_.stationStrip ? movement.y() : movement.x();
    const qreal length = plotLengthAlongRows();
    if (length <= 0)
        return;
    const AxisRange range = rowAxisRange();
    const qreal shift = -pixels * (range.max - range.min) / length;
    rowAxis_->setRange(range.min + shift, range.max + shift);
}

} // namespace hk
