#pragma once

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
};

} // namespace hk
