#include "views/db_chart_axes.h"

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

ValueScale niceScale(AxisRange values, int tickCount) {
    const qreal span = values.max > values.min ? values.max - values.min : std::max(std::abs(values.max), 1.0);
    const qreal roughStep = span / std::max(tickCount - 1, 1);
    const qreal magnitude = std::pow(10.0, std::floor(std::log10(roughStep)));
    const qreal fraction = roughStep / magnitude;
    const auto upTo = [fraction](qreal bound) { return fraction <= bound + 1e-9; };
    const qreal step = (upTo(1) ? 1 : upTo(2) ? 2 : upTo(5) ? 5 : 10) * magnitude;
    // Whole multiples of the step, so that 0.1 steps give 0.3 and not 0.30000000000000004.
    const qreal first = std::floor(values.min / step + 1e-9);
    const qreal last = std::max(std::ceil(values.max / step - 1e-9), first + 1);
    ValueScale scale{{first * step, last * step}, {}, 0};
    for (qreal multiple = first; multiple <= last; ++multiple)
        scale.ticks.append(multiple * step);
    scale.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    return scale;
}

ValueScale plainScale(AxisRange values) {
    return {values, {}, 0};
}

} // namespace hk
