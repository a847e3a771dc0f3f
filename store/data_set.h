// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/row_set.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QVector>

namespace hk {

// A table or a query opened as a data set: its rows, its fields by name and its
// current record. Every change is announced so that bound controls follow.
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(const QString& name, QObject* parent = nullptr);

    bool isActive() const {
        finishOpenIfWaiting();
        return active_;
    }
    virtual void close();

    int fieldCount() const { return static_cast<int>(fields().size()); }
    const QVector<FieldDef>& fields() const {
        finishOpenIfWaiting();
        return rows_.fields();
    }
    const FieldDef& fieldDef(int index) const { return fields()[index]; }
    // Case-insensitive; -1 when absent.
    int findField(const QString& name) const;
    // Case-insensitive; fails with "項目 '%s' が見つかりません".
    int fieldIndex(const QString& name) const;

    int recordCount() const {
        finishOpenIfWaiting();
        return rowsDeferred_ ? deferredRowCount_ : rows_.rowCount();
    }
    // -1 when there is no current record.
    int currentRow() const {
        finishOpenIfWaiting();
        return current_;
    }
    // Past the last row: set by next() on the last row, cleared by every other move.
    bool isEof() const {
        finishOpenIfWaiting();
        return eof_;
    }
    void first();
    void next();
    // On a data set whose open is still waiting, the move is made when it opens.
    virtual void last();
    void moveTo(int row);

    FieldValue value(int row, int field) const;
    QString displayText(int row, int field) const;
    // Every row as read, for a reader that keeps them as they are while the data
    // set reads again or is edited (the report's pages). Costs nothing: the copy
    // shares the cells until one side changes.
    RowSet rowsAsRead() const {
        finishOpenIfWaiting();
        readRowsIfDeferred();
        return rows_;
    }
    // Of the current record (the pending one while editing); empty without one.
    virtual FieldValue fieldValue(const QString& name) const;
    QString fieldText(const QString& name) const;

    // An open that was left to finish later (Query::setOpensWhenAsked): it finishes
    // here, or at the first look at the data set, whichever comes first. Fails as
    // the open would have; the data set then stays closed.
    bool isOpenWaiting() const { return openWaiting_; }
    void finishOpen();
    // The same a part at a time, for reading between the turns of the event loop:
    // reads until the deadline and finishes the open once nothing is left to read
    // (true), or keeps what it read for the next call, for finishOpen or for the
    // first look (false). Fails as finishOpen.
    bool finishOpenBy(const QDeadlineTimer& deadline);
    // Forgets what finishOpenBy has read so far: the open reads from the first row
    // again. Before a write, which would change what is left to read.
    void restartOpen();

    // While one lives, the moves of the data set are not announced one by one;
    // when the last one ends, a move is announced once. For a walk over every row
    // that nobody sees between two rows (the CSV export): the controls that follow
    // the data set catch up once, also when the walk ends early by a failure.
    class MovesAnnouncedOnce {
    public:
        explicit MovesAnnouncedOnce(DataSet& dataSet);
        ~MovesAnnouncedOnce();
        MovesAnnouncedOnce(const MovesAnnouncedOnce&) = delete;
        MovesAnnouncedOnce& operator=(const MovesAnnouncedOnce&) = delete;

    private:
        DataSet& dataSet_;
    };

signals:
    void opened();
    void closed();
    void currentChanged(); // the current record moved
    void recordChanged();  // the current record's values changed (append, set field, post, cancel)

protected:
    // Until finishOpen, the data set stays closed to everyone watching it.
    void leaveOpenWaiting() { openWaiting_ = true; }
    virtual void completeOpen() {}
    // A part of a waiting open, until the deadline: true when all is read and
    // completeOpen only has to finish it.
    virtual bool readOpenUntil(const QDeadlineTimer& deadline) {
        Q_UNUSED(deadline);
        return true;
    }
    virtual void forgetOpenRead() {}
    // Runs before every move; a table ends its pending record here.
    virtual void beforeMove() {}
    void setRows(RowSet&& rows);
    // Opened with its fields and number of rows known and the values read only
    // when one is first asked for (readDeferredRows): a data set that nobody
    // looks at costs no reading. Appending to it only counts the row.
    void setDeferredRows(QVector<FieldDef> fields, int rowCount);
    bool rowsDeferred() const { return rowsDeferred_; }
    void countAppendedDeferredRow() { ++deferredRowCount_; }
    virtual RowSet readDeferredRows() const { return {}; }
    // The rows with their values: read now if they were deferred.
    RowSet& rows();
    // Empty rows holding the room of the last reading, for the next one: a re-open
    // fills pages already there instead of growing new ones. Only while closed, or
    // while the rows that replace them are read with nobody looking in between.
    RowSet takeRows();
    void setCurrent(int row, bool eof);

private:
    void readRowsIfDeferred() const;
    void finishOpenIfWaiting() const {
        if (openWaiting_)
            const_cast<DataSet*>(this)->finishOpen(); // data sets are never made const
    }

    // Filled on first use when deferred, so also from const readers.
    mutable RowSet rows_;
    mutable bool rowsDeferred_ = false;
    int deferredRowCount_ = 0;
    bool openWaiting_ = false;
    int movesHeld_ = 0;
    bool moveHeldBack_ = false;
    bool lastWhenOpen_ = false;
    bool active_ = false;
    int current_ = -1;
    bool eof_ = false;
};

} // namespace hk
