#include "store/store_backup.h"

#include "store/file_sync.h"
#include "store/sqlite_connection.h"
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

// Page by page from the store that has just passed its check, so the copy holds
// exactly those pages: checking it again would read the same pages back from the
// system's cache and find nothing new. A failed write fails the copy.
void writeCopy(const QString& storePath, const QString& target) {
    SqliteConnection source(storePath, SqliteConnection::Mode::ReadOnly);
    source.copyInto(target);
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
    const QRegularExpression dated(QStringLiteral("^%1-(\\d{8})\\.%2$")
                                       .arg(QRegularExpression::escape(store.completeBaseName()),
                                            QRegularExpression::escape(store.suffix())));
    const QString partialPrefix = store.completeBaseName() + u'-';
    const CalendarDate date = decodeDate(now);
    const int today = date.year * 10000 + date.month * 100 + date.day;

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
        removeFile(partial); // the copy is written only into a new file
        writeCopy(storePath, partial);
        syncFile(partial);
        renameSynced(partial, target);
    } catch (const Failure& failure) {
        QFile::remove(partial);
        return QStringLiteral("バックアップ \"%1\" を作れませんでした: %2").arg(target, failure.message());
    }
    try {
        pruneOldCopies(store, QDir(backupFolderOf(storePath)), QFileInfo(target).fileName(), clock.now());
    } catch (const Failure& failure) {
        return QStringLiteral("古いバックアップを消せませんでした: %1").arg(failure.message());
    }
    return std::nullopt;
}

} // namespace hk
