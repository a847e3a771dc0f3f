// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/sqlite_connection.h"

#include "store/row_set.h"
#include "values/failure.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <sqlite3.h>
#include <utility>

namespace hk {

namespace {

QString engineMessage(sqlite3* db) {
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
}

// The engine's own busy timeout, waiting a little longer each time, after the
// connection's own lock wait, which is told when a wait begins.
int waitForLock(void* connection, int attempt) {
    static constexpr int kDelaysMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kSteps = static_cast<int>(sizeof kDelaysMs / sizeof kDelaysMs[0]);
    const auto* waiting = static_cast<const SqliteConnection*>(connection);
    const LockWait& wait = waiting->lockWait();
    if (attempt == 0 && wait.onWaitBegins)
        wait.onWaitBegins(waiting->path());
    int waited = 0;
    for (int i = 0; i < std::min(attempt, kSteps); ++i)
        waited += kDelaysMs[i];
    if (attempt > kSteps)
        waited += (attempt - kSteps) * kDelaysMs[kSteps - 1];
    const int delay = std::min(kDelaysMs[std::min(attempt, kSteps - 1)], wait.timeoutMs - waited);
    if (delay <= 0)
        return 0;
    sqlite3_sleep(delay);
    return 1;
}

bool isBlankTail(const char* tail) {
    for (; *tail; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';')
            return false;
    }
    return true;
}

} // namespace

namespace {

QString inUseByAnotherProgram(const QString& path, const QString& then) {
    return QStringLiteral(
               "データファイル \"%1\" はほかのプログラムが使用中です。そのプログラムを終えてから、%2")
        .arg(path, then);
}

} // namespace

StoreBusy::StoreBusy(const QString& path)
    : Failure(inUseByAnotherProgram(path, QStringLiteral("もう一度お試しください"))), storePath_(path) {}

QString StoreBusy::atStartUp() const {
    return inUseByAnotherProgram(storePath_, QStringLiteral("もう一度起動してください"));
}

namespace {

// The failure for a result code of the engine, with its message.
[[noreturn]] void failWith(int resultCode, const QString& message, const QString& path) {
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
        throw StoreBusy(path);
    case SQLITE_FULL:
        throw StoreUnwritable(message, true);
    case SQLITE_READONLY:
        throw StoreUnwritable(message, false);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw StoreDamaged(message);
    default:
        throw Failure(message);
    }
}

} // namespace

namespace {

// The engine's page caches and sorters free megabytes at the end of a reading or a
// check. Once a large block has been freed, glibc raises its thresholds for giving
// memory back to the system, and the freed megabytes then stay in the heap (the check
// thread's heap too, after the thread has ended). Thresholds that are set stay fixed.
void returnLargeBlocksToTheSystem() {
    [[maybe_unused]] static const bool settled = [] {
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 20);
        return true;
    }();
}

} // namespace

SqliteConnection::SqliteConnection(const QString& path, Mode mode, LockWait wait)
    : path_(path), wait_(std::move(wait)) {
    returnLargeBlocksToTheSystem();
    // Never SQLITE_OPEN_CREATE: a missing store is an error, not a new empty file.
    // The store is used from the window's thread only, so SQLite's own locking
    // of every call is not needed.
    const int flags =
        (mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    QByteArray name = QFile::encodeName(path);
    int uriFlag = 0;
    if (mode == Mode::AsItIs) {
        // An immutable file is read like a temporary one: no hot journal is looked for.
        name = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
        uriFlag = SQLITE_OPEN_URI;
    }
    const int rc = sqlite3_open_v2(name.constData(), &db_, flags | uriFlag, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = engineMessage(db_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw Failure(message, path);
    }
    // The schema is data, never code: a trigger or view stored in the file never runs,
    // and no statement may write the file's pages or schema behind the engine's back.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // A lock that a backup tool or a shell holds for a moment is waited out.
    sqlite3_busy_handler(db_, waitForLock, this);
    try {
        // A rollback journal with EXTRA keeps the store one file at rest and every commit
        // durable across a power cut. The schema is data, never code: no trusted schema.
        // A cache of up to 32 MiB holds a century of days: the orders read through an
        // index visit the records out of place, and with the default 2 MiB nearly every
        // visit went back to the file.
        execute(
            QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA; PRAGMA trusted_schema=OFF; "
                           "PRAGMA cache_size=-32768;"));
    } catch (const StoreBusy&) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    } catch (const Failure& failure) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw Failure(failure.message(), path);
    }
}

