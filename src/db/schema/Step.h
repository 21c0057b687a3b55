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
    // A row loop reports every row it has done; the progress advances by 100
    // after every 100 rows.
    virtual void rowDone() = 0;
};

// One action of a step. Every action is safe to run again: it creates or adds
// only what is missing, so an interrupted step can simply be run once more.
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
Action createTable(const QString& table, const QString& columnsDdl);       // "CREATE TABLE t (...)" when missing
Action addColumn(const QString& table, const QString& column, const QString& typeDdl,
                 int position = 0);                          // when missing; position counts from 1, 0 = last
Action setPosition(const QString& table, const QString& column, int position);
Action createIndex(const QString& index, const QString& table, const QString& columns,
                   bool unique = false);                     // when an index of that name is missing
Action custom(const QString& description, Action::Kind kind, std::function<void(StepContext&)> run);

// The two chains of version steps.
const std::vector<Step>& stationSteps();    // "DBVer": 0->2, 2->3, ..., 29->30
const std::vector<Step>& receiptsSteps();   // "UctenkyDBVer": 0->1, ..., 18->19

constexpr int RequiredStationVersion = 30;
constexpr int RequiredReceiptsVersion = 19;

} // namespace db::schema
