// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/field_value.h"
#include "store/growing_buffer.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>
#include <vector>

namespace hk {

class SqliteStatement;

// A value as a data set keeps it: a number in place, or where its bytes stand in
// the data set's text buffer.
enum class KeptTag : unsigned char { Null, Integer, Real, Text };
union KeptPayload {
    std::int64_t integer;
    double real;
    struct {
        std::uint32_t offset;
        std::uint32_t length;
    } text;
};

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
};

// Rows read from one statement, kept compactly: numbers in place, text as UTF-8
// in one buffer, converted only when a value is asked for. A copy shares the
// cells until one of the two changes, which then takes cells of its own: a
// reader can keep the rows as they were at no cost while the original reads
// again or is edited.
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
    using Tag = KeptTag;
    using Payload = KeptPayload;
    struct Cell {
        Tag tag = Tag::Null;
        Payload payload{0};
    };
    // One tag and one payload per cell, kept apart: a cell takes 9 bytes, not 16
    // (a hundred years of days is 620,500 cells in each data set over the history).
    struct Cells {
        GrowingBuffer<Tag> tags;
        GrowingBuffer<Payload> payloads;
        GrowingBuffer<char> text;
    };
    const Cells& cells() const;
    // The cells to change: copied first while another row set shares them.
    Cells& ownCells();
    void addCell(const Cell& cell);
    void setCell(std::size_t index, const Cell& cell);
    Cell textCell(const char* bytes, int byteCount); // its bytes go to the text buffer
    Cell cellFor(const FieldValue& value, FieldKind kind);

    QVector<FieldDef> fields_;
    std::shared_ptr<Cells> cells_; // none until the first cell
    int rowCount_ = 0;
};

} // namespace hk
