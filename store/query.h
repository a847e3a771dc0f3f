#pragma once

#include "store/data_set.h"

#include <QMap>
#include <memory>

namespace hk {

class Database;
class SqliteStatement;

// A select opened as a read-only data set, or an update executed without a result.
// Parameters are set by name (without the colon) and bound to every occurrence.
class Query : public DataSet {
    Q_OBJECT
public:
    Query(const QString& name, Database& database, const QString& designText, QObject* parent = nullptr);
    ~Query() override;

    const QString& sqlText() const { return sql_; }
    // Also forgets the parameter values: they belong to the old text.
    void clearSql();
    void addSql(const QString& line);
    // The start of every run-time re-open: close, clear the text, add the new one.
    // The caller then sets the parameters and opens.
    void replaceText(const QString& text);

    void setParam(const QString& name, const FieldValue& value);

    // Runs the select and reads every row; fails with the engine's message, or when a
    // parameter of the text has no value, leaving the query closed.
    void open();
    void close() override;
    // Runs a statement without a result set.
    void execute();

private:
    SqliteStatement& prepared();
    void bindParams(SqliteStatement& statement);

    Database& database_;
    QString sql_;
    QMap<QString, FieldValue> params_;
    std::unique_ptr<SqliteStatement> statement_;
    QString statementSql_;
};

} // namespace hk
