// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/conversions.h"

#include "values/failure.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace hk {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
int digitValue(QChar c) {
    return c.unicode() - u'0';
}

// The run of ASCII digits that starts at pos; pos moves past it.
QStringView digitRun(QStringView text, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < text.size() && isAsciiDigit(text[pos]))
        ++pos;
    return text.mid(start, pos - start);
}

// An optional sign at pos; pos moves past it. True for a minus.
bool readSign(QStringView text, qsizetype& pos) {
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        return text[pos++] == u'-';
    return false;
}

void skipBlanks(QStringView text, qsizetype& pos) {
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
}

// The largest unit count a decimal value may hold, either sign.
constexpr std::uint64_t kMaxUnits = std::numeric_limits<std::int64_t>::max();

// value * 10 + digit; false (value unchanged) when that passes kMaxUnits.
bool appendDigit(std::uint64_t& value, int digit) {
    if (value > (kMaxUnits - static_cast<std::uint64_t>(digit)) / 10)
        return false;
    value = value * 10 + static_cast<std::uint64_t>(digit);
    return true;
}

// digits × 10^scale rounded to a whole number, to nearest with ties to even;
// nothing when it passes kMaxUnits. digits is not empty and has no leading zero.
std::optional<std::uint64_t> roundedScaled(QStringView digits, std::int64_t scale) {
    const auto length = static_cast<std::int64_t>(digits.size());
    std::uint64_t value = 0;
    if (scale >= 0) {
        if (length + scale > 19) // kMaxUnits has 19 digits
            return std::nullopt;
        for (QChar c : digits)
            if (!appendDigit(value, digitValue(c)))
                return std::nullopt;
        for (std::int64_t i = 0; i < scale; ++i)
            if (!appendDigit(value, 0))
                return std::nullopt;
        return value;
    }
    const std::int64_t dropped = -scale;
    if (dropped > length)
        return 0; // the first dropped digit is a leading zero: less than half
    const std::int64_t kept = length - dropped;
    for (std::int64_t i = 0; i < kept; ++i)
        if (!appendDigit(value, digitValue(digits[i])))
            return std::nullopt;
    const int firstDropped = digitValue(digits[kept]);
    const bool pastHalf =
        std::any_of(digits.begin() + kept + 1, digits.end(), [](QChar c) { return c != u'0'; });
    const bool roundUp = firstDropped > 5 || (firstDropped == 5 && (pastHalf || value % 2 == 1));
    if (roundUp) {
        if (value == kMaxUnits)
            return std::nullopt;
        ++value;
    }
    return value;
}

std::optional<Decimal> parseDecimal(QStringView text) {
    qsizetype pos = 0;
    skipBlanks(text, pos);
    const bool negative = readSign(text, pos);
    const QStringView wholeDigits = digitRun(text, pos);
    QStringView fractionDigits;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        fractionDigits = digitRun(text, pos);
    }
    if (wholeDigits.isEmpty() && fractionDigits.isEmpty())
        return std::nullopt;

    // Past this any non-zero mantissa overflows or rounds to zero, so the cap changes no result
    // and keeps the work bounded.
    constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;
    std::int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        const bool negativeExponent = readSign(text, pos);
        const QStringView exponentDigits = digitRun(text, pos);
        if (exponentDigits.isEmpty())
            return std::nullopt;
        for (QChar c : exponentDigits)
            exponent = std::min(exponent * 10 + digitValue(c), kExponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }
    skipBlanks(text, pos);
    if (pos != text.size())
        return std::nullopt;

    // The mantissa as one whole number of digits, scaled to units of 0.0001.
    const QString allDigits = wholeDigits.toString() + fractionDigits.toString();
    const auto firstNonZero =
        std::find_if(allDigits.begin(), allDigits.end(), [](QChar c) { return c != u'0'; });
    if (firstNonZero == allDigits.end())
        return Decimal();
    const std::int64_t scale = exponent - static_cast<std::int64_t>(fractionDigits.size()) + 4;
    const auto units = roundedScaled(QStringView(firstNonZero, allDigits.end()), scale);
    if (!units)
        return std::nullopt;
    const auto signedUnits = static_cast<std::int64_t>(*units);
    return Decimal::fromUnits(negative ? -signedUnits : signedUnits);
}

std::optional<std::int32_t> parseInteger(QStringView text) {
    qsizetype pos = 0;
    const bool negative = readSign(text, pos);
    const QStringView digits = digitRun(text, pos);
    if (digits.isEmpty() || pos != text.size())
        return std::nullopt;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (QChar c : digits) {
        value = value * 10 + digitValue(c);
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// A run of one to maxDigits ASCII digits at pos, as a number.
std::optional<int> smallNumber(QStringView text, qsizetype& pos, qsizetype maxDigits) {
    const QStringView digits = digitRun(text, pos);
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : digits)
        value = value * 10 + digitValue(c);
    return value;
}

bool skipSlash(QStringView text, qsizetype& pos) {
    if (pos >= text.size() || text[pos] != u'/')
        return false;
    ++pos;
    return true;
}

std::optional<DateTime> parseDate(QStringView text) {
    qsizetype pos = 0;
    const auto year = smallNumber(text, pos, 4);
    if (!year || !skipSlash(text, pos))
        return std::nullopt;
    const auto month = smallNumber(text, pos, 2);
    if (!month || !skipSlash(text, pos))
        return std::nullopt;
    const auto day = smallNumber(text, pos, 2);
    if (!day || pos != text.size() || !isValidDate(*year, *month, *day))
        return std::nullopt;
    return encodeDate(*year, *month, *day);
}

} // namespace

QString notIntegerMessage(const QString& text) {
    return u'\'' + text + QStringLiteral("' は整数ではありません");
}

QString notDecimalMessage(const QString& text) {
    return u'\'' + text + QStringLiteral("' は浮動小数点数ではありません");
}

QString notStorableDecimalMessage(const QString& text) {
    return u'\'' + text + QStringLiteral("' は桁数が多すぎて正確に保存できません");
}

QString notDateMessage(const QString& text) {
    return u'\'' + text + QStringLiteral("' は日付ではありません");
}

std::int32_t toInteger(const QString& text) {
    if (const auto value = parseInteger(text))
        return *value;
    throw Failure(notIntegerMessage(text));
}

Decimal toDecimal(const QString& text) {
    if (const auto value = parseDecimal(text))
        return *value;
    throw Failure(notDecimalMessage(text));
}

Decimal toStoredDecimal(const QString& text) {
    const Decimal value = toDecimal(text);
    if (!readsBackExactly(value))
        throw Failure(notStorableDecimalMessage(text));
    return value;
}

DateTime toDate(const QString& text) {
    if (const auto value = parseDate(text))
        return *value;
    throw Failure(notDateMessage(text));
}

} // namespace hk
