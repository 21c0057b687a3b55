/*
 * Builds the customer search from a filter, binds the typed text as LIKE parameters and opens it
 * through a StrankovanyDotaz, so rows come page by page and the total is known from the first
 * page. hledat must run before nacist, pocet or dalsi mean anything. odstranit runs its own
 * statement on the same connection and does not touch the open cursor.
 */
#include "documents/SeznamZakazniku.h"

#include "db/Firebird.h"
#include "db/LikePattern.h"

namespace documents {

SeznamZakazniku::SeznamZakazniku(db::Firebird& firebird)
    : m_firebird(firebird)
    , m_dotaz(firebird.connection())
{
}

const QStringList& SeznamZakazniku::sloupceRazeni()
{
    static const QStringList sloupce{QStringLiteral("lastname"), QStringLiteral("street"), QStringLiteral("city"),
                                     QStringLiteral("postCode"), QStringLiteral("email"), QStringLiteral("ico")};
    return sloupce;
}

void SeznamZakazniku::hledat(const FiltrZakazniku& filtr)
{
    // The text is trimmed, cut to kMaxDelkaHledani characters and upper-cased to match the
    // UPPER(column) comparisons; a blank filter drops the search clause entirely.
    const QString hledany = filtr.hledat.trimmed().left(kMaxDelkaHledani).toUpper();
    db::Query& q = m_dotaz.dotaz();
    q.clear();
    q.add(QStringLiteral("SELECT c.id, c.lastName, c.street, c.city, c.postCode, c.email, c.ico,"));
    // The window count puts the size of the whole result on every row, and
    // StrankovanyDotaz::otevrit reads it from the first row.
    q.add(QStringLiteral("COUNT(*) OVER () AS pocet"));
    q.add(QStringLiteral("FROM Customer c"));
    // A nonzero supplier switches to the invoicing chooser; both branches leave out the customer
    // with id 0.
    if (filtr.proFakturaciDodavatele != 0) {
        // The customers with waiting account documents of the supplier,
        // retired versions included: their documents still wait.
        q.add(QStringLiteral("WHERE c.id<>0 AND EXISTS (SELECT 1 FROM UctenkyDoklad ud"));
        q.add(QStringLiteral("WHERE ud.customer=c.id AND ud.platba=1 AND ud.fakturovano=0"));
        q.add(QStringLiteral("AND ud.storno=0 AND ud.dodavatel=:dodavatel)"));
    } else {
        q.add(QStringLiteral("WHERE c.id>0 AND c.active_=1"));
    }
    if (!hledany.isEmpty()) {
        using db::LikePattern;
        // The surname matches anywhere, the other columns only from their start; the two patterns
        // are bound later under the names kdekoli and zacatek.
        q.add(QStringLiteral("AND (") + LikePattern::condition(QStringLiteral("UPPER(c.lastname)"), QStringLiteral("kdekoli")));
        QStringList sloupce{QStringLiteral("c.street"), QStringLiteral("c.city"), QStringLiteral("c.postCode")};
        if (filtr.hledatEmail)
            sloupce << QStringLiteral("c.email");
        for (const QString& sloupec : sloupce)
            q.add(QStringLiteral("OR ") + LikePattern::condition(QStringLiteral("UPPER(%1)").arg(sloupec), QStringLiteral("zacatek")));
        // This parenthesis closes the OR group opened with "AND (", so a match in any column still
        // has to pass the supplier or active condition.
        q.add(QStringLiteral("OR ") + LikePattern::condition(QStringLiteral("UPPER(c.ico)"), QStringLiteral("zacatek")) + u')');
    }
    // The sort column is only ever taken from sloupceRazeni, so an unknown filtr.razeni sorts by
    // lastname.
    q.add(StrankovanyDotaz::razeni(sloupceRazeni(), filtr.razeni, filtr.sestupne, QStringLiteral("c.")));
    q.prepare();
    // Parameters are bound after prepare, under the same conditions that added their placeholders.
    if (filtr.proFakturaciDodavatele != 0)
        q.setParam(QStringLiteral("dodavatel"), filtr.proFakturaciDodavatele);
    if (!hledany.isEmpty()) {
        q.setParam(QStringLiteral("kdekoli"), db::LikePattern::contains(hledany));
        q.setParam(QStringLiteral("zacatek"), db::LikePattern::startsWith(hledany));
    }
    m_dotaz.otevrit();
}

std::vector<ZakaznikRadek> SeznamZakazniku::nacist(int n)
{
    // The indexes follow the SELECT list; column 7 (pocet) is read only by otevrit.
    return m_dotaz.nacist<ZakaznikRadek>(n, [](const db::Query& q) {
        ZakaznikRadek r;
        r.id = q.field(0).asInt();
        r.lastName = q.field(1).asString();
        r.street = q.field(2).asString();
        r.city = q.field(3).asString();
        r.postCode = q.field(4).asString();
        r.email = q.field(5).asString();
        r.ico = q.field(6).asString();
        return r;
    });
}

void SeznamZakazniku::odstranit(int id)
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("UPDATE Customer SET active_=0 WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.execute();
}

} // namespace documents
