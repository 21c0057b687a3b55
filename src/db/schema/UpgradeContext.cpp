/*
 * Gives the upgrade actions their database access on connection 0, their catalogue checks and
 * their progress reporting, and keeps the in-progress mark of the running step. beginStep reads
 * the mark and decides whether the step is resuming. The first exec of the structure pass writes
 * the mark in the same transaction as the DDL, and finishStep stores the version and deletes the
 * mark in the data transaction. Settings are rows of UserSetting, keyed by promenna.
 */
#include "db/schema/UpgradeContext.h"

#include "db/schema/Upgrade.h"

#include "db/Firebird.h"
#include "db/Query.h"

namespace db::schema {

UpgradeContext::UpgradeContext(db::Firebird& firebird, UpgradeProgress* progress)
    : m_firebird(firebird), m_progress(progress)
{
}

db::Firebird& UpgradeContext::firebird()
{
    return m_firebird;
}

db::Connection& UpgradeContext::connection()
{
    return m_firebird.connection(0);
}

void UpgradeContext::exec(const QString& sql)
{
    // The mark is written only once, just before the first structure statement. It is skipped in
    // the data pass and when it is already present because the step is resuming.
    if (!m_dataPass && !m_markWritten) {
        writeSetting(m_markKey, QString::number(m_target));
        m_markWritten = true;
    }
    connection().executeImmediate(sql);
}

bool UpgradeContext::tableExists(const QString& table)
{
    // Names are upper-cased to match how unquoted identifiers are stored in the Firebird
    // catalogue.
    return hasRow(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :t"),
                  QStringLiteral("t"), table.toUpper());
}

bool UpgradeContext::columnExists(const QString& table, const QString& column)
{
    return hasRow(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS"
                                 " WHERE RDB$RELATION_NAME = :t AND RDB$FIELD_NAME = :c"),
                  QStringLiteral("t"), table.toUpper(), QStringLiteral("c"), column.toUpper());
}

bool UpgradeContext::indexExists(const QString& index)
{
    return m_firebird.indexExists(index);
}

bool UpgradeContext::resuming()
{
    return m_resuming;
}

void UpgradeContext::rowDone()
{
    // Reports in steps of 100. A loop of 250 rows advances the bar twice, and the last 50 rows are
    // not reported.
    if (++m_rows % 100 == 0 && m_progress)
        m_progress->advance(100);
}

void UpgradeContext::beginStep(const QString& versionKey, int target)
{
    m_versionKey = versionKey;
    m_markKey = stepInProgressKey(versionKey);
    m_target = target;
    // The step is resuming only when the stored mark equals this step's target; a mark left by
    // some other step does not count.
    m_resuming = setting(m_markKey) == QString::number(target);
    m_markWritten = m_resuming;
    m_dataPass = false;
}

void UpgradeContext::beginDataPass()
{
    m_dataPass = true;
}

void UpgradeContext::finishStep()
{
    // Writing the version and removing the mark in the same data transaction means a committed
    // step never leaves its mark behind.
    writeSetting(m_versionKey, QString::number(m_target));
    removeSetting(m_markKey);
}

QString UpgradeContext::setting(const QString& key)
{
    db::Query query(connection());
    query.setSql(QStringLiteral("SELECT hodnota FROM UserSetting WHERE promenna=:promenna"));
    query.prepare();
    query.setParam(QStringLiteral("promenna"), key);
    query.open();
    // A missing key gives an empty string, which never equals a number, so beginStep then treats
    // the step as not resuming.
    const QString value = query.eof() ? QString() : query.field(0).asString();
    query.close();
    return value;
}

void UpgradeContext::writeSetting(const QString& key, const QString& value)
{
    db::Query update(connection());
    update.setSql(QStringLiteral("UPDATE UserSetting SET hodnota=:hodnota WHERE promenna=:promenna"));
    update.prepare();
    update.setParam(QStringLiteral("hodnota"), value);
    update.setParam(QStringLiteral("promenna"), key);
    // Update first, and insert only when no row held the key.
    if (update.execute() > 0)
        return;
    db::Query insert(connection());
    insert.setSql(QStringLiteral("INSERT INTO UserSetting (promenna, hodnota) VALUES (:promenna, :hodnota)"));
    insert.prepare();
    insert.setParam(QStringLiteral("promenna"), key);
    insert.setParam(QStringLiteral("hodnota"), value);
    insert.execute();
}

void UpgradeContext::removeSetting(const QString& key)
{
    db::Query query(connection());
    query.setSql(QStringLiteral("DELETE FROM UserSetting WHERE promenna=:promenna"));
    query.prepare();
    query.setParam(QStringLiteral("promenna"), key);
    query.execute();
}

bool UpgradeContext::hasRow(const QString& sql, const QString& name1, const QString& value1,
                            const QString& name2, const QString& value2)
{
    db::Query query(connection());
    query.setSql(sql);
    query.prepare();
    query.setParam(name1, value1);
    // The second parameter is bound only for queries that name one.
    if (!name2.isEmpty())
        query.setParam(name2, value2);
    query.open();
    const bool found = !query.eof();
    query.close();
    return found;
}

} // namespace db::schema
