// Invoicing over a demo station database: every test gathers the waiting
// account documents of a customer of its own.
#include "StationTest.h"

#include "documents/CiselnaRada.h"
#include "documents/Fakturace.h"

#include "support/TestDocuments.h"

#include <stdexcept>

using documents::Fakturace;
using documents::RadekFaktury;
using testsupport::DocumentSpec;
using testsupport::ItemSpec;

namespace {

// The supplier of every basis and of the Fakturace instance. Its invoice counter is read from row
// 1 of UctenkyDodavatel.
constexpr int kDodavatel = 1;

class FakturaceTest : public StationTest<30, db::schema::kRequiredReceiptsVersion>
{
protected:
    // Each call inserts a new customer (5000, 5001, ...) from the shared counter, so tests on the
    // same database never see each other's bases.
    int zakaznik()
    {
        const int id = 5000 + s_dalsi++;
        execute(QStringLiteral("INSERT INTO Customer (id, lastName, street, city, postCode, ico, active_)"
                               " VALUES (:id, :jmeno, 'Dlouhá 1', 'Brno', '60200', '12345678', 1)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("jmeno"), QStringLiteral("Odběratel %1").arg(id)}});
        return id;
    }

    // Inserts a basis with payment kind 1 for the supplier and the given customer. A second basis
    // of one customer is given its own number, such as PF002.
    int podklad(int customer, std::vector<ItemSpec> items, const QString& cislo = QStringLiteral("PF001"))
    {
        DocumentSpec doc;
        doc.supplier = kDodavatel;
        doc.customer = customer;
        doc.payment = 1;
        doc.number = cislo;
        doc.items = std::move(items);
        return testsupport::insertDocument(firebird().connection(), doc);
    }

    // The same invoice input for every test: issued and supplied on 20.3.2026 and due on 3.4.2026.
    documents::TiskFakturyData zadani(int customer) const
    {
        documents::TiskFakturyData d;
        d.DodavatelID = kDodavatel;
        d.ZakaznikID = customer;
        d.TextFaktury = QStringLiteral("Za období od 14.3.2026 do 14.3.2026 vám fakturujeme:");
        d.DatumVystaveni = d.DatumPlneni = QDate(2026, 3, 20);
        d.DatumSplatnosti = QDate(2026, 4, 3);
        return d;
    }

    // Returns the named columns of one document as a single text, in the "a|b|c" form the
    // expectations compare against.
    QString doklad(int id, const char* sloupce)
    {
        return row(QStringLiteral("SELECT %1 FROM UctenkyDoklad WHERE id=:id").arg(QLatin1String(sloupce)),
                   {{QStringLiteral("id"), id}});
    }

    // The invoice counter of supplier 1. Each created invoice must raise it by exactly one.
    int fakCislo() { return row(QStringLiteral("SELECT fakCislo FROM UctenkyDodavatel WHERE id=1")).toInt(); }

    // Gives each line as "position:description", so the tests can compare orders as text.
    static QStringList popisy(const std::vector<RadekFaktury>& radky)
    {
        QStringList texty;
        for (const RadekFaktury& r : radky)
            texty << QStringLiteral("%1:%2").arg(r.poradi).arg(r.popis);
        return texty;
    }

    Fakturace m_fakturace{firebird(), kDodavatel};
    // An inline static member, so the counter keeps running across tests and the customer ids stay
    // distinct for the whole run.
    static inline int s_dalsi = 0;
};

TEST_F(FakturaceTest, TwoBasesOfFiveHundredMakeOneInvoiceOfAThousand)
{
    const int c = zakaznik();
    const int vuz = testsupport::insertVehicle(firebird().connection(), QStringLiteral("7B12345"),
                                               QStringLiteral("TMBJJ7NE1F0123456"));
    const int a = podklad(c, {{.vehicle = vuz, .price = QStringLiteral("500,00")}});
    const int b = podklad(c, {{.vehicle = vuz, .price = QStringLiteral("500,00")}}, QStringLiteral("PF002"));
    // The counter is read before invoicing. The variable symbol must be that earlier value, padded
    // to the width of the symbol.
    const int pred = fakCislo();
    m_fakturace.oznacitRadky(c);
    ASSERT_EQ(m_fakturace.radky(c).size(), 2u);

    const auto faktura = m_fakturace.vytvorit(zadani(c), 10);
    ASSERT_TRUE(faktura);
    EXPECT_EQ(fakCislo(), pred + 1);
    EXPECT_EQ(faktura->varSymbol, documents::CiselnaRada::FormatujCislo(pred, faktura->varSymbol.size()));
    // The two bases of 500,00 give one invoice of 1000,00 with the vehicle's registration mark,
    // and each basis keeps its own total but becomes invoiced and hidden.
    EXPECT_EQ(doklad(faktura->id, "celkem, celkemFloat, platba, fakturovano, viditelne, regZnacka, varSymbol, doklad"),
              QStringLiteral("1000,00|1000,00|1|1|1|7B12345|%1|%2").arg(faktura->varSymbol, faktura->cislo));
    for (const int podkladId : {a, b})
        EXPECT_EQ(doklad(podkladId, "fakturovano, viditelne, celkem"), QStringLiteral("1|0|500,00"));
    // The invoice gets both items, none left selected, and each item points back through podkladFa
    // to the basis it came from.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*), SUM(selected), MIN(podkladFa), MAX(podkladFa) FROM UctenkyUkon"
                                 " WHERE doklad=:id"),
                  {{QStringLiteral("id"), faktura->id}}),
              QStringLiteral("2|0|%1|%2").arg(std::min(a, b)).arg(std::max(a, b)));
    EXPECT_TRUE(m_fakturace.radky(c).empty());
    // A second run finds nothing to invoice, returns nothing and leaves the counter where it was.
    EXPECT_FALSE(m_fakturace.vytvorit(zadani(c), 10)) << "nothing left to invoice";
    EXPECT_EQ(fakCislo(), pred + 1);
}

