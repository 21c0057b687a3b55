/*
 * Loads one receipt document for printing with three queries, run in turn from the constructor:
 * the supplier's print settings, the item lines and the header. Each item row becomes a printable
 * line and is also added to the VAT recapitulation, one call per row, so the lines and the
 * recapitulation cover the same rows. The header query fills the supplier and customer blocks and
 * the payment and operator fields into one DataRecord. It keeps the number, date, time and note
 * apart, for the layouts to format.
 */
#include "printing/DataUctenky.h"

#include "printing/BlokyDokladu.h"

#include "db/Query.h"

#include <algorithm>

namespace printing {

namespace {

// These are the widths that the payment kind and the operator's name are cut to in the header.
constexpr int kSirkaDruhPlatby = 20;
constexpr int kSirkaVystavil = 60;

// The vehicle of an item: by its registration number, or by its VIN when the
// number has fewer than 6 characters. Missing texts count as empty, so that
// an imported vehicle without a number still shows its VIN and an item never
// loses its whole description to a NULL.
const char* const kVozidlo =
    "CASE WHEN uu.vehicle=0 THEN '' ELSE"
    " CASE WHEN CHAR_LENGTH(COALESCE(v.registrationNumber, ''))<6 THEN"
    " ' (VIN: ' || COALESCE(v.vin, '') || ' - ' || COALESCE(vm.name, '') || ' ' || COALESCE(vmt.name, '') || ')'"
    " ELSE"
    " ' (RZ: ' || v.registrationNumber || ' - ' || COALESCE(vm.name, '') || ' ' || COALESCE(vmt.name, '') || ')'"
    " END END";

} // namespace

DataUctenky::DataUctenky(db::Connection& connection, int dokladId)
{
    // Each step opens and closes its own query on the same connection, and a db::Error from any of
    // them ends the constructor.
    nactiNastaveni(connection, dokladId);
    nactiPolozky(connection, dokladId);
    nactiHlavicku(connection, dokladId);
}

void DataUctenky::nactiNastaveni(db::Connection& connection, int dokladId)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("SELECT ud.tisk2Doklady, ud.tiskPocetKopii, ud.platceDPH"
                            " FROM UctenkyDodavatel ud, UctenkyDoklad u"
                            " WHERE u.dodavatel=ud.id AND u.id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    q.open();
    if (!q.eof()) {
        // tisk2Doklady counts as set for any non-zero value, while platceDPH below needs exactly
        // 1.
        m_tisk2Doklady = q.field(QStringLiteral("tisk2Doklady")).asInt() != 0;
        // A copy count of 0 or below prints once: 0 gives max(1, 0) = 1.
        m_tiskPocetKopii = std::max(1, q.field(QStringLiteral("tiskPocetKopii")).asInt());
        m_platceDPH = q.field(QStringLiteral("platceDPH")).asInt() == 1;
    }
    q.close();
}

// Items whose rate, description or vehicle (with make and type) is missing
// are left out, of the lines and of the recapitulation alike.
void DataUctenky::nactiPolozky(db::Connection& connection, int dokladId)
{
    db::Query q(connection);
    // kVozidlo is pasted into the SELECT as text through %1, so the database builds the vehicle
    // description. ORDER BY uu.id keeps the lines in the order the items were stored.
    q.setSql(QStringLiteral(
                 "SELECT uu.sazbaDPH, uu.cenaSDPH, uu.cenaBezDPHFloat, uu.DPHFloat, uu.cenaSDPHFloat,"
                 " udph.popis AS procDPH, udph.sazba AS sazba, upu.popis AS xPopisUkonu, %1 AS xPopisDetail"
                 " FROM UctenkyUkon uu, Vehicle v, VehicleMark vm, VehicleMarkType vmt, UctenkyPopisUkonu upu,"
                 " UctenkySazbaDPH udph"
                 " WHERE uu.vehicle=v.id AND uu.popisUkonu=upu.id AND uu.sazbaDPH=udph.id AND uu.doklad=:id"
                 " AND v.mark=vm.id AND v.markType=vmt.id"
                 " ORDER BY uu.id")
                 .arg(QLatin1String(kVozidlo)));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    for (q.open(); !q.eof(); q.next()) {
        PolozkaUctenky p;
        p.popis = q.field(QStringLiteral("xPopisUkonu")).asString();
        p.vozidlo = q.field(QStringLiteral("xPopisDetail")).asString();
        p.procDPH = q.field(QStringLiteral("procDPH")).asString();
        p.cenaSDPH = q.field(QStringLiteral("cenaSDPH")).asString();
        // The rate's id picks the recapitulation entry and its percent orders the printed rows.
        // The float money columns feed the sums, while the line itself shows the stored cenaSDPH
        // text.
        m_rekapitulace.pridat(q.field(QStringLiteral("sazbaDPH")).asInt(), q.field(QStringLiteral("sazba")).asInt(),
                              p.procDPH, q.field(QStringLiteral("cenaBezDPHFloat")).asMoney(),
                              q.field(QStringLiteral("DPHFloat")).asMoney(),
                              q.field(QStringLiteral("cenaSDPHFloat")).asMoney());
        m_polozky.push_back(std::move(p));
    }
    q.close();
}

// The joins are inner: a document whose supplier, customer, operator or note
// row is missing prints with an empty header.
void DataUctenky::nactiHlavicku(db::Connection& connection, int dokladId)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("SELECT u.storno, %1,"
                            " usr.lastname || ' ' || usr.firstname AS operatorName,"
                            " CASE WHEN u.platba=0 THEN 'Hotově' ELSE 'Kartou' END AS zpusobUhrady,"
                            " u.datum AS datumVystaveni, u.cas AS casVystaveni, u.doklad AS cisloDokladu,"
                            " %2, ud.tiskJmenoOperatora, up.popis AS poznamka"
                            " FROM UctenkyDodavatel ud, Customer c, UctenkyDoklad u, UctenkyFaTexty up, User_ usr"
                            " WHERE u.dodavatel=ud.id AND u.customer=c.id AND u.operator=usr.id"
                            " AND u.faText=up.id AND u.id=:id")
                 .arg(dodavatelSloupce(), odberatelSloupce()));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    q.open();
    // Without a row, the blocks get a null query and the scalar members keep their defaults: no
    // storno, number and note empty, date and time invalid.
    const bool radek = !q.eof();
    vyplnitDodavatele(m_hlavicka, radek ? &q : nullptr);
    vyplnitOdberatele(m_hlavicka, radek ? &q : nullptr);
    if (radek) {
        m_storno = q.field(QStringLiteral("storno")).asInt() != 0;
        m_tiskJmenoOperatora = q.field(QStringLiteral("tiskJmenoOperatora")).asInt() == 1;
        m_cisloDokladu = q.field(QStringLiteral("cisloDokladu")).asString();
        m_datum = q.field(QStringLiteral("datumVystaveni")).asDate();
        m_cas = q.field(QStringLiteral("casVystaveni")).asTime();
        m_poznamka = q.field(QStringLiteral("poznamka")).asString();
    }
    // These two keys are set even without a row, as empty texts, so the layouts always find them
    // in the header.
    m_hlavicka.set(QStringLiteral("druhPlatby"),
                   radek ? q.field(QStringLiteral("zpusobUhrady")).asString().left(kSirkaDruhPlatby) : QString());
    m_hlavicka.set(QStringLiteral("dokladVystavil"),
                   radek ? q.field(QStringLiteral("operatorName")).asString().left(kSirkaVystavil) : QString());
    q.close();
}

} // namespace printing
