// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_store.h"

#include "store/sqlite_connection.h"
#include "values/failure.h"

#include <QDir>
#include <QFile>

namespace hk::test {

namespace {

// Builds a store file in a temporary folder, either by copying the supplied one or by running the
// schema on an empty file, and then runs SQL on it. Every failure to set up is thrown as a
// Failure, so a constructed object has its file in place.
QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

TempStore::TempStore(Content content, const QString& parentFolder)
    : dir_(parentFolder.isEmpty() ? QDir::tempPath() + QStringLiteral("/hokomichi-XXXXXX")
                                  : parentFolder + QStringLiteral("/hokomichi-XXXXXX")) {
    if (!dir_.isValid())
        throw Failure(QStringLiteral("no temporary folder: %1").arg(dir_.errorString()));
    const QString path = storePath();
    if (content == Content::Supplied) {
        if (!QFile::copy(suppliedStorePath(), path))
            throw Failure(QStringLiteral("cannot copy %1").arg(suppliedStorePath()));
        // QFile::copy takes over the source's permissions; without this a read-only original would
        // give a store that cannot be written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return;
    }
    // SQLite takes an empty file for an empty database; the connection never creates one.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("cannot create %1").arg(path));
    file.close();
    // Runs only after the file is closed, since execute opens the same path through its own
    // connection.
    execute(readAll(schemaPath()));
}

QString TempStore::storePath() const {
    return QDir(dir_.path()).filePath(QStringLiteral("kztorvan.nx1"));
}

void TempStore::execute(const QString& sql) const {
    // The connection lasts for this call only, so none stays open between calls.
    SqliteConnection connection(storePath());
    connection.execute(sql);
}

QString TempStore::scalar(const QString& sql) const {
    SqliteConnection connection(storePath());
    SqliteStatement statement(connection, sql);
    // A select that finds no row gives an empty text too, so the result does not tell that from
    // NULL.
    return statement.step() ? statement.columnText(0) : QString();
}

QString TempStore::suppliedStorePath() {
    return QStringLiteral(HK_SUPPLIED_STORE_PATH);
}

QString TempStore::schemaPath() {
    return QStringLiteral(HK_STORE_SCHEMA_PATH);
}

} // namespace hk::test
