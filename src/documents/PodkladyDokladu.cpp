/*
 * Reads everything the new-document window shows from Firebird and returns it as plain structs, so
 * the window never handles SQL. Each method builds a statement with named parameters, prepares it,
 * binds the values and reads the rows, either through db::readRows or by hand with open, eof and
 * close. The usual path runs from nacistKandidaty to oceneniProhlidky for a chosen job, whose
 * descriptions then feed nacistKategorie for one supplier's prices. The only shared state is the
 * connection source and the optional settings module, through which ladeni echoes statements,
 * parameters and results to the developer log.
 */
#include "documents/PodkladyDokladu.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "db/Rows.h"
#include "settings/DataModul.h"

namespace documents {

namespace {

// Reads a field by name as text with leading and trailing whitespace removed; every text column in
// this file goes through it or is trimmed by hand.
QString text(const db::Query& q, const char* pole)
{
    return q.field(QString::fromLatin1(pole)).asString().trimmed();
}

int cislo(const db::Query& q, const char* pole)
{
    return q.field(QString::fromLatin1(pole)).asInt();
}

} // namespace

// Keeps a reference to firebird, so that object must outlive this one; a null devLog turns all
// logging off.
PodkladyDokladu::PodkladyDokladu(db::Firebird& firebird, const settings::DataModul* devLog)
    : m_firebird(firebird)
    , m_devLog(devLog)
{
}

// Writes only when a settings module was given and its VyvojovyLog switch is on; the switch is
// read on every call, not cached here.
void PodkladyDokladu::ladeni(const QString& radek, bool casoveRazitko) const
{
    if (m_devLog && m_devLog->nastaveni().VyvojovyLog)
        m_devLog->zapisLog(m_devLog->cestaLadeni(), radek, casoveRazitko);
}

// Writes one log line per line of the statement text, so a multi-line statement stays readable in
// the log.
void PodkladyDokladu::ladeniDotazu(const db::Query& dotaz) const
{
    for (const QString& radek : dotaz.sql().split(QLatin1Char('\n')))
        ladeni(radek);
}

// Selects jobs without a document (doklad=0) whose status lies from kVytvoreno to kDokonceno
// inclusive, so statuses 1, 2, 3 and 4 qualify. ORDER BY sme puts jobs with sme 0, labelled STK,
// before those with sme 1, then sorts by job id.
std::vector<KandidatProhlidky> PodkladyDokladu::nacistKandidaty()
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT j.id, j.sme, j.registrationNumber, j.vehicleMark, j.protocolNumber,"))
        .add(QStringLiteral("vc.name AS kategorie, v.vin, v.id AS vehicleID, j.inspectionID"))
        .add(QStringLiteral("FROM Jobs j, Vehicle v, VehicleCategory vc"))
        .add(QStringLiteral("WHERE doklad=0 AND inspectionStatus>=:vytvoreno AND inspectionStatus<=:dokonceno"))
        .add(QStringLiteral("AND j.vehicle=v.id AND v.category=vc.id"))
        .add(QStringLiteral("ORDER BY sme, id"));
    ladeni(QStringLiteral("načtení prohlídek, které nejsou stornované"));
    ladeni(QStringLiteral("----------------------------------------------"));
    ladeniDotazu(q);
    ladeni(QStringLiteral("Parametr:vytvoreno=") + QString::number(kVytvoreno));
    ladeni(QStringLiteral("Parametr:dokonceno=") + QString::number(kDokonceno));
    // Parameters are bound after prepare; every query in this file keeps that order.
    q.prepare();
    q.setParam(QStringLiteral("vytvoreno"), kVytvoreno);
    q.setParam(QStringLiteral("dokonceno"), kDokonceno);
    auto kandidati = db::readRows(q, [](db::Query& r) {
        KandidatProhlidky k;
        k.id = cislo(r, "ID");
        // isSME needs exactly 1, while the label counts any non-zero value as SME; for 0 and 1 the
        // two agree.
        k.isSME = cislo(r, "SME") == 1;
        k.sme = cislo(r, "SME") != 0 ? QStringLiteral("SME") : QStringLiteral("STK");
        k.registrationNumber = text(r, "REGISTRATIONNUMBER");
        k.vehicleMark = text(r, "VEHICLEMARK");
        k.protocolNumber = text(r, "PROTOCOLNUMBER");
        k.vehicleCategory = text(r, "KATEGORIE");
        k.vin = text(r, "VIN");
        k.vehicleID = cislo(r, "VEHICLEID");
        k.inspectionID = cislo(r, "INSPECTIONID");
        return k;
    });
    // Values are logged without a time stamp, three lines per job.
    ladeni(QStringLiteral("výpis nalezených prohlídek"));
    for (const KandidatProhlidky& k : kandidati) {
        ladeni(QStringLiteral("RZ      : ") + k.registrationNumber, false);
        ladeni(QStringLiteral("Značka  : ") + k.vehicleMark, false);
        ladeni(QStringLiteral("Protokol: ") + k.protocolNumber, false);
    }
    ladeni(QStringLiteral("ukončení výpisu nalezených prohlídek"));
    return kandidati;
}

