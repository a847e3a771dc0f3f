// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/field_value.h"
#include "store/growing_buffer.h"

#include <QString>
#include <QVector>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace hk {

class SqliteStatement;

// A value as a data set keeps it: a tag and four bytes that hold a small number in
// place, or where the value stands in the data set's byte buffer: the eight bytes of
// a number too wide, or the length and then the UTF-8 of a text.
enum class KeptTag : unsigned char { Null, Integer, WideInteger, TenThousandths, Real, Text };
union KeptPayload {
    std::int32_t integer;        // Integer
    std::int32_t tenThousandths; // TenThousandths: the real is exactly keptReal(this)
    std::uint32_t offset;        // WideInteger, Real, Text
};

// The real that TenThousandths stands for: most decimals of the store (a count of
// 0.0001) come back from the engine as the double nearest to them, which this gives.
inline double keptReal(std::int32_t tenThousandths) {
    return tenThousandths / 10000.0;
}

namespace kept {
inline std::uint32_t append(GrowingBuffer<char>& bytes, const void* value, std::size_t size) {
    const std::size_t at = bytes.size();
    bytes.resize(at + size);
    if (size > 0) // an empty buffer may have no place to copy to
        std::memcpy(bytes.data() + at, value, size);
    return static_cast<std::uint32_t>(at); // the caller checks the buffer's size after the row
}
} // namespace kept

// Keeping a value: in the payload when it fits, else appended to bytes.
inline KeptTag keepInteger(std::int64_t value, KeptPayload& payload, GrowingBuffer<char>& bytes) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        payload.integer = static_cast<std::int32_t>(value);
        return KeptTag::Integer;
    }
    payload.offset = kept::append(bytes, &value, sizeof value);
    return KeptTag::WideInteger;
}

inline KeptTag keepReal(double value, KeptPayload& payload, GrowingBuffer<char>& bytes) {
    constexpr double kInPlace = 214748.0; // ten-thousandths that fit 32 bits; NaN is outside
    if (value > -kInPlace && value < kInPlace) {
        const auto units = static_cast<std::int32_t>(std::lrint(value * 10000.0));
        // Only the very same double, bit for bit (not -0.0 for 0.0).
        if (std::bit_cast<std::uint64_t>(keptReal(units)) == std::bit_cast<std::uint64_t>(value)) {
            payload.tenThousandths = units;
            return KeptTag::TenThousandths;
        }
    }
    payload.offset = kept::append(bytes, &value, sizeof value);
    return KeptTag::Real;
}

// The length goes first: one byte below 255, else 255 and four bytes.
inline KeptTag keepText(const char* text, std::size_t length, KeptPayload& payload,
                        GrowingBuffer<char>& bytes) {
    if (length < 0xFF) {
        const auto shortLength = static_cast<unsigned char>(length);
        payload.offset = kept::append(bytes, &shortLength, 1);
    } else {
        const unsigned char mark = 0xFF;
        const auto longLength = static_cast<std::uint32_t>(length);
        payload.offset = kept::append(bytes, &mark, 1);
        kept::append(bytes, &longLength, sizeof longLength);
    }
    kept::append(bytes, text, length);
    return KeptTag::Text;
}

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
    // One tag and one payload per cell, kept apart: a cell takes 5 bytes, not 8
    // (a hundred years of days is 620,500 cells in each data set over the history,
    // and a data set over the history is kept three times: in date order, best and
    // worst). Texts and the numbers too wide for a payload go to text.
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
    Cell textCell(const char* bytes, std::size_t byteCount); // its bytes go to the text buffer
    Cell cellFor(const FieldValue& value, FieldKind kind);

    QVector<FieldDef> fields_;
    std::shared_ptr<Cells> cells_; // none until the first cell
    int rowCount_ = 0;
};

} // namespace hk
