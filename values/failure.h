#pragma once

#include <QString>
#include <stdexcept>

namespace hk {

// A failure inside a handler: ends the handler at the failing step and carries
// the message that the error box shows.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The error box adds a full stop when the message's last character sorts after ".".
QString withFullStop(const QString& message);

} // namespace hk