// Runs up to five queries in a fixed order, each reading at most one row: type and range, fuels
// for SME only, the vehicle seen through the inspection, that vehicle's registration and VIN, then
// the matching descriptions. Later steps use what earlier ones found, so a missing row leaves
// zeros or empty text that flow into the next filters.
OceneniProhlidky PodkladyDokladu::oceneniProhlidky(const KandidatProhlidky& kandidat)
{
    db::Connection& c = m_firebird.connection();
    OceneniProhlidky o;
    int fuelMain = 0;
    int fuelAlternative = 0;

    db::Query druh(c);
    // SME inspections live in InspectionSME and are joined without a range table; the others join
    // TechInspectionRange through Inspection.
    if (kandidat.isSME) {
        druh.add(QStringLiteral("SELECT i.id, tit.id AS inspType"))
            .add(QStringLiteral("FROM InspectionSME i, TechInspectionType tit"))
            .add(QStringLiteral("WHERE i.inspectionType=tit.id AND i.id=:id"));
    } else {
        druh.add(QStringLiteral("SELECT i.id, tit.id AS inspType, tir.id AS inspRange"))
            .add(QStringLiteral("FROM Inspection i, TechInspectionType tit, TechInspectionRange tir"))
            .add(QStringLiteral("WHERE i.inspectionType=tit.id AND i.inspectionRange=tir.id AND i.id=:id"));
    }
    druh.prepare();
    druh.setParam(QStringLiteral("id"), kandidat.inspectionID);
    druh.open();
    if (!druh.eof()) {
        o.inspType = cislo(druh, "INSPTYPE");
        // SME inspections have no range of their own, so 1 is used, and the price-list filter
        // below matches on that value.
        o.inspRange = kandidat.isSME ? 1 : cislo(druh, "INSPRANGE");
    }
    druh.close();

    // Fuels stay 0 for non-SME candidates and are neither filtered on nor bound later.
    if (kandidat.isSME) {
        db::Query paliva(c);
        // Both fuel joins are inner, so an inspection whose main or alternative fuel has no
        // ETSLicence row yields no row, and both fuels stay 0.
        paliva.add(QStringLiteral("SELECT i.id, fm.id AS fMain, fa.id AS fAlt"))
            .add(QStringLiteral("FROM InspectionSME i, ETSLicence fm, ETSLicence fa"))
            .add(QStringLiteral("WHERE i.fuelMain=fm.id AND i.fuelAlternative=fa.id AND i.id=:id"));
        paliva.prepare();
        paliva.setParam(QStringLiteral("id"), kandidat.inspectionID);
        paliva.open();
        if (!paliva.eof()) {
            fuelMain = cislo(paliva, "FMAIN");
            fuelAlternative = cislo(paliva, "FALT");
        }
        paliva.close();
    }

    db::Query vozidlo(c);
    // The table name is one of two constants chosen by isSME, never outside text.
    vozidlo.add(QStringLiteral("SELECT vc.name AS kategorie, v.id AS VehicleID FROM"))
        .add(kandidat.isSME ? QStringLiteral("InspectionSME i,") : QStringLiteral("Inspection i,"))
        .add(QStringLiteral("Vehicle v, VehicleCategory vc"))
        .add(QStringLiteral("WHERE i.id=:id AND i.vehicle=v.id AND v.category=vc.id"));
    vozidlo.prepare();
    vozidlo.setParam(QStringLiteral("id"), kandidat.inspectionID);
    vozidlo.open();
    if (!vozidlo.eof()) {
        o.kategorie = text(vozidlo, "KATEGORIE");
        o.vehicleID = cislo(vozidlo, "VEHICLEID");
    }
    vozidlo.close();

    // Looks the vehicle up by the id found through the inspection, not by the candidate's own
    // vehicleID; if the previous step found nothing, id 0 is searched.
    db::Query udaje(c);
    udaje.setSql(QStringLiteral("SELECT registrationNumber, vin FROM Vehicle WHERE id=:id"));
    udaje.prepare();
    udaje.setParam(QStringLiteral("id"), o.vehicleID);
    udaje.open();
    if (!udaje.eof()) {
        o.registrationNumber = text(udaje, "REGISTRATIONNUMBER");
        o.vin = text(udaje, "VIN");
    }
    udaje.close();

    // Not filtered by supplier or validity: the description is chosen here,
    // its prices come from the supplier's valid rows afterwards.
    db::Query popisy(c);
    // DISTINCT covers the id and its text together, and both come from the same description row,
    // so each description appears once even when several price rows share it. The VehicleCategory
    // join only requires the price row's category to exist; it does not narrow the result to the
    // vehicle's category. Example: a non-SME candidate with type 3 and range 2 gets every
    // description that has rows with inspectionType 3, inspectionRange 2 and sme 0.
    popisy.add(QStringLiteral("SELECT DISTINCT(upu.id) , upu.popis"))
        .add(QStringLiteral("FROM UctenkyCenik uc, VehicleCategory vc, UctenkyPopisUkonu upu"))
        .add(QStringLiteral("WHERE uc.vehicleCategory=vc.id AND uc.popisUkonu=upu.id"))
        .add(QStringLiteral("AND uc.inspectionType=:it AND uc.inspectionRange=:ir AND uc.sme=:sme"));
    if (kandidat.isSME)
        popisy.add(QStringLiteral("AND uc.fuelMain=:fuelMain AND uc.fuelAlternative=:fuelAlternative"));
    popisy.prepare();
    popisy.setParam(QStringLiteral("it"), o.inspType);
    popisy.setParam(QStringLiteral("ir"), o.inspRange);
    popisy.setParam(QStringLiteral("sme"), kandidat.isSME ? 1 : 0);
    if (kandidat.isSME) {
        popisy.setParam(QStringLiteral("fuelMain"), fuelMain);
        popisy.setParam(QStringLiteral("fuelAlternative"), fuelAlternative);
    }
    // Columns are read by position: 0 is the description id, 1 its text.
    o.popisy = db::readRows(popisy, [](db::Query& r) {
        return OceneniProhlidky::Popis{r.field(0).asInt(), r.field(1).asString().trimmed()};
    });
    return o;
}

