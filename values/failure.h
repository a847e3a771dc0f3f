// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace hk {

// A failure inside a handler: ends the handler at the failing step and carries
// the message that the error box shows. A failure about one file carries the
// file's path apart from its reason, so that a caller can name the file its own way.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message);
    // The box shows "reason: path".
    Failure(const QString& reason, const QString& path);

    const QString& message() const { return message_; }
    // The message without the path.
    const QString& reason() const { return reason_; }
    // Empty when the failure is about no file.
    const QString& path() const { return path_; }

private:
    QString message_;
    QString reason_;
    QString path_;
};

// The error box adds a full stop when the message's last character sorts after ".".
QString withFullStop(const QString& message);

// The run-time's arithmetic failures, each with its own message.
enum class ArithmeticFault {
    InvalidOperation, // "不正な浮動小数点数演算命令": 0 / 0, or no number at all
    DivisionByZero,   // "0 による浮動小数点数除算"
    Overflow,         // "浮動小数点数オーバーフロー": beyond what the result can hold
    IntegerOverflow,  // "整数オーバーフロー"
};
Failure arithmeticFailure(ArithmeticFault fault);

} // namespace hk
