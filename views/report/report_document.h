#pragma once

// A generated report: every row's cell texts, the totals, and the pages they
// fall on. Pagination works in millimetres from the definition alone, so the
// preview, a printer and a PDF get the same pages.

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

struct ReportDocument {
    ReportDefinition definition;
    ReportGeometry geometry;
    QString userName;
    QString period;
    int rowCount = 0;
    QVector<QStringList> cells; // per row, per column
    QVector<ReportTotalLine> totals;
    QVector<ReportPage> pages;
};

// Generates the report over every row of the data set, read by row index: the
// data set's current record does not move. beforePage is told the number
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
