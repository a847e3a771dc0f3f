// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/query.h"

#include "store/catalogue.h"
#include "store/database.h"
#include "store/sqlite_connection.h"
#include "values/conversions.h"
#include "values/failure.h"

#include <optional>
#include <vector>

namespace hk {

namespace {

// The first double-quoted name of the text ("kztorvan:kzrecord"): it names the store
// the text runs on. Empty when the text names none.
QString firstQuotedName(const QString& sql) {
    const qsizetype open = sql.indexOf(u'"');
    if (open < 0)
        return QString();
    const qsizetype close = sql.indexOf(u'"', open + 1);
    return close < 0 ? QString() : sql.mid(open + 1, close - open - 1);
}

struct Aggregate {
    QString function; // lower case
    QString argument; // trimmed
    QString columnName;
};

// "sum(rcd_footstep)" as the engine names a select item written that way; the column
// takes the function in upper case: "SUM(rcd_footstep)".
std::optional<Aggregate> aggregateOf(const QString& name) {
    const qsizetype open = name.indexOf(u'(');
    if (open < 0 || !name.endsWith(u')'))
        return std::nullopt;
    const QString function = name.left(open).trimmed().toLower();
    if (function != u"sum" && function != u"avg" && function != u"min" && function != u"max")
        return std::nullopt;
    // One call over the whole name, not "sum(a)+sum(b)".
    int depth = 0;
    for (qsizetype i = open; i < name.size(); ++i) {
        if (name[i] == u'(')
            ++depth;
        else if (name[i] == u')' && --depth == 0 && i != name.size() - 1)
            return std::nullopt;
    }
    return Aggregate{function, name.mid(open + 1, name.size() - open - 2).trimmed(),
                     function.toUpper() + name.mid(open)};
}

std::optional<FieldKind> aggregateKind(const Aggregate& aggregate, std::optional<FieldKind> argumentKind) {
    if (!argumentKind)
        return std::nullopt;
    if (aggregate.function == u"min" || aggregate.function == u"max")
        return argumentKind;
    if (*argumentKind == FieldKind::Integer || *argumentKind == FieldKind::Decimal)
        return argumentKind;
    return std::nullopt;
}

FieldKind kindOfStorageClass(StorageClass storageClass) {
    switch (storageClass) {
    case StorageClass::Real:
        return FieldKind::Decimal;
    case StorageClass::Text:
    case StorageClass::Blob:
        return FieldKind::Text;
    default:
        return FieldKind::Integer;
    }
}

} // namespace

QueryParam QueryParam::integerOf(QString name, QString text) {
    QueryParam param(std::move(name), FieldValue());
    param.text_ = std::move(text);
    param.convert_ = [](const QString& t) { return FieldValue::integer(toInteger(t)); };
    return param;
}

QueryParam QueryParam::decimalOf(QString name, QString text) {
    QueryParam param(std::move(name), FieldValue());
    param.text_ = std::move(text);
    param.convert_ = [](const QString& t) { return FieldValue::decimal(toDecimal(t)); };
    return param;
}

FieldValue QueryParam::value() const {
    return convert_ ? convert_(text_) : value_;
}

Query::Query(const QString& name, Database& database, const QString& designText, QObject* parent)
    : DataSet(name, parent), database_(database), sql_(designText) {}

Query::Query(const CatalogueEntry& entry, Database& database, QObject* parent)
    : Query(entry.name(), database, entry.design(), parent) {}

Query::~Query() = default;

// Parameter values belong to a text: a new text starts without any, so that a value
// meant for the old one is never bound by mistake.
void Query::clearSql() {
    finishOpen(); // the waiting open belongs to the old text
    sql_.clear();
    params_.clear();
}

void Query::addSql(const QString& line) {
    finishOpen();
    if (!sql_.isEmpty())
        sql_ += u'\n';
    sql_ += line;
}

void Query::reopen(const QString& text, const QList<QueryParam>& params) {
    const bool inPlace = !opensWhenAsked_ && !isOpenWaiting() && isActive();
    if (!inPlace)
        close();
    try {
        clearSql();
        addSql(text);
        for (const QueryParam& param : params)
            setParam(param.name(), param.value());
        if (inPlace)
            readRows();
        else
            open();
    } catch (...) {
        close();
        throw;
    }
}

void Query::reopen(const CatalogueEntry& entry, const QList<QueryParam>& params) {
    reopen(entry.run(), params);
}

void Query::setParam(const QString& name, const FieldValue& value) {
    finishOpen();
    params_.insert(name, value);
}

SqliteStatement& Query::prepared() {
    abandonReading();
    if (!statement_ || statementSql_ != sql_) {
        statement_.reset();
        statementSql_.clear();
        statement_ = std::make_unique<SqliteStatement>(database_.connectionFor(firstQuotedName(sql_)), sql_);
        statementSql_ = sql_;
        readsOutOfPlace_ = statement_->readsRecordsOutOfPlace();
    }
    statement_->reset();
    return *statement_;
}

void Query::bindParams(SqliteStatement& statement) {
    statement.clearBindings();
    for (int index = 1; index <= statement.parameterCount(); ++index) {
        const QString written = statement.parameterName(index);
        if (!written.startsWith(u':'))
            throw Failure(QStringLiteral("パラメータには :名前 の形で名前を付けてください"));
        const QString name = written.mid(1);
        const auto value = params_.constFind(name);
        if (value == params_.constEnd())
            throw Failure(QStringLiteral("パラメータ '%1' の値が設定されていません").arg(name));
        bindStored(statement, index, *value);
    }
}

void Query::setOpensWhenAsked(bool whenAsked) {
    opensWhenAsked_ = whenAsked;
}

void Query::open() {
    close();
    if (opensWhenAsked_) {
        // The text and the parameters fail here as they would at a full open.
        bindParams(prepared());
        leaveOpenWaiting();
        database_.awaitOpen(*this);
        return;
    }
    readRows();
}

void Query::completeOpen() {
    if (!reading_)
        startReading();
    readUntil(nullptr);
    publishReading();
}

void Query::readRows() {
    startReading();
    readUntil(nullptr);
    publishReading();
}

bool Query::readOpenUntil(const QDeadlineTimer& deadline) {
    if (!reading_)
        startReading();
    return readUntil(&deadline);
}

void Query::forgetOpenRead() {
    abandonReading();
}

void Query::startReading() {
    SqliteStatement& statement = prepared();
    bindParams(statement);

    // A column's kind: its declared type; for sum, avg, min or max of a column, the
    // kind the aggregate gives over that column's declared kind; for any other
    // expression, the storage class of its first non-empty value.
    const int columns = statement.columnCount();
    Reading reading;
    reading.fields.resize(columns);
    for (int c = 0; c < columns; ++c) {
        FieldDef& field = reading.fields[c];
        field.name = statement.columnName(c);
        std::optional<FieldKind> kind = kindOfDeclaredType(statement.columnDeclaredType(c));
        if (!kind) {
            if (const auto aggregate = aggregateOf(field.name)) {
                field.name = aggregate->columnName;
                kind = aggregateKind(*aggregate, database_.declaredKindOf(aggregate->argument));
            }
        }
        if (kind)
            field.kind = *kind;
        else {
            field.kind = FieldKind::Integer;
            reading.unsettled.push_back(c);
        }
    }
    reading.rows = takeRows();
    reading_ = std::move(reading);
    if (readsOutOfPlace_)
        statement.connection().setCacheForReading(true);
}

namespace {

// Rows read between two looks at the clock: a look costs about what a row does.
constexpr int kRowsPerClockLook = 64;

} // namespace

bool Query::readUntil(const QDeadlineTimer* deadline) {
    SqliteStatement& statement = *statement_;
    Reading& reading = *reading_;
    if (reading.complete)
        return true;
    try {
        for (int sinceLook = 0;; ++sinceLook) {
            if (deadline && sinceLook == kRowsPerClockLook) {
                if (deadline->hasExpired())
                    return false;
                sinceLook = 0;
            }
            if (!statement.step())
                break;
            reading.rows.addRow(statement, 0);
            for (auto it = reading.unsettled.begin(); it != reading.unsettled.end();) {
                const StorageClass storageClass = statement.columnStorageClass(*it);
                if (storageClass == StorageClass::Null) {
                    ++it;
                    continue;
                }
                reading.fields[*it].kind = kindOfStorageClass(storageClass);
                it = reading.unsettled.erase(it);
            }
        }
    } catch (...) {
        abandonReading();
        throw;
    }
    statement.reset();
    reading.complete = true;
    // The rows are kept: the pages would be a second copy.
    database_.readingEnded(*this);
    return true;
}

void Query::publishReading() {
    RowSet rows = std::move(reading_->rows);
    rows.setFields(std::move(reading_->fields));
    reading_.reset();
    setRows(std::move(rows));
}

// The statement goes back to its start: it holds no read open on the store.
void Query::abandonReading() {
    if (!reading_)
        return;
    reading_.reset();
    statement_->reset();
    database_.readingEnded(*this);
}

void Query::close() {
    abandonReading();
    DataSet::close();
}

void Query::execute() {
    database_.beforeWriting();
    SqliteStatement& statement = prepared();
    bindParams(statement);
    try {
        while (statement.step()) {
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
}

} // namespace hk
