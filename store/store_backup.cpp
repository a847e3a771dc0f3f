// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store_backup.h"

#include "store/file_sync.h"
#include "store/sqlite_connection.h"
#include "store/store_check.h"
#include "values/clock.h"
#include "values/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <vector>

namespace hk {
namespace {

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

void removeFile(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        throw Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

QRegularExpression datedPattern(const QFileInfo& store) {
    return QRegularExpression(QStringLiteral("^%1-(\\d{8})\\.%2$")
                                  .arg(QRegularExpression::escape(store.completeBaseName()),
                                       QRegularExpression::escape(store.suffix())));
}

int dayNumber(DateTime day) {
    const CalendarDate date = decodeDate(day);
    return date.year * 10000 + date.month * 100 + date.day;
}

struct DatedCopy {
    QString name;
    int day = 0; // YYYYMMDD
};

// How far a copy's diary had come: the runs it records, one more with every start
// whatever the clock said. -1 when it cannot be read.
qint64 runsRecordedIn(const QString& path) {
    try {
        SqliteConnection copy(path, SqliteConnection::Mode::ReadOnly);
        SqliteStatement runs(copy, QStringLiteral(R"(SELECT count(*) FROM "kztorvan:gcount")"));
        return runs.step() ? runs.columnInt64(0) : -1;
    } catch (const StoreBusy&) {
        return std::numeric_limits<qint64>::max(); // in use elsewhere: not ours to judge now
    } catch (const Failure&) {
        return -1;
    }
}

// The seven newest copies not dated after today stay, and the one just written. A
// copy dated after today (made while the clock ran ahead, or before it was set back)
// does not count among them, and goes only once seven of them hold a later diary
// than it does: so a clock that jumps never leaves fewer real days, and one that goes
// back never deletes the last good copy. What a cut-off copy left behind goes.
void pruneOldCopies(const QFileInfo& store, const QDir& folder, const QString& keep, DateTime now) {
    const QRegularExpression dated = datedPattern(store);
    const QString partialPrefix = store.completeBaseName() + u'-';
    const int today = dayNumber(now);

    std::vector<DatedCopy> past; // newest first
    std::vector<DatedCopy> ahead;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (name.startsWith(partialPrefix) && name.endsWith(kPartialSuffix)) {
            removeFile(folder.filePath(name));
            continue;
        }
        const QRegularExpressionMatch match = dated.match(name);
        if (!match.hasMatch())
            continue;
        const DatedCopy copy{name, match.captured(1).toInt()};
        (copy.day > today ? ahead : past).push_back(copy);
    }
    const std::size_t kept = std::min<std::size_t>(past.size(), kBackupDaysKept);
    for (std::size_t i = kept; i < past.size(); ++i) {
        if (past[i].name != keep)
            removeFile(folder.filePath(past[i].name));
    }
    if (ahead.empty() || kept < static_cast<std::size_t>(kBackupDaysKept))
        return;
    qint64 oldestKeptRuns = -1; // the fewest runs among the kept real days
    for (std::size_t i = 0; i < kept; ++i) {
        const qint64 runs = runsRecordedIn(folder.filePath(past[i].name));
        oldestKeptRuns = i == 0 ? runs : std::min(oldestKeptRuns, runs);
    }
    for (const DatedCopy& copy : ahead) {
        if (copy.name != keep && runsRecordedIn(folder.filePath(copy.name)) < oldestKeptRuns)
            removeFile(folder.filePath(copy.name));
    }
}

} // namespace

bool sameBytes(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd()) {
        if (first.read(1 << 20) != second.read(1 << 20))
            return false;
    }
    return true;
}

QString backupFolderOf(const QString& storePath) {
    return QFileInfo(storePath).absoluteDir().filePath(QStringLiteral("backup"));
}

QString backupPathFor(const QString& storePath, DateTime day) {
    return QDir(backupFolderOf(storePath)).filePath(datedName(QFileInfo(storePath), day));
}

namespace {

// The newest dated copy not dated after today; empty when there is none.
QString newestCopy(const QString& storePath, DateTime today) {
    const QFileInfo store(storePath);
    const QRegularExpression dated = datedPattern(store);
    const QDir folder(backupFolderOf(storePath));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        const QRegularExpressionMatch match = dated.match(name);
        if (match.hasMatch() && match.captured(1).toInt() <= dayNumber(today))
            return folder.filePath(name);
    }
    return QString();
}

} // namespace

