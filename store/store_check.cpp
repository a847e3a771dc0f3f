#include "store/store_check.h"

#include "store/sqlite_connection.h"
#include "values/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <optional>

namespace hk {
namespace {

QString quotedPath(const QString& path) {
    return u'"' + path + u'"';
}

Failure storeFailure(const QString& path, const QString& what) {
    return Failure(QStringLiteral("データファイル %1 %2").arg(quotedPath(path), what));
}

constexpr int kUserVersionOffset = 60;

// The file's header when it carries our mark. Read with plain file access: the
// engine cannot look at a file with a hot journal without first rolling it back.
std::optional<QByteArray> headerWithOurMark(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(100);
    static const QByteArray kMagic("SQLite format 3\0", 16);
    constexpr int kApplicationIdOffset = 68;
    if (header.size() == 100 && header.left(16) == kMagic &&
        qFromBigEndian<qint32>(header.constData() + kApplicationIdOffset) == kStoreApplicationId)
        return header;
    return std::nullopt;
}

// What is wrong with the content, if anything; the engine's own failures are thrown.
std::optional<QString> contentFault(SqliteConnection& connection) {
    {
        SqliteStatement check(connection, QStringLiteral("PRAGMA quick_check"));
        const QString verdict = check.step() ? check.columnText(0) : QStringLiteral("no result");
        if (verdict != QLatin1String("ok"))
            return QStringLiteral("は壊れています: ") + verdict;
    }
    SqliteStatement applicationId(connection, QStringLiteral("PRAGMA application_id"));
    if (!applicationId.step() || applicationId.columnInt64(0) != kStoreApplicationId)
        return QStringLiteral("はホコミチのデータファイルではありません");
    return std::nullopt;
}

} // namespace

void verifyStore(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        throw storeFailure(path, QStringLiteral("が見つかりません"));
    if (!file.isFile())
        throw storeFailure(path, QStringLiteral("はファイルではありません"));
    if (file.size() == 0)
        throw storeFailure(path, QStringLiteral("は空です"));

    const std::optional<QByteArray> ourHeader = headerWithOurMark(path);
    // A later program's store is left to it, journal and all.
    if (ourHeader) {
        const qint32 version = qFromBigEndian<qint32>(ourHeader->constData() + kUserVersionOffset);
        if (version > kStoreVersion)
            throw storeFailure(
                path,
                QStringLiteral("は新しい版のホコミチのものです (データの版 %1、この版が読めるのは %2 まで)")
                    .arg(version)
                    .arg(kStoreVersion));
    }
    const bool interruptedWrite = QFileInfo::exists(path + QStringLiteral("-journal"));
    if (interruptedWrite && !ourHeader)
        throw storeFailure(path, QStringLiteral("はホコミチのデータファイルではないか、壊れています"));
    std::optional<QString> fault;
    try {
        SqliteConnection connection(path, interruptedWrite ? SqliteConnection::Mode::ReadWrite
                                                           : SqliteConnection::Mode::ReadOnly);
        fault = contentFault(connection);
    } catch (const StoreBusy&) {
        throw; // the store may be sound: it is only in use
    } catch (const Failure& failure) {
        // Ours names the file first, so the engine's message goes without it.
        throw storeFailure(path, QStringLiteral("を読めません: ") + failure.reason());
    }
    if (fault)
        throw storeFailure(path, *fault);
}

std::optional<QString> ignoredStoredCode(const QString& path) {
    SqliteConnection connection(path, SqliteConnection::Mode::ReadOnly);
    SqliteStatement count(connection,
                          QStringLiteral("SELECT count(*) FILTER (WHERE type = 'trigger'), "
                                         "count(*) FILTER (WHERE type = 'view') FROM sqlite_schema"));
    if (!count.step() || count.columnInt64(0) + count.columnInt64(1) == 0)
        return std::nullopt;
    return QStringLiteral(
               "データファイル \"%1\" には、ホコミチが作らない仕掛け (トリガー %2 個、ビュー %3 個) が"
               "入っています。これらは働かせずに開きます")
        .arg(path)
        .arg(count.columnInt64(0))
        .arg(count.columnInt64(1));
}

} // namespace hk
