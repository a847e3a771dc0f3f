// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/growing_buffer.h"
#include "values/failure.h"
#include "values/lock_wait.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace hk {

class SqliteStatement;

// What a column of the current row holds, as SQLite stores it.
enum class StorageClass { Integer, Real, Text, Blob, Null };

// Another program held a lock on the store for longer than the busy timeout.
class StoreBusy : public Failure {
public:
    explicit StoreBusy(const QString& path);
    const QString& storePath() const { return storePath_; }
    // The same, for a start that ends there.
    QString atStartUp() const;

private:
    QString storePath_;
};

// The engine met a page it cannot read as it should: the file's content is damaged.
class StoreDamaged : public Failure {
public:
    using Failure::Failure;
};

// A write that the store's place refuses: a full disk, a read-only file, folder or
// mount. Carries the engine's message.
class StoreUnwritable : public Failure {
public:
    StoreUnwritable(const QString& message, bool diskFull) : Failure(message), diskFull_(diskFull) {}
    bool diskFull() const { return diskFull_; }

private:
    bool diskFull_;
};

// A value as a data set keeps it (store/row_set.h).
enum class KeptTag : unsigned char;
union KeptPayload;

// The only owner of a sqlite3 handle. Opening never creates a file.
class SqliteConnection {
public:
    // AsItIs reads the file as it lies, without rolling back a journal beside it and
    // without locks: for judging a store whose journal has not been settled.
    enum class Mode { ReadWrite, ReadOnly, AsItIs };

    // Fails with the engine's message and the file's path when the file is missing
    // or cannot be opened. Sets the durable settings on every open.
    SqliteConnection(const QString& path, Mode mode = Mode::ReadWrite, LockWait wait = {});
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    const QString& path() const { return path_; }
    const LockWait& lockWait() const { return wait_; }

    // Runs statements without results (pragmas, transactions); fails with the engine's message.
    void execute(const QString& sql);
    QString lastErrorMessage() const;
    // Copies the database into a file that must not exist yet, a few pages at a
    // time, letting go of the store between the steps so that a writer waits for one
    // step at most. A write in between starts the copy again, so it is one moment of
    // the store. The copy is not synced. Fails with the engine's message, or when
    // stop is set.
    void copyInStepsInto(const QString& newFile, const std::atomic<bool>& stop);

    // The most memory the connection keeps of the file's pages (32 MiB unless set),
    // for a reader that needs less: one that visits each page about once.
    void setPageCacheKiB(int kib);
    // The cache of the window's connection, which reads every view whole and keeps
    // the rows: the engine's 2 MiB, which also bounds what a sort holds in memory
    // before it goes on in a temporary file; 32 MiB while a reading visits records out
    // of place (SqliteStatement::readsRecordsOutOfPlace), which with 2 MiB went back
    // to the file for nearly every record, and at start-up until its last list is read
    // (Database::keepCacheWhileOpensWait).
    void setCacheForReading(bool large) noexcept;
    // What the connection's page cache holds now.
    std::int64_t cachedBytes() const;

    // For a connection used off the window's thread: its waits are told to no one,
    // and a statement fails (interrupted) once stop is set.
    void useOffTheWindowsThread(const std::atomic<bool>& stop);

private:
    friend class SqliteStatement;
    sqlite3* handle() const { return db_; }

    QString path_;
    sqlite3* db_ = nullptr;
    LockWait wait_;
    bool largeCache_ = true; // the size set at the open
};

// RAII prepared statement; the only other class that calls the SQLite C API.
class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameter index of ":name" (case-sensitive as in SQLite), 0 when absent.
    int parameterIndex(const QString& nameWithColon) const;
    int parameterCount() const;
    QString parameterName(int index) const; // 1-based, with its colon
    void bindNull(int index);
    void bindInt64(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& value);
    void clearBindings();

    // Steps once: true while a row is available; fails with the engine's message.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclaredType(int column) const; // empty for expressions and aggregates
    StorageClass columnStorageClass(int column) const;
    std::int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    // UTF-8 bytes valid until the next step or reset
    const char* columnTextUtf8(int column, int* byteCount) const;
    QString columnText(int column) const;
    // The current row's columns from firstColumn on, kept as a data set keeps them:
    // a tag and a payload for each column into tags[0...] and payloads[0...], the
    // bytes of each text (or blob) appended to text. One call per row, where reading
    // column by column costs several calls per value. An offset past 4 GiB does not
    // fit a payload: the caller checks the size of text after the row.
    void keepCells(int firstColumn, KeptTag* tags, KeptPayload* payloads, GrowingBuffer<char>& text) const;
    std::int64_t changes() const;
    SqliteConnection& connection() const { return connection_; }
    // Whether the engine's plan reads a table's records in the order of an index that
    // does not hold all it reads: it then visits the records out of place.
    bool readsRecordsOutOfPlace() const;

private:
    SqliteConnection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace hk
