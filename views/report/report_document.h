// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A generated report: the values of its columns as they were when it was made,
// the totals, and the pages the rows fall on. Pagination works in millimetres
// from the definition alone, so the preview, a printer and a PDF get the same
// pages. The cell texts are made only for the pages being drawn.

#include "store/row_set.h"
#include "views/report/report_definition.h"

#include <QRectF>
#include <QStringList>
#include <functional>
#include <optional>

namespace hk {

class DataSet;

// Where things go on a sheet, in millimetres from its top-left corner.
struct ReportGeometry {
    QSizeF paper;
    QRectF body;           // inside the margins
    double titleBlock = 0; // the first page's title, name and period
    double runningHeader = 0;
    double headingRow = 0; // the column titles
    double footer = 0;     // the page number, at the foot of the body
    double row = 0;
    double totalsBlock = 0;
    QVector<double> columnLeft;
    QVector<double> columnWidth;

    double headerBottom(int page) const { return body.top() + (page == 0 ? titleBlock : runningHeader); }
    double rowsBottom() const { return body.bottom() - footer; }
};

// The height of a line of text of the given point size, in millimetres.
double textLineMm(double pt);

// Fails when the fixed column widths do not fit between the margins.
ReportGeometry reportGeometry(const ReportDefinition& definition);

struct ReportPage {
    int firstRow = 0;
    int rowCount = 0;
    bool heading = true; // column titles (a page holding only the totals has none)
    bool totals = false;
};

struct ReportTotalLine {
    QString label;
    QString value; // with its unit
    QString note;  // for averages: over how many days
};

// The rows of a data set as they were when the report was generated, whatever
// the data set reads or is edited meanwhile, and the fields the report's columns show.
class ReportRows {
public:
    ReportRows() = default;
    ReportRows(RowSet rows, QVector<int> columnFields)
        : rows_(std::move(rows)), columnFields_(std::move(columnFields)) {}
    int rowCount() const { return rows_.rowCount(); }
    // The value of a column of the report.
    FieldValue value(int row, int column) const { return rows_.value(row, columnFields_[column]); }
    // The value of a field of the data set, by its index there.
    FieldValue fieldValue(int row, int field) const { return rows_.value(row, field); }

private:
    RowSet rows_;
    QVector<int> columnFields_;
};

struct ReportDocument {
    ReportDefinition definition;
    ReportGeometry geometry;
    QString userName;
    QString period;
    int rowCount = 0;
    ReportRows rows;
    QVector<int> totalFields; // per total, its field's index in the rows (-1: the count)
    QVector<ReportPage> pages;

    // The texts of a row's cells, as its columns format them.
    QStringList cells(int row) const;
    // Counted over every row when first asked for: only the last page shows them.
    const QVector<ReportTotalLine>& totals() const;

private:
    mutable std::optional<QVector<ReportTotalLine>> totals_;
};

// Generates the report over every row of the data set, read by row index: the
// data set's current record does not move. The rows are kept as read (shared,
// not copied) and the pages laid out; nothing is drawn. beforePage is told the number
// (from 1) of each page about to be generated; returning false cancels, and
// then there is no document. Fails when the definition names a field that the
// data set does not have.
std::optional<ReportDocument> generateReport(const ReportDefinition& definition, const DataSet& rows,
                                             const QString& userName,
                                             const std::function<bool(int page)>& beforePage = {});

// Page breaks for rowCount rows: as many rows as fit, then the totals on the
// last page, or on a page of their own when they do not fit under the rows.
QVector<ReportPage> paginate(const ReportGeometry& geometry, int rowCount);

} // namespace hk
