// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/table.h"

#include "store/database.h"
#include "store/sqlite_connection.h"
#include "values/failure.h"

#include <QStringList>
#include <algorithm>

namespace hk {

namespace {

// Keeps one table's rows as DataSet rows with a parallel list of rowids, rowIds_, where index i
// names the record in row i. open() reads the columns and the ids only; the values follow in
// readDeferredRows(), which checks them against that list. Changes go through a pending record:
// append() or edit() fills it, setField() converts and marks fields, and post() writes the marked
// ones and reads the row back. Rows and ids in memory change only after the COMMIT, so a failed
// write leaves both as they were.
QString quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// The value as the field keeps it. Only conversions that lose nothing are made.
FieldValue asKind(const FieldValue& value, FieldKind kind, const QString& fieldName) {
    // Null comes first, so a null of another kind is accepted too and takes on the field's kind.
    if (value.isNull())
        return FieldValue::null(kind);
    if (value.kind() == kind)
        return value;
    const FieldKind from = value.kind();
    const bool fromDay = from == FieldKind::Date || from == FieldKind::DateTime || from == FieldKind::Time;
    switch (kind) {
    case FieldKind::Decimal:
        if (from == FieldKind::Integer)
            return FieldValue::decimal(roundToDecimal(static_cast<long double>(value.asInteger())));
        break;
    case FieldKind::Integer:
        // Decimals are counted in units, so a remainder means a fraction: 3.0 becomes 3, while 2.5
        // falls through to the failure below.
        if (from == FieldKind::Decimal && value.asDecimal().units() % Decimal::kUnitsPerOne == 0)
            return FieldValue::integer(value.asDecimal().units() / Decimal::kUnitsPerOne);
        break;
    case FieldKind::Date:
        if (fromDay)
            return FieldValue::date(value.asDateTime());
        break;
    case FieldKind::DateTime:
        if (fromDay)
            return FieldValue::dateTime(value.asDateTime());
        break;
    case FieldKind::Time:
        if (fromDay)
            return FieldValue::time(value.asDateTime());
        break;
    case FieldKind::Text:
        if (from == FieldKind::Integer || from == FieldKind::Decimal)
            return FieldValue::text(displayText(value));
        break;
    }
    // Every pair of kinds not converted above ends here, before setField() has changed the pending
    // record.
    throw Failure(QStringLiteral("項目 '%1' にこの種類の値は設定できません").arg(fieldName));
}

// Called while another exception is being handled. A Failure let out of here would replace the one
// that tells why the write failed.
void rollbackQuietly(SqliteConnection& connection) {
    try {
        connection.execute(QStringLiteral("ROLLBACK"));
    } catch (const Failure&) {
        // Nothing was begun, or the engine has already rolled back.
    }
}

} // namespace

Table::Table(const QString& name, Database& database, const QString& tableName, QObject* parent)
    : DataSet(name, parent), database_(database), tableName_(tableName) {}

// The values are read when first asked for: the walk records are written by
// the registration and read by the queries, and nothing shows the table itself.
void Table::open() {
    // Also drops a pending record unwritten when the table was already open.
    close();
    SqliteConnection& connection = database_.connectionFor(tableName_);
    QVector<FieldDef> fields;
    {
        // Prepared but never stepped: the column names and declared types are known without
        // reading a row. Column 0 is the rowid, so the fields start at 1; a type that is not
        // recognised is kept as text.
        SqliteStatement columns(connection, selectAllSql());
        for (int column = 1; column < columns.columnCount(); ++column) {
            fields.append({columns.columnName(column),
                           kindOfDeclaredType(columns.columnDeclaredType(column)).value_or(FieldKind::Text)});
        }
    }
    // Unordered, the engine reads the ids from the smallest index instead of every
    // page of the table; sorted here, in the table's order.
    SqliteStatement read(connection, QStringLiteral("SELECT rowid FROM %1").arg(quoted(tableName_)));
    std::vector<std::int64_t> rowIds;
    while (read.step())
        rowIds.push_back(read.columnInt64(0));
    std::sort(rowIds.begin(), rowIds.end());
    rowIds_ = std::move(rowIds);
    setDeferredRows(std::move(fields), static_cast<int>(rowIds_.size()));
}

QString Table::selectAllSql() const {
    return QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(quoted(tableName_));
}

// The rows as they stand in the file now; they must be the ones counted at the
// open and by the posts since, in the same order.
RowSet Table::readDeferredRows() const {
    SqliteStatement read(database_.connectionFor(tableName_), selectAllSql());
    RowSet rows;
    rows.setFields(fields());
    std::size_t index = 0;
    while (read.step()) {
        // With ids 1, 2, 5 at the open, a file now giving 1, 2, 4 fails at the third row and one
        // giving 1, 2, 5, 6 at the fourth. A file giving only 1, 2 is caught by the count after
        // the loop.
        if (index >= rowIds_.size() || rowIds_[index] != read.columnInt64(0))
            throw Failure(QStringLiteral("テーブル '%1' が他から変更されました").arg(tableName_));
        rows.addRow(read, 1);
        ++index;
    }
    if (index != rowIds_.size())
        throw Failure(QStringLiteral("テーブル '%1' が他から変更されました").arg(tableName_));
    return rows;
}

void Table::close() {
    state_ = State::Browse;
    modified_ = false;
    pending_.clear();
    pendingSet_.clear();
    rowIds_.clear();
    DataSet::close();
}

void Table::append() {
    if (!isActive())
        throw Failure(QStringLiteral("テーブル '%1' は開いていません").arg(tableName_));
    // Nulls are placeholders for showing only. No field is marked as set, so post() leaves them
    // out of the INSERT and the table's own defaults apply.
    pending_.clear();
    for (int f = 0; f < fieldCount(); ++f)
        pending_.push_back(FieldValue::null(fieldDef(f).kind));
    pendingSet_.assign(pending_.size(), false);
    state_ = State::Insert;
    modified_ = false;
    emit recordChanged();
}

void Table::edit() {
    if (!isActive())
        throw Failure(QStringLiteral("テーブル '%1' は開いていません").arg(tableName_));
    // A second edit(), or one after append(), keeps the pending record with what was already set.
    if (state_ != State::Browse)
        return;
    if (currentRow() < 0) {
        append();
        return;
    }
    pending_.clear();
    for (int f = 0; f < fieldCount(); ++f)
        pending_.push_back(value(currentRow(), f));
    // The copied values are not marked, so the UPDATE names only the fields set from here on.
    pendingSet_.assign(pending_.size(), false);
    state_ = State::Edit;
    modified_ = false;
}

void Table::setField(const QString& name, const FieldValue& value) {
    if (state_ == State::Browse)
        throw Failure(QStringLiteral("テーブル '%1' は編集中ではありません").arg(tableName_));
    const int index = fieldIndex(name);
    // The conversion may throw. The mark and modified_ are set after it, so a refused value leaves
    // the record as it was.
    pending_[static_cast<std::size_t>(index)] = asKind(value, fieldDef(index).kind, fieldDef(index).name);
    pendingSet_[static_cast<std::size_t>(index)] = true;
    modified_ = true;
    emit recordChanged();
}

void Table::post() {
    if (state_ == State::Browse)
        return;
    std::vector<int> changed;
    for (int f = 0; f < fieldCount(); ++f) {
        if (pendingSet_[static_cast<std::size_t>(f)])
            changed.push_back(f);
    }
    // Only an edit may end here. An insert with no field set goes on and writes a row of defaults.
    if (state_ == State::Edit && changed.empty()) {
        cancel(); // nothing to write
        return;
    }
    QStringList names;
    QStringList placeholders;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        names << quoted(fieldDef(changed[i]).name);
        placeholders << QStringLiteral("?%1").arg(i + 1);
    }
    const auto bindChanged = [&](SqliteStatement& statement) {
        for (std::size_t i = 0; i < changed.size(); ++i)
            bindStored(statement, static_cast<int>(i + 1), pending_[static_cast<std::size_t>(changed[i])]);
    };

