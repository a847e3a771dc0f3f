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

// Read with plain file access: the engine cannot look at a file with a hot
// journal without first rolling it back.
bool headerCarriesOurMark(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    static const QByteArray kMagic("SQLite format 3\0", 16);
    constexpr int kApplicationIdOffset = 68;
    return header.size() == 100 && header.left(16) == kMagic &&
           qFromBigEndian<qint32>(header.constData() + kApplicationIdOffset) == kStoreApplicationId;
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

    const bool interruptedWrite = QFileInfo::exists(path + QStringLiteral("-journal"));
    if (interruptedWrite && !headerCarriesOurMark(path))
        throw storeFailure(path, QStringLiteral("はホコミチのデータファイルではないか、壊れています"));
    std::optional<QString> fault;
    try {
        SqliteConnection connection(path, interruptedWrite ? SqliteConnection::Mode::ReadWrite
                                                           : SqliteConnection::Mode::ReadOnly);
        fault = contentFault(connection);
    } catch (const Failure& failure) {
        // Ours names the file first, so the engine's message goes without it.
        throw storeFailure(path, QStringLiteral("を読めません: ") + failure.reason());
    }
    if (fault)
        throw storeFailure(path, *fault);
}

} // namespace hk
