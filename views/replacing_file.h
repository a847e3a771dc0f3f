// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/csv_export.h"

#include <QString>

namespace hk {

// A file that replaces its target only once it is whole: it is written under a
// temporary name beside the target, synced, and renamed over the target, the folder
// synced. A crash or a full disk leaves the previous file as it was; a failure
// removes the temporary file. Only a regular file (or a name not yet taken) is ever
// replaced: a pipe, a socket or a device is refused before anything is opened, so
// nothing waits for a reader.
class ReplacingFile {
public:
    enum class Outcome { Ready, NotRegular, SystemError };

    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    Outcome open(const QString& target);
    // What to write into until commit().
    FileDescriptorDevice& device() { return device_; }
    // false with systemError() when the file could not be completed or put in place.
    bool commit();
    int systemError() const { return error_ != 0 ? error_ : device_.systemError(); }

private:
    void discard();

    FileDescriptorDevice device_;
    QString target_;
    QString temporary_;
    int error_ = 0;
};

} // namespace hk
