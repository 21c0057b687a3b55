/*
 * Reads one supplier's valid prices for one description, one CKategorie per price row, joined with
 * its vehicle category and VAT rate.
 */
#include "documents/SeznamKategorii.h"

#include "db/Firebird.h"
#include "db/Query.h"

namespace documents {

SeznamKategorii::SeznamKategorii(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

std::vector<CKategorie> SeznamKategorii::nacist(int dodavatel, int popisId)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT uc.id, vc.name AS kategorie, udph.sazba, udph.id AS sazbaID,"));
    q.add(QStringLiteral("uc.cenaBezDPH, uc.dph, uc.cenaSDPH,"));
    q.add(QStringLiteral("uc.cenaBezDPHFloat, uc.dphFloat, uc.cenaSDPHFloat"));
    q.add(QStringLiteral("FROM UctenkyCenik uc, UctenkyPopisUkonu upu, UctenkySazbaDPH udph, VehicleCategory vc"));
    q.add(QStringLiteral("WHERE uc.popisUkonu=upu.id AND uc.vehicleCategory=vc.id AND uc.sazbaDPH=udph.id AND"));
    // Only rows marked platne=1 for the given supplier are read, and the description is matched by
    // upu.id through the join.
    q.add(QStringLiteral("uc.platne=1 AND uc.dodavatel=:dodavatel AND upu.id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), dodavatel);
    q.setParam(QStringLiteral("id"), popisId);
    q.open();
    std::vector<CKategorie> ceny;
    // Each row fills both the text price columns and their Float counterparts as Money. Category
    // names are upper-cased, and the id, rate and rate id are read as integers. No rows give an
    // empty list.
    for (; !q.eof(); q.next()) {
        CKategorie k;
        k.ID = q.field(QStringLiteral("id")).asInt();
        k.Kategorie = q.field(QStringLiteral("kategorie")).asString().toUpper();
        k.Sazba = q.field(QStringLiteral("sazba")).asInt();
        k.SazbaID = q.field(QStringLiteral("sazbaID")).asInt();
        k.CenaBezDPH = q.field(QStringLiteral("cenaBezDPH")).asString();
        k.DPH = q.field(QStringLiteral("dph")).asString();
        k.CenaSDPH = q.field(QStringLiteral("cenaSDPH")).asString();
        k.CenaBezDPHf = q.field(QStringLiteral("cenaBezDPHFloat")).asMoney();
        k.DPHf = q.field(QStringLiteral("dphFloat")).asMoney();
        k.CenaSDPHf = q.field(QStringLiteral("cenaSDPHFloat")).asMoney();
        ceny.push_back(std::move(k));
    }
    q.close();
    return ceny;
}

} // namespace documents
