// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

namespace hk {

struct AxisRange {
    qreal min = 0;
    qreal max = 1;
    bool operator==(const AxisRange&) const = default;
};

// The value under a pixel of the plot, the axis running from range.min at
// plotStart to range.max at plotStart + plotLength.
qreal valueAtPixel(qreal pixel, qreal plotStart, qreal plotLength, AxisRange range);

// Rows stand at 0, 1, 2...; half a row is left at each end so that the end
// circles and the first and last labels are drawn whole.
AxisRange rowRange(int rowCount);

// Lowest to highest of the values; no value at all gives 0 to 0.
AxisRange valueRange(const QList<QPointF>& points);

// The station strip's passes: 0 to 1, widened only by values outside it.
AxisRange passRange(const QList<QPointF>& points);

// Every how many rows a label is written so that labels needing labelExtent
// pixels along the axis do not overlap: 1 when they all fit. An unknown plot
// length is taken as a wide one. Labels of rows a step apart stand at least
// labelExtent pixels apart.
int labelStep(qreal labelExtent, qreal plotLength, AxisRange range);

// The rows that carry a label: every step-th row (0, step, 2 step...) of the
// rowCount rows that stands inside the range: none is written beside the plot.
QList<int> labelledRows(int rowCount, int step, AxisRange range);

// The value axis: a range widened to round numbers, its ticks from min to max
// a round step apart, and the decimals the step needs (10000 steps, 22.5 BMI).
struct ValueScale {
    AxisRange range;
    QList<qreal> ticks;
    int decimals = 0;
};

// About tickCount ticks over the values' range, at 1, 2 or 5 times a power of
// ten. The axis runs from the round step below the lowest value to the one above
// the highest, but never crosses zero when no value lies beyond it. Values only
// a few units in the last place apart are taken as one value, which gets room of
// its own; a missing bound (NaN) is taken from the other, infinities and
// magnitudes beyond 1e300 as 1e300.
ValueScale niceScale(AxisRange values, int tickCount = 5);

// The tick labels as written beside the axis.
QStringList tickTexts(const ValueScale& scale);

// The station strip's value axis: its range as it is, no ticks.
ValueScale plainScale(AxisRange values);

} // namespace hk
