#include "store/row_set.h"

#include "store/sqlite_connection.h"
#include "values/conversions.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hk {

void RowSet::setFields(QVector<FieldDef> fields) {
    fields_ = std::move(fields);
}

void RowSet::clear() {
    fields_.clear();
    tags_.clear();
    payloads_.clear();
    text_.clear();
    rowCount_ = 0;
}

namespace {

// Reallocates only when more than an eighth is unused, to the size and a
// thirty-second more.
template <typename Buffer> void trimBuffer(Buffer& buffer) {
    const std::size_t size = buffer.size();
    if (buffer.capacity() - size <= size / 8)
        return;
    Buffer trimmed;
    trimmed.reserve(size + size / 32);
    trimmed.assign(buffer.begin(), buffer.end());
    buffer.swap(trimmed);
}

} // namespace

void RowSet::trimExcess() {
    trimBuffer(tags_);
    trimBuffer(payloads_);
    trimBuffer(text_);
}

void RowSet::beginRow() {}

void RowSet::addCell(const Cell& cell) {
    tags_.push_back(cell.tag);
    payloads_.push_back(cell.payload);
}

void RowSet::setCell(std::size_t index, const Cell& cell) {
    tags_[index] = cell.tag;
    payloads_[index] = cell.payload;
}

void RowSet::addNull() {
    addCell(Cell());
}

void RowSet::addInteger(std::int64_t value) {
    Cell cell;
    cell.tag = Int;
    cell.payload.i = value;
    addCell(cell);
}

void RowSet::addReal(double value) {
    Cell cell;
    cell.tag = Real;
    cell.payload.d = value;
    addCell(cell);
}

RowSet::Cell RowSet::textCell(const char* bytes, int byteCount) {
    if (text_.size() + static_cast<std::size_t>(byteCount) > std::numeric_limits<std::uint32_t>::max())
        throw Failure(QStringLiteral("結果が大きすぎます"));
    Cell cell;
    cell.tag = Text;
    cell.payload.text.offset = static_cast<std::uint32_t>(text_.size());
    cell.payload.text.length = static_cast<std::uint32_t>(byteCount);
    text_.append(bytes, static_cast<std::size_t>(byteCount));
    return cell;
}

void RowSet::addTextUtf8(const char* bytes, int byteCount) {
    addCell(textCell(bytes, byteCount));
}

void RowSet::endRow() {
    ++rowCount_;
}

// A row's cells are placed in one go: room for all of them first, then each one
// set where it stands. This is the loop every reading runs for every value.
void RowSet::addRow(const SqliteStatement& statement, int firstColumn) {
    const std::size_t columns = static_cast<std::size_t>(std::max(statement.columnCount() - firstColumn, 0));
    cells_.resize(columns);
    statement.readCells(firstColumn, cells_.data());
    const std::size_t base = tags_.size();
    tags_.resize(base + columns);
    payloads_.resize(base + columns);
    for (std::size_t c = 0; c < columns; ++c) {
        const StoredCell& stored = cells_[c];
        Cell cell;
        switch (stored.storageClass) {
        case StorageClass::Integer:
            cell.tag = Int;
            cell.payload.i = stored.integer;
            break;
        case StorageClass::Real:
            cell.tag = Real;
            cell.payload.d = stored.real;
            break;
        case StorageClass::Null:
            break;
        default: // text; a blob is read as its bytes
            cell = textCell(stored.text, stored.bytes);
        }
        setCell(base + c, cell);
    }
    endRow();
}

FieldValue RowSet::value(int row, int field) const {
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(fields_.size()) +
                              static_cast<std::size_t>(field);
    const Payload& cell = payloads_[index];
    const FieldKind kind = fields_[field].kind;
    const auto realText = [&] { return QString::number(cell.d, 'g', 17); };
    switch (tags_[index]) {
    case Null:
        return FieldValue::null(kind);
    case Int:
        switch (kind) {
        case FieldKind::Integer:
            return FieldValue::integer(cell.i);
        case FieldKind::Decimal:
            // A whole decimal comes back as an integer from a DECIMAL (numeric) column.
            return FieldValue::decimal(roundToDecimal(static_cast<long double>(cell.i)));
        case FieldKind::Text:
            return FieldValue::text(integerText(cell.i));
        default:
            throw Failure(notDateMessage(integerText(cell.i)));
        }
    case Real:
        switch (kind) {
        case FieldKind::Integer:
            // The average of integers: the fraction is dropped, toward zero.
            return FieldValue::integer(roundUnitsTiesEven(std::truncl(static_cast<long double>(cell.d))));
        case FieldKind::Decimal:
            return FieldValue::decimal(decimalFromDouble(cell.d));
        case FieldKind::Text:
            return FieldValue::text(realText());
        default:
            throw Failure(notDateMessage(realText()));
        }
    case Text:
        return valueFromStoredText(kind, text_.data() + cell.text.offset, static_cast<int>(cell.text.length));
    }
    return FieldValue::null(kind);
}

RowSet::Cell RowSet::cellFor(const FieldValue& value, FieldKind kind) {
    Cell cell;
    if (value.isNull())
        return cell;
    if (value.kind() != kind)
        throw Failure(QStringLiteral("値の種類が項目と合いません"));
    switch (kind) {
    case FieldKind::Integer:
        cell.tag = Int;
        cell.payload.i = value.asInteger();
        return cell;
    case FieldKind::Decimal:
        cell.tag = Real;
        cell.payload.d = value.asDecimal().toDouble();
        return cell;
    default: {
        const QByteArray bytes = storedText(value);
        return textCell(bytes.constData(), static_cast<int>(bytes.size()));
    }
    }
}

void RowSet::replaceRow(int row, const std::vector<FieldValue>& values) {
    for (int f = 0; f < fields_.size(); ++f) {
        const Cell cell = cellFor(values[static_cast<std::size_t>(f)], fields_[f].kind);
        setCell(static_cast<std::size_t>(row) * static_cast<std::size_t>(fields_.size()) +
                    static_cast<std::size_t>(f),
                cell);
    }
}

void RowSet::appendRow(const std::vector<FieldValue>& values) {
    std::vector<Cell> row;
    for (int f = 0; f < fields_.size(); ++f)
        row.push_back(cellFor(values[static_cast<std::size_t>(f)], fields_[f].kind));
    beginRow();
    for (const Cell& cell : row)
        addCell(cell);
    endRow();
}

} // namespace hk
