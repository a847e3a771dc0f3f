// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/row_set.h"

#include "store/sqlite_connection.h"
#include "values/conversions.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace hk {

// Keeps a result as one flat run of cells, row after row, each a tag and a payload, with texts and
// wide numbers in a shared byte buffer. Changes to the cells go through ownCells, which first
// parts from any copy sharing them, while value reads through cells and converts to the kind the
// field has at that moment. A cell is found by row times field count plus field, so each row must
// add exactly one cell per field. The fields can therefore change kind after the rows are read,
// but not number.
void RowSet::setFields(QVector<FieldDef> fields) {
    fields_ = std::move(fields);
}

void RowSet::clear() {
    fields_.clear();
    rowCount_ = 0;
    if (!cells_)
        return;
    // Letting go of shared cells avoids copying them only to empty the copy.
    if (cells_.use_count() > 1) {
        cells_.reset(); // the other row sets keep them
        return;
    }
    // The room stays, for rows read again.
    cells_->tags.clear();
    cells_->payloads.clear();
    cells_->text.clear();
}

// Before the first cell there is nothing allocated, so one static empty set stands in and readers
// need no null check.
const RowSet::Cells& RowSet::cells() const {
    static const Cells none;
    return cells_ ? *cells_ : none;
}

// Every change to the cells must start here: writing through cells_ directly would also alter the
// rows of each copy that shares them.
RowSet::Cells& RowSet::ownCells() {
    if (!cells_)
        cells_ = std::make_shared<Cells>();
    else if (cells_.use_count() > 1)
        cells_ = std::make_shared<Cells>(*cells_);
    return *cells_;
}

namespace {

// Only when more than an eighth is unused, to the size and a thirty-second more.
template <typename Buffer> void trimBuffer(Buffer& buffer) {
    const std::size_t size = buffer.size();
    // With 800 used of 1000, 200 is more than 100, so the buffer shrinks to 825; with 800 of 900
    // it is left alone.
    if (buffer.capacity() - size > size / 8)
        buffer.shrinkTo(size + size / 32);
}

} // namespace

void RowSet::trimExcess() {
    if (!cells_ || cells_.use_count() > 1) // shared cells were trimmed when they were read
        return;
    trimBuffer(cells_->tags);
    trimBuffer(cells_->payloads);
    trimBuffer(cells_->text);
}

// Nothing to record: a row starts where the cells before it end.
void RowSet::beginRow() {}

void RowSet::addCell(const Cell& cell) {
    Cells& own = ownCells();
    own.tags.push_back(cell.tag);
    own.payloads.push_back(cell.payload);
}

void RowSet::setCell(std::size_t index, const Cell& cell) {
    Cells& own = ownCells();
    own.tags[index] = cell.tag;
    own.payloads[index] = cell.payload;
}

void RowSet::addNull() {
    addCell(Cell());
}

void RowSet::addInteger(std::int64_t value) {
    Cell cell;
    // 3000000000 does not fit 32 bits, so its eight bytes go to the text buffer and the payload
    // holds their offset.
    cell.tag = keepInteger(value, cell.payload, ownCells().text);
    addCell(cell);
}

void RowSet::addReal(double value) {
    Cell cell;
    // 12.34 becomes 123400 in place; a third would come back as 0.3333, so its eight bytes are
    // kept instead.
    cell.tag = keepReal(value, cell.payload, ownCells().text);
    addCell(cell);
}

namespace {

// Text offsets are 32 bits wide.
void checkTextSize(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw Failure(QStringLiteral("結果が大きすぎます"));
}

} // namespace

RowSet::Cell RowSet::textCell(const char* bytes, std::size_t byteCount) {
    GrowingBuffer<char>& text = ownCells().text;
    // Five is the longest length prefix, a mark and four bytes. Checking before the append keeps
    // both offset and length within 32 bits.
    checkTextSize(text.size() + 5 + byteCount);
    Cell cell;
    cell.tag = keepText(bytes, byteCount, cell.payload, text);
    return cell;
}

void RowSet::addTextUtf8(const char* bytes, int byteCount) {
    addCell(textCell(bytes, static_cast<std::size_t>(byteCount)));
}

void RowSet::endRow() {
    ++rowCount_;
}

// Room for the row's cells first, then the statement sets each where it stands:
// this runs for every value of every reading.
void RowSet::addRow(const SqliteStatement& statement, int firstColumn) {
    const std::size_t columns = static_cast<std::size_t>(std::max(statement.columnCount() - firstColumn, 0));
    Cells& own = ownCells();
    const std::size_t base = own.tags.size();
    own.tags.resize(base + columns);
    own.payloads.resize(base + columns);
    // The pointers are taken after both resizes, which may move the buffers; while the cells are
    // set only the text buffer grows.
    statement.keepCells(firstColumn, own.tags.data() + base, own.payloads.data() + base, own.text);
    checkTextSize(own.text.size()); // before anyone reads the row's offsets
    endRow();
}

