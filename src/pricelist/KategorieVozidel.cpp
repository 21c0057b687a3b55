/*
 * Reads and adds rows of the VehicleCategory table over the Firebird connection. Each method opens
 * its own query and closes it before returning. pridat reads the code column's width from the
 * system tables, then reserves an id from kPrvniId upward, and fills that reserved row with one
 * UPDATE inside a transaction.
 */
#include "pricelist/KategorieVozidel.h"

#include "pricelist/RezervaceId.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"

namespace pricelist {

KategorieVozidel::KategorieVozidel(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

QStringList KategorieVozidel::nazvy()
{
    db::Query q(m_firebird.connection());
    // DISTINCT drops repeated names; blank names are filtered out in the loop.
    q.add(QStringLiteral("SELECT DISTINCT(name) FROM VehicleCategory"));
    q.add(QStringLiteral("ORDER BY name"));
    q.prepare();
    q.open();
    QStringList nazvy;
    for (; !q.eof(); q.next()) {
        const QString nazev = q.field(0).asString();
        if (!nazev.trimmed().isEmpty())
            nazvy << nazev;
    }
    q.close();
    return nazvy;
}

bool KategorieVozidel::existuje(const QString& nazev)
{
    db::Query q(m_firebird.connection());
    // Both sides are upper-cased, so the match ignores letter case; "m1" finds "M1".
    q.setSql(QStringLiteral("SELECT * FROM VehicleCategory WHERE UPPER(name)=:name"));
    q.prepare();
    q.setParam(QStringLiteral("name"), nazev.toUpper());
    q.open();
    const bool nalezena = !q.eof();
    q.close();
    return nalezena;
}

int KategorieVozidel::sirkaKodu()
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf"
                            " JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME=rf.RDB$FIELD_SOURCE"
                            " WHERE rf.RDB$RELATION_NAME='VEHICLECATEGORY' AND rf.RDB$FIELD_NAME='CODE'"));
    q.prepare();
    q.open();
    // Gives 0 when the column is not found, and pridat then keeps the whole name.
    const int sirka = q.eof() ? 0 : q.field(0).asInt();
    q.close();
    return sirka;
}

int KategorieVozidel::pridat(const QString& nazev, const QString& popis)
{
    // The name may be longer than the station's code column (five characters
    // since the station's version 15): the code is cut rather than failing
    // the whole write.
    QString kod = nazev.toUpper();
    const int sirka = sirkaKodu();
    // Example: "Traktor" with a width of 5 gives the code "TRAKT".
    if (sirka > 0)
        kod.truncate(sirka);

    db::Transaction transakce(m_firebird.connection());
    // The write is an UPDATE of the row with the id that rezervovatId returns, so that row must
    // exist once the call returns.
    const int id = rezervovatId(m_firebird, QStringLiteral("VehicleCategory"), kPrvniId);
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("UPDATE VehicleCategory SET"));
    q.add(QStringLiteral("code=:code, name=:name, orderNumber=:orderNumber,"));
    q.add(QStringLiteral("maxValidityPeriod=:maxValidityPeriod, stk=:stk, sme=:sme,"));
    q.add(QStringLiteral("popis=:popis WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("code"), kod);
    q.setParam(QStringLiteral("name"), nazev);
    q.setParam(QStringLiteral("orderNumber"), 0);
    q.setParam(QStringLiteral("maxValidityPeriod"), -1);
    q.setParam(QStringLiteral("stk"), 0);
    q.setParam(QStringLiteral("sme"), 0);
    q.setParam(QStringLiteral("popis"), popis);
    q.setParam(QStringLiteral("id"), id);
    q.execute();
    // An exception thrown before this point skips the commit.
    transakce.commit();
    return id;
}

} // namespace pricelist