CheckedCopy checkAndBackUp(const QString& storePath, DateTime today, const std::atomic<bool>& stop,
                           const LockWait& wait) {
    const QFileInfo store(storePath);
    const QString target = backupPathFor(storePath, today);
    const QString partial = target + kPartialSuffix;
    CheckedCopy result;
    try {
        const QString folder = backupFolderOf(storePath);
        if (!QDir().mkpath(folder))
            throw Failure(QStringLiteral("フォルダ \"%1\" を作れません").arg(folder));
        removeFile(partial); // the copy is written only into a new file
        {
            SqliteConnection source(storePath, SqliteConnection::Mode::ReadOnly, wait);
            // The copy reads each page once: kept, the pages would be a second copy of
            // the store beside the window's cache.
            source.setPageCacheKiB(256);
            source.useOffTheWindowsThread(stop);
            source.copyInStepsInto(partial, stop);
        }
        if (const std::optional<QString> fault = wholeFileFault(partial, &stop)) {
            QFile::remove(partial);
            if (stop)
                throw Failure(QStringLiteral("interrupted"));
            // The copy holds the store's very pages: what is wrong with it is wrong with the store.
            result.storeFault = storeMessage(storePath, *fault);
            return result;
        }
        const QString newest = newestCopy(storePath, today);
        if (!newest.isEmpty() && sameBytes(partial, newest)) {
            QFile::remove(partial);
            return result;
        }
        syncFile(partial);
        renameSynced(partial, target);
        result.written = true;
    } catch (const StoreBusy& busy) {
        QFile::remove(partial);
        result.failure =
            QStringLiteral("バックアップ \"%1\" を作れませんでした: %2").arg(target, busy.message());
        return result;
    } catch (const Failure& failure) {
        QFile::remove(partial);
        result.failure =
            QStringLiteral("バックアップ \"%1\" を作れませんでした: %2").arg(target, failure.message());
        return result;
    }
    try {
        pruneOldCopies(store, QDir(backupFolderOf(storePath)), QFileInfo(target).fileName(), today);
    } catch (const Failure& failure) {
        result.failure = QStringLiteral("古いバックアップを消せませんでした: %1").arg(failure.message());
    }
    return result;
}

std::optional<QString> backupStore(const QString& storePath, const Clock& clock) {
    const std::atomic<bool> never{false};
    const CheckedCopy checked = checkAndBackUp(storePath, clock.now(), never);
    if (checked.storeFault)
        return checked.storeFault;
    return checked.failure;
}

std::vector<BackupCopy> listBackups(const QString& storePath) {
    const QRegularExpression dated = datedPattern(QFileInfo(storePath));
    const QDir folder(backupFolderOf(storePath));
    std::vector<BackupCopy> copies;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        const QRegularExpressionMatch match = dated.match(name);
        if (!match.hasMatch())
            continue;
        BackupCopy copy;
        copy.path = folder.filePath(name);
        copy.day = match.captured(1).toInt();
        copy.fault = wholeStoreFault(copy.path);
        if (!copy.fault) {
            try {
                SqliteConnection connection(copy.path, SqliteConnection::Mode::ReadOnly);
                SqliteStatement days(connection,
                                     QStringLiteral(R"(SELECT count(*) FROM "kztorvan:kzrecord")"));
                copy.walkDays = days.step() ? days.columnInt64(0) : -1;
            } catch (const Failure& failure) {
                copy.fault = failure.message();
            }
        }
        copies.push_back(copy);
    }
    return copies;
}

QString restoreAdvice(const QString& storePath) {
    const QRegularExpression dated = datedPattern(QFileInfo(storePath));
    const QDir folder(backupFolderOf(storePath));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (dated.match(name).hasMatch() && !wholeStoreFault(folder.filePath(name)))
            return QStringLiteral("元に戻すには、ホコミチを終えてから、正常な最新のバックアップ \"%1\" を "
                                  "\"%2\" に上書きコピーし、横に \"%2-journal\" があれば消してから、"
                                  "起動し直してください")
                .arg(folder.filePath(name), storePath);
    }
    return QStringLiteral("\"%1\" に正常なバックアップはありません").arg(folder.path());
}

} // namespace hk