SqliteConnection::~SqliteConnection() {
    // close_v2 waits for statements still alive instead of failing.
    sqlite3_close_v2(db_);
}

void SqliteConnection::execute(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        failWith(rc, message, path_);
    }
}

void SqliteConnection::setPageCacheKiB(int kib) {
    // A smaller cache lets go of its pages beyond the size at once.
    execute(QStringLiteral("PRAGMA cache_size=-%1").arg(kib));
}

void SqliteConnection::setCacheForReading(bool large) noexcept {
    if (large == largeCache_)
        return;
    largeCache_ = large;
    constexpr int kSmallKiB = 2048;
    constexpr int kLargeKiB = 32768;
    const bool letsPagesGo = !large && cachedBytes() > std::int64_t{kSmallKiB} * 1024;
    char pragma[40];
    std::snprintf(pragma, sizeof pragma, "PRAGMA cache_size=-%d", large ? kLargeKiB : kSmallKiB);
    // Advice only, also while a failure unwinds: a cache that keeps its size reads as before.
    sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
    // The pages let go lie among the heap's other blocks, where the C library would keep
    // them: they go back to the system.
    if (letsPagesGo)
        malloc_trim(0);
}

std::int64_t SqliteConnection::cachedBytes() const {
    int current = 0;
    int highest = 0;
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0);
    return current;
}

QString SqliteConnection::lastErrorMessage() const {
    return engineMessage(db_);
}