TEST_F(FakturaceTest, APartlyChosenBasisStaysWaitingWithTheRest)
{
    const int c = zakaznik();
    const int p
        = podklad(c, {{.price = QStringLiteral("300,00")}, {.description = 2, .price = QStringLiteral("500,00")}});
    m_fakturace.oznacitRadky(c);
    const std::vector<RadekFaktury> radky = m_fakturace.radky(c);
    ASSERT_EQ(radky.size(), 2u);
    m_fakturace.prepnoutVyber(radky[1].id);

    const auto faktura = m_fakturace.vytvorit(zadani(c), 10);
    ASSERT_TRUE(faktura);
    EXPECT_EQ(doklad(faktura->id, "celkem, celkemFloat"), QStringLiteral("300,00|300,00"));
    EXPECT_EQ(doklad(p, "celkem, celkemFloat, fakturovano, viditelne"), QStringLiteral("500,00|500,00|0|1"));
    const std::vector<RadekFaktury> zbytek = m_fakturace.radky(c);
    ASSERT_EQ(zbytek.size(), 1u);
    EXPECT_EQ(zbytek[0].cenaSDPH, common::Money::fromCrowns(500));

    // The rest invoiced later closes the basis.
    m_fakturace.prepnoutVyber(zbytek[0].id);
    ASSERT_TRUE(m_fakturace.vytvorit(zadani(c), 10));
    EXPECT_EQ(doklad(p, "fakturovano, viditelne"), QStringLiteral("1|0"));
}

TEST_F(FakturaceTest, RegistrationNumberOnlyForOneVehicle)
{
    const int prvni
        = testsupport::insertVehicle(firebird().connection(), QStringLiteral("1AB0001"), QStringLiteral("VIN0001"));
    const int druhy
        = testsupport::insertVehicle(firebird().connection(), QStringLiteral("1AB0002"), QStringLiteral("VIN0002"));
    struct Pripad
    {
        std::vector<int> vozidla;
        const char* regZnacka;
    };
    // A vehicle id of 0 adds a line without a vehicle. The mark appears only in the first case,
    // where every line with a vehicle has the same one; two different vehicles or no vehicle at
    // all leave it empty.
    for (const Pripad& p : {Pripad{{prvni, prvni, 0}, "1AB0001"}, Pripad{{prvni, druhy}, ""}, Pripad{{0}, ""}}) {
        const int c = zakaznik();
        std::vector<ItemSpec> items;
        for (const int v : p.vozidla)
            items.push_back({.vehicle = v});
        podklad(c, items);
        m_fakturace.oznacitRadky(c);
        const auto faktura = m_fakturace.vytvorit(zadani(c), 10);
        ASSERT_TRUE(faktura);
        EXPECT_EQ(doklad(faktura->id, "regZnacka"), QLatin1String(p.regZnacka)) << p.vozidla.size();
    }
}

