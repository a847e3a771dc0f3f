// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/data_set_model.h"

#include "store/data_set.h"
#include "values/failure.h"

namespace hk {

// Presents a data set as a read-only Qt table without copying its values: only the row count, the
// marked row and the column-to-field map are held here, and cell texts are fetched from the data
// set whenever a view asks. Opening or closing the data set rebuilds all three inside a model
// reset. A move only shifts the header mark, and a changed record refreshes one row unless the row
// count differs, which leads to a reset. currentRowChanged tells a view which row to select. The
// data set is held by reference.
DataSetModel::DataSetModel(DataSet& dataSet, QVector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(dataSet), columns_(std::move(columns)) {
    connect(&dataSet_, &DataSet::opened, this, &DataSetModel::reload);
    connect(&dataSet_, &DataSet::closed, this, &DataSetModel::reload);
    connect(&dataSet_, &DataSet::currentChanged, this, &DataSetModel::followMove);
    connect(&dataSet_, &DataSet::recordChanged, this, &DataSetModel::followRecordChange);
    reload();
}

int DataSetModel::currentRow() const {
    return dataSet_.isActive() ? dataSet_.currentRow() : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent gets zero rows. The count is the one taken at the
    // last reset, since views must not see it change outside a reset.
    return parent.isValid() ? 0 : rowCount_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount_)
        return {};
    const int field = fieldOfColumn_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        if (field < 0)
            return {};
        QString text;
        try {
            text = dataSet_.displayText(index.row(), field);
        } catch (const Failure&) {
            // Painting cannot fail: a stored value that does not convert shows as empty.
        }
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cellAlignment(index.column()));
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columns_.size() ? QVariant(columns_[section].title) : QVariant();
    // With markedRow_ at 2, row 2 gets the mark and the other rows an empty text.
    return section == markedRow_ ? QVariant(QString::fromUtf8(kCurrentRowMark)) : QVariant(QString());
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void DataSetModel::reload() {
    beginResetModel();
    // Done between the begin and end calls, so no view reads new field numbers against the old row
    // count.
    resolveFields();
    rowCount_ = dataSet_.isActive() ? dataSet_.recordCount() : 0;
    markedRow_ = currentRow();
    endResetModel();
    // Sent after endResetModel, because a listener that builds an index for this row needs the new
    // row count in place.
    emit currentRowChanged(markedRow_);
}

void DataSetModel::followMove() {
    const int previous = markedRow_;
    markedRow_ = currentRow();
    if (previous == markedRow_)
        return;
    // A move from row 3 to row 5 announces headers 3 and 5 only; -1, for no current row, is
    // skipped on either side.
    if (previous >= 0 && previous < rowCount_)
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (markedRow_ >= 0 && markedRow_ < rowCount_)
        emit headerDataChanged(Qt::Vertical, markedRow_, markedRow_);
    emit currentRowChanged(markedRow_);
}

void DataSetModel::followRecordChange() {
    // A post may have added a row; anything else changed the current row's values.
    const int count = dataSet_.isActive() ? dataSet_.recordCount() : 0;
    if (count != rowCount_) {
        reload();
        return;
    }
    const int row = currentRow();
    if (row >= 0 && row < rowCount_ && !columns_.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1), {Qt::DisplayRole});
}

void DataSetModel::resolveFields() {
    fieldOfColumn_.resize(columns_.size());
    for (int column = 0; column < columns_.size(); ++column)
        fieldOfColumn_[column] = dataSet_.isActive() ? dataSet_.findField(columns_[column].field) : -1;
}

Qt::Alignment DataSetModel::cellAlignment(int column) const {
    Qt::Alignment alignment = columns_[column].cellAlignment;
    // Only the missing half is filled in: a column set to AlignHCenter keeps it and gains
    // AlignVCenter, while an empty alignment on an Integer field becomes right-aligned and
    // vertically centred.
    if (!(alignment & Qt::AlignHorizontal_Mask)) {
        const int field = fieldOfColumn_[column];
        const bool number = field >= 0 && (dataSet_.fieldDef(field).kind == FieldKind::Integer ||
                                           dataSet_.fieldDef(field).kind == FieldKind::Decimal);
        alignment |= number ? Qt::AlignRight : Qt::AlignLeft;
    }
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    return alignment;
}

} // namespace hk
