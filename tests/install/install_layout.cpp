// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/install/install_layout.h"

#include "store/sqlite_connection.h"
#include "tests/support/temp_store.h"
#include "values/failure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace hk::test {
namespace {

// Builds a throwaway install tree and home under one temporary folder and reads stores and files
// back for comparison. The constructor makes the program, share and home folders but not the diary
// folder, so a test can see whether the program makes it. Templates, report definitions and stores
// are then added by copying: missing parent folders are made, an existing target makes the copy
// throw, and the owner gets write permission even if the source was read-only. Snapshots taken
// before and after a run show whether the prefix was touched.
void copyInto(const QString& source, const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(source, target))
        throw Failure(QStringLiteral("cannot copy %1 to %2").arg(source, target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

InstallLayout::InstallLayout() {
    // QTemporaryDir reports failure only through isValid(), and each path below is derived from
    // it.
    if (!root_.isValid())
        throw Failure(QStringLiteral("no temporary folder: %1").arg(root_.errorString()));
    QDir().mkpath(programFolder());
    QDir().mkpath(shareFolder());
    QDir().mkpath(home());
    // Another user (the read-only case runs as "nobody") may pass through to the home.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // QTemporaryDir gives access to its owner alone, and no other user could reach the home
    // through it.
    QFile::setPermissions(root_.path(), open);
    // Group and others may also write here, because a run as another user has to create its diary
    // folder under the home.
    QFile::setPermissions(home(), open | QFile::WriteGroup | QFile::WriteOther);
}

QString InstallLayout::prefix() const {
    return QDir(root_.path()).filePath(QStringLiteral("prefix"));
}

QString InstallLayout::programFolder() const {
    return QDir(prefix()).filePath(QStringLiteral("bin"));
}

QString InstallLayout::shareFolder() const {
    // Differs from the diary folder's name on purpose: with the prefix at ~/.local,
    // share/hokomichi would be the diary folder itself.
    return QDir(prefix()).filePath(QStringLiteral("share/hokomichi-program"));
}

QString InstallLayout::home() const {
    return QDir(root_.path()).filePath(QStringLiteral("home"));
}

QString InstallLayout::diaryFolder() const {
    // The default place when XDG_DATA_HOME is unset, which fits environment(), where only HOME is
    // set.
    return QDir(home()).filePath(QStringLiteral(".local/share/hokomichi"));
}

void InstallLayout::installTemplate() const {
    copyInto(TempStore::suppliedStorePath(),
             QDir(shareFolder()).filePath(QStringLiteral("template/kztorvan.nx1")));
}

void InstallLayout::installReportDefinition() const {
    copyInto(QStringLiteral(HK_REPORT_DEFINITION),
             QDir(shareFolder()).filePath(QStringLiteral("WalkRecord.rav")));
}

void InstallLayout::putStore(const QString& folder, const QString& marker) const {
    const QString store = QDir(folder).filePath(QStringLiteral("kztorvan.nx1"));
    copyInto(TempStore::suppliedStorePath(), store);
    // The added row makes this store's bytes differ from the template's. The connection is a
    // temporary, closed at the end of the statement, before a test reads the file.
    SqliteConnection(store).execute(
        QStringLiteral(R"(INSERT INTO "kztorvan:gcount" (START_DATE_TIME) VALUES ('%1'))").arg(marker));
}

QProcessEnvironment InstallLayout::environment() const {
    // Starts empty instead of from the system's, so an XDG_DATA_HOME of the person running the
    // tests has no influence.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home());
    return environment;
}

QStringList InstallLayout::prefixSnapshot() const {
    QStringList entries;
    QDirIterator it(prefix(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // Folders get the hash of no bytes; their time still tells when an entry was added or
        // removed.
        const QByteArray hash = QCryptographicHash::hash(
            entry.isFile() ? bytesOf(entry.filePath()) : QByteArray(), QCryptographicHash::Sha1);
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(entry.filePath())
                       .arg(entry.size())
                       .arg(entry.lastModified().toMSecsSinceEpoch())
                       .arg(QString::fromLatin1(hash.toHex()));
    }
    // QDirIterator promises no order, and the lists are compared entry by entry.
    entries.sort();
    return entries;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as a missing one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString scalarOf(const QString& storePath, const QString& sql) {
    // Read-only, so that looking at a store does not change it.
    SqliteConnection store(storePath, SqliteConnection::Mode::ReadOnly);
    SqliteStatement statement(store, sql);
    // A select without rows also gives an empty string.
    return statement.step() ? statement.columnText(0) : QString();
}

} // namespace hk::test
