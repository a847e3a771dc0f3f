// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/report_document.h"

#include "store/data_set.h"
#include "values/decimal.h"
#include "values/failure.h"
#include "values/text_forms.h"

namespace hk {
namespace {

// Builds a report from a definition and a data set without drawing anything. generateReport works
// out the geometry, turns field names into indexes, cuts the row count into pages and takes the
// rows last, so the page breaks depend on how many rows there are and not on their values. When a
// page is drawn, cells() formats one row at a time, and totals() runs the rows through an
// Accumulator on its first call and keeps the finished lines. The heights set in reportGeometry
// must match what the painter really uses.
QString formatValue(const FieldValue& value, const CellFormat& format) {
    if (value.isNull())
        return {};
    // A Number format applies only to integers and decimals; a value of another kind in such a
    // column falls through to its display text.
    if (format.kind == CellFormat::Kind::Number) {
        if (value.kind() == FieldKind::Integer)
            return groupedText(value.asInteger(), format.decimals);
        if (value.kind() == FieldKind::Decimal)
            return groupedText(value.asDecimal(), format.decimals);
    }
    return displayText(value);
}

// Over the rows that have a value; decimals are summed exactly in their units.
struct Accumulator {
    std::int64_t units = 0; // integers scaled to decimal units
    int count = 0;

