// SPDX-License-Identifier: GPL-3.0-or-later
// The list's kept picture of its cells.
#include "controls/db_grid.h"
#include "controls/kept_picture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>

namespace hk {

namespace {

const QEvent::Type kDrawWhenIdle = static_cast<QEvent::Type>(QEvent::registerEventType());

// What a list or its cell area is told when a page is shown or hidden, or when it
// is painted: none changes how the cells are drawn. Any other event may. The view's
// timers only carry out what a change it announced (rows, a column, the selection,
// the scrolling) began, and that announcement already let the picture go.
bool leavesCellsAsDrawn(QEvent::Type type) {
    switch (type) {
    case QEvent::Timer:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Move:
        return true;
    default:
        return false;
    }
}

} // namespace

void DbGrid::keepPicture() {
    if (keepsPicture_)
        return;
    keepsPicture_ = true;
    pictureChanged();
    const QAbstractItemModel* rows = model();
    connect(rows, &QAbstractItemModel::modelReset, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::dataChanged, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::headerDataChanged, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::rowsMoved, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::columnsInserted, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::columnsRemoved, this, &DbGrid::pictureChanged);
    connect(rows, &QAbstractItemModel::columnsMoved, this, &DbGrid::pictureChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DbGrid::pictureChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DbGrid::pictureChanged);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, &DbGrid::pictureChanged);
        connect(header, &QHeaderView::sectionMoved, this, &DbGrid::pictureChanged);
        connect(header, &QHeaderView::sectionCountChanged, this, &DbGrid::pictureChanged);
    }
}

void DbGrid::pictureChanged() {
    pictureCurrent_ = false;
    if (!keepsPicture_ || drawingPosted_ || (picture_.isNull() && !isVisible()))
        return;
    drawingPosted_ = true;
    // After the window's own events and the reading of waiting lists, like those.
    QCoreApplication::postEvent(this, new QEvent(kDrawWhenIdle), Qt::LowEventPriority);
}

bool DbGrid::event(QEvent* event) {
    if (event->type() == kDrawWhenIdle) {
        drawingPosted_ = false;
        drawPicture();
        return true;
    }
    if (!leavesCellsAsDrawn(event->type()))
        pictureChanged();
    return QTableView::event(event);
}

bool DbGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Paint && pictureCurrent_ && !drawingPicture_) {
        QPainter painter(viewport());
        setPictureDown(painter, picture_, static_cast<QPaintEvent*>(event)->rect());
        return true;
    }
    if (!leavesCellsAsDrawn(event->type()))
        pictureChanged();
    return QTableView::viewportEvent(event);
}

void DbGrid::scrollContentsBy(int dx, int dy) {
    pictureChanged();
    QTableView::scrollContentsBy(dx, dy);
}

// The cell area drawn whole as the list draws it, background included.
void DbGrid::drawPicture() {
    QWidget& cells = *viewport();
    if (fitPicture(picture_, cells.size(), cells.devicePixelRatioF()))
        pictureCurrent_ = false;
    if (pictureCurrent_ || cells.size().isEmpty())
        return;
    if (!isVisible()) {
        // What showing it would do first: the layout after a new reading, the cursor in view.
        executeDelayedItemsLayout();
        if (currentIndex().isValid())
            scrollTo(currentIndex());
        pictureCurrent_ = false;
    }
    drawingPicture_ = true;
    cells.render(&picture_, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    drawingPicture_ = false;
    pictureCurrent_ = true;
}

} // namespace hk
