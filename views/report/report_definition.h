// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report definition: what WalkRecord.rav says about the report's pages,
// columns and totals. The file format is described in docs/report-format.md.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace hk {

enum class CellAlign { Left, Center, Right };

// How a value is written: its display text, or a number with thousands
// separators and a fixed count of fractional digits.
struct CellFormat {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    int decimals = 0;
};

struct ReportColumn {
    QString field;
    QString title;
    double widthMm = 0; // 0: the width left over by the other columns
    CellAlign align = CellAlign::Left;
    CellFormat format;
};

struct ReportTotal {
    enum class Kind { Count, Sum, Average };
    QString label;
    Kind kind = Kind::Count;
    QString field; // empty for Count
    CellFormat format;
    QString unit;
};

struct ReportDefinition {
    QString data; // the data connection's name
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{15, 12, 15, 12};
    QString fontFamily = QStringLiteral("IPAGothic");
    double titlePt = 16;
    double headerPt = 9;
    double bodyPt = 8.5;
    double footerPt = 8;
    double rowMm = 5.5;
    QString nameLabel;
    QString periodLabel;
    QString periodField;
    QString periodSeparator = QStringLiteral(" 〜 ");
    QString pageNumber = QStringLiteral("%p / %n");
    QString emptyText;
    QString totalsTitle;
    QVector<ReportColumn> columns;
    QVector<ReportTotal> totals;

    // The paper in millimetres, turned for landscape.
    QSizeF paperMm() const;
    QPageLayout pageLayout() const;
};

// Fails with "<source> line <n>: <problem>" for anything it does not understand.
ReportDefinition parseReportDefinition(const QString& text, const QString& source);
// Reads a UTF-8 definition file.
ReportDefinition loadReportDefinition(const QString& path);

} // namespace hk
