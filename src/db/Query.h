#pragma once

#include "db/Error.h"

#include "common/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>
#include <optional>

namespace db {

class Connection;

// The value of one column of the current row.
class Field
{
public:
    Field() = default;
    explicit Field(QVariant value, QString name = {}) : m_value(std::move(value)), m_name(std::move(name)) {}

    bool isNull() const { return m_value.isNull() || !m_value.isValid(); }
    const QString& name() const { return m_name; }

    // Conversions follow the rules of the old data-access layer: NULL gives
    // an empty text, 0, an invalid date; a text that is not a number gives 0.
    // CHAR values keep the blanks the server pads them with; a DECIMAL as text
    // is the stored form with two decimals and a decimal comma ("1234,50").
    QString asString() const;
    int asInt() const;
    qint64 asInt64() const;
    common::Money asMoney() const;   // exact for DECIMAL/NUMERIC columns
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;      // BLOB contents (binary or text)
    const QVariant& asVariant() const { return m_value; }

private:
    QVariant m_value;
    QString m_name;
};

// A statement with named parameters (":name"), used in the pattern
//   close(); clear(); add(...); add(...); prepare(); setParam(...); open() or execute();
//   while (!eof()) { field("x"); next(); } close();
// The SQL text is scanned once at prepare (quoted strings and comments are
// skipped) and each name is bound to all its positions.
// The connection must outlive its statements.
// Parameter values: QString, int, qint64, bool, QDate, QTime, QDateTime,
// QByteArray (BLOB), common::Money (QVariant::fromValue), double, or a null
// QVariant for NULL.
class Query
{
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection& connection() const;

    void close();                       // closes an open cursor (commits its autocommit transaction)
    void clear();                       // closes, unprepares and empties the SQL text and parameters
    Query& add(const QString& line);    // appends one line of SQL
    void setSql(const QString& sql);
    QString sql() const;

    void prepare();                     // throws Error
    void unprepare();
    bool isPrepared() const;

    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);   // throws Error on an unknown name
    void setNull(const QString& name);

    void open();                        // runs a SELECT and moves to its first row
    bool eof() const;                   // true when past the last row (or no rows)
    void next();
    bool isOpen() const;

    int execute();                      // runs a statement without a result set; rows affected
    // Runs an INSERT/UPDATE ... RETURNING or EXECUTE PROCEDURE with one output row.
    void executeReturning();

    int fieldCount() const;
    QString fieldName(int index) const;  // as the server names it, upper case
    // Field by name, compared without case; throws Error when the column is unknown.
    Field field(const QString& name) const;
    Field field(int index) const;
    bool hasField(const QString& name) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace db