// Returns the supplier's valid (platne=1) price rows of one description, one entry per row found.
// Amounts come from the Float columns as Money; the text price columns are selected but not read.
// Category names are upper-cased.
std::vector<CKategorie> PodkladyDokladu::nacistKategorie(int popisUkonu, int dodavatel)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT uc.id, vc.name AS kategorie, udph.sazba, udph.id AS sazbaID,"))
        .add(QStringLiteral("uc.cenaBezDPH, uc.dph, uc.cenaSDPH,"))
        .add(QStringLiteral("uc.cenaBezDPHFloat, uc.dphFloat, uc.cenaSDPHFloat"))
        .add(QStringLiteral("FROM UctenkyCenik uc, UctenkyPopisUkonu upu, UctenkySazbaDPH udph, VehicleCategory vc"))
        .add(QStringLiteral("WHERE uc.popisUkonu=upu.id AND uc.vehicleCategory=vc.id AND uc.sazbaDPH=udph.id AND"))
        .add(QStringLiteral("uc.platne=1 AND uc.dodavatel=:dodavatel AND upu.id=:id"));
    ladeni(QStringLiteral("načtení kategorií vozidel s evidovanou"));
    ladeni(QStringLiteral("cenou, patřící do vybraného popisu úkonů"));
    ladeniDotazu(q);
    ladeni(QStringLiteral("Parametr:id=") + QString::number(popisUkonu));
    ladeni(QStringLiteral("Parametr:dodavatel=") + QString::number(dodavatel));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), dodavatel);
    q.setParam(QStringLiteral("id"), popisUkonu);
    auto seznam = db::readRows(q, [](db::Query& r) {
        CKategorie k;
        k.ID = cislo(r, "ID");
        k.Kategorie = text(r, "KATEGORIE").toUpper();
        k.Sazba = cislo(r, "SAZBA");
        k.SazbaID = cislo(r, "SAZBAID");
        k.CenaBezDPH = r.field(QStringLiteral("CENABEZDPHFLOAT")).asMoney();
        k.DPH = r.field(QStringLiteral("DPHFLOAT")).asMoney();
        k.CenaSDPH = r.field(QStringLiteral("CENASDPHFLOAT")).asMoney();
        return k;
    });
    ladeni(QStringLiteral("výpis nalezených kategorií"));
    for (const CKategorie& k : seznam) {
        ladeni(QStringLiteral("ID        : ") + QString::number(k.ID), false);
        ladeni(QStringLiteral("Kategorie : ") + k.Kategorie, false);
        ladeni(QStringLiteral("Cena s DPH: ") + k.CenaSDPH.toText(), false);
    }
    ladeni(QStringLiteral("ukončení výpisu nalezených kategorií"));
    return seznam;
}

