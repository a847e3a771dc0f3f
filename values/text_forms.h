// SPDX-License-Identifier: GPL-3.0-or-later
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
// Rounded to `decimals` fractional digits (0 to 4), ties to even, the whole part
// grouped by commas, never "-0": 12,345.68 for 12345.675 with two.
QString groupedText(Decimal value, int decimals);
// An integer with `decimals` zeros after the point, grouped the same way: 1,000.00.
QString groupedText(std::int64_t value, int decimals);
// Plain digits with a sign when negative, no grouping: 20090803, -2.
QString integerText(std::int64_t value);

} // namespace hk
