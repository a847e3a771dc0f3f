// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/file_sync.h"

#include "values/failure.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace hk {
namespace {

// Wraps the POSIX calls that make file changes last, turning each failure into a Failure with the
// path and the system's reason. copySynced fills a partial file, syncs it and hands it to
// renameSynced, which renames it and syncs the folders, so the content is on disk before the
// target's name points to it.
[[noreturn]] void failWithErrno(const QString& path, int error) {
    throw Failure(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

// The caller owns the descriptor. O_CLOEXEC keeps it from programs started meanwhile, and an open
// interrupted by a signal is tried again.
int openOrFail(const QString& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        failWithErrno(path, errno);
    return fd;
}

void syncPath(const QString& path, int flags) {
    const int fd = openOrFail(path, flags);
    const int rc = ::fsync(fd);
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        failWithErrno(path, error);
}

// Writes all of the bytes or fails.
void writeAll(int fd, const char* data, ssize_t size, const QString& path) {
    // write may take fewer bytes than offered, so the loop advances by what was taken.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno; it is reported as EIO instead of looping for ever.
        if (n <= 0)
            failWithErrno(path, n < 0 ? errno : EIO);
        data += n;
        size -= n;
    }
}

} // namespace

void syncFile(const QString& path) {
    syncPath(path, O_RDONLY);
}

// O_DIRECTORY makes the open fail if the path is not a folder.
void syncFolder(const QString& path) {
    syncPath(path, O_RDONLY | O_DIRECTORY);
}

void copySynced(const QString& from, const QString& to) {
    const QString partial = to + kPartialSuffix;
    const int in = openOrFail(from, O_RDONLY);
    int out = -1;
    try {
        // O_TRUNC discards what an earlier interrupted copy left; a newly created file is readable
        // by its owner only.
        out = openOrFail(partial, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char> buffer(std::size_t{64} * 1024);
        for (;;) {
            const ssize_t n = ::read(in, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failWithErrno(from, errno);
            if (n == 0)
                break;
            writeAll(out, buffer.data(), n, partial);
        }
        if (::fsync(out) != 0)
            failWithErrno(partial, errno);
        const int rc = ::close(out);
        // Cleared before the result is checked: Linux releases the descriptor even when close
        // fails, and the handler must not close that number again.
        out = -1;
        if (rc != 0 && errno != EINTR)
            failWithErrno(partial, errno);
        ::close(in);
        renameSynced(partial, to);
    } catch (...) {
        ::close(in);
        if (out >= 0)
            ::close(out);
        QFile::remove(partial);
        throw;
    }
}

// An existing target is replaced. If a folder sync fails, the Failure comes after the rename,
// which stays done.
void renameSynced(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        failWithErrno(to, errno);
    const QString toFolder = QFileInfo(to).absolutePath();
    const QString fromFolder = QFileInfo(from).absolutePath();
    syncFolder(toFolder);
    // A move between folders changes both, so the old name's removal needs its own sync.
    if (fromFolder != toFolder)
        syncFolder(fromFolder);
}

} // namespace hk