// Returns one row per distinct combination of description, price-list category text, fuel names
// and description id among the supplier's valid price rows, sorted by category text, description
// and fuel names. Both fuel joins are inner, so price rows whose fuels lack an ETSLicence row are
// left out. Nothing is logged here.
std::vector<UkonCeniku> PodkladyDokladu::vsechnyUkony(int dodavatel)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT DISTINCT(upu.popis) AS PopisUkonu, uk.popis AS cenikKategorie,"))
        .add(QStringLiteral("fmain.name AS fuelMain, falt.name AS fuelAlt, upu.id"))
        .add(QStringLiteral("FROM UctenkyCenik uc, UctenkyKategorie uk, UctenkyPopisUkonu upu,"))
        .add(QStringLiteral("ETSLicence fmain, ETSLicence falt"))
        .add(QStringLiteral("WHERE uc.dodavatel=:dodavatel AND uc.platne=1"))
        .add(QStringLiteral("AND uc.kategorieCeniku=uk.id AND uc.popisUkonu=upu.id"))
        .add(QStringLiteral("AND uc.fuelMain=fmain.id AND uc.fuelAlternative=falt.id"))
        .add(QStringLiteral("ORDER BY uk.popis, upu.popis, fmain.name, falt.name"));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), dodavatel);
    return db::readRows(q, [](db::Query& r) {
        return UkonCeniku{text(r, "POPISUKONU"), text(r, "CENIKKATEGORIE"), text(r, "FUELMAIN"), text(r, "FUELALT"),
                          cislo(r, "ID")};
    });
}

