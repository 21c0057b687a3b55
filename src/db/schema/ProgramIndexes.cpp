#include "db/schema/ProgramIndexes.h"

#include "db/Connection.h"
#include "db/Firebird.h"

#include <QString>

namespace db::schema {

void createProgramIndexes(db::Firebird& firebird)
{
    struct Index
    {
        const char* name;
        const char* kind;
        const char* definition;
    };
    // Every save reserves its rows at MAX(id) + 1. The primary key's index
    // is ascending, which Firebird cannot read backwards, so without the
    // descending ones the maximum is a scan of the whole table. The
    // new-document window offers the finished jobs that have no document yet
    // (doklad 0), a handful among all the station's jobs.
    static constexpr Index kIndexes[] = {
        {"I_UCTENKYUKON_DATUM", "", "UCTENKYUKON (DATUM)"},
        {"I_UCTENKYDOKLAD_ID_DESC", "DESCENDING ", "UCTENKYDOKLAD (ID)"},
        {"I_UCTENKYUKON_ID_DESC", "DESCENDING ", "UCTENKYUKON (ID)"},
        {"I_JOBS_DOKLAD", "", "JOBS (DOKLAD)"},
    };
    for (const Index& index : kIndexes) {
        const QString name = QString::fromLatin1(index.name);
        if (firebird.indexExists(name))
            continue;
        db::Transaction transaction(firebird.connection());
        firebird.connection().executeImmediate(
            QStringLiteral("CREATE %1INDEX %2 ON %3")
                .arg(QString::fromLatin1(index.kind), name, QString::fromLatin1(index.definition)));
        transaction.commit();
    }
}

} // namespace db::schema
