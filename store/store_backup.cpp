#include "store/store_backup.h"

#include "store/sqlite_connection.h"
#include "store/store_check.h"
#include "values/clock.h"
#include "values/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace hk {
namespace {

const QString kPartialSuffix = QStringLiteral(".partial");

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The day's name; each of its parts is fixed width, so names sort by date.
QString datedName(const QFileInfo& store, DateTime day) {
    const CalendarDate date = decodeDate(day);
    return QStringLiteral("%1-%2%3%4.%5")
        .arg(store.completeBaseName())
        .arg(date.year, 4, 10, QChar(u'0'))
        .arg(date.month, 2, 10, QChar(u'0'))
        .arg(date.day, 2, 10, QChar(u'0'))
        .arg(store.suffix());
}

QRegularExpression datedPattern(const QFileInfo& store, const QString& tail) {
    return QRegularExpression(QStringLiteral("^%1-\\d{8}\\.%2%3$")
                                  .arg(QRegularExpression::escape(store.completeBaseName()),
                                       QRegularExpression::escape(store.suffix()),
                                       QRegularExpression::escape(tail)));
}

void syncPath(const QString& path, int openFlags) {
    const int fd = ::open(QFile::encodeName(path).constData(), openFlags | O_CLOEXEC);
    if (fd < 0)
        throw Failure(QStringLiteral("%1: %2").arg(path, systemErrorText(errno)));
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        throw Failure(QStringLiteral("%1: %2").arg(path, systemErrorText(error)));
}

void removeFile(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        throw Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

void writeCopy(const QString& storePath, const QString& target) {
    SqliteConnection source(storePath, SqliteConnection::Mode::ReadOnly);
    SqliteStatement vacuum(source, QStringLiteral("VACUUM INTO ?1"));
    vacuum.bindText(1, target);
    vacuum.step();
}

// Keeps the newest dated copies and the one just written; drops what a cut-off
// backup left behind.
void pruneOldCopies(const QFileInfo& store, const QDir& folder, const QString& keep) {
    const QRegularExpression copy = datedPattern(store, QString());
    const QRegularExpression partial = datedPattern(store, kPartialSuffix);
    QStringList copies; // newest first
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (partial.match(name).hasMatch())
            removeFile(folder.filePath(name));
        else if (copy.match(name).hasMatch())
            copies << name;
    }
    for (qsizetype i = kBackupDaysKept; i < copies.size(); ++i) {
        if (copies[i] != keep)
            removeFile(folder.filePath(copies[i]));
    }
}

} // namespace

QString backupFolderOf(const QString& storePath) {
    return QFileInfo(storePath).absoluteDir().filePath(QStringLiteral("backup"));
}

QString backupPathFor(const QString& storePath, DateTime day) {
    return QDir(backupFolderOf(storePath)).filePath(datedName(QFileInfo(storePath), day));
}

std::optional<QString> backupStore(const QString& storePath, const Clock& clock) {
    const QFileInfo store(storePath);
    const QString target = backupPathFor(storePath, clock.now());
    const QString partial = target + kPartialSuffix;
    try {
        const QString folder = backupFolderOf(storePath);
        if (!QDir().mkpath(folder))
            throw Failure(QStringLiteral("フォルダ \"%1\" を作れません").arg(folder));
        removeFile(partial); // VACUUM INTO writes only into a new file
        writeCopy(storePath, partial);
        verifyStore(partial);
        syncPath(partial, O_RDONLY);
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData(),
                                error);
        if (error)
            throw Failure(QStringLiteral("%1: %2").arg(target, QString::fromLocal8Bit(error.message())));
        syncPath(folder, O_RDONLY | O_DIRECTORY);
    } catch (const Failure& failure) {
        QFile::remove(partial);
        return QStringLiteral("バックアップ \"%1\" を作れませんでした: %2").arg(target, failure.message());
    }
    try {
        pruneOldCopies(store, QDir(backupFolderOf(storePath)), QFileInfo(target).fileName());
    } catch (const Failure& failure) {
        return QStringLiteral("古いバックアップを消せませんでした: %1").arg(failure.message());
    }
    return std::nullopt;
}

} // namespace hk
