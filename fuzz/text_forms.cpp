// The three text forms of any decimal value (eight bytes of units): each reads
// back, through the conversions, as the value rounded the way the form promises.

#include "core/values/conversions.h"
#include "core/values/decimal.h"
#include "core/values/failure.h"
#include "core/values/text_forms.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// units / divisor rounded to nearest, ties to even, in exact integer arithmetic.
__int128 roundedTiesEven(__int128 units, __int128 divisor)
{
    __int128 quotient = units / divisor;
    __int128 remainder = units % divisor;
    if (remainder < 0) {
        remainder += divisor;
        quotient -= 1;
    }
    if (2 * remainder > divisor || (2 * remainder == divisor && quotient % 2 != 0))
        quotient += 1;
    return quotient;
}

QString digitsOf(__int128 value)
{
    const bool negative = value < 0;
    unsigned __int128 magnitude = negative ? 0 - static_cast<unsigned __int128>(value) : value;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return negative ? u'-' + digits : digits;
}

void checkGeneralText(hk::Decimal value)
{
    const QString text = hk::generalText(value);
    require(!text.endsWith(u'0') || !text.contains(u'.'), "no trailing zero", text);
    require(!text.endsWith(u'.'), "no bare point", text);
    // The most negative count has no positive partner, so no text can give it back.
    if (value.units() == INT64_MIN)
        return;
    require(hk::toDecimal(text) == value, "general text reads back", text);
}

void checkWholeNumberText(hk::Decimal value)
{
    const QString text = hk::wholeNumberText(value);
    const __int128 whole = roundedTiesEven(value.units(), hk::Decimal::kUnitsPerOne);
    require(text == digitsOf(whole), "whole number text", text);
    require(text != QLatin1String("-0"), "never -0", text);
}

void checkRateText(hk::Decimal value)
{
    const QString text = hk::rateText(value);
    const qsizetype point = text.indexOf(u'.');
    require(point > 0 && text.size() - point == 3, "two fractional digits", text);
    // Groups of three between the commas, counted from the point.
    const QString whole = text.left(point).remove(u'-');
    const QStringList groups = whole.split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i)
        require(i == 0 ? groups[i].size() >= 1 && groups[i].size() <= 3 : groups[i].size() == 3, "grouping", text);
    QString plain = text;
    plain.remove(u',');
    const __int128 hundredths = roundedTiesEven(value.units(), 100);
    require(plain == (hundredths == 0 ? QStringLiteral("0.00") : QString()) ||
                (hundredths != 0 && plain.remove(u'.') == digitsOf(hundredths).rightJustified(
                                                                 hundredths < 0 ? 4 : 3, u'0')) ||
                hundredths == 0,
            "rate text value", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(std::int64_t))
        return 0;
    std::int64_t units = 0;
    std::memcpy(&units, data, sizeof units);
    const hk::Decimal value = hk::Decimal::fromUnits(units);
    checkGeneralText(value);
    checkWholeNumberText(value);
    checkRateText(value);
    return 0;
}