TEST_F(FakturaceTest, ATextLineTakesThePositionOfTheLineItPrecedes)
{
    const int c = zakaznik();
    podklad(c, {{.description = 1}, {.description = 2}, {.description = 3}});
    const std::vector<RadekFaktury> radky = m_fakturace.radky(c);
    ASSERT_EQ(radky.size(), 3u);
    const QStringList pred = popisy(radky);

    // Inserted before radky[1], the text takes position 2 and every later line moves up by one.
    // replace(0, 1, ...) rewrites the leading digit, which works because the positions stay single
    // digits. The blanks around the text are trimmed.
    const auto id = m_fakturace.vlozitText(radky, radky[1], QStringLiteral("  Servisní práce:  "));
    ASSERT_TRUE(id);
    const std::vector<RadekFaktury> po = m_fakturace.radky(c);
    ASSERT_EQ(po.size(), 4u);
    EXPECT_EQ(po[1].id, *id);
    EXPECT_TRUE(po[1].jeText());
    EXPECT_EQ(po[1].cena, QString());
    EXPECT_EQ(popisy(po),
              (QStringList{pred[0], QStringLiteral("2:Servisní práce:"), QString(pred[1]).replace(0, 1, u'3'),
                           QString(pred[2]).replace(0, 1, u'4')}));
    // A text of blanks only inserts nothing.
    EXPECT_FALSE(m_fakturace.vlozitText(po, po[0], QStringLiteral("   ")));

    // Moving swaps positions; the order, the choice and the text stay for the next opening.
    m_fakturace.prohoditPoradi(po[1].id, po[2].id);
    m_fakturace.prepnoutVyber(po[3].id);
    Fakturace znovu(firebird(), kDodavatel);
    znovu.oznacitRadky(c);
    const std::vector<RadekFaktury> pak = znovu.radky(c);
    ASSERT_EQ(pak.size(), 4u);
    EXPECT_EQ(pak[1].id, po[2].id);
    EXPECT_EQ(pak[2].id, *id);
    EXPECT_FALSE(pak[3].selected);

    const auto faktura = znovu.vytvorit(zadani(c), 10);
    ASSERT_TRUE(faktura);
    // po[3] is left out, so the invoice holds three items in position order: two lines with faText
    // 0, then the text line with its own text row.
    EXPECT_EQ(row(QStringLiteral("SELECT LIST(faText, ',') FROM (SELECT faText FROM UctenkyUkon WHERE doklad=:id"
                                 " ORDER BY poradi)"),
                  {{QStringLiteral("id"), faktura->id}}),
              QStringLiteral("0,0,%1").arg(po[1].faText));
}

// Each basis numbers its own items from 1: the listing makes the positions
// distinct, so a text line can go between the lines of two bases.
TEST_F(FakturaceTest, LinesOfTwoBasesGetDistinctPositions)
{
    const int c = zakaznik();
    podklad(c, {{.description = 1}, {.description = 2}});
    podklad(c, {{.description = 3}}, QStringLiteral("PF002"));
    const std::vector<RadekFaktury> radky = m_fakturace.radky(c);
    ASSERT_EQ(radky.size(), 3u);
    // The listing numbers 1, 2, 3 across the two bases, although the second basis started again
    // from 1.
    EXPECT_EQ((std::vector<int>{radky[0].poradi, radky[1].poradi, radky[2].poradi}), (std::vector<int>{1, 2, 3}));
    const auto text = m_fakturace.vlozitText(radky, radky[2], QStringLiteral("Druhý podklad:"));
    const std::vector<RadekFaktury> po = m_fakturace.radky(c);
    ASSERT_EQ(po.size(), 4u);
    // The text goes in front of the first line of the second basis, and that line moves to index
    // 3.
    EXPECT_EQ(po[2].id, *text);
    EXPECT_EQ(po[3].id, radky[2].id);
}

