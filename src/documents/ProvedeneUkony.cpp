/*
 * Loads the items of one issued document for a grid and flips each item's invoicing tick. nacist
 * reads every non-text item of the document joined with its description, vehicle, VAT rate and the
 * document header, while prepnout writes one item's tick back. Both work through the connection
 * held by reference.
 */
#include "documents/ProvedeneUkony.h"

#include "db/Connection.h"
#include "db/Query.h"

namespace documents {

ProvedeneUkony::ProvedeneUkony(db::Connection& connection)
    : m_connection(connection)
{
}

// The list is built once and shared; it is the only text allowed into the ORDER BY of nacist.
const QStringList& ProvedeneUkony::sloupce()
{
    static const QStringList s{
        QStringLiteral("selected"), QStringLiteral("datum"),      QStringLiteral("registrationNumber"),
        QStringLiteral("popis"),    QStringLiteral("cenabezdph"), QStringLiteral("xsazbaDPH"),
        QStringLiteral("dph"),      QStringLiteral("cenasdph")};
    return s;
}

ProvedeneUkony::Doklad ProvedeneUkony::nacist(int dokladId, const QString& triditDle, bool sestupne)
{
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT uu.id, uu.selected, uu.datum, ud.datum AS datumVystaveni,"));
    // Prices and the rate are formatted by SQL, so they arrive as text such as 826,45 Kč or 21%.
    q.add(QStringLiteral("(uu.cenaBezDPH || ' Kč') AS cenaBezDPH, ud.doklad AS doklad,"));
    q.add(QStringLiteral(
        "(sdph.sazba || '%') AS xSazbaDPH, (uu.DPH || ' Kč') AS dph, (uu.cenaSDPH || ' Kč') AS cenaSDPH,"));
    q.add(QStringLiteral("up.popis, v.registrationNumber, ud.platba, ud.kartaUhrazeno, ud.fakturovano"));
    q.add(
        QStringLiteral("FROM UctenkyUkon uu, UctenkyPopisUkonu up, Vehicle v, UctenkyDoklad ud, UctenkySazbaDPH sdph"));
    q.add(QStringLiteral("WHERE uu.doklad=:id AND uu.popisUkonu=up.id AND uu.vehicle=v.id"));
    q.add(QStringLiteral("AND uu.doklad=ud.id AND uu.sazbaDPH=sdph.id AND uu.faText=0"));
    // The column comes from the list only; outside text never reaches the order.
    const QString smer = sestupne ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // Example: triditDle popis with sestupne set gives ORDER BY popis DESC. Any other value, empty
    // included, gives the items' own order, where the direction applies only to
    // registrationNumber.
    if (sloupce().contains(triditDle))
        q.add(QStringLiteral("ORDER BY ") + triditDle + smer);
    else
        q.add(QStringLiteral("ORDER BY uu.poradi, datum, registrationNumber") + smer);
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    Doklad d;
    for (q.open(); !q.eof(); q.next()) {
        // Header values are taken from the first row, since every row joins the same document.
        // With no rows the Doklad stays empty: no number, an invalid date and both flags false.
        if (d.ukony.empty()) {
            d.cislo = q.field(QStringLiteral("doklad")).asString();
            d.datumVystaveni = q.field(QStringLiteral("datumVystaveni")).asDate();
            const int platba = q.field(QStringLiteral("platba")).asInt();
            d.podkladFakturace = platba == 1 && q.field(QStringLiteral("fakturovano")).asInt() == 0;
            d.uhrazenoTerminalem = platba == 2 && q.field(QStringLiteral("kartaUhrazeno")).asInt() == 1;
        }
        Ukon u;
        u.id = q.field(QStringLiteral("id")).asInt();
        u.selected = q.field(QStringLiteral("selected")).asInt() == 1;
        u.datum = q.field(QStringLiteral("datum")).asDate();
        u.registrationNumber = q.field(QStringLiteral("registrationNumber")).asString();
        u.popis = q.field(QStringLiteral("popis")).asString();
        u.cenaBezDPH = q.field(QStringLiteral("cenaBezDPH")).asString();
        u.sazbaDPH = q.field(QStringLiteral("xSazbaDPH")).asString();
        u.dph = q.field(QStringLiteral("dph")).asString();
        u.cenaSDPH = q.field(QStringLiteral("cenaSDPH")).asString();
        d.ukony.push_back(std::move(u));
    }
    q.close();
    return d;
}

void ProvedeneUkony::prepnout(int ukonId)
{
    db::Query q(m_connection);
    // COALESCE treats a null tick as 0, so null and 0 both become 1 and 1 becomes 0; an unknown id
    // matches no row.
    q.setSql(QStringLiteral("UPDATE UctenkyUkon SET selected=1-COALESCE(selected, 0) WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), ukonId);
    q.execute();
}

} // namespace documents
