/*
 * Turns a Decimal, held as a signed count of units, into display text in three shapes: the
 * shortest exact decimal, a whole number, and a grouped number with two decimals. Each form works
 * on the unsigned magnitude and puts the sign back last, so values on both sides of zero round
 * alike. The two rounding forms check the rounded result before adding the minus, so a tiny
 * negative value reads 0 and not -0.
 */
#include "core/values/text_forms.h"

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
    // Comparing twice the remainder with the divisor finds the half without fractions. With
    // divisor 10000, 25000 is a tie on the even quotient 2 and stays 2, while 35000 is a tie on 3
    // and becomes 4.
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
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace

QString generalText(Decimal value) {
    const std::uint64_t units = magnitude(value);
    QString text = QString::number(units / Decimal::kUnitsPerOne);
    if (const std::uint64_t fraction = units % Decimal::kUnitsPerOne; fraction != 0) {
        // The padding keeps leading zeros that the number itself loses: 12.05 has the fraction
        // 500, padded to 0500 and trimmed to 05.
        QString fractionDigits = QString::number(fraction).rightJustified(4, u'0');
        while (fractionDigits.endsWith(u'0'))
            fractionDigits.chop(1);
        text += u'.' + fractionDigits;
    }
    return signedText(value.units() < 0, text);
}

QString wholeNumberText(Decimal value) {
    const std::uint64_t whole = roundedQuotient(magnitude(value), Decimal::kUnitsPerOne);
    return signedText(value.units() < 0 && whole != 0, QString::number(whole));
}

QString rateText(Decimal value) {
    // Rounding to whole hundredths first lets a carry reach the integer part. 1234.5678 is
    // 12345678 units, which makes 123457 hundredths and the text 1,234.57.
    const std::uint64_t hundredths = roundedQuotient(magnitude(value), Decimal::kUnitsPerOne / 100);
    const QString text = groupedByThousands(hundredths / 100) + u'.' +
                         QString::number(hundredths % 100).rightJustified(2, u'0');
    return signedText(value.units() < 0 && hundredths != 0, text);
}

} // namespace hk
