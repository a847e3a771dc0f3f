// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/data_set_model.h"

#include <QPixmap>
#include <QTableView>
#include <QVector>

namespace hk {

class DataSource;

// A read-only list over a data set: title row, row indicator, grid lines, whole-row
// selection that stays visible, the data set's current row selected and kept in view.
// Ctrl+Home and Ctrl+End move to the first and last row and leave the columns in view.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    DbGrid(const QString& name, DataSource& source, QVector<GridColumn> columns, QWidget* parent);

    DataSource& dataSource() const { return source_; }
    DataSetModel& dataSetModel() const { return *model_; }
    void setColumnsResizable(bool resizable);
    void setTitlesCentred(bool centred);
    // For a list that takes no input (on a locked panel): once shown, its cells are
    // drawn when the event loop is idle into a picture kept until the rows, the
    // selection, the scrolling, a column, the size or anything else the list is told
    // of changes, so that showing its page again only sets the picture down. Until
    // it is drawn again, the list paints as any other. Nothing else may change how
    // it draws.
    void keepPicture();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void pictureChanged();
    void drawPicture();

    void applyColumnWidths();
    void keepSelectionWhenInactive();
    void sizeIndicatorAndRows();
    void selectCurrentRow();
    void moveDataSetTo(const QModelIndex& current);

    DataSource& source_;
    // Before the model: making it already sends the list an event.
    bool keepsPicture_ = false;
    bool drawingPicture_ = false;
    bool pictureCurrent_ = false;
    bool drawingPosted_ = false;
    QPixmap picture_;
    DataSetModel* model_;
    bool following_ = false;
};

} // namespace hk
