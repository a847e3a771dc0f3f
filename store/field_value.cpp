// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/field_value.h"

#include "store/sqlite_connection.h"
#include "values/conversions.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <cstdlib>
#include <string_view>

namespace hk {

// Carries field values between memory, the store file and the screen. A value holds its kind, an
// empty flag and one payload: an integer that also serves for decimal units, a double for the
// three date and time kinds, or a text. bindStored sends numbers to SQLite as numbers and dates
// and times as the texts storedText builds, and valueFromStoredText parses such texts back
// strictly, throwing a Failure on a mismatch. displayText is a separate path for people: it drops
// the milliseconds of a time, for instance, so its result is no substitute for the stored form.
FieldValue FieldValue::number(FieldKind kind, std::int64_t value) {
    FieldValue v = null(kind);
    v.null_ = false;
    v.i_ = value;
    return v;
}

// The kind is taken as given; the callers date, dateTime and time pass only kinds whose payload is
// d_.
FieldValue FieldValue::day(FieldKind kind, DateTime value) {
    FieldValue v = null(kind);
    v.null_ = false;
    v.d_ = value;
    return v;
}

// null_ starts out true, so setting the kind is enough. number and day build on this and then
// clear the flag.
FieldValue FieldValue::null(FieldKind kind) {
    FieldValue v;
    v.kind_ = kind;
    return v;
}

FieldValue FieldValue::integer(std::int64_t value) {
    return number(FieldKind::Integer, value);
}

// Keeps the whole units, so asDecimal rebuilds the value from an integer and equality needs no
// floating point.
FieldValue FieldValue::decimal(Decimal value) {
    return number(FieldKind::Decimal, value.units());
}

FieldValue FieldValue::date(DateTime value) {
    return day(FieldKind::Date, value);
}

FieldValue FieldValue::dateTime(DateTime value) {
    return day(FieldKind::DateTime, value);
}

FieldValue FieldValue::time(DateTime value) {
    return day(FieldKind::Time, value);
}

// The default kind is already Text. An empty string gives a value that is not null, distinct from
// null(FieldKind::Text).
FieldValue FieldValue::text(const QString& value) {
    FieldValue v;
    v.null_ = false;
    v.text_ = value;
    return v;
}

// The kind is part of the value: an Integer 5 differs from a Decimal of 5 units, though both hold
// 5 in i_. Unlike NULL in SQL, two empty values of one kind are equal.
bool FieldValue::operator==(const FieldValue& other) const {
    if (kind_ != other.kind_ || null_ != other.null_)
        return false;
    if (null_)
        return true;
    switch (kind_) {
    case FieldKind::Integer:
    case FieldKind::Decimal:
        return i_ == other.i_;
    case FieldKind::Date:
    case FieldKind::DateTime:
    case FieldKind::Time:
        // Compared without snapping to milliseconds, so two values that store as the same text can
        // still be unequal.
        return d_ == other.d_;
    case FieldKind::Text:
        return text_ == other.text_;
    }
    return false;
}

namespace {

// An elapsed time split on the millisecond grid; hours are not wrapped at a day.
struct Elapsed {
    bool negative;
    std::int64_t hours;
    int minutes, seconds, msec;
};

// For -5400000 ms this gives negative, 1 hour and 30 minutes: 5400000 / 60000 is 90, and 90 % 60
// is 30. The sign is kept apart so that the parts are never negative.
Elapsed elapsedOf(DateTime value) {
    const std::int64_t ms = toMilliseconds(value);
    // Negated as unsigned, because the smallest 64-bit integer has no positive counterpart and
    // negating it as signed would overflow.
    const std::uint64_t magnitude =
        ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
    return {ms < 0, static_cast<std::int64_t>(magnitude / 3600000), static_cast<int>(magnitude / 60000 % 60),
            static_cast<int>(magnitude / 1000 % 60), static_cast<int>(magnitude % 1000)};
}

// Milliseconds are cut off, not rounded: 59999 ms shows as 0:00:59.
QString elapsedText(DateTime value) {
    const Elapsed e = elapsedOf(value);
    return QString::asprintf("%s%lld:%02d:%02d", e.negative ? "-" : "", static_cast<long long>(e.hours),
                             e.minutes, e.seconds);
}

// Reads stored texts piece by piece; any surprise makes the whole text invalid.
class StoredTextReader {
public:
    // Holds only a view, so the bytes must outlive the reader.
    explicit StoredTextReader(std::string_view text) : text_(text) {}

