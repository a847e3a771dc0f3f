// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/diary_commands.h"

#include "store/catalogue.h"
#include "store/database.h"
#include "store/file_sync.h"
#include "store/journal_check.h"
#include "store/query.h"
#include "store/sqlite_connection.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "store/store_lock.h"
#include "values/clock.h"
#include "values/failure.h"
#include "views/csv_export.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace hk {
namespace {

// Runs the diary actions that need no window and turns each outcome into an exit status with text
// for stdout or stderr. runDiaryCommand finds the store's path once and passes it to the function
// for the action. Checking, restoring and exporting go through faultOf, which gives a damaged
// store and a lock alike as text, so they have one way to refuse. Restoring is the action that
// changes the diary: under the store's lock it sets the old diary aside, removes its journal and
// only then copies the backup in.
CommandResult failed(int status, const QString& message) {
    return CommandResult{status, QString(), QStringLiteral("hokomichi: ") + message + u'\n'};
}

CommandResult done(const QString& message) {
    return CommandResult{kExitDone, message + u'\n', QString()};
}

// The check that start-up runs, without its one write: a journal left by a
// cut-off write would be rolled back into the store first, so such a store is
// only reported.
std::optional<QString> faultOf(const QString& storePath) {
    if (QFileInfo::exists(storePath) && QFileInfo::exists(journalPathOf(storePath)))
        return QStringLiteral(
                   "データファイル \"%1\" には途中で止まった書き込みの記録 \"%2\" が残っています。"
                   "ホコミチを一度起動すると元に戻ります。それまでは、書き込まずには検査できません")
            .arg(storePath, journalPathOf(storePath));
    // An empty result means that no fault was found. The exception becomes a text here, so callers
    // outside a try block, such as check, need no handler of their own.
    try {
        return wholeStoreFault(storePath);
    } catch (const Failure& failure) { // another program's lock past the wait
        return failure.message();
    }
}

QString dayText(int day) {
    // The day is packed in decimal: 20090803 / 10000 is 2009, 200908 % 100 is 8 and 20090803 % 100
    // is 3, padded with zeros to 2009/08/03.
    return QStringLiteral("%1/%2/%3")
        .arg(day / 10000, 4, 10, QChar(u'0'))
        .arg(day / 100 % 100, 2, 10, QChar(u'0'))
        .arg(day % 100, 2, 10, QChar(u'0'));
}

CommandResult check(const QString& storePath) {
    if (const std::optional<QString> fault = faultOf(storePath))
        return failed(kExitFailed, *fault);
    return done(QStringLiteral("データファイル \"%1\" は正常です。").arg(storePath));
}

CommandResult printBackups(const QString& storePath) {
    const QString folder = backupFolderOf(storePath);
    QString out;
    for (const BackupCopy& copy : listBackups(storePath)) {
        // A negative count stands for a number of days that is not known and prints as "-"; a
        // backup with no days prints 0.
        const QString days = copy.walkDays < 0 ? QStringLiteral("-") : QString::number(copy.walkDays);
        out += QStringLiteral("%1  %2 日分  %3\n")
                   .arg(dayText(copy.day), days.rightJustified(5),
                        copy.fault ? QStringLiteral("異常: ") + *copy.fault : QStringLiteral("正常"));
    }
    if (out.isEmpty())
        return done(QStringLiteral("バックアップはありません (%1)。").arg(folder));
    return CommandResult{kExitDone, QStringLiteral("バックアップ (%1):\n").arg(folder) + out, QString()};
}

CommandResult restore(const QString& storePath, int day, const Clock& clock) {
    const QString backup = backupPathFor(storePath, encodeDate(day / 10000, day / 100 % 100, day % 100));
    if (!QFileInfo::exists(backup))
        return failed(kExitFailed,
                      QStringLiteral("%1 のバックアップ \"%2\" はありません").arg(dayText(day), backup));
    // Taken before the first look inside the backup and held until the function returns, so it
    // also covers the copying and the last check.
    const StoreLock lock(storePath);
    if (lock.heldByAnother())
        return failed(kExitDiaryInUse,
                      QStringLiteral("データファイル \"%1\" は、起動しているホコミチが使用中です。ホコミチを"
                                     "終了してから、もう一度戻してください")
                          .arg(storePath));
    // Comes before the first write: a backup that fails leaves the present diary and its journal
    // as they are.
    if (const std::optional<QString> fault = faultOf(backup))
        return failed(kExitFailed, QStringLiteral("バックアップは戻しません: %1").arg(*fault));

    const QString journal = journalPathOf(storePath);
    QString kept;
    try {
        // The diary as it was, with its journal, first: a crash pair in backup/.
        const bool hasStore = QFileInfo::exists(storePath);
        const bool hasJournal = QFileInfo::exists(journal);
        // With neither file there is nothing to set aside; kept stays empty and the closing
        // message leaves out its second sentence.
        if (hasStore || hasJournal) {
            kept = freeCrashPairPath(storePath, clock.now());
            // The journal goes first, so a copy cut off in between leaves a lone journal and not a
            // store that looks whole without it. The "-journal" suffix is the name SQLite looks
            // for beside a store, which keeps the two a pair.
            if (hasJournal)
                copySynced(journal, kept + QStringLiteral("-journal"));
            if (hasStore)
                copySynced(storePath, kept);
        }
        // Never left beside the restored store, where the engine would roll it in.
        if (hasJournal) {
            if (!QFile::remove(journal))
                throw Failure(QStringLiteral("\"%1\" を消せません").arg(journal));
            // Puts the removal on disk before the store is overwritten. Otherwise a power cut
            // could bring the old journal back beside the restored store.
            syncFolder(QFileInfo(storePath).absolutePath());
        }
        copySynced(backup, storePath);
    } catch (const Failure& failure) {
        return failed(
            kExitFailed,
            QStringLiteral("バックアップ \"%1\" を戻せませんでした: %2").arg(backup, failure.message()));
    }
    if (const std::optional<QString> fault = faultOf(storePath))
        return failed(kExitFailed, QStringLiteral("戻したデータファイルが検査に通りません: %1").arg(*fault));
    QString message =
        QStringLiteral("バックアップ \"%1\" を日記 \"%2\" に戻しました。").arg(backup, storePath);
    if (!kept.isEmpty())
        message += QStringLiteral("それまでの日記は \"%1\" に残しました。").arg(kept);
    return done(message);
}

CommandResult exportCsv(const QString& storePath, const QString& file) {
    if (const std::optional<QString> fault = faultOf(storePath))
        return failed(kExitFailed, *fault);
    const QString target = QFileInfo(file).absoluteFilePath();
    try {
        Database database(QStringLiteral("nxDatabase1"));
        database.setAliasPath(QFileInfo(storePath).absolutePath());
        // Set before the query opens the store, so that an export cannot change the diary.
        database.setReadOnly(true);
        Query history(sql::kKzrecordSort, database);
        history.open();
        exportHistoryCsvTo(target, history);
        // The path is filled in last, so a "%1" within a file name is not taken for a place to
        // fill.
        return done(QStringLiteral("履歴 %1 日分を \"%2\" に書き出しました。")
                        .arg(history.recordCount())
                        .arg(target));
    } catch (const Failure& failure) {
        return failed(kExitFailed, failure.message());
    }
}

} // namespace

CommandResult runDiaryCommand(const CommandLine& commandLine, const StorePlaces& places, const Clock& clock) {
    const QString storePath = storeFileOf(places);
    switch (commandLine.action) {
    case CommandLine::Action::Check:
        return check(storePath);
    case CommandLine::Action::Backups:
        return printBackups(storePath);
    case CommandLine::Action::Restore:
        return restore(storePath, commandLine.restoreDay, clock);
    case CommandLine::Action::ExportCsv:
        return exportCsv(storePath, commandLine.csvFile);
    // main deals with these three itself. They are listed without a default label so that a
    // compiler's switch warning can point at an action added later.
    case CommandLine::Action::Window:
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        break;
    }
    return failed(kExitUsage, QStringLiteral("この操作はウィンドウなしではできません"));
}

} // namespace hk
