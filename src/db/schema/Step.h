#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class Connection;
class Firebird;
} // namespace db

namespace db::schema {

// What an action of a version step may use while it runs.
class StepContext
{
public:
    virtual ~StepContext() = default;
    virtual db::Firebird& firebird() = 0;
    virtual db::Connection& connection() = 0;
    // Runs one statement without parameters.
    virtual void exec(const QString& sql) = 0;
    virtual bool tableExists(const QString& table) = 0;
    virtual bool columnExists(const QString& table, const QString& column) = 0;
    virtual bool indexExists(const QString& index) = 0;
    // True when this step was started earlier and interrupted after it had
    // changed the structure: objects of the step that exist are then its own
    // and are skipped instead of being an error.
    virtual bool resuming() = 0;
    // A row loop reports every row it has done; the progress advances by 100
    // after every 100 rows.
    virtual void rowDone() = 0;
};

// One action of a step. Firebird applies DDL only at commit, so data
// statements cannot use structure changed in their own transaction. A step
// therefore runs in two passes, each in one transaction: first all its Ddl
// actions, then all its Dml actions together with the write of the new
// version. A step that fails in its first pass leaves the database as it was;
// one that fails (or is interrupted) in its second pass leaves only its new
// structure, which the next run of the same step finds and skips (see
// resuming()). Ddl actions must not read or write table data.
struct Action
{
    enum class Kind { Ddl, Dml };
    Kind kind = Kind::Dml;
    QString description;                         // the SQL or a short name, for errors and logs
    std::function<void(StepContext&)> run;
};

struct Section
{
    QString caption;
    std::vector<Action> actions;
};

struct Step
{
    int from = 0;
    int to = 0;
    int weight = 1;      // ticks this step adds to the progress maximum while pending
    std::vector<Section> sections;
};

// Builders of the common actions.
Action sql(const QString& statement);                       // DML (or DDL when it starts with CREATE/ALTER/DROP)
Action ddl(const QString& statement);                       // any DDL run as it is
// "CREATE TABLE t (...)"; an existing table is skipped on a resumed step and
// is an error otherwise (the version key does not match the database).
Action createTable(const QString& table, const QString& columnsDdl);
// "ALTER TABLE t ADD c type", existing columns treated as by createTable; the
// position (counting from 1, 0 = leave it last) is applied on every run.
Action addColumn(const QString& table, const QString& column, const QString& typeDdl,
                 int position = 0);
Action setPosition(const QString& table, const QString& column, int position);
// Moves those of the columns that exist to the end of the table, in the order given.
Action keepColumnsLast(const QString& table, const QStringList& columns);
Action createIndex(const QString& index, const QString& table, const QString& columns,
                   bool unique = false);                     // when an index of that name is missing
Action custom(const QString& description, Action::Kind kind, std::function<void(StepContext&)> run);

// The two chains of version steps.
const std::vector<Step>& stationSteps();    // "DBVer": 0->2, 2->3, ..., 29->30
const std::vector<Step>& receiptsSteps();   // "UctenkyDBVer": 0->1, ..., 19->20

constexpr int kRequiredStationVersion = 30;
constexpr int kRequiredReceiptsVersion = 20;

} // namespace db::schema
