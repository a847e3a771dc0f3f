// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/data_set_model.h"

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

protected:
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void applyColumnWidths();
    void keepSelectionWhenInactive();
    void sizeIndicatorAndRows();
    void selectCurrentRow();
    void moveDataSetTo(const QModelIndex& current);

    DataSource& source_;
    DataSetModel* model_;
    bool following_ = false;
};

} // namespace hk