    void add(const FieldValue& value) {
        if (value.isNull())
            return;
        std::int64_t addend = 0;
        if (value.kind() == FieldKind::Integer) {
            // Integers are scaled to decimal units before adding, so both kinds share one exact
            // sum.
            if (__builtin_mul_overflow(value.asInteger(), Decimal::kUnitsPerOne, &addend))
                throw arithmeticFailure(ArithmeticFault::IntegerOverflow);
        } else if (value.kind() == FieldKind::Decimal) {
            addend = value.asDecimal().units();
        } else {
            // Other kinds leave before the count is raised, so they do not pull an average down.
            return;
        }
        // The builtin stores the wrapped result in units even when it reports overflow, so an
        // accumulator is finished once this throws; totals() uses a fresh one for each total.
        if (__builtin_add_overflow(units, addend, &units))
            throw arithmeticFailure(ArithmeticFault::IntegerOverflow);
        ++count;
    }
};

// Count uses rowCount, so rows with a null still count, while the average divides by sum.count.
// For 3, null and 5 the count is 3 but the average is 8 / 2 = 4.
ReportTotalLine totalLine(const ReportTotal& total, const Accumulator& sum, int rowCount) {
    ReportTotalLine line{total.label, {}, {}};
    const auto withUnit = [&](const QString& number) {
        return total.unit.isEmpty() ? number : number + u' ' + total.unit;
    };
    const int decimals = total.format.kind == CellFormat::Kind::Number ? total.format.decimals : 0;
    if (total.kind == ReportTotal::Kind::Count) {
        line.value = withUnit(groupedText(rowCount, decimals));
        return line;
    }
    if (total.kind == ReportTotal::Kind::Sum) {
        line.value = withUnit(groupedText(Decimal::fromUnits(sum.units), decimals));
        return line;
    }
    // Without this the average would divide by zero. The dash stands alone, with no unit or note.
    if (sum.count == 0) {
        line.value = QStringLiteral("—");
        return line;
    }
    // The average is a decimal value like any other, shown as a decimal field is.
    const Decimal average = Decimal::fromUnits(roundedQuotient(sum.units, sum.count));
    line.value = withUnit(groupedText(average, decimals));
    line.note = QStringLiteral("%1日の平均").arg(sum.count);
    return line;
}

} // namespace

// The lines are kept after the first call, failure messages included, so rows, totalFields and
// rowCount must be filled in before anyone asks.
const QVector<ReportTotalLine>& ReportDocument::totals() const {
    if (totals_)
        return *totals_;
    QVector<ReportTotalLine> lines;
    for (int t = 0; t < definition.totals.size(); ++t) {
        const ReportTotal& total = definition.totals[t];
        Accumulator sum;
        // Drawn in the middle of a page: a sum too large for its digits is shown, not thrown.
        try {
            // A Count total has -1 here and needs no pass over the rows.
            if (totalFields[t] >= 0) {
                for (int row = 0; row < rowCount; ++row)
                    sum.add(rows.fieldValue(row, totalFields[t]));
            }
            lines.append(totalLine(total, sum, rowCount));
        } catch (const Failure& failure) {
            lines.append(ReportTotalLine{total.label, failure.message(), {}});
        }
    }
    totals_ = std::move(lines);
    return *totals_;
}

// One text per column, in column order, which paintRow relies on to match texts with widths; a
// null gives an empty text.
QStringList ReportDocument::cells(int row) const {
    QStringList texts;
    texts.reserve(definition.columns.size());
    for (int c = 0; c < definition.columns.size(); ++c)
        texts.append(formatValue(rows.value(row, c), definition.columns[c].format));
    return texts;
}

// Points become millimetres through 72 to the inch, then 1.6 adds the line spacing: 9 pt gives
// 3.175 mm of type and a line of 5.08 mm.
double textLineMm(double pt) {
    return pt * 25.4 / 72.0 * 1.6;
}

ReportGeometry reportGeometry(const ReportDefinition& def) {
    ReportGeometry g;
    g.paper = def.paperMm();
    g.body =
        QRectF(QPointF(def.marginsMm.left(), def.marginsMm.top()),
               QPointF(g.paper.width() - def.marginsMm.right(), g.paper.height() - def.marginsMm.bottom()));
    // paintHeader draws the title and the name line with these same heights; the 3 mm left over
    // hold the rule and the space under it. Change both together.
    g.titleBlock = textLineMm(def.titlePt) * 1.2 + textLineMm(def.headerPt) + 3;
    g.runningHeader = textLineMm(def.headerPt) + 2;
    g.headingRow = def.rowMm * 1.25;
    g.footer = textLineMm(def.footerPt) + 2;
    g.row = def.rowMm;
    // The 5 is the gap paintPage leaves above the totals, the 2 is the padding inside the frame in
    // paintTotals, and 1.15 is its line height in rows.
    g.totalsBlock = 5 + textLineMm(def.headerPt) * 1.2 + def.totals.size() * def.rowMm * 1.15 + 2;

    double fixed = 0;
    int stretched = 0;
    for (const ReportColumn& column : def.columns) {
        fixed += column.widthMm;
        stretched += column.widthMm == 0 ? 1 : 0;
    }
    const double rest = g.body.width() - fixed;
    // Each column without a width must get at least 5 mm. With none of them, the small negative
    // limit forgives rounding when the widths add up to exactly the body. In a 180 mm body, 150 mm
    // of fixed columns and two open ones leave 15 mm each.
    if (rest < (stretched > 0 ? 5.0 * stretched : -0.001))
        throw Failure(QStringLiteral("The report's columns are wider than the page"));
    double left = g.body.left();
    for (const ReportColumn& column : def.columns) {
        const double width = column.widthMm == 0 ? rest / stretched : column.widthMm;
        g.columnLeft.append(left);
        g.columnWidth.append(width);
        left += width;
    }
    // paginate depends on this check: a page with room for no row would never advance its loop.
    // The first page is tested because its header is the taller one.
    if (g.rowsBottom() - g.headerBottom(0) < g.headingRow + g.row)
        throw Failure(QStringLiteral("The report's margins leave no room for its rows"));
    return g;
}

// The loop body runs at least once, so an empty report still gets a page.
QVector<ReportPage> paginate(const ReportGeometry& g, int rowCount) {
    QVector<ReportPage> pages;
    int next = 0;
    do {
        const auto index = static_cast<int>(pages.size());
        const double top = g.headerBottom(index) + g.headingRow;
        // The tiny addition keeps a quotient such as 41.9999999999, meant to be 42, from losing a
        // row to rounding.
        const int fit = static_cast<int>((g.rowsBottom() - top) / g.row + 1e-9);
        ReportPage page{next, std::min(fit, rowCount - next), true, false};
        next += page.rowCount;
        // With no rows at all, the first page holds the empty-report line.
        const int shown = rowCount == 0 ? 1 : page.rowCount;
        // Only the page that takes the last row can get the totals, and only if the whole block
        // fits below its rows.
        if (next == rowCount && g.rowsBottom() - top - shown * g.row >= g.totalsBlock)
            page.totals = true;
        pages.append(page);
    } while (next < rowCount);
    // With the default sizes on a 297 mm high sheet, 88 rows fill pages of 43 and 45 and leave
    // about 5 mm, so the totals go on a third page without column titles.
    if (!pages.back().totals)
        pages.append(ReportPage{rowCount, 0, false, true});
    return pages;
}

std::optional<ReportDocument> generateReport(const ReportDefinition& definition, const DataSet& rows,
                                             const QString& userName,
                                             const std::function<bool(int page)>& beforePage) {
    ReportDocument doc;
    doc.definition = definition;
    doc.geometry = reportGeometry(definition);
    doc.userName = userName;
    doc.rowCount = rows.recordCount();

    QVector<int> columnFields;
    for (const ReportColumn& column : definition.columns)
        columnFields.append(rows.fieldIndex(column.field));
    // The -1 keeps totalFields in step with definition.totals, index for index.
    for (const ReportTotal& total : definition.totals)
        doc.totalFields.append(total.kind == ReportTotal::Kind::Count ? -1 : rows.fieldIndex(total.field));
    if (!definition.periodField.isEmpty()) {
        const int field = rows.fieldIndex(definition.periodField);
        // The period runs from the first row to the last in reading order; it does not look for
        // the smallest and largest value. An empty report has no row 0 to read.
        doc.period = doc.rowCount == 0 ? QStringLiteral("—")
                                       : rows.displayText(0, field) + definition.periodSeparator +
                                             rows.displayText(doc.rowCount - 1, field);
    }

    doc.pages = paginate(doc.geometry, doc.rowCount);
    for (int page = 0; page < doc.pages.size(); ++page) {
        if (beforePage && !beforePage(page + 1))
            return std::nullopt;
    }
    doc.rows = ReportRows(rows.rowsAsRead(), columnFields);
    return doc;
}

} // namespace hk
