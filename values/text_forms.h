#pragma once

#include "values/decimal.h"

#include <QString>
#include <cstdint>

namespace hk {

// Shortest text, up to four fractional digits, no grouping: 125.3, 100, 0.0002, -1.2.
// Also the display text of a decimal field.
QString generalText(Decimal value);
// Rounded to a whole number, ties to even; never "-0".
QString wholeNumberText(Decimal value);
// Two fractional digits, ties to even, thousands grouped by commas: 50.00, 1,000.00.
QString rateText(Decimal value);
// Plain digits with a sign when negative, no grouping: 20090803, -2.
QString integerText(std::int64_t value);

} // namespace hk
