/*
 * Loads and saves one price-list item: a description (UctenkyPopisUkonu) in a price-list category
 * (UctenkyKategorie), with its prices per vehicle category in UctenkyCenik. The lookup methods
 * fill the editor's pick lists. nacist fills both halves of FormData from one of the item's
 * prices, and ceny reads its price rows. kontrola vets the form, and ulozit then writes every
 * change on one transaction, handing the description to ulozitPopis and the rows to ulozitRadky.
 * Every query runs on m_firebird's connection, and no query here deletes: prices and descriptions
 * are retired by setting platne to 0.
 */
#include "pricelist/PolozkaCeniku.h"

#include "pricelist/CenyPolozky.h"
#include "pricelist/RezervaceId.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/schema/AmountColumns.h"

namespace pricelist {

namespace {

using db::schema::AmountColumns;

// Base names of the three amount columns. ulozitRadky builds each SQL assignment from these names
// and bindCastky binds the values under the same names, so the two must stay in step.
const QString kCenaBezDPH = QStringLiteral("cenaBezDPH");
const QString kDPH = QStringLiteral("dph");
const QString kCenaSDPH = QStringLiteral("cenaSDPH");

// The WHERE line of the updates that apply to every price of the
// description in the category.
const QString kPopisVKategorii = QStringLiteral("WHERE kategorieCeniku=:kategorie AND popisUkonu=:popis");

// Binds the three amounts of one price to the parameters that AmountColumns::assignment produced
// for the same column names in the prepared UPDATE.
void bindCastky(db::Query& q, const CastkyCeny& castky)
{
    AmountColumns::bind(q, kCenaBezDPH, castky.cenaBezDPH);
    AmountColumns::bind(q, kDPH, castky.dph);
    AmountColumns::bind(q, kCenaSDPH, castky.cenaSDPH);
}

// Binds the inspection and fuels of the form's new state. Every price row written in a save gets
// these same values, whatever the row held before. The SME flag is stored as 1 or 0.
void bindUkonAPaliva(db::Query& q, const FormData& data)
{
    q.setParam(QStringLiteral("inspectionType"), data.UkonOrvix.Novy.InspType);
    q.setParam(QStringLiteral("inspectionRange"), data.UkonOrvix.Novy.InspRange);
    q.setParam(QStringLiteral("sme"), data.UkonOrvix.Novy.IsSME ? 1 : 0);
    q.setParam(QStringLiteral("fuelMain"), data.Palivo.Novy.Main);
    q.setParam(QStringLiteral("fuelAlternative"), data.Palivo.Novy.Alternative);
}

// Runs a query with the single parameter id and returns the first column of its first row as text.
// When no row matches, for example an id no longer in the table, it returns an empty string.
QString textPrvnihoRadku(db::Firebird& firebird, const QString& sql, int id)
{
    db::Query q(firebird.connection());
    q.setSql(sql);
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.open();
    const QString text = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return text;
}

} // namespace

PolozkaCeniku::PolozkaCeniku(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

std::vector<db::schema::UctenkySazbaDPH> PolozkaCeniku::sazby()
{
    db::Query q(m_firebird.connection());
    // The rates are ordered by their value, so the picker lists them ascending.
    q.setSql(QStringLiteral("SELECT * FROM UctenkySazbaDPH WHERE platne=1 ORDER BY sazba"));
    q.prepare();
    q.open();
    std::vector<db::schema::UctenkySazbaDPH> sazby;
    for (; !q.eof(); q.next()) {
        // Each entry is marked valid without reading a column, because the query selects only rows
        // with platne=1. The label is trimmed.
        sazby.push_back({q.field(QStringLiteral("id")).asInt(), q.field(QStringLiteral("popis")).asString().trimmed(),
                         q.field(QStringLiteral("sazba")).asInt(), true});
    }
    q.close();
    return sazby;
}

std::vector<Palivo> PolozkaCeniku::paliva(const QString& typ)
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT * FROM ETSLicence WHERE type_=:type"));
    q.prepare();
    q.setParam(QStringLiteral("type"), typ);
    q.open();
    // A default-constructed entry is always placed first, so the list has a no-choice entry at
    // index 0 even when the type has no fuels.
    std::vector<Palivo> paliva{Palivo{}};
    for (; !q.eof(); q.next()) {
        paliva.push_back({q.field(QStringLiteral("id")).asInt(), q.field(QStringLiteral("name")).asString(),
                          q.field(QStringLiteral("code")).asString().trimmed()});
    }
    q.close();
    return paliva;
}

std::vector<UkonOrvix> PolozkaCeniku::ukony()
{
    std::vector<UkonOrvix> ukony{UkonOrvix{}};
    // Appends one kind of inspection to ukony. vyber opens the SELECT, podminka narrows the joined
    // valid types and ranges, and razeni orders the rows. sme marks every appended entry and also
    // keeps vsechnyRozsahy false for it.
    const auto nacistDruh = [&](const QString& vyber, const QString& podminka, const QString& razeni, bool sme) {
        db::Query q(m_firebird.connection());
        q.add(vyber);
        q.add(QStringLiteral("tir.id AS rozsahID, tir.name AS rozsah"));
        q.add(QStringLiteral("FROM TechInspectionType tit, TechInspectionType2Range tit2r, TechInspectionRange tir"));
        q.add(QStringLiteral("WHERE tit2r.inspectionType=tit.id AND tit2r.inspectionRange=tir.id"));
        // podminka is appended directly to this line, so it must begin with a space or a newline
        // to keep the SQL valid. Both calls below do this.
        q.add(QStringLiteral("AND tit.platne=1 AND tit2r.platne=1 AND tir.platne=1") + podminka);
        q.add(razeni);
        q.prepare();
        q.open();
        for (; !q.eof(); q.next()) {
            UkonOrvix u;
            u.sme = sme;
            u.inspectionType = q.field(QStringLiteral("prohlidkaID")).asInt();
            u.prohlidka = q.field(QStringLiteral("prohlidka")).asString();
            u.inspectionRange = q.field(QStringLiteral("rozsahID")).asInt();
            u.rozsah = q.field(QStringLiteral("rozsah")).asString();
            // Only a non-SME type whose codeVR, after trimming, equals NARI is flagged as covering
            // all ranges.
            u.vsechnyRozsahy = !sme && q.field(QStringLiteral("codeVR")).asString().trimmed() == QStringLiteral("NARI");
            ukony.push_back(std::move(u));
        }
        q.close();
    };
    // First pass: SME types with range id 1 only, ordered by type code. These follow right after
    // the empty entry.
    nacistDruh(QStringLiteral("SELECT tit.id AS prohlidkaID, tit.codeVR, tit.name AS prohlidka,"),
               QStringLiteral(" AND tit.sme=1 AND tir.id=1"), QStringLiteral("ORDER BY tit.code, tir.name DESC"), true);
    // Second pass: each non-NARI type once, with range 1, and the NARI type once per valid range,
    // ordered by orderNumber and then range id. For example, NARI with ranges 1 and 2 yields two
    // entries.
    nacistDruh(QStringLiteral("SELECT tit.id AS prohlidkaID, tit.codeVR, tit.name AS prohlidka,"),
               QStringLiteral("\nAND ((tir.id=1 AND tit.codeVR<>'NARI') OR (tit.codeVR='NARI'))"),
               QStringLiteral("ORDER BY tit.orderNumber, tir.id"), false);
    return ukony;
}

// Reads the item's attributes from one of its price rows. The query orders valid rows first and
// then by id, and only the first row is read. For example, row 7 (retired) and row 9 (valid) give
// the values of row 9, while two retired rows 7 and 9 give row 7.
bool PolozkaCeniku::nacist(FormData& data)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT uc.id, uk.popis AS kat, up.popis, uc.sazbaDPH AS dphID, udph.sazba, uc.sme,"));
    q.add(QStringLiteral("uc.inspectionType, uc.inspectionRange, uc.fuelMain, uc.fuelAlternative"));
    q.add(QStringLiteral("FROM UctenkyCenik uc"));
    q.add(QStringLiteral("JOIN UctenkyPopisUkonu up ON uc.popisUkonu=up.id"));
    q.add(QStringLiteral("JOIN UctenkyKategorie uk ON uc.kategorieCeniku=uk.id"));
    // The inspection is matched by its ids, so its tables are not joined: a
    // price without one (type 0, range 0) loads whether or not the station
    // tables hold rows with id 0. A rate row that is gone does not hide the
    // description either.
    q.add(QStringLiteral("LEFT JOIN UctenkySazbaDPH udph ON uc.sazbaDPH=udph.id"));
    // Category and description are matched on the price row, so only a description that has a
    // price in this category produces a row.
    q.add(QStringLiteral("WHERE uc.kategorieCeniku=:katID AND up.id=:popID"));
    q.add(QStringLiteral("ORDER BY uc.platne DESC, uc.id"));
    q.prepare();
    q.setParam(QStringLiteral("katID"), data.Kategorie.Puvodni.ID);
    q.setParam(QStringLiteral("popID"), data.Popis.Puvodni.ID);
    q.open();
    // No price links the category and the description, so their texts are read separately. The
    // inspection, fuel and VAT fields stay as the caller set them.
    if (q.eof()) {
        q.close();
        // Without the texts an unchanged description would count as renamed.
        data.Kategorie.Puvodni.Popis = textPrvnihoRadku(
            m_firebird, QStringLiteral("SELECT popis FROM UctenkyKategorie WHERE id=:id"), data.Kategorie.Puvodni.ID);
        data.Popis.Puvodni.Popis = textPrvnihoRadku(
            m_firebird, QStringLiteral("SELECT popis FROM UctenkyPopisUkonu WHERE id=:id"), data.Popis.Puvodni.ID);
        // The new half mirrors the loaded one, so the editor starts with no pending change. ulozit
        // compares the two halves to decide what to write.
        data.Kategorie.Novy = data.Kategorie.Puvodni;
        data.Popis.Novy = data.Popis.Puvodni;
        return false;
    }
    data.Kategorie.Puvodni.Popis = q.field(QStringLiteral("kat")).asString();
    data.Popis.Puvodni.Popis = q.field(QStringLiteral("popis")).asString();
    data.UkonOrvix.Puvodni
        = {q.field(QStringLiteral("inspectionType")).asInt(), q.field(QStringLiteral("inspectionRange")).asInt(),
           q.field(QStringLiteral("sme")).asInt() != 0};
    data.Palivo.Puvodni
        = {q.field(QStringLiteral("fuelMain")).asInt(), q.field(QStringLiteral("fuelAlternative")).asInt()};
    // Because of the LEFT JOIN, a price whose VAT id has no rate row still loads; sazba then comes
    // from a null column.
    data.SazbaDPH.Puvodni = {q.field(QStringLiteral("dphID")).asInt(), q.field(QStringLiteral("sazba")).asInt()};
    q.close();
    data.Kategorie.Novy = data.Kategorie.Puvodni;
    data.Popis.Novy = data.Popis.Puvodni;
    data.UkonOrvix.Novy = data.UkonOrvix.Puvodni;
    data.Palivo.Novy = data.Palivo.Puvodni;
    data.SazbaDPH.Novy = data.SazbaDPH.Puvodni;
    return true;
}

