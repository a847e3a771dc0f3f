#pragma once

#include "store/field_value.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <string>
#include <vector>

namespace hk {

class SqliteStatement;

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
};

// Rows read from one statement, kept compactly: numbers in place, text as UTF-8
// in one buffer, converted only when a value is asked for.
class RowSet {
public:
    // Keeps the rows already read: kinds may be settled after reading.
    void setFields(QVector<FieldDef> fields);
    const QVector<FieldDef>& fields() const { return fields_; }
    int rowCount() const { return rowCount_; }
    void clear();

    // Building, one row after another.
    void beginRow();
    void addNull();
    void addInteger(std::int64_t value);
    void addReal(double value);
    void addTextUtf8(const char* bytes, int byteCount);
    void endRow();
    // The statement's current row from firstColumn on, as one row.
    void addRow(const SqliteStatement& statement, int firstColumn);

    FieldValue value(int row, int field) const;
    void replaceRow(int row, const std::vector<FieldValue>& values);
    void appendRow(const std::vector<FieldValue>& values);

    // Gives back the room the buffers grew into while rows were added, keeping a
    // little for a re-read that finds a row more.
    void trimExcess();

private:
    enum Tag : unsigned char { Null, Int, Real, Text };
    union Payload {
        std::int64_t i;
        double d;
        struct {
            std::uint32_t offset;
            std::uint32_t length;
        } text;
    };
    struct Cell {
        Tag tag = Null;
        Payload payload{0};
    };
    void addCell(const Cell& cell);
    void setCell(std::size_t index, const Cell& cell);
    Cell textCell(const char* bytes, int byteCount); // its bytes go to the text buffer
    Cell cellFor(const FieldValue& value, FieldKind kind);

    QVector<FieldDef> fields_;
    // One tag and one payload per cell, kept apart: a cell takes 9 bytes, not 16
    // (a hundred years of days is 620,500 cells in each data set over the history).
    std::vector<Tag> tags_;
    std::vector<Payload> payloads_;
    std::string text_;
    int rowCount_ = 0;
};

// A table or a query opened as a data set: its rows, its fields by name and its
// current record. Every change is announced so that bound controls follow.
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(const QString& name, QObject* parent = nullptr);

    bool isActive() const { return active_; }
    virtual void close();

    int fieldCount() const { return rows_.fields().size(); }
    const FieldDef& fieldDef(int index) const { return rows_.fields()[index]; }
    // Case-insensitive; -1 when absent.
    int findField(const QString& name) const;
    // Case-insensitive; fails with "項目 '%s' が見つかりません".
    int fieldIndex(const QString& name) const;

    int recordCount() const { return rows_.rowCount(); }
    // -1 when there is no current record.
    int currentRow() const { return current_; }
    // Past the last row: set by next() on the last row, cleared by every other move.
    bool isEof() const { return eof_; }
    void first();
    void next();
    virtual void last();
    void moveTo(int row);

    FieldValue value(int row, int field) const;
    QString displayText(int row, int field) const;
    // Of the current record (the pending one while editing); empty without one.
    virtual FieldValue fieldValue(const QString& name) const;
    QString fieldText(const QString& name) const;

signals:
    void opened();
    void closed();
    void currentChanged(); // the current record moved
    void recordChanged();  // the current record's values changed (append, set field, post, cancel)

protected:
    // Runs before every move; a table ends its pending record here.
    virtual void beforeMove() {}
    void setRows(RowSet&& rows);
    RowSet& rows() { return rows_; }
    // Empty rows holding the room of the last reading, for the next one: a re-open
    // fills pages already there instead of growing new ones. Only while closed.
    RowSet takeRows();
    void setCurrent(int row, bool eof);

private:
    RowSet rows_;
    bool active_ = false;
    int current_ = -1;
    bool eof_ = false;
};

} // namespace hk