TEST_F(FakturaceTest, AFailureInTheMiddleLeavesNothing)
{
    const int c = zakaznik();
    const int p = podklad(c, {{.price = QStringLiteral("300,00")}, {.price = QStringLiteral("500,00")}});
    const std::vector<RadekFaktury> radky = m_fakturace.radky(c);
    m_fakturace.prepnoutVyber(radky[1].id);
    const int cislo = fakCislo();
    const int doklady = count(QStringLiteral("UctenkyDoklad"));
    const int objednavky = count(QStringLiteral("UctenkyObjednavky"));
    const int texty = count(QStringLiteral("UctenkyFaTexty"));
    documents::TiskFakturyData d = zadani(c);
    // The order number and a text not yet stored make vytvorit write to UctenkyObjednavky and
    // UctenkyFaTexty too, so the counts of those tables are checked as well.
    d.Objednavka = QStringLiteral("OBJ-77");
    d.TextFaktury = QStringLiteral("Text, který dosud nikde není");

    // The callback gets each step number and throws at steps 2, 6 and 8. After every throw, the
    // counter, all three tables, the basis total of 800,00 and its unlinked items must be just as
    // they were. Only then does a run without a callback succeed and take the next number.
    for (const int krok : {2, 6, 8}) {
        EXPECT_THROW(m_fakturace.vytvorit(d, 10,
                                          [krok](int k, const QString&) {
                                              if (k == krok)
                                                  throw std::runtime_error("přerušeno");
                                          }),
                     std::runtime_error);
        EXPECT_EQ(fakCislo(), cislo) << krok;
        EXPECT_EQ(count(QStringLiteral("UctenkyDoklad")), doklady) << krok;
        EXPECT_EQ(count(QStringLiteral("UctenkyObjednavky")), objednavky) << krok;
        EXPECT_EQ(count(QStringLiteral("UctenkyFaTexty")), texty) << krok;
        EXPECT_EQ(doklad(p, "celkem, fakturovano"), QStringLiteral("800,00|0")) << krok;
        EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM UctenkyUkon WHERE doklad=:p AND podkladFa IS NULL"),
                      {{QStringLiteral("p"), p}}),
                  QStringLiteral("2"))
            << krok;
    }
    ASSERT_TRUE(m_fakturace.vytvorit(d, 10));
    EXPECT_EQ(fakCislo(), cislo + 1);
}

TEST_F(FakturaceTest, ASharedTextRowOutlivesTheTextLine)
{
    const int c = zakaznik();
    // Text row 7001 is also the note of another document, which makes it shared.
    execute(QStringLiteral("INSERT INTO UctenkyFaTexty (id, popis) VALUES (7001, 'Děkujeme za návštěvu')"));
    DocumentSpec uctenka;
    uctenka.note = 7001;
    testsupport::insertDocument(firebird().connection(), uctenka);
    podklad(c, {{}, {}});

    struct Pripad
    {
        const char* text;
        bool zustava;
    };
    // A text equal to the shared row reuses row 7001, and that row survives the removal of the
    // line. A new text gets its own row, which goes away with the line.
    for (const Pripad& p : {Pripad{"Děkujeme za návštěvu", true}, Pripad{"Jen pro tuto fakturu", false}}) {
        const std::vector<RadekFaktury> radky = m_fakturace.radky(c);
        const auto id = m_fakturace.vlozitText(radky, radky[0], QString::fromUtf8(p.text));
        ASSERT_TRUE(id);
        // Index 0 is the new text line, because it was inserted before the first line.
        const int faText = m_fakturace.radky(c)[0].faText;
        if (p.zustava) {
            EXPECT_EQ(faText, 7001);
        }
        m_fakturace.odebratText(*id);
        EXPECT_EQ(m_fakturace.radky(c).size(), 2u);
        EXPECT_EQ(
            row(QStringLiteral("SELECT COUNT(*) FROM UctenkyFaTexty WHERE id=:id"), {{QStringLiteral("id"), faText}}),
            p.zustava ? QStringLiteral("1") : QStringLiteral("0"))
            << p.text;
    }
}

} // namespace
