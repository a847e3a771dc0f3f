// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QVector>

namespace hk {

class DataSet;

struct GridColumn {
    QString field; // field or result column name, any case
    QString title;
    int width = 64;
    // Cell alignment; empty means numbers to the right and texts to the left.
    Qt::Alignment cellAlignment = {};
};

// The rows of a data set as a read-only table: the chosen columns, the fields'
// display texts, and the current row marked in the vertical header.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr const char* kCurrentRowMark = "\u25B6";

    DataSetModel(DataSet& dataSet, QVector<GridColumn> columns, QObject* parent = nullptr);

    DataSet& dataSet() const { return dataSet_; }
    const QVector<GridColumn>& columns() const { return columns_; }
    // The data set's current row, -1 without one.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRowChanged(int row);

private:
    void reload();
    void followMove();
    void followRecordChange();
    void resolveFields();
    Qt::Alignment cellAlignment(int column) const;

    DataSet& dataSet_;
    QVector<GridColumn> columns_;
    QVector<int> fieldOfColumn_; // -1: the data set has no such field
    int rowCount_ = 0;
    int markedRow_ = -1;
};

} // namespace hk