namespace {

// The engine types each value, not each column, so an integer can turn up under any kind of field;
// kinds other than these three expect a date and fail.
FieldValue integerValue(std::int64_t integer, FieldKind kind) {
    switch (kind) {
    case FieldKind::Integer:
        return FieldValue::integer(integer);
    case FieldKind::Decimal:
        // A whole decimal comes back as an integer from a DECIMAL (numeric) column.
        return FieldValue::decimal(roundToDecimal(static_cast<long double>(integer)));
    case FieldKind::Text:
        return FieldValue::text(integerText(integer));
    default:
        throw Failure(notDateMessage(integerText(integer)));
    }
}

FieldValue realValue(double real, FieldKind kind) {
    // Seventeen significant digits tell any two doubles apart.
    const auto realText = [&] { return QString::number(real, 'g', 17); };
    switch (kind) {
    case FieldKind::Integer:
        // The average of integers: the fraction is dropped, toward zero.
        return FieldValue::integer(roundUnitsTiesEven(std::truncl(static_cast<long double>(real))));
    case FieldKind::Decimal:
        return FieldValue::decimal(decimalFromDouble(real));
    case FieldKind::Text:
        return FieldValue::text(realText());
    default:
        throw Failure(notDateMessage(realText()));
    }
}

// Numbers stand at any byte offset after texts of any length, so they are copied out rather than
// read through a possibly misaligned pointer.
template <typename T> T wideAt(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

FieldValue textValue(const char* at, FieldKind kind) {
    // Unsigned matters: as a signed char the mark 0xFF would be -1 and pass for a short length. A
    // text of 254 bytes starts after one byte, one of 300 after five.
    const auto length = static_cast<unsigned char>(*at);
    if (length < 0xFF)
        return valueFromStoredText(kind, at + 1, length);
    return valueFromStoredText(kind, at + 5, static_cast<int>(wideAt<std::uint32_t>(at + 1)));
}

} // namespace

FieldValue RowSet::value(int row, int field) const {
    // With four fields, row 2, field 1 is cell 9. Neither row nor field is checked here, so the
    // caller must keep both in range.
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(fields_.size()) +
                              static_cast<std::size_t>(field);
    const Cells& kept = cells();
    const Payload cell = kept.payloads[index];
    const FieldKind kind = fields_[field].kind;
    const char* bytes = kept.text.data();
    switch (kept.tags[index]) {
    case Tag::Null:
        return FieldValue::null(kind);
    case Tag::Integer:
        return integerValue(cell.integer, kind);
    case Tag::WideInteger:
        return integerValue(wideAt<std::int64_t>(bytes + cell.offset), kind);
    case Tag::TenThousandths:
        return realValue(keptReal(cell.tenThousandths), kind);
    case Tag::Real:
        return realValue(wideAt<double>(bytes + cell.offset), kind);
    case Tag::Text:
        return textValue(bytes + cell.offset, kind);
    }
    return FieldValue::null(kind);
}

// Null is accepted for any field before the kinds are compared. Texts and wide numbers are
// appended to the byte buffer here, before the cell itself is placed.
RowSet::Cell RowSet::cellFor(const FieldValue& value, FieldKind kind) {
    Cell cell;
    if (value.isNull())
        return cell;
    if (value.kind() != kind)
        throw Failure(QStringLiteral("値の種類が項目と合いません"));
    switch (kind) {
    case FieldKind::Integer:
        cell.tag = keepInteger(value.asInteger(), cell.payload, ownCells().text);
        return cell;
    case FieldKind::Decimal:
        // Kept as a real, like one fetched from the engine, so value reads both back the same way.
        cell.tag = keepReal(value.asDecimal().toDouble(), cell.payload, ownCells().text);
        return cell;
    default: {
        const QByteArray bytes = storedText(value);
        return textCell(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    }
}

// Needs a value for every field, in field order. The bytes of a replaced text stay in the buffer,
// with no cell of this row pointing to them.
void RowSet::replaceRow(int row, const std::vector<FieldValue>& values) {
    for (int f = 0; f < fields_.size(); ++f) {
        const Cell cell = cellFor(values[static_cast<std::size_t>(f)], fields_[f].kind);
        setCell(static_cast<std::size_t>(row) * static_cast<std::size_t>(fields_.size()) +
                    static_cast<std::size_t>(f),
                cell);
    }
}

void RowSet::appendRow(const std::vector<FieldValue>& values) {
    // All values are converted before any cell is added: a wrong kind throws while the row is
    // still only here, and a half-added row would shift every later cell.
    std::vector<Cell> row;
    row.reserve(static_cast<std::size_t>(fields_.size()));
    for (int f = 0; f < fields_.size(); ++f)
        row.push_back(cellFor(values[static_cast<std::size_t>(f)], fields_[f].kind));
    beginRow();
    for (const Cell& cell : row)
        addCell(cell);
    endRow();
}

} // namespace hk