    SqliteConnection& connection = database_.connectionFor(tableName_);
    std::int64_t rowId = state_ == State::Edit ? rowIds_[static_cast<std::size_t>(currentRow())] : 0;
    std::vector<FieldValue> written;
    database_.beforeWriting();
    // One transaction for the write and its re-read: the record is either whole in
    // the file or not there at all, and the pending record survives a refusal.
    connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
    // BEGIN stands before the try: if it is refused there is nothing to roll back.
    try {
        if (state_ == State::Insert) {
            // SQLite takes no empty column list, so a record without set fields needs DEFAULT
            // VALUES.
            const QString sql =
                changed.empty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING rowid").arg(quoted(tableName_))
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
                          .arg(quoted(tableName_), names.join(u','), placeholders.join(u','));
            SqliteStatement insert(connection, sql);
            bindChanged(insert);
            if (!insert.step())
                throw Failure(QStringLiteral("テーブル '%1' に書き込めませんでした").arg(tableName_));
            rowId = insert.columnInt64(0);
            // A write statement still in progress would make the COMMIT fail.
            insert.reset();
        } else {
            // With two set fields the names become "a"=?1 and "b"=?2, and the rowid takes the next
            // number, ?3.
            for (int i = 0; i < names.size(); ++i)
                names[i] += u'=' + placeholders[i];
            SqliteStatement update(connection, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3")
                                                   .arg(quoted(tableName_), names.join(u','))
                                                   .arg(changed.size() + 1));
            bindChanged(update);
            update.bindInt64(static_cast<int>(changed.size() + 1), rowId);
            update.step();
        }
        // Read back so that memory gets what the file holds, defaults included. An UPDATE that
        // matched no row is noticed here as well, and rolled back.
        SqliteStatement reread(
            connection, QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid=?1").arg(quoted(tableName_)));
        reread.bindInt64(1, rowId);
        if (!reread.step())
            throw Failure(QStringLiteral("テーブル '%1' のレコードが見つかりません").arg(tableName_));
        RowSet one;
        one.setFields(fields());
        one.addRow(reread, 1);
        for (int f = 0; f < fieldCount(); ++f)
            written.push_back(one.value(0, f));
        reread.reset();
        connection.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        rollbackQuietly(connection);
        throw;
    }

    int row = currentRow();
    if (state_ == State::Insert) {
        // Rows not yet read are only counted. The new id joins rowIds_ either way, so the later
        // read finds list and file equal.
        if (rowsDeferred())
            countAppendedDeferredRow(); // the file holds it when the rows are read
        else
            rows().appendRow(written);
        rowIds_.push_back(rowId);
        row = recordCount() - 1;
    } else {
        rows().replaceRow(row, written);
    }
    // Back to Browse before recordChanged is sent: fieldValue() would otherwise index the emptied
    // pending_.
    state_ = State::Browse;
    modified_ = false;
    pending_.clear();
    pendingSet_.clear();
    setCurrent(row, false);
    emit recordChanged();
}

// append() does not move the current row, so dropping a new record shows the one that was current
// before.
void Table::cancel() {
    if (state_ == State::Browse)
        return;
    state_ = State::Browse;
    modified_ = false;
    pending_.clear();
    pendingSet_.clear();
    emit recordChanged();
}

// The rowid, not the row number. During an insert it is still that of the record current before
// append().
std::int64_t Table::bookmark() const {
    if (currentRow() < 0)
        throw Failure(QStringLiteral("テーブル '%1' にカレントレコードがありません").arg(tableName_));
    return rowIds_[static_cast<std::size_t>(currentRow())];
}

void Table::gotoBookmark(std::int64_t bookmark) {
    const auto found = std::find(rowIds_.begin(), rowIds_.end(), bookmark);
    if (found == rowIds_.end())
        throw Failure(QStringLiteral("テーブル '%1' のレコードが見つかりません").arg(tableName_));
    moveTo(static_cast<int>(found - rowIds_.begin()));
}

// A Failure from post() passes through here, and the record stays pending.
void Table::beforeMove() {
    if (state_ == State::Browse)
        return;
    if (modified_)
        post();
    else
        cancel();
}

FieldValue Table::fieldValue(const QString& name) const {
    if (state_ == State::Browse)
        return DataSet::fieldValue(name);
    return pending_[static_cast<std::size_t>(fieldIndex(name))];
}

} // namespace hk
