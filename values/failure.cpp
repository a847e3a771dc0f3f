#include "values/failure.h"

namespace hk {

Failure::Failure(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString withFullStop(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

} // namespace hk
