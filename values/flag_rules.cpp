// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/flag_rules.h"

#include "values/conversions.h"

namespace hk {

// Tests a flag text for 1, by exact comparison or through toInteger, whose failure passes through.
bool flagTextIsOne(const QString& text) {
    return text == QLatin1String("1");
}

bool flagConvertsToOne(const QString& text) {
    return toInteger(text) == 1;
}

} // namespace hk
