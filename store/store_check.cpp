// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store_check.h"

#include "store/file_header.h"
#include "store/sqlite_connection.h"
#include "values/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

namespace hk {
namespace {

using namespace file_header;

// The file's header, or what is wrong with it.
struct Header {
    QByteArray bytes;
    QString fault;
};

Header markedHeader(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return {{}, QStringLiteral("が見つかりません")};
    if (!file.isFile())
        return {{}, QStringLiteral("はファイルではありません")};
    if (file.size() == 0)
        return {{}, QStringLiteral("は空です")};
    QFile store(path);
    if (!store.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("を読めません: ") + store.errorString()};
    const QByteArray header = store.read(kBytes);
    if (!startsWithMagic(header))
        return {{},
                QStringLiteral("はホコミチのデータファイルではないか、壊れています: file is not a database")};
    if (static_cast<qint32>(be32(header, kApplicationIdOffset)) != kStoreApplicationId)
        return {{}, QStringLiteral("はホコミチのデータファイルではありません")};
    const auto version = static_cast<qint32>(be32(header, kUserVersionOffset));
    if (version > kStoreVersion)
        return {{},
                QStringLiteral("は新しい版のホコミチのものです (データの版 %1、この版が読めるのは %2 まで)")
                    .arg(version)
                    .arg(kStoreVersion)};
    return {header, QString()};
}

} // namespace

QString storeMessage(const QString& path, const QString& what) {
    return QStringLiteral("データファイル \"%1\" %2").arg(path, what);
}

void checkStoreMark(const QString& path) {
    const Header header = markedHeader(path);
    if (!header.fault.isEmpty())
        throw Failure(storeMessage(path, header.fault));
}

void checkStoreHeader(const QString& path) {
    const Header header = markedHeader(path);
    if (!header.fault.isEmpty())
        throw Failure(storeMessage(path, header.fault));
    const qint64 pageSize = pageSizeOf(header.bytes);
    // The page count is the engine's to trust only while its counter matches.
    if (be32(header.bytes, kVersionValidForOffset) == be32(header.bytes, kChangeCounterOffset) &&
        QFileInfo(path).size() < pageSize * be32(header.bytes, kPageCountOffset))
        throw Failure(
            storeMessage(path, QStringLiteral("は途中で切れています: database disk image is malformed")));
}

std::optional<QString> contentFault(SqliteConnection& connection) {
    QStringList problems;
    try {
        // The engine may put all it found into one row, a line each, under a line
        // naming the schema: the first few lines say what the user needs to know.
        SqliteStatement check(connection, QStringLiteral("PRAGMA integrity_check"));
        while (problems.size() < 3 && check.step()) {
            for (const QString& line : check.columnText(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (problems.size() < 3 && !line.startsWith(QLatin1String("*** in database")))
                    problems << line;
            }
        }
    } catch (const StoreBusy&) {
        throw;
    } catch (const Failure& failure) { // a page the engine cannot even walk
        problems = QStringList{failure.reason()};
    }
    if (problems != QStringList{QStringLiteral("ok")})
        return QStringLiteral("は壊れています: ") + problems.join(QStringLiteral("; "));
    SqliteStatement applicationId(connection, QStringLiteral("PRAGMA application_id"));
    if (!applicationId.step() || applicationId.columnInt64(0) != kStoreApplicationId)
        return QStringLiteral("はホコミチのデータファイルではありません");
    return std::nullopt;
}

std::optional<QString> wholeFileFault(const QString& path, const std::atomic<bool>* stop,
                                      const LockWait& wait) {
    const Header header = markedHeader(path);
    if (!header.fault.isEmpty())
        return header.fault;
    const bool journalBeside = QFileInfo::exists(path + QStringLiteral("-journal"));
    try {
        SqliteConnection connection(
            path, journalBeside ? SqliteConnection::Mode::AsItIs : SqliteConnection::Mode::ReadOnly, wait);
        // The check walks each tree once, but probes every index for each row, and the
        // indexes in step order are probed out of place. At 100,000 days 8 MiB reads
        // about twice as many pages as the file has, the engine's 2 MiB 23 times; the
        // whole file in memory would be a second copy beside the window's cache.
        connection.setPageCacheKiB(8192);
        if (stop)
            connection.useOffTheWindowsThread(*stop);
        return contentFault(connection);
    } catch (const StoreBusy&) {
        throw; // the store may be sound: it is only in use
    } catch (const Failure& failure) {
        // Ours names the file first, so the engine's message goes without it.
        return QStringLiteral("を読めません: ") + failure.reason();
    }
}

std::optional<QString> wholeStoreFault(const QString& path, const std::atomic<bool>* stop,
                                       const LockWait& wait) {
    if (const std::optional<QString> fault = wholeFileFault(path, stop, wait))
        return storeMessage(path, *fault);
    return std::nullopt;
}

void verifyStore(const QString& path) {
    if (const std::optional<QString> fault = wholeStoreFault(path))
        throw Failure(*fault);
}

std::optional<QString> ignoredStoredCode(const QString& path, const LockWait& wait) {
    const bool journalBeside = QFileInfo::exists(path + QStringLiteral("-journal"));
    SqliteConnection connection(
        path, journalBeside ? SqliteConnection::Mode::AsItIs : SqliteConnection::Mode::ReadOnly, wait);
    SqliteStatement count(connection,
                          QStringLiteral("SELECT count(*) FILTER (WHERE type = 'trigger'), "
                                         "count(*) FILTER (WHERE type = 'view') FROM sqlite_schema"));
    if (!count.step() || count.columnInt64(0) + count.columnInt64(1) == 0)
        return std::nullopt;
    return storeMessage(path,
                        QStringLiteral("には、ホコミチが作らない仕掛け (トリガー %1 個、ビュー %2 個) が"
                                       "入っています。これらは働かせずに開きます")
                            .arg(count.columnInt64(0))
                            .arg(count.columnInt64(1)));
}

} // namespace hk
