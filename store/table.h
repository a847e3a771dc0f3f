// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/data_set.h"

#include <vector>

namespace hk {

class Database;

// One table of the store, rows in the table's own order (rowid).
class Table : public DataSet {
    Q_OBJECT
public:
    enum class State { Browse, Insert, Edit };

    Table(const QString& name, Database& database, const QString& tableName, QObject* parent = nullptr);

    const QString& tableName() const { return tableName_; }
    // Opens the table; the first record becomes current (none when empty). The
    // values are read when one is first asked for.
    void open();
    void close() override;

    State state() const { return state_; }
    // Starts a pending record that goes to the end of the table; a pending record
    // already there is dropped, never written.
    void append();
    // Edit state on the current record; on a table without records, a new pending record.
    void edit();
    // Sets a field of the pending record (fails outside insert and edit state). A value
    // of another kind is taken only where nothing is lost: an integer into a decimal or
    // text field, a date-time into a date field (its day), a date or date-time as a time.
    void setField(const QString& name, const FieldValue& value);
    bool isModified() const { return modified_; }
    // Writes the pending record in its own transaction; it stays current.
    // Fails with the engine's message and keeps the pending record.
    void post();
    // Drops the pending record.
    void cancel();

    FieldValue fieldValue(const QString& name) const override;

    // The current record's identity, and the way back to it (fails when it is gone).
    std::int64_t bookmark() const;
    void gotoBookmark(std::int64_t bookmark);

protected:
    // Every move (move-to-last included) first posts the pending record when a field
    // was set since append or edit, and drops it otherwise.
    void beforeMove() override;
    RowSet readDeferredRows() const override;

private:
    QString selectAllSql() const;

    Database& database_;
    QString tableName_;
    State state_ = State::Browse;
    bool modified_ = false;
    std::vector<FieldValue> pending_;
    std::vector<bool> pendingSet_;
    std::vector<std::int64_t> rowIds_;
};

} // namespace hk
