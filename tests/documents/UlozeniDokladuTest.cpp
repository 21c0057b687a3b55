/*
 * Checks how UlozeniDokladu saves a document on a shared station database at station schema 30:
 * getDokladID reserves a row in UctenkyDoklad for a supplier, and uloz then fills that row, adds
 * its items to UctenkyUkon and an optional note to UctenkyFaTexty, and advances the supplier's
 * counter. Every test makes a supplier of its own, so the counters it checks start at known values
 * even though the database is shared. Results are read back as the '|'-joined first rows built by
 * the fixture's row helper, so the tests compare by column position. Other tests change the
 * server's state on purpose: injected trigger failures, a second workstation holding rows, and a
 * developer log file.
 */
#include "StationTest.h"

#include "documents/UlozeniDokladu.h"

#include "common/TextEncoding.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "settings/DataModul.h"
#include "support/TempProgramDir.h"
#include "support/TestDocuments.h"

#include <QFile>

using documents::PolozkaDokladu;
using documents::UlozeniDokladu;
using Platba = UlozeniDokladu::Platba;

namespace {

// Demo vehicles: 1 "1BA2345", 2 "2BB6789"; 0 the placeholder without a number.
PolozkaDokladu polozka(int vehicle, const char* sDph, const char* bezDph, const char* dph, const char* protokol = "")
{
    PolozkaDokladu p;
    p.vehicleID = vehicle;
    // Every item gets the same date, description 1, rate id 4 and 21 % VAT, so the tests set only
    // amounts, vehicle and protocol number unless a case changes a field.
    p.datum = QDate(2026, 12, 10);
    p.popisUkonuID = 1;
    p.sazbaID = 4;
    p.sazbaDPH = 21;
    p.cenaSDPH = *common::Money::parse(QString::fromLatin1(sDph));
    p.cenaBezDPH = *common::Money::parse(QString::fromLatin1(bezDph));
    p.dph = *common::Money::parse(QString::fromLatin1(dph));
    p.protocolNumber = QString::fromLatin1(protokol);
    return p;
}

class UlozeniDokladuTest : public StationTest<30, db::schema::kRequiredReceiptsVersion>
{
protected:
    // A supplier of its own for each test: receipts "H" from 10, bases "PF" from 20.
    int dodavatel()
    {
        // The counter is static and is not reset between tests, so each call in the program gets a
        // new supplier id starting from 300.
        const int id = s_dalsi++;
        // With width 3, the receipt counter 10 makes the number "H010" and the bases counter 20
        // makes "PF020".
        execute(QStringLiteral("INSERT INTO UctenkyDodavatel (id, popis, hotPrefix, hotCislo, hotCisloDelka, hotSufix,"
                               " podkladFaPrefix, podkladFaCislo, podkladFaDelka, podkladFaSufix)"
                               " VALUES (:id, 'test', 'H', 10, 3, '', 'PF', 20, 3, '')"),
                {{QStringLiteral("id"), id}});
        return id;
    }

    QString citace(int dodavatel) const
    {
        return row(QStringLiteral("SELECT hotCislo, podkladFaCislo FROM UctenkyDodavatel WHERE id=:id"),
                   {{QStringLiteral("id"), dodavatel}});
    }

    static QString hlava(int id)
    {
        // The column order fixes the indices used by the tests: 0 supplier, 3 payment, 4 document
        // number, 8 registration number, 9 note id and 10 the terminal flag.
        return row(QStringLiteral("SELECT dodavatel, customer, operator, platba, doklad, celkem, celkemFloat, storno,"
                                  " regZnacka, faText, kartaUhrazeno FROM UctenkyDoklad WHERE id=:id"),
                   {{QStringLiteral("id"), id}});
    }

    static int polozek(int doklad)
    {
        return row(QStringLiteral("SELECT COUNT(*) FROM UctenkyUkon WHERE doklad=:id"),
                   {{QStringLiteral("id"), doklad}})
            .toInt();
    }

    UlozeniDokladu::Zadani zadani(int dodavatel, Platba platba, std::vector<PolozkaDokladu> polozky) const
    {
        UlozeniDokladu::Zadani z;
        z.dodavatel = dodavatel;
        z.operatorId = 10;
        z.platba = platba;
        z.polozky = std::move(polozky);
        return z;
    }

    // Reserves a row and saves the document on it; returns the row's id.
    int ulozit(const UlozeniDokladu::Zadani& z)
    {
        int id = 0;
        // The row must be reserved first, because uloz refuses id 0.
        m_ulozeni.getDokladID(id, z.dodavatel);
        m_ulozeni.uloz(id, z);
        return id;
    }