// Reads only the first row; for a description with several price rows, the category comes from
// whichever row is returned first, since no order is set. The pair holds the text first and the
// category second, the reverse of the selected columns. With no match it holds empty text and 0.
std::pair<QString, int> PodkladyDokladu::popisUkonu(int popisUkonu)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT uc.kategorieCeniku, upu.popis"))
        .add(QStringLiteral("FROM UctenkyCenik uc, UctenkyPopisUkonu upu"))
        .add(QStringLiteral("WHERE uc.popisUkonu=upu.id AND upu.id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), popisUkonu);
    q.open();
    std::pair<QString, int> vysledek;
    if (!q.eof())
        vysledek = {text(q, "POPIS"), cislo(q, "KATEGORIECENIKU")};
    q.close();
    return vysledek;
}

// Returns empty when no vehicle has that id, or when its mark, mark type or category has no
// matching row, since all joins are inner.
std::optional<VybraneVozidlo> PodkladyDokladu::vozidlo(int vozidloId)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT v.vin, v.registrationNumber,vm.name AS vehicleMark,"))
        .add(QStringLiteral("vmt.name AS vehicleType, vc.name AS vehicleCategory"))
        .add(QStringLiteral("FROM Vehicle v, VehicleMark vm, VehicleMarkType vmt, VehicleCategory vc"))
        .add(QStringLiteral("WHERE v.mark=vm.id AND v.markType=vmt.id AND v.category=vc.id AND v.id=:id"));
    ladeni(QStringLiteral("detaily vybraného vozidla"));
    ladeniDotazu(q);
    ladeni(QStringLiteral("Parametr:id=") + QString::number(vozidloId));
    q.prepare();
    q.setParam(QStringLiteral("id"), vozidloId);
    q.open();
    std::optional<VybraneVozidlo> v;
    if (!q.eof()) {
        v = VybraneVozidlo{text(q, "VIN"), text(q, "REGISTRATIONNUMBER"), text(q, "VEHICLEMARK"),
                           text(q, "VEHICLETYPE"), text(q, "VEHICLECATEGORY")};
        ladeni(QStringLiteral("Značka   : ") + v->vehicleMark, false);
        ladeni(QStringLiteral("Typ      : ") + v->vehicleType, false);
        ladeni(QStringLiteral("Kategorie: ") + v->vehicleCategory, false);
        ladeni(QStringLiteral("RZ       : ") + v->registrationNumber, false);
        ladeni(QStringLiteral("VIN      : ") + v->vin, false);
    }
    q.close();
    return v;
}

// Uses only LASTNAME, CITY and ICO of the whole row; each of the two lines starts with three
// spaces.
QString PodkladyDokladu::popisZakaznika(int zakaznikId)
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT * FROM Customer WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), zakaznikId);
    q.open();
    QString popis;
    if (!q.eof())
        popis = QStringLiteral("   ") + text(q, "LASTNAME") + QStringLiteral(", ") + text(q, "CITY")
            + QStringLiteral("\n   IČO: ") + text(q, "ICO");
    q.close();
    return popis;
}

// Valid here means upu.platne=1; the validity of the price rows is not checked. DISTINCT covers
// all three columns, so a description whose price rows carry two price-list categories is listed
// twice, once per category.
std::vector<CPopis> PodkladyDokladu::popisyUkonu()
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT DISTINCT(upu.id), uc.kategorieCeniku, upu.popis"))
        .add(QStringLiteral("FROM UctenkyPopisUkonu upu, UctenkyCenik uc"))
        .add(QStringLiteral("WHERE upu.platne=1 AND uc.popisUkonu=upu.id ORDER BY upu.popis"));
    q.prepare();
    return db::readRows(q, [](db::Query& r) {
        return CPopis{r.field(0).asInt(), r.field(1).asInt(), r.field(2).asString().trimmed()};
    });
}

// Any non-zero flag counts as set; when no such supplier exists, both flags stay false.
PodkladyDokladu::Dodavatel PodkladyDokladu::dodavatel(int dodavatelId)
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT hotCisloProtokol, tiskPodkladFa FROM UctenkyDodavatel WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dodavatelId);
    q.open();
    Dodavatel d;
    if (!q.eof()) {
        d.hotCisloProtokol = cislo(q, "HOTCISLOPROTOKOL") != 0;
        d.tiskPodkladFa = cislo(q, "TISKPODKLADFA") != 0;
    }
    q.close();
    return d;
}

} // namespace documents
