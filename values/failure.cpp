// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/failure.h"

namespace hk {

// Builds the exceptions that carry a message to the error box; without a path the reason equals
// the whole message.
Failure::Failure(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message), reason_(message) {}

// The delegated constructor has set the reason to the joined text, so it is narrowed here
// afterwards.
Failure::Failure(const QString& reason, const QString& path) : Failure(reason + QStringLiteral(": ") + path) {
    reason_ = reason;
    path_ = path;
}

QString withFullStop(const QString& message) {
    // Compared by character code: a message ending in "!", ")" or a blank stays as it is, one
    // ending in a digit, letter or kana gains a stop.
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

Failure arithmeticFailure(ArithmeticFault fault) {
    switch (fault) {
    case ArithmeticFault::InvalidOperation:
        return Failure(QStringLiteral("不正な浮動小数点数演算命令"));
    case ArithmeticFault::DivisionByZero:
        return Failure(QStringLiteral("0 による浮動小数点数除算"));
    case ArithmeticFault::Overflow:
        return Failure(QStringLiteral("浮動小数点数オーバーフロー"));
    case ArithmeticFault::IntegerOverflow:
        return Failure(QStringLiteral("整数オーバーフロー"));
    }
    return Failure(QStringLiteral("不正な浮動小数点数演算命令"));
}

} // namespace hk