void SqliteConnection::copyInStepsInto(const QString& newFile, const std::atomic<bool>& stop) {
    if (QFile::exists(newFile))
        throw Failure(QStringLiteral("%1: ファイルがすでにあります").arg(newFile));
    sqlite3* target = nullptr;
    sqlite3_backup* copy = nullptr;
    const auto fail = [&](const QString& message) {
        sqlite3_backup_finish(copy);
        sqlite3_close_v2(target);
        QFile::remove(newFile);
        throw Failure(message + QStringLiteral(": ") + newFile);
    };
    if (sqlite3_open_v2(QFile::encodeName(newFile).constData(), &target,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        fail(engineMessage(target));
    // A copy that is cut off is thrown away, not recovered: no journal, and the
    // caller syncs the finished file once.
    if (sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        fail(engineMessage(target));
    copy = sqlite3_backup_init(target, "main", db_, "main");
    if (!copy)
        fail(engineMessage(target));
    // 64 pages of 4 KiB take well under a millisecond from the system's cache.
    constexpr int kPagesPerStep = 64;
    for (;;) {
        if (stop)
            fail(QStringLiteral("interrupted"));
        const int stepped = sqlite3_backup_step(copy, kPagesPerStep);
        if (stepped == SQLITE_DONE)
            break;
        if (stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) {
            sqlite3_sleep(1); // the window's write goes first
            continue;
        }
        if (stepped != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errstr(stepped)));
    }
    const int finished = sqlite3_backup_finish(copy);
    copy = nullptr;
    if (finished != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errstr(finished)));
    if (sqlite3_close(target) != SQLITE_OK)
        fail(engineMessage(target));
}

namespace {

int stopWhenAsked(void* stop) {
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

void SqliteConnection::useOffTheWindowsThread(const std::atomic<bool>& stop) {
    wait_.onWaitBegins = nullptr;
    sqlite3_progress_handler(db_, 1000, stopWhenAsked, const_cast<std::atomic<bool>*>(&stop));
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, const QString& sql) : connection_(connection) {
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(connection.handle(), utf8.constData(), static_cast<int>(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt_, &tail);
    if (rc != SQLITE_OK)
        failWith(rc, connection.lastErrorMessage(), connection.path());
    if (!stmt_)
        throw Failure(QStringLiteral("SQL 文がありません"));
    if (tail && !isBlankTail(tail)) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw Failure(QStringLiteral("一度に実行できる SQL 文は一つだけです"));
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

int SqliteStatement::parameterIndex(const QString& nameWithColon) const {
    return sqlite3_bind_parameter_index(stmt_, nameWithColon.toUtf8().constData());
}

int SqliteStatement::parameterCount() const {
    return sqlite3_bind_parameter_count(stmt_);
}

QString SqliteStatement::parameterName(int index) const {
    return QString::fromUtf8(sqlite3_bind_parameter_name(stmt_, index));
}

namespace {

void checkBind(int rc, const SqliteConnection& connection) {
    if (rc != SQLITE_OK)
        throw Failure(connection.lastErrorMessage());
}

} // namespace

void SqliteStatement::bindNull(int index) {
    checkBind(sqlite3_bind_null(stmt_, index), connection_);
}

void SqliteStatement::bindInt64(int index, std::int64_t value) {
    checkBind(sqlite3_bind_int64(stmt_, index, value), connection_);
}

void SqliteStatement::bindDouble(int index, double value) {
    checkBind(sqlite3_bind_double(stmt_, index, value), connection_);
}

void SqliteStatement::bindText(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    checkBind(sqlite3_bind_text64(stmt_, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                  SQLITE_TRANSIENT, SQLITE_UTF8),
              connection_);
}

void SqliteStatement::clearBindings() {
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = connection_.lastErrorMessage();
    sqlite3_reset(stmt_);
    failWith(rc, message, connection_.path());
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString SqliteStatement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString SqliteStatement::columnDeclaredType(int column) const {
    return QString::fromUtf8(sqlite3_column_decltype(stmt_, column));
}

StorageClass SqliteStatement::columnStorageClass(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return StorageClass::Integer;
    case SQLITE_FLOAT:
        return StorageClass::Real;
    case SQLITE_TEXT:
        return StorageClass::Text;
    case SQLITE_BLOB:
        return StorageClass::Blob;
    default:
        return StorageClass::Null;
    }
}

std::int64_t SqliteStatement::columnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::columnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

const char* SqliteStatement::columnTextUtf8(int column, int* byteCount) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    *byteCount = sqlite3_column_bytes(stmt_, column);
    return text ? text : "";
}

QString SqliteStatement::columnText(int column) const {
    int byteCount = 0;
    const char* text = columnTextUtf8(column, &byteCount);
    return QString::fromUtf8(text, byteCount);
}

void SqliteStatement::keepCells(int firstColumn, KeptTag* tags, KeptPayload* payloads,
                                GrowingBuffer<char>& text) const {
    const int columns = sqlite3_column_count(stmt_);
    for (int c = firstColumn; c < columns; ++c, ++tags, ++payloads) {
        // The column's value read in place: the connection is used from one thread
        // only (no mutex), which is what reading an unprotected value asks.
        sqlite3_value* value = sqlite3_column_value(stmt_, c);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            *tags = keepInteger(sqlite3_value_int64(value), *payloads, text);
            break;
        case SQLITE_FLOAT:
            *tags = keepReal(sqlite3_value_double(value), *payloads, text);
            break;
        case SQLITE_NULL:
            *tags = KeptTag::Null;
            payloads->offset = 0;
            break;
        default: { // text; a blob is kept as its bytes
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const std::size_t length = bytes ? static_cast<std::size_t>(sqlite3_value_bytes(value)) : 0;
            *tags = keepText(bytes, length, *payloads, text);
        }
        }
    }
}

bool SqliteStatement::readsRecordsOutOfPlace() const {
    sqlite3_stmt* plan = nullptr;
    const QByteArray sql = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + sqlite3_sql(stmt_);
    if (sqlite3_prepare_v2(connection_.handle(), sql.constData(), static_cast<int>(sql.size()), &plan,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(plan);
        return false;
    }
    bool outOfPlace = false;
    while (!outOfPlace && sqlite3_step(plan) == SQLITE_ROW) {
        // "SCAN t USING INDEX i", "SEARCH t USING INDEX i (...)"; not "USING COVERING INDEX"
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        outOfPlace = detail && std::strstr(detail, " USING INDEX ") != nullptr;
    }
    sqlite3_finalize(plan);
    return outOfPlace;
}

std::int64_t SqliteStatement::changes() const {
    return sqlite3_changes64(connection_.handle());
}

} // namespace hk
