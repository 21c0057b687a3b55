/*
 * Builds and runs the query behind the user list from a FiltrUzivatelu and maps each result row to
 * UzivatelRadek. The WHERE clause always skips id 0, can keep only currently valid accounts, and
 * can require the search pattern in any of ten text columns. The ORDER BY column is chosen from a
 * fixed list by case-insensitive match, so filter text reaches the statement only through bound
 * parameters.
 */
#include "admin/SeznamUzivatelu.h"

#include "db/Firebird.h"
#include "db/LikePattern.h"
#include "db/Query.h"
#include "db/Rows.h"

namespace admin {

SeznamUzivatelu::SeznamUzivatelu(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

const QStringList& SeznamUzivatelu::sloupceRazeni()
{
    // The same 17 names in the same order as ModelUzivatelu::sloupecDatabaze, so every grid
    // column's name is accepted here.
    static const QStringList sloupce{
        QStringLiteral("id"), QStringLiteral("lastname"), QStringLiteral("firstname"),
        QStringLiteral("username"), QStringLiteral("email"), QStringLiteral("lastLogon"),
        QStringLiteral("locked"), QStringLiteral("validFrom"), QStringLiteral("validTo"),
        QStringLiteral("birthYear"), QStringLiteral("osvedceniCislo"), QStringLiteral("osvedceniSTK"),
        QStringLiteral("osvedceniADR"), QStringLiteral("osvedceniK"), QStringLiteral("osvedceniBenzin"),
        QStringLiteral("osvedceniNafta"), QStringLiteral("osvedceniPlyn")};
    return sloupce;
}

QString SeznamUzivatelu::vzorHledani(const QString& text)
{
    // The input is cut to kMaxDelkaHledani characters and upper-cased to match the UPPER() applied
    // to each column.
    return db::LikePattern::contains(text.left(kMaxDelkaHledani).toUpper());
}

std::vector<UzivatelRadek> SeznamUzivatelu::nacist(const FiltrUzivatelu& filtr)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT * FROM User_"));
    // Row 0 is never listed.
    q.add(QStringLiteral("WHERE id>0"));
    if (filtr.jenPlatne) {
        // platne=1 is required only when prihlasenyId is non-zero; with 0, the lock and
        // validity-date conditions still apply.
        if (filtr.prihlasenyId != 0)
            q.add(QStringLiteral("AND platne=1"));
        // One :dnes parameter serves both bounds, so an account whose validity starts or ends
        // today counts as valid.
        q.add(QStringLiteral("AND locked=0 AND validFrom<=:dnes AND validTo>=:dnes"));
    }
    const bool hledat = !filtr.hledat.isEmpty();
    if (hledat) {
        // The typed text is bound, never spliced into the statement.
        static const char* const sloupce[] = {"firstname", "email", "osvedceniCislo", "osvedceniSTK",
                                              "osvedceniADR", "osvedceniK", "osvedceniBenzin",
                                              "osvedceniNafta", "osvedceniPlyn"};
        const auto obsahuje = [](const QString& sloupec) {
            // Every condition uses the same :hledat parameter, which is bound once after prepare.
            return db::LikePattern::condition(QStringLiteral("UPPER(%1)").arg(sloupec), QStringLiteral("hledat"));
        };
        q.add(QStringLiteral("AND (") + obsahuje(QStringLiteral("lastname")));
        for (const char* sloupec : sloupce)
            q.add(QStringLiteral("OR ") + obsahuje(QLatin1String(sloupec)));
        q.add(QStringLiteral(")"));
    }
    QString razeni = QStringLiteral("lastname, firstname");
    for (const QString& sloupec : sloupceRazeni()) {
        // Without a match, for example with an empty or unknown name, the default two-column order
        // stays. A match is replaced by the list's own spelling of the name.
        if (sloupec.compare(filtr.razeni, Qt::CaseInsensitive) == 0)
            razeni = sloupec;
    }
    q.add(QStringLiteral("ORDER BY ") + razeni + (filtr.sestupne ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    q.prepare();
    if (filtr.jenPlatne)
        q.setParam(QStringLiteral("dnes"), filtr.dnes);
    if (hledat)
        q.setParam(QStringLiteral("hledat"), vzorHledani(filtr.hledat));
    return db::readRows(q, [](db::Query& row) {
        UzivatelRadek r;
        r.id = row.field(QStringLiteral("id")).asInt();
        r.prijmeni = row.field(QStringLiteral("lastName")).asString();
        r.jmeno = row.field(QStringLiteral("firstName")).asString();
        r.uzivatelskeJmeno = row.field(QStringLiteral("username")).asString();
        r.email = row.field(QStringLiteral("email")).asString();
        r.posledniPrihlaseni = row.field(QStringLiteral("lastLogon")).asDateTime();
        r.blokovan = row.field(QStringLiteral("locked")).asInt() != 0;
        r.platnostOd = row.field(QStringLiteral("validFrom")).asDateTime();
        r.platnostDo = row.field(QStringLiteral("validTo")).asDateTime();
        r.platne = row.field(QStringLiteral("platne")).asInt() != 0;
        r.rokNarozeni = row.field(QStringLiteral("birthYear")).asInt();
        r.osvedceniCislo = row.field(QStringLiteral("osvedceniCislo")).asString();
        r.osvedceniSTK = row.field(QStringLiteral("osvedceniSTK")).asString();
        r.osvedceniADR = row.field(QStringLiteral("osvedceniADR")).asString();
        r.osvedceniK = row.field(QStringLiteral("osvedceniK")).asString();
        r.osvedceniBenzin = row.field(QStringLiteral("osvedceniBenzin")).asString();
        r.osvedceniNafta = row.field(QStringLiteral("osvedceniNafta")).asString();
        r.osvedceniPlyn = row.field(QStringLiteral("osvedceniPlyn")).asString();
        return r;
    });
}

} // namespace admin
