// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/date_time.h"
#include "values/decimal.h"

#include <QString>
#include <cstdint>

namespace hk {

// Each conversion fails with Failure carrying the exact message of its kind,
// the offending text in quotes:
//   "'%s' は整数ではありません", "'%s' は浮動小数点数ではありません", "'%s' は日付ではありません"
QString notIntegerMessage(const QString& text);
QString notDecimalMessage(const QString& text);
QString notDateMessage(const QString& text);
// "'%s' は桁数が多すぎて正確に保存できません": a decimal whose stored form would not read back.
QString notStorableDecimalMessage(const QString& text);

// Optional sign and ASCII digits, within the 32-bit range.
std::int32_t toInteger(const QString& text);
// Blanks around, optional sign, digits with an optional ".", optional exponent;
// more than four fractional digits rounded to four with ties to even (exactly).
Decimal toDecimal(const QString& text);
// An entered decimal that is to be stored: as toDecimal, and refused with
// notStorableDecimalMessage when it would not read back as written.
Decimal toStoredDecimal(const QString& text);
// Year "/" month "/" day, one-digit months and days accepted, a real calendar day.
DateTime toDate(const QString& text);

} // namespace hk
