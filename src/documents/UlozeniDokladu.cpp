/*
 * Writes a composed document to the database in two stages. getDokladID reserves the head row of
 * UctenkyDoklad once per window and sets its supplier in a short transaction of its own. uloz then
 * works in one transaction: it takes the number from CiselnaRada, reserves and fills one
 * UctenkyUkon row per item, optionally stores the note in UctenkyFaTexty and finally fills the
 * head. Each new row is first reserved bare through RezervaceRadku and then completed by an UPDATE
 * on its id; developer logging goes through the optional DataModul.
 */
#include "documents/UlozeniDokladu.h"

#include "documents/CiselnaRada.h"
#include "documents/RezervaceRadku.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"
#include "settings/DataModul.h"

namespace documents {

namespace {

// Amounts go to the *Float columns as Money wrapped in a QVariant, while the text columns get
// toText().
QVariant castka(const common::Money& money)
{
    return QVariant::fromValue(money);
}

} // namespace

UlozeniDokladu::UlozeniDokladu(db::Connection& connection, const settings::DataModul* devLog)
    : m_connection(connection)
    , m_devLog(devLog)
{
}

int UlozeniDokladu::getDokladID(int& dokladId, int dodavatel)
{
    // Any non-zero id, negative included, is taken as already reserved and returned untouched.
    if (dokladId != 0)
        return dokladId;

    // Committed at once, so the reserved head row exists before uloz works on it.
    db::Transaction transakce(m_connection);
    const int id = rezervovat(QStringLiteral("UctenkyDoklad"));
    db::Query q(m_connection);
    q.add(QStringLiteral("UPDATE UctenkyDoklad SET"));
    q.add(QStringLiteral("dodavatel=:dodavatel WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), dodavatel);
    q.setParam(QStringLiteral("id"), id);
    q.execute();
    transakce.commit();
    // Written back through the reference, so the caller's next call skips the reservation.
    dokladId = id;

    log(QStringLiteral("[GetDokladID]"));
    log(QStringLiteral("-------------"));
    log(QStringLiteral("DokladID : ") + QString::number(id));
    log(QStringLiteral("Dodavatel: ") + QString::number(dodavatel));
    return id;
}

QString UlozeniDokladu::uloz(int dokladId, const Zadani& zadani)
{
    // Both checks run before the transaction, so neither failure consumes a number.
    if (dokladId <= 0)
        throw db::Error(QStringLiteral("Doklad nemá rezervovaný záznam."));
    if (zadani.polozky.empty())
        throw db::Error(QStringLiteral("Žádná položka k zaplacení..."));

    // Number, items, note and head are stored together or not at all: a
    // failure in between must neither leave a half document behind nor use
    // up a number of the series.
    db::Transaction transakce(m_connection);
    // The first item's protocol number is the one handed to the number series.
    const QString cislo = CiselnaRada(m_connection, m_devLog)
                              .cisloUkladanehoDokladu(zadani.dodavatel, zadani.platba, zadani.cisloProtokol,
                                                      zadani.polozky.front().protocolNumber);

    ulozitPolozky(dokladId, zadani.polozky);
    common::Money celkem;
    // The head's vehicle is the one shared by all items: vehicles 5, 5, 5 give 5; vehicles 5, 7
    // give 0, and regZnacka returns an empty text when no Vehicle row has that id.
    int spolecneVozidlo = zadani.polozky.front().vehicleID;
    for (const PolozkaDokladu& polozka : zadani.polozky) {
        celkem += polozka.cenaSDPH;
        if (polozka.vehicleID != spolecneVozidlo)
            spolecneVozidlo = 0;
    }
    const QString znacka = regZnacka(spolecneVozidlo);

    const QString poznamka = zadani.poznamka.trimmed();
    // Invoices never store the note; a blank note trims to empty and is skipped too, leaving
    // faText out of the statement.
    const bool sPoznamkou = !poznamka.isEmpty() && zadani.platba != Platba::Faktura;
    const int faText = sPoznamkou ? ulozitPoznamku(poznamka) : 0;
    // kartaUhrazeno is set only for card payments confirmed by the terminal; otherwise the column
    // is not touched.
    const bool kartaUhrazeno = zadani.platba == Platba::Kartou && zadani.uhrazenoTerminalem;

    const QDateTime okamzik = zadani.okamzik.isValid() ? zadani.okamzik : QDateTime::currentDateTime();
    db::Query q(m_connection);
    q.add(QStringLiteral("UPDATE UctenkyDoklad"));
    q.add(QStringLiteral("SET customer=:customer, operator=:operator, platba=:platba,"));
    q.add(QStringLiteral("datum=:datum, cas=:cas, doklad=:doklad, celkem=:celkem,"));
    q.add(QStringLiteral("celkemFloat=:celkemFloat, storno=0, regZnacka=:regZnacka"));
    if (sPoznamkou)
        q.add(QStringLiteral(", faText=:faText"));
    if (kartaUhrazeno)
        q.add(QStringLiteral(", kartaUhrazeno=1"));
    q.add(QStringLiteral("WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("customer"), zadani.customer);
    q.setParam(QStringLiteral("operator"), zadani.operatorId);
    q.setParam(QStringLiteral("platba"), int(zadani.platba));
    q.setParam(QStringLiteral("datum"), okamzik.date());
    q.setParam(QStringLiteral("cas"), okamzik.time());
    q.setParam(QStringLiteral("doklad"), cislo);
    // The total is the sum of the items' prices with VAT, stored both as text and as Money.
    q.setParam(QStringLiteral("celkem"), celkem.toText());
    q.setParam(QStringLiteral("celkemFloat"), castka(celkem));
    q.setParam(QStringLiteral("regZnacka"), znacka);
    if (sPoznamkou)
        q.setParam(QStringLiteral("faText"), faText);
    q.setParam(QStringLiteral("id"), dokladId);
    // Anything but exactly one updated row means the reserved head is gone; the throw leaves the
    // transaction uncommitted, so the items and the note go with it.
    if (q.execute() != 1)
        throw db::Error(QStringLiteral("Rezervovaný doklad %1 není v databázi.").arg(dokladId), 0, 0, {}, q.sql());

    transakce.commit();
    return cislo;
}

int UlozeniDokladu::rezervovat(const QString& tabulka)
{
    // Each call uses a fresh reservation object, whereas ulozitPolozky keeps one for all its
    // items.
    return RezervaceRadku(m_connection, tabulka).dalsi();
}

void UlozeniDokladu::ulozitPolozky(int dokladId, const std::vector<PolozkaDokladu>& polozky)
{
    RezervaceRadku rezervace(m_connection, QStringLiteral("UctenkyUkon"));
    // One prepared statement is reused for every item, bound anew each time with the id just
    // reserved for it.
    db::Query q(m_connection);
    q.add(QStringLiteral("UPDATE UctenkyUkon SET"));
    q.add(QStringLiteral("doklad=:doklad, vehicle=:vehicle, datum=:datum, popisUkonu=:popisUkonu,"));
    q.add(QStringLiteral("sazbaDPH=:sazbaDPH, cenaBezDPH=:cenaBezDPH, DPH=:DPH, cenaSDPH=:cenaSDPH,"));
    q.add(QStringLiteral("cenaBezDPHFloat=:cenaBezDPHFloat, DPHFloat=:DPHFloat, cenaSDPHFloat=:cenaSDPHFloat,"));
    q.add(QStringLiteral("kategorie=:kategorieCeniku WHERE id=:id"));
    q.prepare();
    for (const PolozkaDokladu& polozka : polozky) {
        const int id = rezervace.dalsi();
        q.setParam(QStringLiteral("doklad"), dokladId);
        q.setParam(QStringLiteral("vehicle"), polozka.vehicleID);
        q.setParam(QStringLiteral("datum"), polozka.datum);
        q.setParam(QStringLiteral("popisUkonu"), polozka.popisUkonuID);
        q.setParam(QStringLiteral("sazbaDPH"), polozka.sazbaID);
        // The window shows "826,45 Kč"; the stored text is the amount alone.
        q.setParam(QStringLiteral("cenaBezDPH"), polozka.cenaBezDPH.toText());
        q.setParam(QStringLiteral("DPH"), polozka.dph.toText());
        q.setParam(QStringLiteral("cenaSDPH"), polozka.cenaSDPH.toText());
        q.setParam(QStringLiteral("cenaBezDPHFloat"), castka(polozka.cenaBezDPH));
        q.setParam(QStringLiteral("DPHFloat"), castka(polozka.dph));
        q.setParam(QStringLiteral("cenaSDPHFloat"), castka(polozka.cenaSDPH));
        q.setParam(QStringLiteral("kategorieCeniku"), polozka.kategorieCeniku);
        q.setParam(QStringLiteral("id"), id);
        q.execute();
    }
}

QString UlozeniDokladu::regZnacka(int vehicleId)
{
    db::Query q(m_connection);
    q.setSql(QStringLiteral("SELECT registrationNumber FROM Vehicle WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), vehicleId);
    q.open();
    // Trimmed before cutting, so surrounding blanks don't use up the kDelkaRegZnacky characters.
    const QString znacka = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    // A longer registration number would fail the whole save on the column.
    return znacka.left(kDelkaRegZnacky);
}

int UlozeniDokladu::ulozitPoznamku(const QString& poznamka)
{
    // Returns the note's row id, which the head stores in faText.
    const int id = rezervovat(QStringLiteral("UctenkyFaTexty"));
    db::Query q(m_connection);
    q.setSql(QStringLiteral("UPDATE UctenkyFaTexty SET popis=:popis WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("popis"), poznamka);
    q.setParam(QStringLiteral("id"), id);
    q.execute();
    return id;
}

void UlozeniDokladu::log(const QString& text) const
{
    // Writes nothing without a DataModul or when its VyvojovyLog setting is off.
    if (m_devLog && m_devLog->nastaveni().VyvojovyLog)
        m_devLog->zapisLog(m_devLog->cestaLadeni(), text, false);
}

} // namespace documents
