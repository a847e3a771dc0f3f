// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

namespace hk {

class DataSet;

// What a chart takes from its data set: one label per row, and one point per
// row that has a finite value, at the row's position.
struct ChartRows {
    QStringList labels;
    QList<QPointF> points;
};

// Reads every row by index, so the data set's current row stays where it is.
// A missing column gives empty labels or no points. With rowsDownward the row
// position is the point's y (the station strip), otherwise its x.
ChartRows readChartRows(const DataSet& data, const QString& labelColumn, const QString& valueColumn,
                        bool rowsDownward);

} // namespace hk
