/*
 * Reads and changes the price-list tables through the Firebird connection, returning plain row
 * vectors. nacist and nacistTisk build their SQL from a base statement plus three shared helpers.
 * pridatPodminky appends filter conditions that name parameters, razeni appends the ORDER BY, and
 * nastavitParametry binds, after prepare, exactly the parameters those conditions introduced.
 * nastavitPlatnost switches a description and all its price rows together in one transaction.
 */
#include "pricelist/Cenik.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"

namespace pricelist {

Cenik::Cenik(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

std::vector<db::schema::UctenkyKategorie> Cenik::kategorie(bool neaktivni)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT * FROM UctenkyKategorie"));
    // The WHERE is added only when filtering, so with neaktivni true the statement is just the
    // select plus ORDER BY popis.
    if (!neaktivni)
        q.add(QStringLiteral("WHERE platne=1"));
    q.add(QStringLiteral("ORDER BY popis"));
    q.prepare();
    q.open();
    std::vector<db::schema::UctenkyKategorie> kategorie;
    for (; !q.eof(); q.next()) {
        kategorie.push_back({q.field(QStringLiteral("id")).asInt(), q.field(QStringLiteral("popis")).asString(),
                             q.field(QStringLiteral("platne")).asInt() != 0});
    }
    q.close();
    return kategorie;
}

// Every condition starts with AND, so the caller's SQL must already end in a WHERE clause. A
// kategorieID of 0 means all categories, and its parameter is then neither named nor bound.
void Cenik::pridatPodminky(db::Query& q, const VyberCeniku& vyber)
{
    if (vyber.kategorieID != 0)
        q.add(QStringLiteral("AND uk.id=:kategorie"));
    if (!vyber.zobrazeni.NeaktivniUkony)
        q.add(QStringLiteral("AND up.platne=1"));
    if (!vyber.zobrazeni.JiniDodavatele)
        q.add(QStringLiteral("AND uc.dodavatel=:dodavatel"));
}

// Only the first sort key takes the direction; the second is always ascending. For example, Popis
// with sestupne gives "ORDER BY up.popis DESC, uk.popis". Zadne ignores sestupne and orders by
// category, then description.
QString Cenik::razeni(const VyberCeniku& vyber)
{
    const QString smer = vyber.sestupne ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    switch (vyber.razeni) {
    case VyberCeniku::Razeni::Popis:
        return QStringLiteral("ORDER BY up.popis") + smer + QStringLiteral(", uk.popis");
    case VyberCeniku::Razeni::Kategorie:
        return QStringLiteral("ORDER BY uk.popis") + smer + QStringLiteral(", up.popis");
    case VyberCeniku::Razeni::Zadne:
        break;
    }
    return QStringLiteral("ORDER BY uk.popis, up.popis");
}

// Uses the same tests as pridatPodminky, so each named parameter in the statement is bound once
// and no other is set; the two methods must change together.
void Cenik::nastavitParametry(db::Query& q, const VyberCeniku& vyber)
{
    if (vyber.kategorieID != 0)
        q.setParam(QStringLiteral("kategorie"), vyber.kategorieID);
    if (!vyber.zobrazeni.JiniDodavatele)
        q.setParam(QStringLiteral("dodavatel"), vyber.dodavatel);
}

std::vector<RadekCeniku> Cenik::nacist(const VyberCeniku& vyber)
{
    db::Query q(m_firebird.connection());
    // DISTINCT applies to the whole select list despite the parentheses, giving one row per
    // description and category even when several UctenkyCenik rows link them.
    q.add(QStringLiteral("SELECT DISTINCT(up.popis), up.id AS popisID, uk.popis AS kategorie,"));
    q.add(QStringLiteral("uc.kategorieCeniku AS kategorieID, up.platne"));
    q.add(QStringLiteral("FROM UctenkyPopisUkonu up, UctenkyKategorie uk, UctenkyCenik uc"));
    q.add(QStringLiteral("WHERE uc.kategorieCeniku=uk.id AND uc.popisUkonu=up.id"));
    pridatPodminky(q, vyber);
    q.add(razeni(vyber));
    q.prepare();
    // Parameters are bound only after prepare, on the prepared statement.
    nastavitParametry(q, vyber);
    q.open();
    std::vector<RadekCeniku> radky;
    for (; !q.eof(); q.next()) {
        radky.push_back({q.field(QStringLiteral("popis")).asString(), q.field(QStringLiteral("popisID")).asInt(),
                         q.field(QStringLiteral("kategorie")).asString(),
                         q.field(QStringLiteral("kategorieID")).asInt(),
                         q.field(QStringLiteral("platne")).asInt() != 0});
    }
    q.close();
    return radky;
}

// Both updates run on the same transaction and are committed only after both have executed, so the
// description and its price rows get the same platne value.
void Cenik::nastavitPlatnost(int popisID, bool platne)
{
    db::Transaction transakce(m_firebird.connection());
    for (const QString& sql : {QStringLiteral("UPDATE UctenkyPopisUkonu SET platne=:platne WHERE id=:id"),
                               QStringLiteral("UPDATE UctenkyCenik SET platne=:platne WHERE popisUkonu=:id")}) {
        db::Query q(m_firebird.connection());
        q.setSql(sql);
        q.prepare();
        q.setParam(QStringLiteral("platne"), platne ? 1 : 0);
        q.setParam(QStringLiteral("id"), popisID);
        q.execute();
    }
    transakce.commit();
}

std::vector<RadekTiskuCeniku> Cenik::nacistTisk(const VyberCeniku& vyber)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT uk.popis AS kategorie, up.popis, vc.name AS kategorieVozidla,"));
    q.add(QStringLiteral("uc.cenaBezDPHFloat, uc.cenaSDPHFloat, udph.popis AS sazbaDPH, up.platne"));
    q.add(QStringLiteral("FROM UctenkyCenik uc"));
    q.add(QStringLiteral("JOIN UctenkyPopisUkonu up ON uc.popisUkonu=up.id"));
    q.add(QStringLiteral("JOIN UctenkyKategorie uk ON uc.kategorieCeniku=uk.id"));
    // The LEFT JOINs keep price rows that have no vehicle category or no VAT rate.
    q.add(QStringLiteral("LEFT JOIN VehicleCategory vc ON uc.vehicleCategory=vc.id"));
    q.add(QStringLiteral("LEFT JOIN UctenkySazbaDPH udph ON uc.sazbaDPH=udph.id"));
    // Keeps valid prices, plus every price of a retired description. A retired description
    // therefore prints with all its prices, while a retired price of a still-valid description is
    // left out.
    q.add(QStringLiteral("WHERE (uc.platne=1 OR up.platne=0)"));
    pridatPodminky(q, vyber);
    // The vehicle category is the last sort key, so the prices of one description are listed by
    // category name.
    q.add(razeni(vyber) + QStringLiteral(", vc.name"));
    q.prepare();
    nastavitParametry(q, vyber);
    q.open();
    std::vector<RadekTiskuCeniku> radky;
    for (; !q.eof(); q.next()) {
        RadekTiskuCeniku r;
        r.kategorie = q.field(QStringLiteral("kategorie")).asString();
        r.popis = q.field(QStringLiteral("popis")).asString();
        r.kategorieVozidla = q.field(QStringLiteral("kategorieVozidla")).asString();
        r.cenaBezDPH = q.field(QStringLiteral("cenaBezDPHFloat")).asMoney();
        r.cenaSDPH = q.field(QStringLiteral("cenaSDPHFloat")).asMoney();
        r.sazbaDPH = q.field(QStringLiteral("sazbaDPH")).asString().trimmed();
        r.platne = q.field(QStringLiteral("platne")).asInt() != 0;
        radky.push_back(std::move(r));
    }
    q.close();
    return radky;
}

QString Cenik::nazevDodavatele(int dodavatel)
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT nazev FROM UctenkyDodavatel WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dodavatel);
    q.open();
    // field(0) is nazev, the only selected column; an id with no supplier row gives an empty
    // string.
    const QString nazev = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return nazev;
}

} // namespace pricelist
