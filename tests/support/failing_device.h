// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/csv_export.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>

namespace hk::test {

// Takes `capacity` bytes, then refuses every write as a full or broken disk does,
// telling the system error `error` (errno) once it has failed; 0 tells nothing.
class FailingDevice final : public QIODevice, public SystemErrorSource {
public:
    FailingDevice(qint64 capacity, int error) : capacity_(capacity), error_(error) { open(WriteOnly); }
    int systemError() const override { return failed_ ? error_ : 0; }

    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 n = std::min(size, capacity_ - written.size());
        if (n > 0)
            written.append(data, n);
        failed_ = n < size;
        return n > 0 ? n : -1;
    }

private:
    qint64 capacity_;
    int error_;
    bool failed_ = false;
};

} // namespace hk::test
