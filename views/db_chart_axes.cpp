#include "views/db_chart_axes.h"

#include <QCategoryAxis>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace hk {

qreal valueAtPixel(qreal pixel, qreal plotStart, qreal plotLength, AxisRange range) {
    if (plotLength <= 0)
        return range.min;
    return range.min + (pixel - plotStart) / plotLength * (range.max - range.min);
}

AxisRange rowRange(int rowCount) {
    return {-0.5, std::max(rowCount, 1) - 0.5};
}

AxisRange valueRange(const QList<QPointF>& points) {
    if (points.isEmpty())
        return {0, 1};
    qreal low = points.front().y();
    qreal high = low;
    for (const QPointF& point : points) {
        low = std::min(low, point.y());
        high = std::max(high, point.y());
    }
    const qreal room = high > low ? (high - low) * 0.05 : std::max(std::abs(high) * 0.1, 1.0);
    return {low - room, high + room};
}

AxisRange passRange(const QList<QPointF>& points) {
    AxisRange range{0, 1};
    for (const QPointF& point : points) {
        range.min = std::min(range.min, point.x());
        range.max = std::max(range.max, point.x());
    }
    return range;
}

int labelStep(qreal labelExtent, qreal plotLength, AxisRange range) {
    constexpr qreal kAssumedPlotLength = 1000;
    const qreal length = plotLength > 0 ? plotLength : kAssumedPlotLength;
    const qreal rows = range.max - range.min;
    if (rows <= 0 || labelExtent <= 0)
        return 1;
    const qreal pixelsPerRow = length / rows;
    return std::max(1, int(std::ceil(labelExtent / pixelsPerRow - 1e-9)));
}

QList<int> labelledRows(int rowCount, int step, AxisRange range) {
    step = std::max(step, 1);
    const qreal from = std::max<qreal>(range.min, 0);
    const qreal to = std::min<qreal>(range.max, rowCount - 1);
    QList<int> rows;
    if (rowCount <= 0 || from > to)
        return rows;
    for (int row = int(std::ceil(from / step)) * step; row <= to; row += step)
        rows.append(row);
    return rows;
}

QCategoryAxis* makeRowLabelAxis(const QStringList& labels, const QList<int>& rows, int step) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Where the label before the first would stand: never a line of its own
    // inside the range while these labels are shown.
    axis->setStartValue(rows.isEmpty() ? -0.5 : rows.front() - std::max(step, 1));
    QSet<QString> used;
    used.reserve(rows.size());
    for (const int row : rows) {
        QString label = labels.value(row);
        while (used.contains(label))
            label += QChar(0x200B);
        used.insert(label);
        axis->append(label, row);
    }
    return axis;
}

} // namespace hk
