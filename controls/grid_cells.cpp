#include "controls/grid_cells.h"

#include <QApplication>
#include <QPainter>

namespace hk {

QRect GridCells::textArea(const QRect& cell, Qt::Alignment alignment) {
    constexpr int kMargin = 2;
    if (alignment & Qt::AlignRight)
        return cell.adjusted(0, 0, -kMargin, 0);
    if (alignment & Qt::AlignHCenter)
        return cell.adjusted(1, 0, -1, 0);
    return cell.adjusted(kMargin, 0, 0, 0);
}

void GridCells::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view); // background and selection

    const QRect area = textArea(cell.rect, cell.displayAlignment);
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, role));
    painter->drawText(area, int(cell.displayAlignment) | Qt::TextSingleLine,
                      cell.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
    painter->restore();
}

} // namespace hk
