// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/date_time.h"
#include "values/decimal.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace hk {

class SqliteStatement;

// The kinds a field or a result column can have; declared column types carry them.
enum class FieldKind { Integer, Decimal, Date, DateTime, Time, Text };

// One field's value, or empty (null).
class FieldValue {
public:
    FieldValue() = default; // empty text
    static FieldValue null(FieldKind kind);
    static FieldValue integer(std::int64_t value);
    static FieldValue decimal(Decimal value);
    static FieldValue date(DateTime value);
    static FieldValue dateTime(DateTime value);
    static FieldValue time(DateTime value);
    static FieldValue text(const QString& value);

    FieldKind kind() const { return kind_; }
    bool isNull() const { return null_; }
    std::int64_t asInteger() const { return i_; }
    Decimal asDecimal() const { return Decimal::fromUnits(i_); }
    DateTime asDateTime() const { return d_; }
    const QString& asText() const { return text_; }

    bool operator==(const FieldValue& other) const;

private:
    static FieldValue number(FieldKind kind, std::int64_t value); // integer, decimal units
    static FieldValue day(FieldKind kind, DateTime value);        // date, date-time, time

    FieldKind kind_ = FieldKind::Text;
    bool null_ = true;
    std::int64_t i_ = 0; // integer, or decimal units
    double d_ = 0;       // date, date-time, time
    QString text_;
};

// The text a data-bound edit, a grid cell or the CSV export shows:
// integers as plain digits, decimals in their general text, dates as date text,
// date-times with the long time unless midnight, a time as H:mm:ss with all its
// hours; an empty value gives the empty text.
QString displayText(const FieldValue& value);

// The kind a declared column type carries (INTEGER, DECIMAL, DATE, DATETIME, TIME,
// TEXT, any letter case); none for other types.
std::optional<FieldKind> kindOfDeclaredType(const QString& declaredType);

// Storage forms of the store file (data/schema.sql explains them). Dates, date-times
// and times are kept as texts; these give and read those texts.
QByteArray storedText(const FieldValue& value);
// Fails with the conversion message of the kind when the text is not its form.
FieldValue valueFromStoredText(FieldKind kind, const char* bytes, int byteCount);
// Binds a value in its storage form; an empty value binds NULL.
void bindStored(SqliteStatement& statement, int index, const FieldValue& value);

} // namespace hk
