// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/db_chart_axes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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
        return {0, 0};
    qreal low = points.front().y();
    qreal high = low;
    for (const QPointF& point : points) {
        low = std::min(low, point.y());
        high = std::max(high, point.y());
    }
    return {low, high};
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
    if (!(rows > 0) || !(labelExtent > 0))
        return 1;
    const qreal step = std::ceil(labelExtent / (length / rows) - 1e-9);
    // A range of more rows than an int counts needs no label beyond the first.
    return step < qreal(std::numeric_limits<int>::max()) ? std::max(1, int(step))
                                                         : std::numeric_limits<int>::max();
}

QList<int> labelledRows(int rowCount, int step, AxisRange range) {
    step = std::max(step, 1);
    const qreal from = std::max<qreal>(range.min, 0);
    const qreal to = std::min<qreal>(range.max, qreal(rowCount) - 1);
    QList<int> rows;
    if (rowCount <= 0 || !(from <= to))
        return rows;
    // Counted wider than int: the row after the last one may lie beyond its range.
    qint64 row = qint64(std::ceil(from / step)) * step;
    if (row < from) // the division underflowed
        row += step;
    for (; row <= to; row += step)
        rows.append(int(row));
    return rows;
}

namespace {

// Far beyond any stored value, and small enough that every span and step stays finite.
constexpr qreal kLargest = 1e300;
// A step below this is no step: near the subnormal doubles a division keeps too few
// digits to count the ticks.
constexpr qreal kSmallestStep = 1e-300;
// Ticks stand at least this many units in the last place of the values apart, so
// that each is a number and a label of its own.
constexpr qreal kUnitsPerStep = 4;

qreal bounded(qreal value, qreal otherBound) {
    if (std::isnan(value))
        value = std::isnan(otherBound) ? 0 : otherBound;
    return std::clamp(value, -kLargest, kLargest);
}

qreal unitInLastPlace(qreal magnitude) {
    return std::nextafter(magnitude, std::numeric_limits<qreal>::infinity()) - magnitude;
}

// 1, 2, 5 or 10 times the power of ten at or below rough, the first not below it.
qreal roundStep(qreal rough) {
    const qreal magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const qreal fraction = rough / magnitude;
    const auto upTo = [fraction](qreal bound) { return fraction <= bound + 1e-9; };
    return (upTo(1) ? 1 : upTo(2) ? 2 : upTo(5) ? 5 : 10) * magnitude;
}

} // namespace

ValueScale niceScale(AxisRange values, int tickCount) {
    const int intervals = std::clamp(tickCount - 1, 1, 100);
    qreal low = bounded(values.min, values.max);
    qreal high = bounded(values.max, values.min);
    if (low > high)
        std::swap(low, high);
    const bool noneBelowZero = low >= 0;
    const bool noneAboveZero = high <= 0;
    const qreal magnitude = std::max(std::abs(low), std::abs(high));
    if (high - low <= kUnitsPerStep * intervals * unitInLastPlace(magnitude) ||
        (high - low) / intervals < kSmallestStep) {
        const qreal value = low + (high - low) / 2;
        const qreal room = std::max(std::abs(value) / 10, 2.0);
        low = value - room;
        high = value + room;
    }
    const qreal step = roundStep((high - low) / intervals);
    // Ticks are whole multiples of the step, counted as integers: the multiples are
    // below 2^53, where doubles count exactly, and 0.1 steps give 0.3, not
    // 0.30000000000000004. The ends are the multiples just beyond the values.
    qreal first = std::ceil(low / step - 1e-9) - 1;
    qreal last = std::floor(high / step + 1e-9) + 1;
    if (noneBelowZero)
        first = std::max<qreal>(first, 0);
    else if (noneAboveZero)
        last = std::min<qreal>(last, 0);
    const auto count = qint64(last - first);
    ValueScale scale{{first * step, last * step}, {}, 0};
    scale.ticks.reserve(count + 1);
    for (qint64 i = 0; i <= count; ++i)
        scale.ticks.append((first + qreal(i)) * step);
    scale.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    return scale;
}

QStringList tickTexts(const ValueScale& scale) {
    QStringList texts;
    texts.reserve(scale.ticks.size());
    for (const qreal tick : scale.ticks)
        texts.append(QString::number(tick, 'f', scale.decimals));
    return texts;
}

ValueScale plainScale(AxisRange values) {
    return {values, {}, 0};
}

} // namespace hk