    // The member reads the static database when the test object is built, which is after
    // SetUpTestSuite has created it.
    UlozeniDokladu m_ulozeni{firebird().connection()};
    static inline int s_dalsi = 300;
};

TEST_F(UlozeniDokladuTest, StoresItemsNoteAndHeadAsTheWindowHoldsThem)
{
    const int d = dodavatel();
    auto z = zadani(d, Platba::Hotove,
                    {polozka(1, "1000,00", "826,45", "173,55"), polozka(1, "234,5", "193,80", "40,70")});
    z.polozky[1].popisUkonuID = 9;
    z.polozky[1].sazbaID = 3;
    z.polozky[1].kategorieCeniku = 3;
    z.customer = 2;
    z.poznamka = QStringLiteral("  Děkujeme  ");
    // The customer is set, yet the head's registration number comes from the items' vehicle.
    const int id = ulozit(z);

    // The total is 1000,00 plus 234,50, which gives 1234,50; payment 0 is cash, and the receipt
    // number takes counter 10.
    EXPECT_EQ(hlava(id).section(u'|', 0, 8), QStringLiteral("%1|2|10|0|H010|1234,50|1234,50|0|1BA2345").arg(d));
    EXPECT_EQ(
        row(QStringLiteral("SELECT f.popis FROM UctenkyFaTexty f, UctenkyDoklad d WHERE f.id=d.faText AND d.id=:id"),
            {{QStringLiteral("id"), id}}),
        QStringLiteral("Děkujeme"));
    // The text columns keep a decimal comma, the Float columns are written with a dot, and an item
    // with no category set has category 0.
    EXPECT_EQ(row(QStringLiteral("SELECT LIST(vehicle || '/' || datum || '/' || popisUkonu || '/' || sazbaDPH || '/'"
                                 " || cenaBezDPH || '/' || DPH || '/' || cenaSDPH || '/' || cenaBezDPHFloat || '/'"
                                 " || DPHFloat || '/' || cenaSDPHFloat || '/' || kategorie, ' ')"
                                 " FROM (SELECT * FROM UctenkyUkon WHERE doklad=:id ORDER BY id)"),
                  {{QStringLiteral("id"), id}}),
              QStringLiteral("1/2026-12-10/1/4/826,45/173,55/1000,00/826.45/173.55/1000.00/0 "
                             "1/2026-12-10/9/3/193,80/40,70/234,50/193.80/40.70/234.50/3"));
    // Only the receipt counter moves from 10 to 11, and the bases counter stays at 20.
    EXPECT_EQ(citace(d), QStringLiteral("11|20"));
}

TEST_F(UlozeniDokladuTest, VehicleNoteAndTerminalFlagByKind)
{
    const int dlouha = testsupport::insertVehicle(firebird().connection(), QStringLiteral("ZAHR123456"),
                                                  QStringLiteral("VF1RFB00000000001"));
    struct Pripad
    {
        const char* nazev;
        Platba platba;
        std::vector<int> vozidla;
        bool terminal;
        const char* regZnacka;
        bool poznamka;
        const char* kartaUhrazeno;
    };
    // The registration number is filled in only when all items share one vehicle that has a
    // number, and it is cut to eight characters; the note is stored for every payment except an
    // account; kartaUhrazeno is 1 only for a card paid through the terminal.
    const Pripad pripady[] = {
        {"two vehicles", Platba::Hotove, {1, 2}, false, "", true, "0"},
        {"one vehicle and none", Platba::Kartou, {1, 0}, false, "", true, "0"},
        {"account", Platba::Faktura, {2, 2}, false, "2BB6789", false, "0"},
        {"card through the terminal", Platba::Kartou, {2}, true, "2BB6789", true, "1"},
        {"cash flagged as terminal", Platba::Hotove, {2}, true, "2BB6789", true, "0"},
        {"number longer than the column", Platba::Hotove, {dlouha}, false, "ZAHR1234", true, "0"},
    };
    const int d = dodavatel();
    for (const Pripad& p : pripady) {
        std::vector<PolozkaDokladu> polozky;
        for (int v : p.vozidla)
            polozky.push_back(polozka(v, "100,00", "82,64", "17,36"));
        auto z = zadani(d, p.platba, polozky);
        // Only an account payment gets a customer, here customer 1.
        z.customer = p.platba == Platba::Faktura ? 1 : 0;
        z.poznamka = QStringLiteral("Poznámka");
        z.uhrazenoTerminalem = p.terminal;
        // The notes are counted before each save, so the check below sees whether this save added
        // one.
        const int texty = count(QStringLiteral("UctenkyFaTexty"));
        const int id = ulozit(z);
        const QStringList h = hlava(id).split(u'|');
        EXPECT_EQ(h[8], QString::fromLatin1(p.regZnacka)) << p.nazev;
        // A non-zero note id means a note row was stored for this document.
        EXPECT_EQ(h[9] != QLatin1String("0"), p.poznamka) << p.nazev;
        EXPECT_EQ(count(QStringLiteral("UctenkyFaTexty")), texty + (p.poznamka ? 1 : 0)) << p.nazev;
        EXPECT_EQ(h[10], QString::fromLatin1(p.kartaUhrazeno)) << p.nazev;
        EXPECT_EQ(polozek(id), int(p.vozidla.size())) << p.nazev;
    }
}

TEST_F(UlozeniDokladuTest, DeclinedCardThenCashFillsTheSameRow)
{
    const int d = dodavatel();
    int id = 0;
    const int doklady = count(QStringLiteral("UctenkyDoklad"));
    m_ulozeni.getDokladID(id, d); // the card attempt reserves the row, the terminal declines
    const int rezervovano = id;
    // A reserved row has only its supplier set; the head columns are NULL and the note id and
    // terminal flag are 0.
    EXPECT_EQ(hlava(id), QStringLiteral("%1|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|0|0").arg(d));

    // With id already non-zero, getDokladID returns that id and reserves nothing new, even when
    // asked for another supplier, which is why the count grows by exactly one.
    EXPECT_EQ(m_ulozeni.getDokladID(id, d + 1), rezervovano); // the cash attempt
    auto z = zadani(d, Platba::Hotove, {polozka(1, "500,00", "413,22", "86,78")});
    // uloz returns the number it gave the document.
    EXPECT_EQ(m_ulozeni.uloz(id, z), QStringLiteral("H010"));

    EXPECT_EQ(id, rezervovano);
    EXPECT_EQ(count(QStringLiteral("UctenkyDoklad")), doklady + 1);
    const QStringList h = hlava(id).split(u'|');
    EXPECT_EQ(h[0], QString::number(d));
    EXPECT_EQ(h[3], QStringLiteral("0"));
    EXPECT_EQ(h[10], QStringLiteral("0"));
}

TEST_F(UlozeniDokladuTest, ProtocolNumberReplacesTheReceiptNumberOnly)
{
    const int d = dodavatel();
    // With cisloProtokol set, a card receipt takes the item's protocol number as its number and
    // the receipt counter stays at 10.
    auto z = zadani(d, Platba::Kartou, {polozka(1, "1500,00", "1239,67", "260,33", "3712-2600101")});
    z.cisloProtokol = true;
    int id = ulozit(z);
    EXPECT_EQ(hlava(id).section(u'|', 4, 4), QStringLiteral("3712-2600101"));
    EXPECT_EQ(citace(d), QStringLiteral("10|20"));

    z.platba = Platba::Faktura;
    z.customer = 1;
    id = ulozit(z);
    // An account payment ignores the protocol number, takes the bases number PF020, and moves only
    // the bases counter to 21.
    EXPECT_EQ(hlava(id).section(u'|', 4, 4), QStringLiteral("PF020"));
    EXPECT_EQ(citace(d), QStringLiteral("10|21"));
}

// A save that fails at an item or at the head leaves the reserved row bare,
// stores no item and no note and gives its number back; the next attempt
// on the same row then succeeds with that number.
TEST_F(UlozeniDokladuTest, AFailedSaveLeavesNothingBehind)
{
    execute(QStringLiteral("CREATE EXCEPTION test_ulozeni 'injected failure'"));
    // Both triggers are BEFORE UPDATE triggers that raise test_ulozeni when the marked column is
    // -7, one on an item and one on the head.
    execute(QStringLiteral("CREATE TRIGGER test_ulozeni_ukon FOR UctenkyUkon BEFORE UPDATE AS BEGIN"
                           " IF (NEW.popisUkonu = -7) THEN EXCEPTION test_ulozeni; END"));
    execute(QStringLiteral("CREATE TRIGGER test_ulozeni_doklad FOR UctenkyDoklad BEFORE UPDATE AS BEGIN"
                           " IF (NEW.customer = -7) THEN EXCEPTION test_ulozeni; END"));

    const int d = dodavatel();
    // In the first pass the second item fails, and in the second pass the head fails.
    for (const bool vHlavicce : {false, true}) {
        auto z = zadani(d, Platba::Hotove,
                        {polozka(1, "100,00", "82,64", "17,36"), polozka(1, "200,00", "165,29", "34,71")});
        z.poznamka = QStringLiteral("Poznámka");
        if (vHlavicce)
            z.customer = -7;
        else
            z.polozky[1].popisUkonuID = -7;
        const int ukony = count(QStringLiteral("UctenkyUkon"));
        const int texty = count(QStringLiteral("UctenkyFaTexty"));
        int id = 0;
        m_ulozeni.getDokladID(id, d);

        EXPECT_THROW(m_ulozeni.uloz(id, z), db::Error) << vHlavicce;
        EXPECT_EQ(count(QStringLiteral("UctenkyUkon")), ukony) << vHlavicce;
        EXPECT_EQ(count(QStringLiteral("UctenkyFaTexty")), texty) << vHlavicce;
        // Columns 1 to 8 of the head stay NULL, so the row is still only reserved; the counters
        // staying at 10 and 20 show that the number was given back.
        EXPECT_EQ(hlava(id).section(u'|', 1, 8),
                  QStringLiteral("<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"))
            << vHlavicce;
        EXPECT_EQ(citace(d), QStringLiteral("10|20")) << vHlavicce;
        // No transaction is left open on the shared connection after the failure.
        EXPECT_FALSE(firebird().connection().inTransaction());

        z.customer = 0;
        z.polozky[1].popisUkonuID = 1;
        // Once the marker values are cleared, the same row saves with the same number, H010.
        EXPECT_EQ(m_ulozeni.uloz(id, z), QStringLiteral("H010")) << vHlavicce;
        EXPECT_EQ(polozek(id), 2) << vHlavicce;
        // The counter is set back to 10, so the next pass again expects H010.
        execute(QStringLiteral("UPDATE UctenkyDodavatel SET hotCislo=10 WHERE id=:id"), {{QStringLiteral("id"), d}});
    }

    // The triggers and the exception are dropped, so later tests on the shared database save
    // normally.
    execute(QStringLiteral("DROP TRIGGER test_ulozeni_ukon"));
    execute(QStringLiteral("DROP TRIGGER test_ulozeni_doklad"));
    execute(QStringLiteral("DROP EXCEPTION test_ulozeni"));
}

TEST_F(UlozeniDokladuTest, RefusesASaveWithoutRowOrItems)
{
    const int d = dodavatel();
    EXPECT_THROW(m_ulozeni.uloz(0, zadani(d, Platba::Hotove, {polozka(1, "1,00", "0,83", "0,17")})), db::Error);
    int id = 0;
    m_ulozeni.getDokladID(id, d);
    // An empty item list is refused as well, and the counters stay at 10 and 20.
    EXPECT_THROW(m_ulozeni.uloz(id, zadani(d, Platba::Hotove, {})), db::Error);
    EXPECT_EQ(citace(d), QStringLiteral("10|20"));
}

// Another workstation's save that is still running holds the next ids
// unseen: this save steps past them instead of failing on the key.
TEST_F(UlozeniDokladuTest, StepsPastRowsAnotherWorkstationReserved)
{
    const int d = dodavatel();
    int id = 0;
    m_ulozeni.getDokladID(id, d);

    db::Connection druha;
    // The second connection goes through the server with its own transaction, so its inserts stay
    // uncommitted and unseen while this save runs.
    druha.connect(database().params(testsupport::TestDatabase::Mode::Server));
    db::Transaction cizi(druha);
    for (const char* tabulka : {"UctenkyUkon", "UctenkyFaTexty", "UctenkyDoklad"}) {
        db::Query q(druha);
        // Each table gets one row at MAX(id) + 1, which takes the id this save would most likely
        // choose next.
        q.setSql(QStringLiteral("INSERT INTO %1 (id) SELECT MAX(id) + 1 FROM %1").arg(QLatin1String(tabulka)));
        q.prepare();
        q.execute();
    }

    auto z = zadani(d, Platba::Hotove, {polozka(1, "100,00", "82,64", "17,36")});
    z.poznamka = QStringLiteral("Poznámka");
    EXPECT_EQ(m_ulozeni.uloz(id, z), QStringLiteral("H010"));
    EXPECT_EQ(polozek(id), 1);

    int dalsi = 0;
    // The next reservation gets a new row, not the one just saved.
    m_ulozeni.getDokladID(dalsi, d);
    EXPECT_NE(dalsi, id);
}

TEST_F(UlozeniDokladuTest, DeveloperLogOfTheReservation)
{
    testsupport::TempProgramDir slozka;
    settings::DataModul dataModul(slozka.path());
    // The developer log is switched on only for this data module, so other tests write no log.
    dataModul.nastaveni().VyvojovyLog = true;
    UlozeniDokladu ulozeni(firebird().connection(), &dataModul);
    const int d = dodavatel();
    int id = 0;
    ulozeni.getDokladID(id, d);
    // The second call finds the id already set and writes nothing more to the log.
    ulozeni.getDokladID(id, d); // nothing more: the row is kept

    QFile soubor(dataModul.cestaLadeni());
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    // The log is Windows-1250 text with CRLF line ends, and empty lines are dropped before the
    // four expected lines are compared.
    QStringList radky = common::fromWin1250(soubor.readAll()).split(QStringLiteral("\r\n"));
    radky.removeAll(QString());
    EXPECT_EQ(radky,
              (QStringList{"[GetDokladID]", "-------------", "DokladID : " + QString::number(id),
                           "Dodavatel: " + QString::number(d)}));
}

} // namespace
