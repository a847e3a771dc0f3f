// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/data_set.h"

#include "values/failure.h"

namespace hk {

// Keeps the rows, the current record and the end flag of a data set and announces changes by
// signals. An open may be left waiting: the first look finishes it through completeOpen(), and
// finishOpenBy() can read it in parts beforehand. Rows may also be deferred, with fields and count
// known and the values read when first needed. Moves call beforeMove() and then setCurrent(),
// which announces them or holds them back for MovesAnnouncedOnce.
DataSet::DataSet(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

// Clearing the waiting flags first abandons an open that was never finished; a data set that is
// not active then returns without emitting closed().
void DataSet::close() {
    openWaiting_ = false;
    lastWhenOpen_ = false;
    if (!active_)
        return;
    rows_.clear();
    rowsDeferred_ = false;
    active_ = false;
    current_ = -1;
    eof_ = false;
    emit closed();
}

int DataSet::findField(const QString& name) const {
    const QVector<FieldDef>& all = fields();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DataSet::finishOpen() {
    if (!openWaiting_)
        return;
    // Both flags are cleared before completeOpen(), because the accessors finish a waiting open
    // and would otherwise call back into here. last() must also find nothing waiting, or it would
    // only note the request again.
    openWaiting_ = false;
    const bool toLast = lastWhenOpen_;
    lastWhenOpen_ = false;
    completeOpen();
    if (toLast)
        last();
}

bool DataSet::finishOpenBy(const QDeadlineTimer& deadline) {
    if (!openWaiting_)
        return true;
    try {
        if (!readOpenUntil(deadline))
            return false;
    } catch (...) {
        // Closed, as after a failed finishOpen.
        openWaiting_ = false;
        lastWhenOpen_ = false;
        throw;
    }
    finishOpen();
    return true;
}

void DataSet::restartOpen() {
    if (openWaiting_)
        forgetOpenRead();
}

int DataSet::fieldIndex(const QString& name) const {
    const int index = findField(name);
    if (index < 0)
        throw Failure(QStringLiteral("項目 '%1' が見つかりません").arg(name));
    return index;
}

// The end flag is stored even when the row stays the same: next() on row 2 of 3 calls
// setCurrent(2, true), which sets it without announcing a move.
void DataSet::setCurrent(int row, bool eof) {
    eof_ = eof;
    if (row == current_)
        return;
    current_ = row;
    if (movesHeld_ > 0) {
        moveHeldBack_ = true;
        return;
    }
    emit currentChanged();
}

DataSet::MovesAnnouncedOnce::MovesAnnouncedOnce(DataSet& dataSet) : dataSet_(dataSet) {
    ++dataSet_.movesHeld_;
}

DataSet::MovesAnnouncedOnce::~MovesAnnouncedOnce() {
    // Guards may nest: only the last one to end announces, and only if the current row was changed
    // meanwhile.
    if (--dataSet_.movesHeld_ > 0 || !dataSet_.moveHeldBack_)
        return;
    dataSet_.moveHeldBack_ = false;
    try {
        emit dataSet_.currentChanged();
    } catch (...) {
        // Followers show what they can; this may run while a failure unwinds.
    }
}

void DataSet::first() {
    finishOpenIfWaiting();
    beforeMove();
    if (recordCount() > 0)
        setCurrent(0, false);
}

void DataSet::next() {
    finishOpenIfWaiting();
    beforeMove();
    if (current_ < 0)
        return;
    if (current_ + 1 < recordCount())
        setCurrent(current_ + 1, false);
    else
        setCurrent(current_, true);
}

void DataSet::last() {
    if (openWaiting_) {
        lastWhenOpen_ = true;
        return;
    }
    beforeMove();
    if (recordCount() > 0)
        setCurrent(recordCount() - 1, false);
}

void DataSet::moveTo(int row) {
    finishOpenIfWaiting();
    beforeMove();
    if (row < 0 || row >= recordCount())
        throw Failure(QStringLiteral("行 %1 はありません").arg(row + 1));
    setCurrent(row, false);
}

FieldValue DataSet::value(int row, int field) const {
    finishOpenIfWaiting();
    readRowsIfDeferred();
    return rows_.value(row, field);
}

void DataSet::readRowsIfDeferred() const {
    if (!rowsDeferred_)
        return;
    // Read into a local first: if the count differs, rows_ keeps its fields and stays deferred, so
    // the next look reads again.
    RowSet read = readDeferredRows();
    if (read.rowCount() != deferredRowCount_)
        throw Failure(QStringLiteral("データセット '%1' の行数が変わりました").arg(objectName()));
    rows_ = std::move(read);
    rows_.trimExcess();
    rowsDeferred_ = false;
}

RowSet& DataSet::rows() {
    readRowsIfDeferred();
    return rows_;
}

QString DataSet::displayText(int row, int field) const {
    return hk::displayText(value(row, field));
}

FieldValue DataSet::fieldValue(const QString& name) const {
    // Looked up before the current record is checked, so an unknown name fails even when there is
    // no record.
    const int index = fieldIndex(name);
    if (currentRow() < 0)
        return FieldValue::null(fieldDef(index).kind);
    return value(current_, index);
}

QString DataSet::fieldText(const QString& name) const {
    return hk::displayText(fieldValue(name));
}

RowSet DataSet::takeRows() {
    rowsDeferred_ = false;
    RowSet taken = std::move(rows_);
    taken.clear();
    rows_ = RowSet();
    return taken;
}

void DataSet::setDeferredRows(QVector<FieldDef> fields, int rowCount) {
    // rows_ gets the fields alone, enough to answer fields() without reading. All state is set
    // before opened(), since a directly connected slot may look at once.
    rows_ = RowSet();
    rows_.setFields(std::move(fields));
    rowsDeferred_ = true;
    deferredRowCount_ = rowCount;
    active_ = true;
    current_ = rowCount > 0 ? 0 : -1;
    eof_ = false;
    emit opened();
}

void DataSet::setRows(RowSet&& rows) {
    rows_ = std::move(rows);
    rows_.trimExcess();
    rowsDeferred_ = false;
    active_ = true;
    current_ = rows_.rowCount() > 0 ? 0 : -1;
    eof_ = false;
    emit opened();
}

} // namespace hk
