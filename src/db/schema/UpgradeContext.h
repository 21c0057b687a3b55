#pragma once

#include "db/schema/Step.h"

#include <QString>

namespace db::schema {

class UpgradeProgress;

// What the actions of one chain of steps run against: the main connection,
// catalogue look-ups, the in-progress mark of the running step and the
// progress of row loops.
class UpgradeContext : public StepContext
{
public:
    UpgradeContext(db::Firebird& firebird, UpgradeProgress* progress);

    db::Firebird& firebird() override;
    db::Connection& connection() override;
    void exec(const QString& sql) override;
    bool tableExists(const QString& table) override;
    bool columnExists(const QString& table, const QString& column) override;
    bool indexExists(const QString& index) override;
    bool resuming() override;
    void rowDone() override;

    // Starts a step of the chain kept under versionKey, inside the
    // transaction of its structure pass: reads its in-progress mark and arms
    // writing it with the first structure change, so that the mark is stored
    // exactly when the structure changes are.
    void beginStep(const QString& versionKey, int target);
    // Data pass: statements no longer touch the mark.
    void beginDataPass();
    // Each row loop counts its rows from zero.
    void beginAction() { m_rows = 0; }
    // Writes the version and removes the mark, inside the data transaction.
    void finishStep();

    QString setting(const QString& key);
    void writeSetting(const QString& key, const QString& value);
    void removeSetting(const QString& key);

private:
    bool hasRow(const QString& sql, const QString& name1, const QString& value1,
                const QString& name2 = {}, const QString& value2 = {});

    db::Firebird& m_firebird;
    UpgradeProgress* m_progress;
    QString m_versionKey;
    QString m_markKey;
    int m_target = 0;
    bool m_resuming = false;
    bool m_dataPass = false;
    bool m_markWritten = false;
    int m_rows = 0;
};

} // namespace db::schema
