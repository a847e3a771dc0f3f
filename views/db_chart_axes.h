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
// length is taken as a wide one. Labels of rows a step apart stand at least
// labelExtent pixels apart.
int labelStep(qreal labelExtent, qreal plotLength, AxisRange range);

// The rows that carry a label: every step-th row (0, step, 2 step...) of the
// rowCount rows that stands inside the range. Labels outside the range are not
// laid out at all: the axis would pile them at the plot's edges.
QList<int> labelledRows(int rowCount, int step, AxisRange range);

// An axis that writes labels[row] at each of the rows' positions, with a grid
// line at each. Labels must be unique on this axis, so a repeated text is told
// apart by invisible marks. step: the rows between two labels.
QCategoryAxis* makeRowLabelAxis(const QStringList& labels, const QList<int>& rows, int step);

} // namespace hk
