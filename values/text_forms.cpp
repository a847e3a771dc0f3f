// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/text_forms.h"

#include <cstdint>

namespace hk {

namespace {

// Magnitude without overflow, the most negative value included.
std::uint64_t magnitude(std::int64_t value) {
    // Unsigned subtraction wraps, so the lowest value gives 2^63, which no signed 64-bit integer
    // can hold.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::uint64_t magnitude(Decimal value) {
    return magnitude(value.units());
}

std::int64_t powerOfTen(int digits) {
    std::int64_t p = 1;
    while (digits-- > 0)
        p *= 10;
    return p;
}

QString groupedByThousands(std::uint64_t whole) {
    QString digits = QString::number(whole);
    // Working from the right keeps the positions still to come valid, and stopping above 0 avoids
    // a leading comma: 1234567 is cut at 4, then at 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

// The whole part grouped by commas, then `decimals` fractional digits; a minus only
// before a text that is not all zeros.
QString groupedDigits(bool negative, std::uint64_t whole, std::uint64_t fraction, int decimals) {
    QString text = groupedByThousands(whole);
    // The padding restores leading zeros lost in the number: a fraction of 5 with two decimals is
    // "05".
    if (decimals > 0)
        text += u'.' + QString::number(fraction).rightJustified(decimals, u'0');
    return negative && (whole != 0 || fraction != 0) ? u'-' + text : text;
}

} // namespace

QString generalText(Decimal value) {
    // Built backwards in a buffer: grids and exports make this text for every cell.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* out = end;
    const std::uint64_t units = magnitude(value);
    std::uint64_t whole = units / Decimal::kUnitsPerOne;
    // 125.3 is 1253000 units: the fraction 3000 loses three zeros, leaving one digit. For 0.0002
    // the fraction 2 keeps all four places, so zeros are written before the 2.
    if (std::uint64_t fraction = units % Decimal::kUnitsPerOne; fraction != 0) {
        int digits = 4;
        for (; fraction % 10 == 0; fraction /= 10)
            --digits;
        for (; digits > 0; --digits, fraction /= 10)
            *--out = static_cast<char>('0' + fraction % 10);
        *--out = '.';
    }
    // Runs at least once, so a whole part of zero still gives "0".
    do {
        *--out = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (value.units() < 0)
        *--out = '-';
    return QString::fromLatin1(out, end - out);
}

QString wholeNumberText(Decimal value) {
    return QString::number(roundedQuotient(value.units(), Decimal::kUnitsPerOne));
}

QString rateText(Decimal value) {
    return groupedText(value, 2);
}

QString groupedText(Decimal value, int decimals) {
    // With two decimals, 12345.675 is 123456750 units; divided by 100 it is a tie that goes to the
    // even 1234568, then splits into 12345 and 68. The sign is taken after rounding, so -0.004
    // becomes 0.00.
    const std::int64_t scaled = roundedQuotient(value.units(), powerOfTen(4 - decimals));
    const auto one = static_cast<std::uint64_t>(powerOfTen(decimals));
    return groupedDigits(scaled < 0, magnitude(scaled) / one, magnitude(scaled) % one, decimals);
}

QString groupedText(std::int64_t value, int decimals) {
    return groupedDigits(value < 0, magnitude(value), 0, decimals);
}

QString integerText(std::int64_t value) {
    return QString::number(value);
}

} // namespace hk
