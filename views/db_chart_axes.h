#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

class QCategoryAxis;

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

// Minimum to maximum of the values with a little room for the circles; a lone
// value gets room of its own, no value at all gives 0 to 1.
AxisRange valueRange(const QList<QPointF>& points);

// The station strip's passes: 0 to 1, widened only by values outside it.
AxisRange passRange(const QList<QPointF>& points);

// Every how many rows a label is written so that labels needing labelExtent
// pixels along the axis do not overlap: 1 when they all fit. An unknown plot
// length is taken as a wide one.
int labelStep(qreal labelExtent, qreal plotLength, AxisRange range);

// An axis that writes the labels of rows 0, step, 2 step... at the rows'
// positions, with a grid line at each. Labels must be unique on this axis, so a
// repeated text is told apart by invisible marks.
QCategoryAxis* makeRowLabelAxis(const QStringList& labels, int step);

} // namespace hk
