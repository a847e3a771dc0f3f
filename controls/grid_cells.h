// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace hk {

// Draws a list's cells with the narrow margins the column widths were made for: the
// text keeps 2 pixels from the side it is aligned to and may use the rest of the
// cell, so "22.9745" shows whole in a column of 60. Only a text wider than the
// cell is cut, with an ellipsis.
class GridCells : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The part of a cell that its text may take.
    static QRect textArea(const QRect& cell, Qt::Alignment alignment);
    // The text as the cell shows it in a width: whole, or cut with an ellipsis. Only
    // the start of a long text is laid out: eliding lays out all of it, and a memo
    // of 40,000 characters with emoji took most of a second at every paint.
    static QString shownText(const QString& text, const QFontMetrics& metrics, int width);
};

} // namespace hk
