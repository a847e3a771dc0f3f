// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/data_set.h"

#include <QList>
#include <QMap>
#include <memory>
#include <optional>
#include <vector>

namespace hk {

class Database;
class SqliteStatement;
struct CatalogueEntry;

// A parameter of a re-open, by name (without the colon). A display text given for
// it is converted only once the query has closed, so that a text that does not
// convert leaves the query closed, as every re-open must.
class QueryParam {
public:
    QueryParam(QString name, FieldValue value) : name_(std::move(name)), value_(std::move(value)) {}
    static QueryParam integerOf(QString name, QString text);
    static QueryParam decimalOf(QString name, QString text);

    const QString& name() const { return name_; }
    FieldValue value() const;

private:
    QString name_;
    FieldValue value_;
    QString text_;
    FieldValue (*convert_)(const QString& text) = nullptr;
};

// A select opened as a read-only data set, or an update executed without a result.
// Parameters are set by name (without the colon) and bound to every occurrence.
class Query : public DataSet {
    Q_OBJECT
public:
    Query(const QString& name, Database& database, const QString& designText, QObject* parent = nullptr);
    // The query of a catalogue entry, holding its design text.
    Query(const CatalogueEntry& entry, Database& database, QObject* parent = nullptr);
    ~Query() override;

    const QString& sqlText() const { return sql_; }
    // Also forgets the parameter values: they belong to the old text.
    void clearSql();
    void addSql(const QString& line);
    void setParam(const QString& name, const FieldValue& value);

    // Every run-time re-open: close, clear the text, add the new text as one line,
    // set each parameter by name, open. A failure on the way leaves the query closed.
    // An open query that reads at once keeps its rows until the new ones replace
    // them, with one open notice: what follows it is never shown empty in between.
    void reopen(const QString& text, const QList<QueryParam>& params = {});
    // The same with the entry's run-time text.
    void reopen(const CatalogueEntry& entry, const QList<QueryParam>& params = {});

    // Runs the select and reads every row; fails with the engine's message, or when a
    // parameter of the text has no value, leaving the query closed.
    void open();
    // From then on open() only prepares the text and binds the parameters; the rows
    // are read when the open is finished (DataSet::finishOpen, Database::finishWaitingOpens)
    // or the query is first looked at. For views that may not be on screen.
    void setOpensWhenAsked(bool whenAsked);
    void close() override;
    // Runs a statement without a result set.
    void execute();

protected:
    void completeOpen() override;
    bool readOpenUntil(const QDeadlineTimer& deadline) override;
    void forgetOpenRead() override;

private:
    // The rows read so far of a statement still stepping, with the fields and the
    // columns whose kind their first non-empty value is still to settle.
    struct Reading {
        QVector<FieldDef> fields;
        std::vector<int> unsettled;
        RowSet rows;
        bool complete = false; // the statement has given its last row
    };

    void readRows();
    void startReading();
    // Steps until the statement has no more rows (true) or the deadline, if any,
    // has passed (false).
    bool readUntil(const QDeadlineTimer* deadline);
    void publishReading();
    void abandonReading();
    SqliteStatement& prepared();
    void bindParams(SqliteStatement& statement);

    Database& database_;
    QString sql_;
    QMap<QString, FieldValue> params_;
    std::unique_ptr<SqliteStatement> statement_;
    QString statementSql_;
    bool readsOutOfPlace_ = false; // the statement's, for the cache while it reads
    std::optional<Reading> reading_;
    bool opensWhenAsked_ = false;
};

} // namespace hk
