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
        const char* definition;
    };
    static constexpr Index kIndexes[] = {
        {"I_UCTENKYUKON_DATUM", "UCTENKYUKON (DATUM)"},
    };
    for (const Index& index : kIndexes) {
        const QString name = QString::fromLatin1(index.name);
        if (firebird.indexExists(name))
            continue;
        db::Transaction transaction(firebird.connection());
        firebird.connection().executeImmediate(
            QStringLiteral("CREATE INDEX %1 ON %2").arg(name, QString::fromLatin1(index.definition)));
        transaction.commit();
    }
}

} // namespace db::schema
