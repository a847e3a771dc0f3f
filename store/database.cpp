// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/database.h"

#include "store/data_set.h"
#include "values/failure.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace hk {

// Keeps one SQLite connection, opened by the first connectionFor call and shared by later ones,
// with the column kinds declared in its tables. The folder, the mode and the lock wait are read at
// that opening, so they must be set before it. Beside the connection stands a queue of data sets
// whose opening is still part-way. It is worked off from the front, made to start over before a
// write, and consulted to decide when the connection's reading cache can go.
Database::Database(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

Database::~Database() = default;

// Setting the same folder again is accepted while open. The comparison is textual, so another
// spelling of that folder is refused.
void Database::setAliasPath(const QString& folder) {
    // Open statements refer to the connection: it cannot move under them.
    if (connection_ && folder != aliasPath_)
        throw Failure(QStringLiteral("データベースは %1 で開いています").arg(connection_->path()));
    aliasPath_ = folder;
}

void Database::stopWriting() {
    readOnly_ = true;
    if (connection_)
        connection_->execute(QStringLiteral("PRAGMA query_only=ON"));
}

QString Database::storePath(const QString& rootName) const {
    return QDir(aliasPath_).filePath(rootName + u'.' + QLatin1String(kFileExtension));
}

SqliteConnection& Database::connectionFor(const QString& tableName) {
    // Tested before the open connection is looked at, so a refusal also cuts off a store already
    // in use.
    if (!refusal_.isEmpty())
        throw Failure(refusal_);
    // "a:b" gives the root "a", hence the file "a.nx1"; a name without a colon is its own root.
    const QString root = tableName.section(u':', 0, 0);
    if (connection_) {
        if (root.isEmpty() || storePath(root) == connection_->path())
            return *connection_;
        throw Failure(QStringLiteral("テーブル '%1' は %2 にありません").arg(tableName, connection_->path()));
    }
    if (root.isEmpty())
        throw Failure(QStringLiteral("データベースが開いていません"));
    // asItLies_ is tested first because setReadsAsItLies sets readOnly_ too, and the other order
    // would never reach AsItIs.
    auto connection = std::make_unique<SqliteConnection>(storePath(root),
                                                         asItLies_   ? SqliteConnection::Mode::AsItIs
                                                         : readOnly_ ? SqliteConnection::Mode::ReadOnly
                                                                     : SqliteConnection::Mode::ReadWrite,
                                                         lockWait_);
    connection_ = std::move(connection);
    connection_->setCacheForReading(false);
    // readDeclaredKinds works through connection_, so that is set beforehand and taken back on
    // failure; the next call then opens afresh.
    try {
        readDeclaredKinds();
    } catch (...) {
        connection_.reset();
        throw;
    }
    return *connection_;
}

void Database::readDeclaredKinds() {
    declaredKinds_.clear();
    QStringList tables;
    {
        SqliteStatement list(
            *connection_,
            QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
        while (list.step())
            tables << list.columnText(0);
    }
    // One statement serves all tables, reset before each binding because SQLite refuses to bind a
    // statement part-way through its rows.
    SqliteStatement columns(*connection_, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    for (const QString& table : tables) {
        columns.reset();
        columns.bindText(1, table);
        while (columns.step()) {
            const QString name = columns.columnText(0).toLower();
            const std::optional<FieldKind> kind = kindOfDeclaredType(columns.columnText(1));
            // An empty kind marks a conflict and sticks: INTEGER, TEXT, INTEGER for one name ends
            // as none, since the third differs from the stored empty kind.
            const auto known = declaredKinds_.constFind(name);
            if (known == declaredKinds_.constEnd())
                declaredKinds_.insert(name, kind);
            else if (*known != kind)
                declaredKinds_.insert(name, std::nullopt);
        }
    }
}

std::optional<FieldKind> Database::declaredKindOf(const QString& columnName) const {
    return declaredKinds_.value(columnName.toLower(), std::nullopt);
}

// A set already waiting keeps its place in the queue.
void Database::awaitOpen(DataSet& dataSet) {
    dropFinishedOpens();
    if (!waitingOpens_.contains(&dataSet))
        waitingOpens_.append(&dataSet);
}

// Closed, re-opened or already looked at since: nothing left to finish.
void Database::dropFinishedOpens() {
    waitingOpens_.removeIf(
        [](const QPointer<DataSet>& dataSet) { return !dataSet || !dataSet->isOpenWaiting(); });
}

bool Database::hasWaitingOpens() const {
    return std::any_of(waitingOpens_.begin(), waitingOpens_.end(),
                       [](const QPointer<DataSet>& dataSet) { return dataSet && dataSet->isOpenWaiting(); });
}

bool Database::finishOneWaitingOpen() {
    dropFinishedOpens();
    if (waitingOpens_.isEmpty())
        return false;
    // Taken out before finishing, so a set whose finishOpen throws is not tried again by the next
    // call.
    const QPointer<DataSet> next = waitingOpens_.takeFirst();
    next->finishOpen();
    return true;
}

bool Database::readWaitingOpenBy(const QDeadlineTimer& deadline) {
    dropFinishedOpens();
    if (waitingOpens_.isEmpty())
        return false;
    // Kept in the list until finished; a failure leaves it closed, and dropped.
    const QPointer<DataSet> next = waitingOpens_.first();
    // True means a set was worked on, not that it finished; while it still waits, the next call
    // continues with the same one.
    next->finishOpenBy(deadline);
    return true;
}

void Database::beforeWriting() {
    for (const QPointer<DataSet>& dataSet : waitingOpens_) {
        if (dataSet)
            dataSet->restartOpen();
    }
}

// Keeping does not itself enlarge the cache. If opens still wait when it is switched off,
// readingEnded drops the cache later.
void Database::keepCacheWhileOpensWait(bool keep) {
    cacheKeptWhileOpensWait_ = keep;
    // A reading part-way is a waiting open: none is under way.
    if (!keep && connection_ && !hasWaitingOpens())
        connection_->setCacheForReading(false);
}

void Database::readingEnded(const DataSet& dataSet) {
    if (!connection_)
        return;
    const bool othersWait =
        cacheKeptWhileOpensWait_ &&
        std::any_of(waitingOpens_.begin(), waitingOpens_.end(), [&](const QPointer<DataSet>& other) {
            // The set that has just ended may still be queued and waiting, so it must not count as
            // another.
            return other && other.data() != &dataSet && other->isOpenWaiting();
        });
    if (!othersWait)
        connection_->setCacheForReading(false);
}

// A failure ends the loop and leaves the remaining sets queued.
void Database::finishWaitingOpens() {
    while (finishOneWaitingOpen()) {
    }
}

} // namespace hk
