// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's value scale and its row-label layout over any numbers: each ends
// at once with a bounded list, the scale's ticks are distinct round numbers
// ascending over every value and its labels distinct, and the labelled rows lie
// inside their range a step apart that keeps them from overlapping.
//
// Input, as FuzzedDataProvider reads it: the values' two bounds (raw doubles, NaN
// and infinities included) and the tick count, then a label's extent, the plot's
// length, the row range's two ends (raw doubles) and the row count.

#include "fuzz_check.h"
#include "views/db_chart_axes.h"

#include <QSet>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

qreal anyDouble(FuzzedDataProvider& input) {
    return std::bit_cast<qreal>(input.ConsumeIntegral<std::uint64_t>());
}

QString describe(qreal a, qreal b) {
    return QString::number(a, 'g', 17) + QStringLiteral(" .. ") + QString::number(b, 'g', 17);
}

// The bounds as the scale promises to take them.
qreal bounded(qreal value, qreal otherBound) {
    if (std::isnan(value))
        value = std::isnan(otherBound) ? 0 : otherBound;
    return std::clamp(value, -1e300, 1e300);
}

void checkScale(hk::AxisRange values, int tickCount) {
    const hk::ValueScale scale = hk::niceScale(values, tickCount);
    const QString detail = describe(values.min, values.max);
    const qsizetype intervals = std::clamp(tickCount - 1, 1, 100);
    require(scale.ticks.size() >= 2 && scale.ticks.size() <= intervals + 3, "a few ticks", detail);
    require(scale.ticks.front() == scale.range.min && scale.ticks.back() == scale.range.max,
            "the ticks run from end to end", detail);
    for (qsizetype i = 0; i < scale.ticks.size(); ++i) {
        require(std::isfinite(scale.ticks[i]), "finite ticks", detail);
        require(i == 0 || scale.ticks[i - 1] < scale.ticks[i], "ascending ticks", detail);
    }
    const qreal low = std::min(bounded(values.min, values.max), bounded(values.max, values.min));
    const qreal high = std::max(bounded(values.min, values.max), bounded(values.max, values.min));
    require(scale.range.min <= low && high <= scale.range.max, "every value on the axis", detail);
    if (low >= 0)
        require(scale.range.min >= 0, "no axis below zero without a value there", detail);
    else if (high <= 0)
        require(scale.range.max <= 0, "no axis above zero without a value there", detail);
    require(scale.decimals >= 0, "decimals", detail);
    const QStringList texts = hk::tickTexts(scale);
    require(QSet<QString>(texts.begin(), texts.end()).size() == texts.size(), "distinct labels",
            detail + QStringLiteral(": ") + texts.join(u' '));
}

void checkRowLabels(qreal extent, qreal plotLength, hk::AxisRange range, int rowCount) {
    const int step = hk::labelStep(extent, plotLength, range);
    const QList<int> rows = hk::labelledRows(rowCount, step, range);
    const QString detail = describe(range.min, range.max);
    require(step >= 1, "a step of a row or more", detail);
    const qreal length = plotLength > 0 ? plotLength : 1000;
    const qreal rowSpan = range.max - range.min;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        require(row >= 0 && row < rowCount && row >= range.min && row <= range.max, "a row inside the range",
                detail);
        require(row % step == 0, "every step-th row", detail);
        if (i > 0) {
            require(rows[i - 1] < row, "ascending rows", detail);
            require(std::isinf(rowSpan) || (row - rows[i - 1]) * (length / rowSpan) >= extent * (1 - 1e-9),
                    "labels apart", detail);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const qreal low = anyDouble(input);
    const qreal high = anyDouble(input);
    checkScale({low, high}, input.ConsumeIntegralInRange<int>(-2, 120));

    // Labels of a pixel or more on a plot of real size, so that the labels fit a list.
    const qreal extent = input.ConsumeFloatingPointInRange<qreal>(1, 200);
    const qreal plotLength = input.ConsumeFloatingPointInRange<qreal>(-10, 10000);
    const qreal from = anyDouble(input);
    const qreal to = anyDouble(input);
    checkRowLabels(extent, plotLength, {std::min(from, to), std::max(from, to)},
                   input.ConsumeIntegral<int>());
    return 0;
}
