// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/replacing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hk {
namespace {

// A name of its own beside the target, within the file system's limit on names
// however long the target's is. The process id keeps two programs apart.
QString temporaryNameFor(const QString& targetName) {
    constexpr qsizetype kNameMax = 255;
    const QString tail = QStringLiteral(".partial-%1-%2")
                             .arg(::getpid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    QString base = targetName;
    while (!base.isEmpty() && QFile::encodeName(u'.' + base + tail).size() > kNameMax)
        base.chop(1);
    return u'.' + base + tail;
}

mode_t creationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReplacingFile::~ReplacingFile() {
    discard();
}

ReplacingFile::Outcome ReplacingFile::open(const QString& target) {
    discard();
    error_ = 0;
    const QByteArray targetName = QFile::encodeName(target);
    // A link to a file replaces that file, and the link stays.
    const QFileInfo info(target);
    target_ = info.isSymLink() && info.exists() ? info.canonicalFilePath() : target;
    struct stat existing {};
    mode_t mode = creationMode();
    if (::stat(targetName.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            error_ = EISDIR;
            return Outcome::SystemError;
        }
        if (!S_ISREG(existing.st_mode))
            return Outcome::NotRegular;
        mode = existing.st_mode & 07777; // the replaced file's permissions carry over
    }
    const QFileInfo placed(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = placed.dir().filePath(temporaryNameFor(placed.fileName()));
        if (device_.createNew(candidate, mode)) {
            temporary_ = candidate;
            return Outcome::Ready;
        }
        if (device_.systemError() != EEXIST)
            return Outcome::SystemError;
    }
    return Outcome::SystemError;
}

bool ReplacingFile::commit() {
    if (temporary_.isEmpty())
        return false;
    if (!device_.finish()) {
        discard();
        return false;
    }
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0) {
        error_ = errno;
        discard();
        return false;
    }
    temporary_.clear();
    // The new name must survive a power cut as well as the content.
    const int folder = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0)
        error_ = errno;
    if (folder >= 0)
        ::close(folder);
    return error_ == 0;
}

void ReplacingFile::discard() {
    device_.close();
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
}

} // namespace hk