// Lists every price row of the description in the category, valid or not. Validity becomes the
// editing status: platne=1 loads as Nezmenena and platne=0 as KeSmazani, so a later save keeps a
// retired row retired unless the editor changes its status. The inner join to VehicleCategory
// leaves out rows whose vehicle category id has no match there.
std::vector<CenaPolozky> PolozkaCeniku::ceny(int kategorieID, int popisID)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT uc.id, vc.name AS kategorie, uc.platne,"));
    q.add(QStringLiteral("uc.cenaBezDPHFloat, uc.DPHFloat, uc.cenaSDPHFloat"));
    q.add(QStringLiteral("FROM UctenkyCenik uc, VehicleCategory vc"));
    q.add(QStringLiteral("WHERE uc.vehicleCategory=vc.id AND"));
    q.add(QStringLiteral("uc.kategorieCeniku=:katID AND uc.popisUkonu=:popID"));
    q.add(QStringLiteral("ORDER BY vc.name"));
    q.prepare();
    q.setParam(QStringLiteral("katID"), kategorieID);
    q.setParam(QStringLiteral("popID"), popisID);
    q.open();
    std::vector<CenaPolozky> ceny;
    for (; !q.eof(); q.next()) {
        CenaPolozky c;
        c.id = q.field(QStringLiteral("id")).asInt();
        c.kategorie = q.field(QStringLiteral("kategorie")).asString();
        // The *Float columns are read as money. The editor grid shows them rounded to two
        // decimals.
        c.castky = {q.field(QStringLiteral("cenaBezDPHFloat")).asMoney(), q.field(QStringLiteral("DPHFloat")).asMoney(),
                    q.field(QStringLiteral("cenaSDPHFloat")).asMoney()};
        c.status = q.field(QStringLiteral("platne")).asInt() != 0 ? CenaPolozky::Status::Nezmenena
                                                                  : CenaPolozky::Status::KeSmazani;
        ceny.push_back(std::move(c));
    }
    q.close();
    return ceny;
}

