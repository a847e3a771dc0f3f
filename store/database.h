// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/field_value.h"
#include "store/sqlite_connection.h"
#include "values/lock_wait.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace hk {

class DataSet;

// The store: one SQLite file named after the root table, "kztorvan.nx1",
// in the alias path. Table names "root:child" live inside the root's file.
class Database : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kFileExtension = "nx1";

    explicit Database(const QString& name, QObject* parent = nullptr);
    ~Database() override;

    // The folder that holds the store; set before the first table opens.
    void setAliasPath(const QString& folder);
    const QString& aliasPath() const { return aliasPath_; }
    // For tests and for viewing a store that cannot be written.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    // How the store's connection waits for another program's lock; set before it opens.
    void setLockWait(LockWait wait) { lockWait_ = std::move(wait); }
    const LockWait& lockWait() const { return lockWait_; }
    // Read-only, and the file read as it lies: a journal beside it is left alone.
    void setReadsAsItLies() { readOnly_ = asItLies_ = true; }
    // From now on every write fails, the connection already open included: the store
    // turned out not to be whole.
    void stopWriting();

    // A store that failed its start-up check is never opened afterwards: every later
    // use fails with the check's message.
    void refuse(const QString& reason) { refusal_ = reason; }

    // Opens the file on first use; fails with the engine's message naming the file.
    // An empty name asks for the store already open.
    SqliteConnection& connectionFor(const QString& tableName);
    bool isConnected() const { return connection_ != nullptr; }
    QString storePath(const QString& rootName) const;

    // The kind of a column by its name (any letter case) in the store's tables, read
    // when the store opens; none when unknown or declared with two different kinds.
    std::optional<FieldKind> declaredKindOf(const QString& columnName) const;

    // Data sets whose open waits to be finished, in the order they were opened.
    void awaitOpen(DataSet& dataSet);
    bool hasWaitingOpens() const;
    // The oldest waiting open; false when none was waiting.
    bool finishOneWaitingOpen();
    void finishWaitingOpens();
    // Reads the oldest waiting open until the deadline (DataSet::finishOpenBy), one
    // statement at a time; false when none was waiting.
    bool readWaitingOpenBy(const QDeadlineTimer& deadline);
    // Before every write: a statement left part-way by a waiting open would read
    // what the write changes (SQLite leaves that undefined) and holds the store's
    // read lock, which the commit needs free. Such opens read from the start again.
    void beforeWriting();
    // While kept, the connection's large cache stays between the readings of waiting
    // opens, which visit the same pages one after another, and goes with the last.
    // For start-up, when the lists hold no rows yet: later each list keeps its old rows
    // until the new ones are read, and the pages would come on top of both.
    void keepCacheWhileOpensWait(bool keep);
    // After a reading of the window's connection ends or is given up.
    void readingEnded(const DataSet& dataSet);

private:
    void readDeclaredKinds();
    void dropFinishedOpens();

    QString aliasPath_;
    bool readOnly_ = false;
    bool asItLies_ = false;
    LockWait lockWait_;
    QString refusal_;
    std::unique_ptr<SqliteConnection> connection_;
    QHash<QString, std::optional<FieldKind>> declaredKinds_; // lower-case names
    QList<QPointer<DataSet>> waitingOpens_;
    bool cacheKeptWhileOpensWait_ = false;
};

} // namespace hk
