#include "values/text_forms.h"

#include <cstdint>

namespace hk {

namespace {

// Magnitude of the units without overflow, the most negative value included.
std::uint64_t magnitude(Decimal value) {
    const std::int64_t units = value.units();
    return units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
}

// magnitude / divisor, rounded to nearest with ties to even.
std::uint64_t roundedQuotient(std::uint64_t magnitude, std::uint64_t divisor) {
    const std::uint64_t quotient = magnitude / divisor;
    const std::uint64_t twiceRemainder = magnitude % divisor * 2;
    if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 == 1))
        return quotient + 1;
    return quotient;
}

QString signedText(bool negative, const QString& digits) {
    return negative ? u'-' + digits : digits;
}

QString groupedByThousands(std::uint64_t whole) {
    QString digits = QString::number(whole);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace

QString generalText(Decimal value) {
    // Built backwards in a buffer: grids and exports make this text for every cell.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* out = end;
    const std::uint64_t units = magnitude(value);
    std::uint64_t whole = units / Decimal::kUnitsPerOne;
    if (std::uint64_t fraction = units % Decimal::kUnitsPerOne; fraction != 0) {
        int digits = 4;
        for (; fraction % 10 == 0; fraction /= 10)
            --digits;
        for (; digits > 0; --digits, fraction /= 10)
            *--out = static_cast<char>('0' + fraction % 10);
        *--out = '.';
    }
    do {
        *--out = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (value.units() < 0)
        *--out = '-';
    return QString::fromLatin1(out, end - out);
}

QString wholeNumberText(Decimal value) {
    const std::uint64_t whole = roundedQuotient(magnitude(value), Decimal::kUnitsPerOne);
    return signedText(value.units() < 0 && whole != 0, QString::number(whole));
}

QString rateText(Decimal value) {
    const std::uint64_t hundredths = roundedQuotient(magnitude(value), Decimal::kUnitsPerOne / 100);
    const QString text = groupedByThousands(hundredths / 100) + u'.' +
                         QString::number(hundredths % 100).rightJustified(2, u'0');
    return signedText(value.units() < 0 && hundredths != 0, text);
}

QString integerText(std::int64_t value) {
    return QString::number(value);
}

} // namespace hk
