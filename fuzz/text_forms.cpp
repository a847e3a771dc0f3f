// SPDX-License-Identifier: GPL-3.0-or-later
// The three text forms of any decimal value (eight bytes of units): each reads
// back, through the conversions, as the value rounded the way the form promises.

#include "values/text_forms.h"

#include "fuzz_check.h"
#include "values/conversions.h"
#include "values/decimal.h"
#include "values/failure.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// units / divisor rounded to nearest, ties to even, in exact integer arithmetic.
__int128 roundedTiesEven(__int128 units, __int128 divisor) {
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

constexpr __int128 kLargestUnits = INT64_MAX;

// The text read back by the conversion, in units, when it can hold it.
void requireReadsBack(const QString& text, __int128 units, const char* promise) {
    if (units > kLargestUnits || units < -kLargestUnits)
        return;
    require(hk::toDecimal(text).units() == static_cast<std::int64_t>(units), promise, text);
}

void checkGeneralText(hk::Decimal value) {
    const QString text = hk::generalText(value);
    require(!text.contains(u'.') || !(text.endsWith(u'0') || text.endsWith(u'.')), "no trailing zero", text);
    // The most negative count has no positive partner, so no text can give it back.
    requireReadsBack(text, value.units(), "general text reads back");
}

void checkWholeNumberText(hk::Decimal value) {
    const QString text = hk::wholeNumberText(value);
    require(!text.contains(u'.') && text != QLatin1String("-0"), "a whole number, never -0", text);
    requireReadsBack(text,
                     roundedTiesEven(value.units(), hk::Decimal::kUnitsPerOne) * hk::Decimal::kUnitsPerOne,
                     "whole number text is the value rounded, ties to even");
}

void checkRateText(hk::Decimal value) {
    const QString text = hk::rateText(value);
    const qsizetype point = text.indexOf(u'.');
    require(point > 0 && text.size() - point == 3, "two fractional digits", text);
    require(text != QLatin1String("-0.00"), "never -0.00", text);
    // Groups of three between the commas, counted from the point.
    const QStringList groups = text.left(point).remove(u'-').split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype length = groups[i].size();
        require(i == 0 ? length >= 1 && length <= 3 : length == 3, "thousands grouped by commas", text);
    }
    requireReadsBack(QString(text).remove(u','), roundedTiesEven(value.units(), 100) * 100,
                     "rate text is the value rounded to hundredths, ties to even");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
