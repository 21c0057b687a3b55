/*
 * Writes a bulk history of receipts, inspections, jobs and monthly invoices for the two demo
 * suppliers into an existing station database. ScaleFill::fill runs one Historie. It opens a
 * transaction, prepares every INSERT once, loads both suppliers and their number series, and adds
 * customers and vehicles. It then continues every id after the table's current MAX(id) and walks
 * day by day toward today. Each month's account documents are turned into invoices when the month
 * ends. Commits happen in batches from hotovo, and the number series are written back at the end.
 * The prepared-query pointers and id counters are shared by all steps, so pripravit must run
 * before any document is written.
 */
#include "ScaleFill.h"

#include "common/Money.h"
#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/schema/AmountColumns.h"
#include "documents/CiselnaRada.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace stationdb {

namespace {

using db::schema::AmountColumns;

// The demo's rows the history points at (see DemoData).
constexpr int kStk = 1;
constexpr int kSme = 2;
constexpr int kOperator = 10;
constexpr int kAccountant = 11;
constexpr int kTechnician = 12;
constexpr int kMechanic = 13;
// Ids of the VAT rates put into UctenkyUkon.sazbaDPH: a 21 % item gets kVat21, anything else
// kVat0.
constexpr int kVat0 = 1;
constexpr int kVat21 = 4;
constexpr int kDekujeme = 1; // UctenkyFaTexty: the thanks printed under a receipt
// Inspection status written into every inspection and job of the history.
constexpr int kDokonceno = 4;

// Also sets the length of the history. Times are spread over ten hours from 7:00, so with 150 a
// document falls every 10*3600/150 = 240 seconds.
constexpr int kDokladuZaDen = 150;

// Code-list ids of one vehicle model; vehicle i of the history takes kModely[i % 11], and name
// goes into Jobs.vehicleMark.
struct Model
{
    int mark;
    int markType;
    int category;
    int type;
    const char* name;
};

// clang-format off
const Model kModely[] = {
    {1, 1, 1, 1, "ŠKODA OCTAVIA"}, {1, 2, 1, 1, "ŠKODA FABIA"}, {1, 3, 1, 1, "ŠKODA SUPERB"},
    {2, 4, 1, 1, "VOLKSWAGEN PASSAT"}, {2, 5, 5, 2, "VOLKSWAGEN TRANSPORTER"}, {3, 6, 5, 2, "FORD TRANSIT"},
    {4, 7, 7, 2, "IVECO DAILY"}, {5, 8, 8, 2, "MAN TGX"}, {6, 9, 14, 6, "ZETOR PROXIMA 100"},
    {7, 10, 10, 5, "AGADOS VZ 27"}, {8, 11, 1, 1, "BMW 320D"},
};
// clang-format on

// An operation of the demo price list: an inspection (type, range or fuels)
// or a service of the price-list category 3.
struct Ukon
{
    // crowns is the price with VAT (the VAT is split out of it), and weight is the relative chance
    // of being drawn by vyber.
    int popis;
    int crowns;
    int inspectionType; // 0: a service, no inspection
    int rangeOrFuel;    // the STK's range, the emission station's main fuel
    int fuelAlternative;
    int weight;
};

// clang-format off
const Ukon kProhlidkyStk[] = {
    {1, 1400, 1, 1, 0, 60}, {2, 1800, 2, 1, 0, 12}, {3, 900, 3, 2, 0, 5}, {10, 600, 3, 4, 0, 5}, {4, 500, 4, 1, 0, 18},
};
const Ukon kProhlidkySme[] = {{5, 700, 5, 1, 0, 50}, {6, 900, 5, 2, 0, 40}, {7, 950, 5, 1, 3, 10}};
const Ukon kSluzbyStk[] = {{8, 200, 0, 0, 0, 1}, {9, 150, 0, 0, 0, 1}};
const Ukon kSluzbySme[] = {{8, 150, 0, 0, 0, 1}};
// clang-format on

template <std::size_t N>
const Ukon& vyber(QRandomGenerator& nahoda, const Ukon (&ukony)[N])
{
    int soucet = 0;
    for (const Ukon& u : ukony)
        soucet += u.weight;
    int los = int(nahoda.bounded(soucet));
    for (const Ukon& u : ukony) {
        if (los < u.weight)
            return u;
        los -= u.weight;
    }
    return ukony[0];
}

// An IČO with its check digit (weights 8 to 2, modulo 11).
QString ico(int zaklad)
{
    // Only the last seven digits of zaklad are used, zero-padded. For 1000000 the weighted sum is
    // 1*8 = 8, remainder 8, check digit 11 - 8 = 3, giving "10000003".
    const QString cislice = QStringLiteral("%1").arg(zaklad % 10000000, 7, 10, QLatin1Char('0'));
    int soucet = 0;
    for (int i = 0; i < 7; ++i)
        soucet += cislice[i].digitValue() * (8 - i);
    const int zbytek = soucet % 11;
    const int kontrola = zbytek == 0 ? 1 : zbytek == 1 ? 0 : 11 - zbytek;
    return cislice + QString::number(kontrola);
}

// The registration number of the i-th vehicle of the history.
QString registrace(int i)
{
    // Digit 1..9 from i % 9, a fixed 'B', a letter from (i / 9) % 26 and four digits of i % 10000.
    // For i = 10: "2", "B", "B" and "0010", giving "2BB0010".
    return QStringLiteral("%1B%2%3")
        .arg(1 + i % 9)
        .arg(QChar(u'A' + (i / 9) % 26))
        .arg(i % 10000, 4, 10, QLatin1Char('0'));
}

// One number series of a supplier, counted here and written back at the end.
struct Rada
{
    // dalsi is the number the next vydat issues; vydat formats it to delka digits between prefix
    // and sufix, then advances it.
    QString prefix;
    qint64 dalsi = 1;
    int delka = 0;
    QString sufix;

