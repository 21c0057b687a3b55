/*
 * Checks connection settings by attaching on a separate db::Connection, pinging and detaching;
 * every failure becomes false plus an optional text in duvod.
 */
#include "setup/TestPripojeni.h"

#include "db/Error.h"

#include <QFileInfo>

namespace setup {

bool TestPripojeni::otestovat(const db::ConnectionParams& params, QString* duvod)
{
    // Stores the cause only when duvod is non-null and always yields false, so both `return
    // selhalo(...)` and `odpovida || selhalo(...)` work.
    const auto selhalo = [duvod](const QString& text) {
        if (duvod)
            *duvod = text;
        return false;
    };
    if (params.clientLibrary.isEmpty() || !QFileInfo(params.clientLibrary).isFile())
        return selhalo(QStringLiteral("Knihovna ovladače Firebird nebyla nalezena."));
    db::Connection spojeni;
    try {
        spojeni.connect(params);
        const bool odpovida = spojeni.ping();
        spojeni.disconnect();
        return odpovida || selhalo(QStringLiteral("Databáze neodpovídá."));
    } catch (const db::Error& e) {
        // The connection's own failure text is preferred; the exception message is used only when
        // that text is empty.
        const QString priciny = spojeni.failure().text();
        return selhalo(priciny.isEmpty() ? e.message() : priciny);
    }
}

} // namespace setup