    // Takes exactly count digits, so "7" fails where two are asked for; out is then left
    // unchanged.
    bool digits(int count, int& out) {
        std::int64_t value = 0;
        if (!digitsUpTo(count, count, value))
            return false;
        out = static_cast<int>(value);
        return true;
    }
    // At least one and at most maxCount digits.
    bool digitsUpTo(int minCount, int maxCount, std::int64_t& out) {
        out = 0;
        int n = 0;
        // Stops at maxCount even if more digits follow; the surplus stays for the next step, which
        // then fails on it. The limit also keeps the sum in range. Digits consumed before a
        // failure are not given back.
        while (n < maxCount && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            out = out * 10 + (text_[pos_++] - '0');
            ++n;
        }
        return n >= minCount;
    }
    // Moves on only when the character matches, so it can also probe for an optional sign or dot.
    bool literal(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    bool atEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The shape alone is not enough: "2023-02-30" passes the digit steps and is refused by
// isValidDate.
bool readDate(StoredTextReader& in, CalendarDate& date) {
    return in.digits(4, date.year) && in.literal('-') && in.digits(2, date.month) && in.literal('-') &&
           in.digits(2, date.day) && isValidDate(date.year, date.month, date.day);
}

// "HH:MM:SS" with an optional ".SSS".
bool readClock(StoredTextReader& in, TimeOfDay& time) {
    if (!(in.digits(2, time.hour) && in.literal(':') && in.digits(2, time.minute) && in.literal(':') &&
          in.digits(2, time.second)))
        return false;
    time.msec = 0;
    // A dot commits to exactly three digits: "12:30:00.5" is invalid, "12:30:00.500" is not.
    if (in.literal('.') && !in.digits(3, time.msec))
        return false;
    return time.hour < 24 && time.minute < 60 && time.second < 60;
}

std::optional<DateTime> parseDate(std::string_view text) {
    StoredTextReader in(text);
    CalendarDate date;
    // The end check turns away a date followed by a time, which would otherwise lose its time
    // unnoticed.
    if (!readDate(in, date) || !in.atEnd())
        return std::nullopt;
    return encodeDate(date.year, date.month, date.day);
}

// The time part may be missing (midnight) or come without milliseconds: both
// forms are what a person typing into the sqlite3 shell would write.
std::optional<DateTime> parseDateTime(std::string_view text) {
    StoredTextReader in(text);
    CalendarDate date;
    TimeOfDay time;
    if (!readDate(in, date))
        return std::nullopt;
    // Anything after the date must be one space and a full clock time; a "T" between them is
    // refused.
    if (!in.atEnd() && !(in.literal(' ') && readClock(in, time)))
        return std::nullopt;
    if (!in.atEnd())
        return std::nullopt;
    return encodeDateTime(date, time);
}

// Hours take one to nine digits and may pass 23, so "30:00:00" is valid here though readClock
// would refuse it.
std::optional<DateTime> parseElapsed(std::string_view text) {
    StoredTextReader in(text);
    const bool negative = in.literal('-');
    std::int64_t hours = 0;
    int minutes = 0, seconds = 0, msec = 0;
    if (!(in.digitsUpTo(1, 9, hours) && in.literal(':') && in.digits(2, minutes) && in.literal(':') &&
          in.digits(2, seconds)))
        return std::nullopt;
    if (in.literal('.') && !in.digits(3, msec))
        return std::nullopt;
    if (!in.atEnd() || minutes >= 60 || seconds >= 60)
        return std::nullopt;
    // "-1:30:00.250" gives (90 * 60 + 0) * 1000 + 250 = 5400250, negated as a whole afterwards.
    // Nine digits of hours stay near 3.6e15 ms, well inside 64 bits.
    const std::int64_t ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + msec;
    return fromMilliseconds(negative ? -ms : ms);
}

} // namespace

QString displayText(const FieldValue& value) {
    if (value.isNull())
        return QString();
    switch (value.kind()) {
    case FieldKind::Integer:
        return integerText(value.asInteger());
    case FieldKind::Decimal:
        return generalText(value.asDecimal());
    case FieldKind::Date:
        return dateText(value.asDateTime());
    case FieldKind::DateTime:
        return dateTimeText(value.asDateTime());
    case FieldKind::Time:
        return elapsedText(value.asDateTime());
    case FieldKind::Text:
        return value.asText();
    }
    return QString();
}

// The whole name must match, so "DECIMAL(10,2)" or "VARCHAR" gives none.
std::optional<FieldKind> kindOfDeclaredType(const QString& declaredType) {
    static const struct {
        const char* name;
        FieldKind kind;
    } kKinds[] = {{"INTEGER", FieldKind::Integer}, {"DECIMAL", FieldKind::Decimal},
                  {"DATE", FieldKind::Date},       {"DATETIME", FieldKind::DateTime},
                  {"TIME", FieldKind::Time},       {"TEXT", FieldKind::Text}};
    for (const auto& k : kKinds) {
        if (declaredType.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.kind;
    }
    return std::nullopt;
}

QByteArray storedText(const FieldValue& value) {
    // An empty value and an empty text both give no bytes; callers that must tell them apart have
    // to ask isNull first, as bindStored does.
    if (value.isNull())
        return QByteArray();
    switch (value.kind()) {
    case FieldKind::Date: {
        // Only the calendar day is written; a time of day in the value is dropped.
        const CalendarDate d = decodeDate(value.asDateTime());
        return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day).toLatin1();
    }
    case FieldKind::DateTime: {
        // Snapped to the millisecond grid first, so that date and time agree.
        const DateTime onGrid = fromMilliseconds(toMilliseconds(value.asDateTime()));
        const CalendarDate d = decodeDate(onGrid);
        const TimeOfDay t = decodeTime(onGrid);
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month, d.day, t.hour,
                                 t.minute, t.second, t.msec)
            .toLatin1();
    }
    case FieldKind::Time: {
        // Hours run on past a day, so 26 hours and 5 minutes become "26:05:00.000", which
        // parseElapsed reads back.
        const Elapsed e = elapsedOf(value.asDateTime());
        return QString::asprintf("%s%lld:%02d:%02d.%03d", e.negative ? "-" : "",
                                 static_cast<long long>(e.hours), e.minutes, e.seconds, e.msec)
            .toLatin1();
    }
    case FieldKind::Integer:
        return QByteArray::number(static_cast<qlonglong>(value.asInteger()));
    case FieldKind::Decimal:
        return generalText(value.asDecimal()).toUtf8();
    case FieldKind::Text:
        return value.asText().toUtf8();
    }
    return QByteArray();
}

FieldValue valueFromStoredText(FieldKind kind, const char* bytes, int byteCount) {
    // The length comes from byteCount, so no terminating zero is needed and none is looked for.
    const std::string_view text(bytes, static_cast<std::size_t>(byteCount));
    // Builds the string only when a Text value or a failure message needs it; a date that parses
    // never pays for it.
    const auto asQString = [&] { return QString::fromUtf8(bytes, byteCount); };
    switch (kind) {
    case FieldKind::Text:
        return FieldValue::text(asQString());
    case FieldKind::Date:
        if (const auto d = parseDate(text))
            return FieldValue::date(*d);
        throw Failure(notDateMessage(asQString()));
    case FieldKind::DateTime:
        if (const auto d = parseDateTime(text))
            return FieldValue::dateTime(*d);
        throw Failure(notDateMessage(asQString()));
    case FieldKind::Time:
        if (const auto d = parseElapsed(text))
            return FieldValue::time(*d);
        throw Failure(notDateMessage(asQString()));
    // Integers and decimals are bound as numbers, so a text is never their stored form and fails
    // even when it consists of digits.
    case FieldKind::Integer:
        throw Failure(notIntegerMessage(asQString()));
    case FieldKind::Decimal:
        throw Failure(notDecimalMessage(asQString()));
    }
    throw Failure(notIntegerMessage(asQString()));
}

void bindStored(SqliteStatement& statement, int index, const FieldValue& value) {
    if (value.isNull()) {
        statement.bindNull(index);
        return;
    }
    switch (value.kind()) {
    case FieldKind::Integer:
        statement.bindInt64(index, value.asInteger());
        return;
    case FieldKind::Decimal:
        // A derived value too large for its stored form is refused like a typed one.
        if (!readsBackExactly(value.asDecimal()))
            throw Failure(notStorableDecimalMessage(generalText(value.asDecimal())));
        // Relies on the check above: a decimal that a double could not give back has already been
        // refused.
        statement.bindDouble(index, value.asDecimal().toDouble());
        return;
    case FieldKind::Text:
        statement.bindText(index, value.asText());
        return;
    case FieldKind::Date:
    case FieldKind::DateTime:
    case FieldKind::Time:
        // Latin-1 suffices because these texts consist of ASCII digits, signs and separators.
        statement.bindText(index, QString::fromLatin1(storedText(value)));
        return;
    }
}

} // namespace hk