// Reserves the new category's id and fills that row through UPDATE with the text and platne=1,
// inside a transaction that is committed before the id is returned. rezervovatId throws when it
// gets no usable id, so the UPDATE never runs with an id of 0 or less.
int PolozkaCeniku::pridatKategorii(const QString& popis)
{
    db::Transaction transakce(m_firebird.connection());
    const int id = rezervovatId(m_firebird, QStringLiteral("UctenkyKategorie"));
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("UPDATE UctenkyKategorie SET"));
    q.add(QStringLiteral("popis=:popis, platne=:platne WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("popis"), popis);
    q.setParam(QStringLiteral("platne"), 1);
    q.setParam(QStringLiteral("id"), id);
    q.execute();
    transakce.commit();
    return id;
}

QString PolozkaCeniku::kontrola(const FormData& data, bool kategorieNapsana, const CenyPolozky& ceny)
{
    // A category counts as chosen when the selector was not typed into and holds an id other than
    // -1. Otherwise typed text is accepted only if some category was chosen before
    // (PosledniVyber), because that is the row the text renames. For example, typing before ever
    // choosing a category returns kVyberteKategorii.
    const bool vybrana = !kategorieNapsana && data.Kategorie.Novy.ID != -1;
    if (!vybrana && data.Kategorie.PosledniVyber == -1)
        return kVyberteKategorii;
    // A category renamed to nothing would be listed without a name.
    if (kategorieNapsana && data.Kategorie.Novy.Popis.trimmed().isEmpty())
        return kVyberteKategorii;
    // Prices of a description without text would point at no description.
    if (data.Popis.Novy.Popis.trimmed().isEmpty())
        return kZadejtePopis;
    // -1 means that no VAT rate is selected.
    if (data.SazbaDPH.Novy.ID == -1)
        return kVyberteSazbu;
    if (ceny.prazdne())
        return kZadnaCena;
    return {};
}

void PolozkaCeniku::ulozit(FormData& vysledek, bool kategorieNapsana, const CenyPolozky& ceny, int dodavatel,
                           const Prubeh& prubeh)
{
    // The editor's state changes only with a save that was committed: after
    // a failure it must still describe what the database holds.
    FormData data = vysledek;
    // Reports each of the five steps whether or not it runs, sending an empty text for a skipped
    // step. The caller therefore always gets exactly kKrokuMimoRadky step calls before the per-row
    // calls. A null prubeh turns off every report.
    const auto krok = [&prubeh](bool probehne, const QString& text) {
        if (prubeh)
            prubeh(probehne ? text : QString());
    };
    // The transaction covers every write below, including those of ulozitPopis and ulozitRadky,
    // which run on the same connection. It is committed only at the end.
    db::Transaction transakce(m_firebird.connection());
    db::Query q(m_firebird.connection());

    // Typed category text renames the category chosen last, and that category then becomes the
    // target, because Novy.ID is set to PosledniVyber.
    if (kategorieNapsana) {
        q.setSql(QStringLiteral("UPDATE UctenkyKategorie SET popis=:popis WHERE id=:id"));
        q.prepare();
        q.setParam(QStringLiteral("popis"), data.Kategorie.Novy.Popis.trimmed());
        q.setParam(QStringLiteral("id"), data.Kategorie.PosledniVyber);
        q.execute();
        data.Kategorie.Novy.ID = data.Kategorie.PosledniVyber;
    }

    const int kategorie = data.Kategorie.Novy.ID;
    // Prices move only when the item already had a category and that category changed; a new item
    // (Puvodni.ID -1) has nothing to move. For example, Puvodni 3 and target 5 move every price of
    // the description from category 3 to category 5.
    const bool presun = data.Kategorie.Puvodni.ID != -1 && data.Kategorie.Puvodni.ID != kategorie;
    krok(presun, QStringLiteral("Změna kategorie ceníku"));
    if (presun) {
        // The move selects prices by the old description id. It must run before the description
        // change, which then looks for those prices under the new category.
        q.clear();
        q.add(QStringLiteral("UPDATE UctenkyCenik SET kategorieCeniku=:novaKategorie"));
        q.add(kPopisVKategorii);
        q.prepare();
        q.setParam(QStringLiteral("novaKategorie"), kategorie);
        q.setParam(QStringLiteral("kategorie"), data.Kategorie.Puvodni.ID);
        q.setParam(QStringLiteral("popis"), data.Popis.Puvodni.ID);
        q.execute();
    }

    // The texts are compared exactly, without trimming, so a text that differs only in surrounding
    // spaces still goes through ulozitPopis, which stores the trimmed form.
    const bool novyPopis = data.Popis.Novy.Popis != data.Popis.Puvodni.Popis;
    krok(novyPopis, QStringLiteral("Změna popisu úkonu/služby..."));
    if (novyPopis)
        data.Popis.Novy.ID = ulozitPopis(data);

    // Bulk update of every price of the description in the target category. It reports the step,
    // and when zmena is set it builds UPDATE UctenkyCenik with the given SET line and the shared
    // WHERE line. It then binds the caller's parameters, followed by the category and the
    // description.
    const auto zmenaVsech = [&](bool zmena, const QString& text, const QString& nastaveni,
                                const std::function<void(db::Query&)>& parametry) {
        krok(zmena, text);
        if (!zmena)
            return;
        q.clear();
        q.add(QStringLiteral("UPDATE UctenkyCenik"));
        q.add(nastaveni);
        q.add(kPopisVKategorii);
        q.prepare();
        parametry(q);
        q.setParam(QStringLiteral("kategorie"), kategorie);
        q.setParam(QStringLiteral("popis"), data.Popis.Novy.ID);
        q.execute();
    };
    // Each attribute is compared between the two halves, and only the ones that differ are
    // written, in the order fuels, VAT rate, inspection.
    zmenaVsech(data.Palivo.Novy != data.Palivo.Puvodni, QStringLiteral("Změna paliv pro úkon SME..."),
               QStringLiteral("SET fuelMain=:fuelMain, fuelAlternative=:fuelAlternative"), [&](db::Query& u) {
                   u.setParam(QStringLiteral("fuelMain"), data.Palivo.Novy.Main);
                   u.setParam(QStringLiteral("fuelAlternative"), data.Palivo.Novy.Alternative);
               });
    zmenaVsech(data.SazbaDPH.Novy.ID != data.SazbaDPH.Puvodni.ID, QStringLiteral("Změna sazby DPH..."),
               QStringLiteral("SET sazbaDPH=:sazbaDPH"),
               [&](db::Query& u) { u.setParam(QStringLiteral("sazbaDPH"), data.SazbaDPH.Novy.ID); });
    zmenaVsech(data.UkonOrvix.Novy != data.UkonOrvix.Puvodni, QStringLiteral("Změna úkonu v Orvix-STK..."),
               QStringLiteral("SET inspectionType=:inspectionType,\ninspectionRange=:inspectionRange, sme=:sme"),
               [&](db::Query& u) {
                   u.setParam(QStringLiteral("inspectionType"), data.UkonOrvix.Novy.InspType);
                   u.setParam(QStringLiteral("inspectionRange"), data.UkonOrvix.Novy.InspRange);
                   u.setParam(QStringLiteral("sme"), data.UkonOrvix.Novy.IsSME ? 1 : 0);
               });

    // The rows are written last, so new rows get the final category, description and rate, and
    // changed rows get the final inspection and fuels.
    ulozitRadky(data, ceny, dodavatel, prubeh);
    transakce.commit();
    // The caller's form data takes the saved state only after the commit. An exception thrown
    // earlier leaves vysledek as it was.
    vysledek = data;
}

// Finds or creates the description row for the new text and returns its id. A retired description
// with the same trimmed text is revived, taking the lowest id, instead of adding a duplicate;
// otherwise a new id is reserved and filled. If the item already had a description, its prices in
// the new category are then pointed at the returned id. The old description is retired only when
// no price row refers to it any longer.
int PolozkaCeniku::ulozitPopis(const FormData& data)
{
    const QString text = data.Popis.Novy.Popis.trimmed();
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT * FROM UctenkyPopisUkonu"));
    q.add(QStringLiteral("WHERE popis=:popis AND platne=0 ORDER BY id"));
    q.prepare();
    q.setParam(QStringLiteral("popis"), text);
    q.open();
    // 0 means no retired match. This works because rezervovatId never returns an id of 0 or less.
    const int neplatny = q.eof() ? 0 : q.field(QStringLiteral("id")).asInt();
    q.close();

    int id = neplatny;
    if (neplatny == 0) {
        id = rezervovatId(m_firebird, QStringLiteral("UctenkyPopisUkonu"));
        q.clear();
        q.setSql(QStringLiteral("UPDATE UctenkyPopisUkonu SET popis=:popis, platne=:platne WHERE id=:id"));
        q.prepare();
        q.setParam(QStringLiteral("popis"), text);
        q.setParam(QStringLiteral("platne"), 1);
    } else {
        q.clear();
        q.setSql(QStringLiteral("UPDATE UctenkyPopisUkonu SET platne=1 WHERE id=:id"));
        q.prepare();
    }
    // The id is bound here for both branches. The new-row statement has already had its text and
    // validity bound above.
    q.setParam(QStringLiteral("id"), id);
    q.execute();

    const int puvodni = data.Popis.Puvodni.ID;
    // A new item has no prices to re-point and no old description to retire.
    if (puvodni == -1)
        return id;
    q.clear();
    q.add(QStringLiteral("UPDATE UctenkyCenik SET popisUkonu=:novyPopis"));
    // Prices are matched in the new category, which the move in ulozit has already applied.
    q.add(QStringLiteral("WHERE kategorieCeniku=:kategorie AND popisUkonu=:puvodniPopis"));
    q.prepare();
    q.setParam(QStringLiteral("novyPopis"), id);
    q.setParam(QStringLiteral("kategorie"), data.Kategorie.Novy.ID);
    q.setParam(QStringLiteral("puvodniPopis"), puvodni);
    q.execute();
    // The old description stays valid while another category still prices
    // it: retiring it there would hide valid prices from the browser.
    q.clear();
    q.add(QStringLiteral("UPDATE UctenkyPopisUkonu SET platne=0 WHERE id=:id"));
    q.add(QStringLiteral("AND NOT EXISTS (SELECT 1 FROM UctenkyCenik uc WHERE uc.popisUkonu=:id)"));
    q.prepare();
    q.setParam(QStringLiteral("id"), puvodni);
    q.execute();
    return id;
}

// Writes each edited price row according to its status. The three statements are prepared once and
// reused for every row with fresh parameters. New rows get every column, including category,
// description, VAT rate and supplier. Changed rows keep those four columns, get the vehicle
// category, amounts, inspection and fuels, and are made valid. Rows marked for removal are only
// retired, and unchanged rows are skipped.
void PolozkaCeniku::ulozitRadky(const FormData& data, const CenyPolozky& ceny, int dodavatel, const Prubeh& prubeh)
{
    db::Query nova(m_firebird.connection());
    nova.add(QStringLiteral("UPDATE UctenkyCenik SET"));
    nova.add(QStringLiteral("kategorieCeniku=:kategorieCeniku, popisUkonu=:popisUkonu,"));
    nova.add(QStringLiteral("sazbaDPH=:sazbaDPH, vehicleCategory=:vehicleCategory, dodavatel=:dodavatel,"));
    nova.add(AmountColumns::assignment(kCenaBezDPH) + QStringLiteral(", ") + AmountColumns::assignment(kDPH)
             + QStringLiteral(","));
    nova.add(AmountColumns::assignment(kCenaSDPH) + QStringLiteral(","));
    nova.add(QStringLiteral("inspectionType=:inspectionType, inspectionRange=:inspectionRange,"));
    nova.add(QStringLiteral("sme=:sme, platne=:platne, fuelMain=:fuelMain,"));
    nova.add(QStringLiteral("fuelAlternative=:fuelAlternative WHERE id=:id"));
    nova.prepare();

    db::Query zmenena(m_firebird.connection());
    zmenena.add(QStringLiteral("UPDATE UctenkyCenik"));
    zmenena.add(QStringLiteral("SET vehicleCategory=:vehicleCategory,"));
    zmenena.add(AmountColumns::assignment(kCenaBezDPH) + QStringLiteral(", ") + AmountColumns::assignment(kDPH)
                + QStringLiteral(","));
    zmenena.add(AmountColumns::assignment(kCenaSDPH) + QStringLiteral(", inspectionType=:inspectionType,"));
    zmenena.add(QStringLiteral("inspectionRange=:inspectionRange, sme=:sme, platne=1,"));
    zmenena.add(QStringLiteral("fuelMain=:fuelMain, fuelAlternative=:fuelAlternative WHERE id=:id"));
    zmenena.prepare();

    db::Query smazana(m_firebird.connection());
    smazana.setSql(QStringLiteral("UPDATE UctenkyCenik SET platne=0 WHERE id=:id"));
    smazana.prepare();

    // Turns the row's vehicle-category name into its id in VehicleCategory.
    const auto kategorieVozidla = [this](const QString& nazev) {
        return m_firebird.getFieldIndex(QStringLiteral("VehicleCategory"), QStringLiteral("name"), QStringLiteral("id"),
                                        nazev);
    };
    for (const CenaPolozky& r : ceny.radky()) {
        // The report goes out for every row, skipped ones included, so the caller gets one report
        // per row.
        if (prubeh)
            prubeh(QStringLiteral("Ukládání cenové položky..."));
        switch (r.status) {
        case CenaPolozky::Status::Pridana:
            // Each new row reserves its own id. The reservation throws rather than return an
            // unusable id.
            nova.setParam(QStringLiteral("id"), rezervovatId(m_firebird, QStringLiteral("UctenkyCenik")));
            nova.setParam(QStringLiteral("kategorieCeniku"), data.Kategorie.Novy.ID);
            nova.setParam(QStringLiteral("popisUkonu"), data.Popis.Novy.ID);
            nova.setParam(QStringLiteral("sazbaDPH"), data.SazbaDPH.Novy.ID);
            nova.setParam(QStringLiteral("vehicleCategory"), kategorieVozidla(r.kategorie));
            nova.setParam(QStringLiteral("dodavatel"), dodavatel);
            nova.setParam(QStringLiteral("platne"), 1);
            bindCastky(nova, r.castky);
            bindUkonAPaliva(nova, data);
            nova.execute();
            break;
        case CenaPolozky::Status::Zmenena:
            zmenena.setParam(QStringLiteral("id"), r.id);
            zmenena.setParam(QStringLiteral("vehicleCategory"), kategorieVozidla(r.kategorie));
            bindCastky(zmenena, r.castky);
            bindUkonAPaliva(zmenena, data);
            zmenena.execute();
            break;
        // Rows that were loaded as retired also reach this case and are simply written as retired
        // again.
        case CenaPolozky::Status::KeSmazani:
            smazana.setParam(QStringLiteral("id"), r.id);
            smazana.execute();
            break;
        case CenaPolozky::Status::Nezmenena:
            break;
        }
    }
}

} // namespace pricelist