    QString vydat() { return prefix + documents::CiselnaRada::FormatujCislo(dalsi++, delka) + sufix; }
};

// One supplier as the history needs it. platceDph decides 21 % or 0 % VAT, and cisloProtokol lets
// a receipt take its first protocol's number. hot, podklad and faktura are the cash, basis and
// invoice series. The protocol counter and prefix are set by Historie::fill, not read from the
// database.
struct Dodavatel
{
    int id = 0;
    bool platceDph = false;
    bool cisloProtokol = false;
    bool terminal = false;
    Rada hot;
    Rada podklad;
    Rada faktura;
    qint64 protokol = 0; // the station's protocol counter
    QString protokolPrefix;
};

// Keeps every prepared query alive for the whole fill, so the references and pointers handed out
// stay valid. Each Query sits behind a unique_ptr, so growing the vector does not move it.
class Zapis
{
public:
    explicit Zapis(db::Connection& c)
        : m_c(c)
    {
    }

    db::Query& prikaz(const QString& sql)
    {
        m_prikazy.push_back(std::make_unique<db::Query>(m_c));
        db::Query& q = *m_prikazy.back();
        q.setSql(sql);
        q.prepare();
        return q;
    }

    // Runs SELECT MAX(id) on the named table; the id counters of the history start one above it.
    int nejvetsiId(const QString& tabulka)
    {
        db::Query q(m_c);
        q.setSql(QStringLiteral("SELECT MAX(id) FROM ") + tabulka);
        q.prepare();
        q.open();
        const int id = q.field(0).asInt();
        q.close();
        return id;
    }

private:
    db::Connection& m_c;
    std::vector<std::unique_ptr<db::Query>> m_prikazy;
};

// Reads one supplier, its three number series and whether it uses a terminal. The LEFT JOIN with
// COALESCE leaves terminal false when no terminal row exists. A missing supplier throws db::Error.
Dodavatel nacistDodavatele(db::Connection& c, int id)
{
    db::Query q(c);
    q.setSql(
        QStringLiteral("SELECT d.platceDPH, d.hotCisloProtokol, d.hotPrefix, d.hotCislo, d.hotCisloDelka, d.hotSufix,"
                       " d.podkladFaPrefix, d.podkladFaCislo, d.podkladFaDelka, d.podkladFaSufix,"
                       " d.fakPrefix, d.fakCislo, d.fakCisloDelka, d.fakSufix, COALESCE(t.useTerminal, 0)"
                       " FROM UctenkyDodavatel d LEFT JOIN UctenkyTerminal t ON t.id=d.id WHERE d.id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.open();
    if (q.eof())
        throw db::Error(QStringLiteral("Dodavatel %1 není v databázi.").arg(id));
    Dodavatel d;
    d.id = id;
    d.platceDph = q.field(0).asInt() == 1;
    d.cisloProtokol = q.field(1).asInt() == 1;
    // Each series takes four consecutive columns (prefix, next number, length, suffix): 2..5 cash,
    // 6..9 basis, 10..13 invoice. A stored next number below 1 is raised to 1.
    const auto rada = [&q](int i) {
        return Rada{q.field(i).asString(), std::max<qint64>(1, q.field(i + 1).asInt64()), q.field(i + 2).asInt(),
                    q.field(i + 3).asString()};
    };
    d.hot = rada(2);
    d.podklad = rada(6);
    d.faktura = rada(10);
    d.terminal = q.field(14).asInt() == 1;
    q.close();
    return d;
}

// The bases of one customer at one supplier in the month being filled.
struct Podklady
{
    // Ids of the month's account documents that are not cancelled; celkem is their sum and vozidla
    // their vehicles, used for the invoice's registration number.
    std::vector<int> doklady;
    common::Money celkem;
    std::set<int> vozidla;
};

class Historie
{
public:
    // The fixed seed makes the same document count produce the same drawn history on the same
    // starting data. m_log is held by reference, so the function passed in must outlive this
    // object.
    Historie(db::Connection& c, const std::function<void(const QString&)>& log)
        : m_c(c)
        , m_zapis(c)
        , m_log(log)
        , m_nahoda(20261213)
    {
    }

    void fill(int pocet);

private:
    void pripravit();
    void zakaznici(int pocet);
    void vozidla(int pocet);
    void doklad(const QDate& den, const QTime& cas);
    int prohlidka(Dodavatel& d, const Ukon& u, int vozidlo, const QDateTime& okamzik);
    void faktury(const QDate& konecMesice);
    void zapsatDoklad(int id, const Dodavatel& d, int customer, int platba, bool karta, int faText,
                      const QDateTime& okamzik, const QString& cislo, common::Money celkem, bool storno,
                      const QString& regZnacka);
    void hotovo();

    db::Connection& m_c;
    Zapis m_zapis;
    const std::function<void(const QString&)>& m_log;
    QRandomGenerator m_nahoda;
    QElapsedTimer m_cas;
    // The open transaction; hotovo commits it and replaces it with a new one.
    std::unique_ptr<db::Transaction> m_transakce;

    // Index 0 is kStk, index 1 kSme; doklad and faktury pick by that order.
    Dodavatel m_dodavatele[2];
    std::vector<int> m_firmy; // customers with an IČO, who buy on account
    int m_prvniVozidlo = 0;
    int m_pocetVozidel = 0;
    // m_pocet is the total to write and m_hotovo the count so far. Invoices count toward it as
    // well as receipts.
    int m_pocet = 0;
    int m_hotovo = 0;
    // Next ids to use, started above the tables' current maxima; inspections of both tables share
    // one counter.
    int m_dalsiDoklad = 0;
    int m_dalsiUkon = 0;
    int m_dalsiProhlidka = 0;
    int m_dalsiJob = 0;
    // Keyed by (supplier id, customer id); emptied at each month's end.
    std::map<std::pair<int, int>, Podklady> m_mesic; // (supplier, customer)

    // Point into m_zapis's queries and are null until pripravit runs.
    db::Query* m_doklad = nullptr;
    db::Query* m_ukon = nullptr;
    db::Query* m_prohlidka = nullptr;
    db::Query* m_prohlidkaSme = nullptr;
    db::Query* m_job = nullptr;
    db::Query* m_faktura = nullptr;
    db::Query* m_presun = nullptr;
    db::Query* m_vyfakturovano = nullptr;
};

void Historie::pripravit()
{
    // Receipts are written as not invoiced (fakturovano 0) and visible (viditelne 1).
    m_doklad = &m_zapis.prikaz(QStringLiteral(
        "INSERT INTO UctenkyDoklad (id, dodavatel, customer, operator, platba, kartaUhrazeno, fakturovano,"
        " formaUhrady, objednavka, viditelne, datum, cas, faText, doklad, celkem, celkemFloat, storno, regZnacka)"
        " VALUES (:id, :dodavatel, :customer, :operator, :platba, :karta, 0, 0, 0, 1, :datum, :cas, :faText,"
        " :doklad, :celkem, :celkemFloat, :storno, :regZnacka)"));
    m_ukon = &m_zapis.prikaz(QStringLiteral(
        "INSERT INTO UctenkyUkon (id, poradi, doklad, vehicle, datum, popisUkonu, sazbaDPH, cenaBezDPH, dph,"
        " cenaSDPH, cenaBezDPHFloat, dphFloat, cenaSDPHFloat, faText, kategorie)"
        " VALUES (:id, :poradi, :doklad, :vehicle, :datum, :popis, :sazba, :cenaBezDPH, :dph, :cenaSDPH,"
        " :cenaBezDPHFloat, :dphFloat, :cenaSDPHFloat, 0, :kategorie)"));
    m_prohlidka = &m_zapis.prikaz(QStringLiteral(
        "INSERT INTO Inspection (id, protocolNumber, vehicle, inspectionType, inspectionRange, inspectionStatus,"
        " inspectionDate, technician) VALUES (:id, :protokol, :vehicle, :typ, :rozsah, :stav, :okamzik, :user)"));
    m_prohlidkaSme = &m_zapis.prikaz(QStringLiteral(
        "INSERT INTO InspectionSME (id, protocolNumber, vehicle, inspectionType, fuelMain, fuelAlternative,"
        " inspectionStatus, inspectionDate, mechanic)"
        " VALUES (:id, :protokol, :vehicle, :typ, :palivo, :alternativa, :stav, :okamzik, :user)"));
    m_job = &m_zapis.prikaz(QStringLiteral(
        "INSERT INTO Jobs (id, protocolNumber, registrationNumber, vehicleMark, technician, inspectionStatus,"
        " beginDate, sme, inspectionID, doklad, vehicle, ukonID)"
        " VALUES (:id, :protokol, :rz, :znacka, :user, :stav, :okamzik, :sme, :prohlidka, :doklad, :vehicle, :ukon)"));
    // Invoices are written with platba 1, fakturovano 1, the time 16:00, and the invoice date
    // doubling as the date of supply and of issue.
    m_faktura = &m_zapis.prikaz(QStringLiteral(
        "INSERT INTO UctenkyDoklad (id, dodavatel, customer, operator, platba, kartaUhrazeno, fakturovano,"
        " formaUhrady, objednavka, viditelne, datum, cas, faText, doklad, celkem, celkemFloat, storno, regZnacka,"
        " faDatumPlneni, faVystavena, faSplatna, varSymbol, konstSymbol, faPlneUhrazeno, faUhrazena,"
        " faZaplaceno, faZaplacenoFloat)"
        " VALUES (:id, :dodavatel, :customer, :operator, 1, 0, 1, 0, 0, 1, :datum, '16:00', 0, :doklad, :celkem,"
        " :celkemFloat, 0, :regZnacka, :datum, :datum, :splatna, :varSymbol, '0308', :uhrazeno, :uhrazena,"
        " :faZaplaceno, :faZaplacenoFloat)"));
    // Moves all items of one basis onto the invoice, keeping the basis id in podkladFa.
    m_presun = &m_zapis.prikaz(
        QStringLiteral("UPDATE UctenkyUkon SET podkladFa=doklad, doklad=:faktura, selected=0 WHERE doklad=:podklad"));
    m_vyfakturovano
        = &m_zapis.prikaz(QStringLiteral("UPDATE UctenkyDoklad SET fakturovano=1, viditelne=0 WHERE id=:id"));
}

void Historie::zakaznici(int pocet)
{
    // Customers get ids after the table's maximum. Names cycle through five kinds, and every third
    // one (i % 3 == 0) has no DIČ. IČO bases step by 7919 before the check digit is added.
    db::Query& q = m_zapis.prikaz(QStringLiteral(
        "INSERT INTO Customer (id, firstName, lastName, street, city, postCode, ico, dic, phone, active_)"
        " VALUES (:id, '', :nazev, :ulice, 'Brno', '60200', :ico, :dic, '', 1)"));
    static const char* const druhy[] = {"Autodoprava", "Stavby", "Logistika", "Zemědělské družstvo", "Servis"};
    int id = m_zapis.nejvetsiId(QStringLiteral("Customer"));
    for (int i = 0; i < pocet; ++i) {
        const QString cislo = ico(1000000 + 7919 * i);
        q.setParam(QStringLiteral("id"), ++id);
        q.setParam(QStringLiteral("nazev"),
                   QStringLiteral("%1 %2 s.r.o.").arg(QString::fromUtf8(druhy[i % 5])).arg(i + 1));
        q.setParam(QStringLiteral("ulice"), QStringLiteral("Vídeňská %1").arg(1 + i % 200));
        q.setParam(QStringLiteral("ico"), cislo);
        q.setParam(QStringLiteral("dic"), i % 3 == 0 ? QString() : QStringLiteral("CZ") + cislo);
        q.execute();
        m_firmy.push_back(id);
    }
}

void Historie::vozidla(int pocet)
{
    db::Query& q = m_zapis.prikaz(QStringLiteral(
        "INSERT INTO Vehicle (id, registrationNumber, vin, mark, markType, category, type_, design, country)"
        " VALUES (:id, :rz, :vin, :mark, :markType, :category, :type, 0, 1)"));
    // Vehicle ids are contiguous from m_prvniVozidlo, so elsewhere id - m_prvniVozidlo gives the
    // index used by registrace and kModely.
    m_prvniVozidlo = m_zapis.nejvetsiId(QStringLiteral("Vehicle")) + 1;
    m_pocetVozidel = pocet;
    for (int i = 0; i < pocet; ++i) {
        const Model& m = kModely[i % std::size(kModely)];
        q.setParam(QStringLiteral("id"), m_prvniVozidlo + i);
        q.setParam(QStringLiteral("rz"), registrace(i));
        q.setParam(QStringLiteral("vin"), QStringLiteral("TMB%1").arg(i, 14, 10, QLatin1Char('0')));
        q.setParam(QStringLiteral("mark"), m.mark);
        q.setParam(QStringLiteral("markType"), m.markType);
        q.setParam(QStringLiteral("category"), m.category);
        q.setParam(QStringLiteral("type"), m.type);
        q.execute();
    }
}

int Historie::prohlidka(Dodavatel& d, const Ukon& u, int vozidlo, const QDateTime& okamzik)
{
    const bool sme = d.id == kSme;
    // Takes the supplier's current protocol number and advances it, so each inspection gets a new
    // number.
    const QString protokol = d.protokolPrefix + QString::number(d.protokol++);
    // The emission station writes InspectionSME with fuels and a mechanic; the STK writes
    // Inspection with a range and a technician. Only the parameters of the chosen query are set.
    db::Query& q = sme ? *m_prohlidkaSme : *m_prohlidka;
    const int id = m_dalsiProhlidka++;
    q.setParam(QStringLiteral("id"), id);
    q.setParam(QStringLiteral("protokol"), protokol);
    q.setParam(QStringLiteral("vehicle"), vozidlo);
    q.setParam(QStringLiteral("typ"), u.inspectionType);
    q.setParam(QStringLiteral("stav"), kDokonceno);
    q.setParam(QStringLiteral("okamzik"), okamzik);
    q.setParam(QStringLiteral("user"), sme ? kMechanic : kTechnician);
    if (sme) {
        q.setParam(QStringLiteral("palivo"), u.rangeOrFuel);
        q.setParam(QStringLiteral("alternativa"), u.fuelAlternative);
    } else {
        q.setParam(QStringLiteral("rozsah"), u.rangeOrFuel);
    }
    q.execute();
    return id;
}

void Historie::zapsatDoklad(int id, const Dodavatel& d, int customer, int platba, bool karta, int faText,
                            const QDateTime& okamzik, const QString& cislo, common::Money celkem, bool storno,
                            const QString& regZnacka)
{
    db::Query& q = *m_doklad;
    q.setParam(QStringLiteral("id"), id);
    q.setParam(QStringLiteral("dodavatel"), d.id);
    q.setParam(QStringLiteral("customer"), customer);
    // One document in four is entered by the accountant, the rest by the operator.
    q.setParam(QStringLiteral("operator"), m_nahoda.bounded(4) == 0 ? kAccountant : kOperator);
    q.setParam(QStringLiteral("platba"), platba);
    q.setParam(QStringLiteral("karta"), karta ? 1 : 0);
    q.setParam(QStringLiteral("datum"), okamzik.date());
    q.setParam(QStringLiteral("cas"), okamzik.time());
    q.setParam(QStringLiteral("faText"), faText);
    q.setParam(QStringLiteral("doklad"), cislo);
    // The total goes in twice: as text and as the Money value for the float column.
    q.setParam(QStringLiteral("celkem"), celkem.toText());
    q.setParam(QStringLiteral("celkemFloat"), QVariant::fromValue(celkem));
    q.setParam(QStringLiteral("storno"), storno ? 1 : 0);
    q.setParam(QStringLiteral("regZnacka"), regZnacka);
    q.execute();
}

void Historie::doklad(const QDate& den, const QTime& cas)
{
    using Platba = documents::CiselnaRada::Platba;
    // One document in four belongs to the emission station, the rest to the STK.
    Dodavatel& d = m_dodavatele[m_nahoda.bounded(4) == 0 ? 1 : 0];
    const bool sme = d.id == kSme;
    const QDateTime okamzik(den, cas);
    const int los = int(m_nahoda.bounded(100));
    // Draw 0..54 pays cash (55 %), 55..79 by card (25 %), 80..99 on account (20 %).
    const Platba platba = los < 55 ? Platba::Hotove : los < 80 ? Platba::Kartou : Platba::Faktura;
    const int firma = m_firmy[m_nahoda.bounded(int(m_firmy.size()))];
    // An account document always has a company. Otherwise one in ten does, and the rest go to
    // customer 0.
    const int customer = platba == Platba::Faktura || m_nahoda.bounded(10) == 0 ? firma : 0;
    const int id = m_dalsiDoklad++;

    // A fleet customer brings several vehicles; anyone else one.
    const int vozidlo = m_prvniVozidlo + int(m_nahoda.bounded(m_pocetVozidel));
    // One to five items; the first is an inspection with 85 % chance, each later one with 50 %.
    const int polozek = 1 + int(m_nahoda.bounded(5));
    common::Money celkem;
    std::set<int> vozidla;
    QString protokolPrvni;
    for (int i = 0; i < polozek; ++i) {
        const bool prohlidka = i == 0 ? m_nahoda.bounded(100) < 85 : m_nahoda.bounded(2) == 0;
        const Ukon& u = prohlidka ? (sme ? vyber(m_nahoda, kProhlidkySme) : vyber(m_nahoda, kProhlidkyStk))
                                  : (sme ? vyber(m_nahoda, kSluzbySme) : vyber(m_nahoda, kSluzbyStk));
        const int v = i == 0 || customer == 0 ? vozidlo : m_prvniVozidlo + int(m_nahoda.bounded(m_pocetVozidel));
        // The price list's amounts include VAT; a VAT payer splits 21 % out of them, and others
        // record 0 %.
        const int sazba = d.platceDph ? 21 : 0;
        const common::Money sDph = common::Money::fromCrowns(u.crowns);
        const common::VatSplit split = common::splitVat(sDph, sazba);
        const int ukon = m_dalsiUkon++;
        db::Query& q = *m_ukon;
        q.setParam(QStringLiteral("id"), ukon);
        q.setParam(QStringLiteral("poradi"), i + 1);
        q.setParam(QStringLiteral("doklad"), id);
        q.setParam(QStringLiteral("vehicle"), v);
        q.setParam(QStringLiteral("datum"), den);
        q.setParam(QStringLiteral("popis"), u.popis);
        q.setParam(QStringLiteral("sazba"), sazba == 21 ? kVat21 : kVat0);
        q.setParam(QStringLiteral("cenaBezDPH"), split.withoutVat.toText());
        q.setParam(QStringLiteral("dph"), split.vat.toText());
        q.setParam(QStringLiteral("cenaSDPH"), sDph.toText());
        q.setParam(QStringLiteral("cenaBezDPHFloat"), QVariant::fromValue(split.withoutVat));
        q.setParam(QStringLiteral("dphFloat"), QVariant::fromValue(split.vat));
        q.setParam(QStringLiteral("cenaSDPHFloat"), QVariant::fromValue(sDph));
        // Price-list category 0 for an inspection, 3 for a service.
        q.setParam(QStringLiteral("kategorie"), prohlidka ? 0 : 3);
        q.execute();
        celkem += sDph;
        vozidla.insert(v);

        if (prohlidka) {
            // Read before prohlidka advances the counter, so the job carries the same protocol
            // number as its inspection. Only the first item's number can become the receipt's
            // number.
            const QString protokol = d.protokolPrefix + QString::number(d.protokol);
            if (i == 0)
                protokolPrvni = protokol;
            // The inspection and its job are dated half an hour (1800 s) before the receipt.
            const int inspekce = this->prohlidka(d, u, v, okamzik.addSecs(-1800));
            db::Query& j = *m_job;
            j.setParam(QStringLiteral("id"), m_dalsiJob++);
            j.setParam(QStringLiteral("protokol"), protokol);
            j.setParam(QStringLiteral("znacka"),
                       QString::fromUtf8(kModely[(v - m_prvniVozidlo) % std::size(kModely)].name));
            j.setParam(QStringLiteral("user"), sme ? kMechanic : kTechnician);
            j.setParam(QStringLiteral("stav"), kDokonceno);
            j.setParam(QStringLiteral("okamzik"), okamzik.addSecs(-1800));
            j.setParam(QStringLiteral("sme"), sme ? 1 : 0);
            j.setParam(QStringLiteral("prohlidka"), inspekce);
            j.setParam(QStringLiteral("doklad"), id);
            j.setParam(QStringLiteral("ukon"), ukon);
            j.setParam(QStringLiteral("vehicle"), v);
            j.setParam(QStringLiteral("rz"), registrace(v - m_prvniVozidlo));
            j.execute();
        }
    }

    // The supplier with protocol numbering gives a receipt the number of
    // the protocol its list starts with, as the save does.
    QString cislo;
    // An account document takes the next basis number. A supplier with protocol numbering whose
    // first item is an inspection reuses that protocol. Everything else, card payments too, takes
    // the next cash number.
    if (platba == Platba::Faktura)
        cislo = d.podklad.vydat();
    else if (d.cisloProtokol && !protokolPrvni.isEmpty())
        cislo = protokolPrvni;
    else
        cislo = d.hot.vydat();
    // One document in 50 is cancelled. A card payment is marked as paid at a terminal only at a
    // supplier that has one, nine times in ten. One cash receipt in 20 gets the thanks text.
    const bool storno = m_nahoda.bounded(50) == 0;
    const bool karta = platba == Platba::Kartou && d.terminal && m_nahoda.bounded(10) != 0;
    const int faText = platba == Platba::Hotove && m_nahoda.bounded(20) == 0 ? kDekujeme : 0;
    // A registration number is stored only when the document covers exactly one vehicle.
    const QString regZnacka = vozidla.size() == 1 ? registrace(*vozidla.begin() - m_prvniVozidlo) : QString();
    zapsatDoklad(id, d, customer, int(platba), karta, faText, okamzik, cislo, celkem, storno, regZnacka);
    // Cancelled account documents are not gathered for invoicing.
    if (platba == Platba::Faktura && !storno) {
        Podklady& p = m_mesic[{d.id, customer}];
        p.doklady.push_back(id);
        p.celkem += celkem;
        p.vozidla.insert(vozidla.begin(), vozidla.end());
    }
    hotovo();
}

// The month's bases of most customers go into one invoice each, made as the
// invoicing service makes it: the items move to the invoice and remember
// their basis, the bases leave the register. The others keep waiting.
void Historie::faktury(const QDate& konecMesice)
{
    // Stops as soon as the total is reached, since invoices count toward it. Each basis group is
    // invoiced with 85 % chance.
    for (auto& [klic, p] : m_mesic) {
        if (m_pocet - m_hotovo <= 0)
            break;
        if (m_nahoda.bounded(100) >= 85)
            continue;
        Dodavatel& d = m_dodavatele[klic.first == kStk ? 0 : 1];
        const int id = m_dalsiDoklad++;
        for (const int podklad : p.doklady) {
            m_presun->setParam(QStringLiteral("faktura"), id);
            m_presun->setParam(QStringLiteral("podklad"), podklad);
            m_presun->execute();
            m_vyfakturovano->setParam(QStringLiteral("id"), podklad);
            m_vyfakturovano->execute();
        }
        // The variable symbol is the invoice number about to be issued, without prefix or suffix,
        // taken before vydat advances the series.
        const QString varSymbol = documents::CiselnaRada::FormatujCislo(d.faktura.dalsi, d.faktura.delka);
        // Seven invoices in ten are fully paid, ten days after issue. The due date is 14 days
        // after issue, and the issue date is the month's last filled day.
        const bool uhrazeno = m_nahoda.bounded(10) < 7;
        db::Query& q = *m_faktura;
        q.setParam(QStringLiteral("id"), id);
        q.setParam(QStringLiteral("dodavatel"), d.id);
        q.setParam(QStringLiteral("customer"), klic.second);
        q.setParam(QStringLiteral("operator"), kAccountant);
        q.setParam(QStringLiteral("datum"), konecMesice);
        q.setParam(QStringLiteral("doklad"), d.faktura.vydat());
        AmountColumns::bind(q, QStringLiteral("celkem"), p.celkem);
        q.setParam(QStringLiteral("regZnacka"),
                   p.vozidla.size() == 1 ? registrace(*p.vozidla.begin() - m_prvniVozidlo) : QString());
        q.setParam(QStringLiteral("splatna"), konecMesice.addDays(14));
        q.setParam(QStringLiteral("varSymbol"), varSymbol);
        q.setParam(QStringLiteral("uhrazeno"), uhrazeno ? 1 : 0);
        q.setParam(QStringLiteral("uhrazena"), uhrazeno ? QVariant(konecMesice.addDays(10)) : QVariant());
        AmountColumns::bind(q, QStringLiteral("faZaplaceno"), uhrazeno ? p.celkem : common::Money());
        q.execute();
        hotovo();
    }
    // Bases left uninvoiced stay as not-invoiced documents; only the in-memory grouping is
    // dropped.
    m_mesic.clear();
}

void Historie::hotovo()
{
    // Commits every ScaleFill::kDokladuNaTransakci documents and at the last one, logs progress
    // with the elapsed seconds, then opens a new transaction. The one opened after the last
    // document carries the counter update in fill.
    ++m_hotovo;
    if (m_hotovo % ScaleFill::kDokladuNaTransakci != 0 && m_hotovo != m_pocet)
        return;
    m_transakce->commit();
    if (m_log)
        m_log(QStringLiteral("  documents %1 / %2 (%3 s)")
                  .arg(m_hotovo)
                  .arg(m_pocet)
                  .arg(double(m_cas.elapsed()) / 1000.0, 0, 'f', 1));
    m_transakce = std::make_unique<db::Transaction>(m_c);
}

void Historie::fill(int pocet)
{
    m_cas.start();
    m_pocet = pocet;
    // The transaction is opened before anything is prepared or written, so all writes belong to
    // it.
    m_transakce = std::make_unique<db::Transaction>(m_c);
    pripravit();
    m_dodavatele[0] = nacistDodavatele(m_c, kStk);
    m_dodavatele[1] = nacistDodavatele(m_c, kSme);
    // Protocol numbers of their own, far from the demo's.
    m_dodavatele[0].protokolPrefix = QStringLiteral("3712-1");
    m_dodavatele[1].protokolPrefix = QStringLiteral("E123-1");
    m_dodavatele[0].protokol = m_dodavatele[1].protokol = 1000000;
    // At least 20 customers and 100 vehicles; for 30000 documents that is 120 customers and 15000
    // vehicles.
    zakaznici(std::max(20, pocet / 250));
    vozidla(std::max(100, pocet / 2));
    // Ids are read after the customers and vehicles are added; inspections take one above the
    // larger maximum of Inspection and InspectionSME.
    m_dalsiDoklad = m_zapis.nejvetsiId(QStringLiteral("UctenkyDoklad")) + 1;
    m_dalsiUkon = m_zapis.nejvetsiId(QStringLiteral("UctenkyUkon")) + 1;
    m_dalsiProhlidka = std::max(m_zapis.nejvetsiId(QStringLiteral("Inspection")),
                                m_zapis.nejvetsiId(QStringLiteral("InspectionSME")))
        + 1;
    m_dalsiJob = m_zapis.nejvetsiId(QStringLiteral("Jobs")) + 1;
    if (m_log)
        m_log(QStringLiteral("  %1 customers, %2 vehicles").arg(m_firmy.size()).arg(m_pocetVozidel));

    // The history ends the week before today, where the demo's own documents begin.
    const int dni = (pocet + kDokladuZaDen - 1) / kDokladuZaDen;
    QDate den = QDate::currentDate().addDays(-7 - dni);
    while (m_hotovo < m_pocet) {
        // Every day takes kDokladuZaDen documents except the last, which takes what remains.
        const int dnes = std::min(kDokladuZaDen, m_pocet - m_hotovo);
        for (int i = 0; i < dnes && m_hotovo < m_pocet; ++i)
            doklad(den, QTime(7, 0).addSecs(i * 10 * 3600 / kDokladuZaDen));
        const QDate zitra = den.addDays(1);
        // When the next day is in another month, the month's bases are invoiced on its last day.
        if (zitra.month() != den.month())
            faktury(den);
        den = zitra;
    }
    // Bases of the unfinished last month are left uninvoiced.
    m_mesic.clear();

    // The counters hold the number issued next.
    db::Query& citace = m_zapis.prikaz(QStringLiteral(
        "UPDATE UctenkyDodavatel SET hotCislo=:hot, podkladFaCislo=:podklad, fakCislo=:faktura WHERE id=:id"));
    // Only the cash, basis and invoice series are written back; the protocol counters are not.
    for (const Dodavatel& d : m_dodavatele) {
        citace.setParam(QStringLiteral("hot"), d.hot.dalsi);
        citace.setParam(QStringLiteral("podklad"), d.podklad.dalsi);
        citace.setParam(QStringLiteral("faktura"), d.faktura.dalsi);
        citace.setParam(QStringLiteral("id"), d.id);
        citace.execute();
    }
    // Commits the transaction hotovo opened after the last document, which holds the counter
    // update.
    m_transakce->commit();
    m_transakce.reset();
}

} // namespace

// log may be empty; every call to it is checked first.
ScaleFill::ScaleFill(db::Firebird& firebird, std::function<void(const QString&)> log)
    : m_firebird(firebird)
    , m_log(std::move(log))
{
}

void ScaleFill::fill(int documents)
{
    // A count of zero or less writes nothing. Otherwise the history is written over the first
    // connection of the Firebird object.
    if (documents <= 0)
        return;
    Historie(m_firebird.connection(0), m_log).fill(documents);
}

} // namespace stationdb
