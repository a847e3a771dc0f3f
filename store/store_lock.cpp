// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store_lock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace hk {

QString StoreLock::lockPathOf(const QString& storePath) {
    return storePath + QStringLiteral("-lock");
}

StoreLock::StoreLock(const QString& storePath) : storePath_(storePath) {
    const QByteArray path = QFile::encodeName(lockPathOf(storePath));
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC); // left by an earlier run
    if (fd_ < 0)
        return;
    // flock belongs to this open file description: a second open, in this process or
    // another, conflicts with it, and only closing it (or dying) lets go.
    int rc = 0;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        heldByAnother_ = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

StoreLock::~StoreLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

QString StoreLock::inUseMessage() const {
    return QStringLiteral("データファイル \"%1\" は、すでに起動しているホコミチが使用中です。"
                          "このホコミチは何も書き込まずに終了します")
        .arg(storePath_);
}

} // namespace hk
