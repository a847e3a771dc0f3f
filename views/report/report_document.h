#pragma once

// A generated report: the values of its columns as they were when it was made,
// the totals, and the pages the rows fall on. Pagination works in millimetres
// from the definition alone, so the preview, a printer and a PDF get the same
// pages. The cell texts are made only for the pages being drawn.

#include "store/field_value.h"
#include "views/report/report_definition.h"

#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

// A copy of some fields of a data set's rows, kept compactly (16 bytes a cell and
// the texts in one buffer): the report shows the rows as they were when it was
// generated, whatever the data set reads meanwhile.
class ReportRows {
public:
    explicit ReportRows(int columnCount = 0) : columnCount_(columnCount) {}
    void reserve(int rowCount) { cells_.reserve(std::size_t(rowCount) * std::size_t(columnCount_)); }
    // The given fields of one row of the data set, as one row here.
    void append(const DataSet& rows, int row, const QVector<int>& fields);
    int rowCount() const { return columnCount_ == 0 ? 0 : int(cells_.size() / std::size_t(columnCount_)); }
    FieldValue value(int row, int column) const;

private:
    struct Cell {
        FieldKind kind = FieldKind::Text;
        bool null = true;
        std::int32_t textLength = 0;
        std::int64_t payload =
            0; // the integer, the decimal's units, the date's bits, or where the text starts
    };
    int columnCount_;
    std::vector<Cell> cells_;
    QString text_;
};

struct ReportDocument {
    ReportDefinition definition;
    ReportGeometry geometry;
    QString userName;
    QString period;
    int rowCount = 0;
    ReportRows rows; // per row, the value of each column
    QVector<ReportTotalLine> totals;
    QVector<ReportPage> pages;

    // The texts of a row's cells, as its columns format them.
    QStringList cells(int row) const;
};

// Generates the report over every row of the data set, read by row index: the
// data set's current record does not move. Each page's rows are copied and
// counted into the totals; nothing is drawn. beforePage is told the number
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
