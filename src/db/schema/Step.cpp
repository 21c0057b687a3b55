/*
 * Builds the Action values that version steps are made of: each builder fixes the action's kind,
 * which decides the pass it runs in, keeps the SQL or a short text as its description, and
 * captures by value a closure that runs later against a StepContext. Builders for whole objects
 * ask the context whether the object already exists: createTable and addColumn skip an existing
 * one only when resuming() is true and throw otherwise, while createIndex always skips one.
 */
#include "db/schema/Step.h"

#include "db/Error.h"
#include "db/Query.h"

namespace db::schema {

namespace {

bool startsWithDdlVerb(const QString& statement)
{
    // Only the first space-separated word counts, trimmed and uppercased, so "  alter table X ..."
    // gives "ALTER" and is Ddl, while "INSERT INTO ..." falls through to Dml.
    const QString head = statement.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return head == QLatin1String("CREATE") || head == QLatin1String("ALTER")
        || head == QLatin1String("DROP") || head == QLatin1String("RECREATE");
}

// Outside a resumed step an object that already exists means the stored
// version does not match the database (lost or garbled version key); running
// the rest of the step there would overwrite live data, so the step stops.
[[noreturn]] void throwExists(const QString& what, const QString& statement)
{
    throw db::Error(QStringLiteral("Objekt %1 již v databázi existuje.").arg(what), 0, 0, {},
                    statement);
}

} // namespace

Action sql(const QString& statement)
{
    // The statement is captured by value, so the closure can run after the caller's strings are
    // gone.
    return {startsWithDdlVerb(statement) ? Action::Kind::Ddl : Action::Kind::Dml, statement,
            [statement](StepContext& context) { context.exec(statement); }};
}

Action ddl(const QString& statement)
{
    return {Action::Kind::Ddl, statement,
            [statement](StepContext& context) { context.exec(statement); }};
}

Action createTable(const QString& table, const QString& columnsDdl)
{
    const QString statement = QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columnsDdl);
    return {Action::Kind::Ddl, statement, [table, statement](StepContext& context) {
                // An existing table on a resumed step was created by this same step before the
                // interruption, so the closure returns without running the statement.
                if (context.tableExists(table)) {
                    if (context.resuming())
                        return;
                    throwExists(table, statement);
                }
                context.exec(statement);
            }};
}

Action addColumn(const QString& table, const QString& column, const QString& typeDdl, int position)
{
    const QString statement = QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, typeDdl);
    // The position move runs even when the column already existed, so it is also applied when the
    // column was added earlier but not yet moved.
    return {Action::Kind::Ddl, statement, [table, column, position, statement](StepContext& context) {
                if (context.columnExists(table, column)) {
                    if (!context.resuming())
                        throwExists(table + QLatin1Char('.') + column, statement);
                } else {
                    context.exec(statement);
                }
                // Applied again on a resumed step: the column may have been
                // added before the interruption without being moved yet.
                if (position > 0)
                    context.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 POSITION %3")
                                     .arg(table, column)
                                     .arg(position));
            }};
}

Action setPosition(const QString& table, const QString& column, int position)
{
    return ddl(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 POSITION %3").arg(table, column).arg(position));
}

Action keepColumnsLast(const QString& table, const QStringList& columns)
{
    // The description joins all the columns into one text for errors and logs only; the closure
    // runs one statement per column.
    const QString description = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 POSITION last")
                                    .arg(table, columns.join(QStringLiteral(", ")));
    return {Action::Kind::Ddl, description, [table, columns](StepContext& context) {
                db::Query count(context.connection());
                // Relation names are stored uppercase in the system table, hence table.toUpper()
                // as the parameter.
                count.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :t"));
                count.prepare();
                count.setParam(QStringLiteral("t"), table.toUpper());
                count.open();
                // The field count is taken once before any move, so with 10 fields and columns A,
                // B, A goes to 10, then B goes to 10 and A ends at 9.
                const int last = count.field(0).asInt();
                count.close();
                // Each one moved to the end after the one before it.
                for (const QString& column : columns) {
                    if (context.columnExists(table, column))
                        context.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 POSITION %3")
                                         .arg(table, column)
                                         .arg(last));
                }
            }};
}

Action createIndex(const QString& index, const QString& table, const QString& columns, bool unique)
{
    const QString statement = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                  .arg(unique ? QStringLiteral("UNIQUE ") : QString(), index, table, columns);
    return {Action::Kind::Ddl, statement, [index, statement](StepContext& context) {
                // Unlike createTable, an index that already exists is skipped on every run,
                // resumed or not, and gives no error.
                if (!context.indexExists(index))
                    context.exec(statement);
            }};
}

Action custom(const QString& description, Action::Kind kind, std::function<void(StepContext&)> run)
{
    // The caller picks the kind, so a custom closure that reads or writes table data must be given
    // Kind::Dml.
    return {kind, description, std::move(run)};
}

} // namespace db::schema
