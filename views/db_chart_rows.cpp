// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/db_chart_rows.h"

#include "store/data_set.h"

#include <cmath>
#include <optional>

namespace hk {
namespace {

// Turns the records of a data set into chart labels and points. readChartRows walks the rows by
// index and passes each field value through numberOf, which gives a number or nothing; text counts
// when the whole of it, trimmed, reads as a number. An inactive data set gives an empty result.
std::optional<qreal> numberOf(const FieldValue& value) {
    if (value.isNull())
        return std::nullopt;
    switch (value.kind()) {
    case FieldKind::Integer:
        return qreal(value.asInteger());
    case FieldKind::Decimal:
        return value.asDecimal().toDouble();
    case FieldKind::Date:
    case FieldKind::DateTime:
    case FieldKind::Time:
        return value.asDateTime();
    case FieldKind::Text: {
        bool ok = false;
        const qreal number = value.asText().trimmed().toDouble(&ok);
        return ok ? std::optional<qreal>(number) : std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

ChartRows readChartRows(const DataSet& data, const QString& labelColumn, const QString& valueColumn,
                        bool rowsDownward) {
    ChartRows rows;
    if (!data.isActive())
        return rows;
    const int labelField = data.findField(labelColumn);
    const int valueField = data.findField(valueColumn);
    const int count = data.recordCount();
    rows.labels.reserve(count);
    rows.points.reserve(count);
    for (int row = 0; row < count; ++row) {
        // Appended for each row, even without a label field, so that a label's index is its row;
        // points can be fewer.
        rows.labels.append(labelField >= 0 ? data.displayText(row, labelField) : QString());
        if (valueField < 0)
            continue;
        // An infinity has no place on the axis: it is left out like a missing value.
        const std::optional<qreal> value = numberOf(data.value(row, valueField));
        // Row 3 with value 12.5 becomes (12.5, 3) when rows run downward, otherwise (3, 12.5).
        if (value && std::isfinite(*value))
            rows.points.append(rowsDownward ? QPointF(*value, row) : QPointF(row, *value));
    }
    return rows;
}

} // namespace hk
