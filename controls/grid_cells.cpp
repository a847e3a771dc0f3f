// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/grid_cells.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace hk {

QRect GridCells::textArea(const QRect& cell, Qt::Alignment alignment) {
    constexpr int kMargin = 2;
    if (alignment & Qt::AlignRight)
        return cell.adjusted(0, 0, -kMargin, 0);
    if (alignment & Qt::AlignHCenter)
        return cell.adjusted(1, 0, -1, 0);
    return cell.adjusted(kMargin, 0, 0, 0);
}

QString GridCells::shownText(const QString& text, const QFontMetrics& metrics, int width) {
    // Only characters that join others are narrower than a pixel, so twice the width
    // in characters holds all that can show.
    qsizetype start = 2 * qsizetype(std::max(width, 0)) + 2;
    if (text.size() <= start)
        return metrics.elidedText(text, Qt::ElideRight, width);
    if (text.at(start - 1).isHighSurrogate())
        --start;
    const QString head = text.left(start);
    const QString shown = metrics.elidedText(head, Qt::ElideRight, width);
    // A start that fits whole is made of joining characters: then all of it is laid out.
    return shown != head ? shown : metrics.elidedText(text, Qt::ElideRight, width);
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
                      shownText(text, cell.fontMetrics, area.width()));
    painter->restore();
}

} // namespace hk
