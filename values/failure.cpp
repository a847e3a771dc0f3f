#include "values/failure.h"

namespace hk {

Failure::Failure(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString withFullStop(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

long double divideExtended(long double dividend, long double divisor) {
    if (divisor == 0.0L) {
        if (dividend == 0.0L)
            throw Failure(QStringLiteral("不正な浮動小数点数演算命令"));
        throw Failure(QStringLiteral("0 による浮動小数点数除算"));
    }
    return dividend / divisor;
}

} // namespace hk
