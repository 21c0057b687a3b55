/*
 * Google Test suite that calls the revenue-closing service UzaverkaTrzeb directly on the
 * ClosingStation database: the detailed list, the VAT breakdown, the daily view, the report rows,
 * the sort clause and the operator list. Each test writes its documents with doc and queries
 * supplier 1 over brezen(). The results are flattened into strings with radky and den, so one
 * EXPECT_EQ checks texts, counts and amounts together. A default item costs 1210,00 at 21 %, which
 * the breakdown splits into a base of 1000,00 and VAT of 210,00.
 */
#include "ClosingStation.h"

#include "statistics/UzaverkaTrzeb.h"

#include "db/schema/ProgramIndexes.h"
#include "settings/Prava.h"
#include "settings/Uzivatel.h"

#include <QStringList>

namespace {

using statistics::DenPrehledu;
using statistics::RadekRozpisu;
using statistics::RadekUzaverky;
using statistics::UzaverkaFiltr;
using statistics::UzaverkaTrzeb;

const QDate kOd(2026, 3, 1);
const QDate kDo(2026, 3, 31);

UzaverkaFiltr brezen()
{
    UzaverkaFiltr f;
    f.DatumOd = kOd;
    f.DatumDo = kDo;
    return f;
}

// "popis|kategorie|pocet|cena|celkem|sazba|platbaPopis" per row.
QStringList radky(const std::vector<RadekUzaverky>& seznam)
{
    // Each arg fills the lowest remaining placeholders, so the two-argument calls fill %1 %2 and
    // %4 %5 in order.
    QStringList out;
    for (const RadekUzaverky& r : seznam)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(r.popis, r.kategorie.trimmed())
                   .arg(r.pocet)
                   .arg(r.cena, r.celkem)
                   .arg(r.sazbaDPH)
                   .arg(r.platbaPopis);
    return out;
}

// "typ|druhPlatby|sazba|zaklad|dph|celkem" per row.
QStringList radky(const std::vector<RadekRozpisu>& rozpis)
{
    QStringList out;
    for (const RadekRozpisu& r : rozpis)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(r.typ)
                   .arg(r.druhPlatby, r.sazba.trimmed(), r.zaklad, r.dph, r.celkem);
    return out;
}

// Sorting makes the comparison independent of the service's row order wherever a test does not
// check that order.
QStringList setridene(QStringList list)
{
    list.sort();
    return list;
}

// DenPrehledu::text formats each amount, and the columns are joined with '|' after the date.
QString den(const DenPrehledu& d)
{
    return QStringList{d.datum,
                       DenPrehledu::text(d.hotovost),
                       DenPrehledu::text(d.karta),
                       DenPrehledu::text(d.faktura),
                       DenPrehledu::text(d.podklad),
                       DenPrehledu::text(d.dph),
                       DenPrehledu::text(d.celkem)}
        .join(QLatin1Char('|'));
}

class UzaverkaTrzebTest : public ClosingStation
{
protected:
    // Constructed with each test object, on the connection shared by the whole program.
    UzaverkaTrzeb sluzba{connection()};

    // One document of each kind, with one item of 1210,00 Kč each.
    void ctyriDruhy()
    {
        doc({.platba = Platba::Hotove});
        doc({.platba = Platba::Kartou});
        doc({.platba = Platba::Faktura, .fakturovano = false});
        doc({.platba = Platba::Faktura, .fakturovano = true});
    }

    // The id of the rate, added when the station's table lacks it.
    static int sazba(int procento, bool platna)
    {
        // MIN(id) picks the lowest id with that percentage; when there is none it is NULL, and
        // value returns an empty string.
        const QString sql = QStringLiteral("SELECT MIN(id) FROM UctenkySazbaDPH WHERE sazba=%1").arg(procento);
        // A missing rate is added with the next id after the largest one, and its platne value
        // comes from platna.
        if (value(sql).isEmpty())
            execute(QStringLiteral("INSERT INTO UctenkySazbaDPH (id, popis, sazba, platne)"
                                   " SELECT MAX(id) + 1, '%1 %', %1, %2 FROM UctenkySazbaDPH")
                        .arg(procento)
                        .arg(platna ? 1 : 0));
        // The rate is read again so that one just added returns its new id.
        return value(sql).toInt();
    }

    // The fixture writes items of rates it does not know without VAT: split them by the rate.
    static void rozdelitDph(int sazbaId, int procento)
    {
        // The base comes first: 1120,00 at 12 % gives 1120*100/112 = 1000, and the VAT update then
        // takes the rest, 120, so the two updates must stay in this order.
        execute(QStringLiteral("UPDATE UctenkyUkon SET cenaBezDPHFloat=cenaSDPHFloat*100/%1 WHERE sazbaDPH=%2")
                    .arg(100 + procento)
                    .arg(sazbaId));
        execute(QStringLiteral("UPDATE UctenkyUkon SET DPHFloat=cenaSDPHFloat-cenaBezDPHFloat WHERE sazbaDPH=%1")
                    .arg(sazbaId));
    }
};

TEST_F(UzaverkaTrzebTest, DetailedListGroupsByPaymentKindAndMergesCashWithCard)
{
    // Cash gets two default items, and card gets one default item plus one popis 9 item at 242,00;
    // each of the two invoice documents gets one item.
    doc({.items = {Item{}, Item{}}});
    doc({.platba = Platba::Kartou, .items = {Item{}, Item{.popis = 9, .cena = QStringLiteral("242,00")}}});
    doc({.platba = Platba::Faktura});
    doc({.platba = Platba::Faktura, .fakturovano = true});

    // An empty sort column gives the default order, which puts the popis 9 row first.
    const std::vector<RadekUzaverky> oddelene = sluzba.podrobnySeznam(brezen(), 1, QString(), QStringLiteral("ASC"));
    EXPECT_EQ(setridene(radky(oddelene)),
              QStringList({"Kontrola seřízení světlometů|M1|1|242.00 Kč|242.00 Kč|21|Kartou",
                           "Technická prohlídka pravidelná|M1|1|1210.00 Kč|1210.00 Kč|21|Faktura",
                           "Technická prohlídka pravidelná|M1|1|1210.00 Kč|1210.00 Kč|21|Faktura",
                           "Technická prohlídka pravidelná|M1|1|1210.00 Kč|1210.00 Kč|21|Kartou",
                           "Technická prohlídka pravidelná|M1|2|1210.00 Kč|2420.00 Kč|21|Hotově"}));
    ASSERT_EQ(oddelene.size(), 5u);
    EXPECT_EQ(oddelene[0].popis, "Kontrola seřízení světlometů");

    UzaverkaFiltr spolu = brezen();
    // HotKarta merges cash and card, so their rows of the same item become one row with a count of
    // 3 under "Hotovost".
    spolu.HotKarta = true;
    const std::vector<RadekUzaverky> sloucene
        = sluzba.podrobnySeznam(spolu, 1, QStringLiteral("POCET"), QStringLiteral("DESC"));
    ASSERT_EQ(sloucene.size(), 4u);
    EXPECT_EQ(sloucene[0].pocet, 3);
    EXPECT_EQ(setridene(radky(sloucene)),
              QStringList({"Kontrola seřízení světlometů|M1|1|242.00 Kč|242.00 Kč|21|Hotovost",
                           "Technická prohlídka pravidelná|M1|1|1210.00 Kč|1210.00 Kč|21|Faktura",
                           "Technická prohlídka pravidelná|M1|1|1210.00 Kč|1210.00 Kč|21|Faktura",
                           "Technická prohlídka pravidelná|M1|3|1210.00 Kč|3630.00 Kč|21|Hotovost"}));
    // A merged row has no single payment kind, so platba stays empty.
    EXPECT_FALSE(sloucene.front().platba.has_value());
}

// The detailed list joins vehicle, category and rate; the group rows and the
// daily view need the rate only; the subtotals and the total need neither.
TEST_F(UzaverkaTrzebTest, ItemsWithoutVehicleCategoryOrRateAreCountedInTheSubtotalsOnly)
{
    execute(QStringLiteral("INSERT INTO Vehicle (id, registrationNumber, vin, mark, markType, category, type_, design)"
                           " VALUES (500, '9X99999', '', 1, 1, 777, 1, 0)"));
    doc({.items = {Item{}, Item{.vehicle = 4999},                          // no such vehicle
                   Item{.vehicle = 500},                                   // a category that does not exist
                   Item{.sazba = 99, .cena = QStringLiteral("100,00")}}}); // a rate that does not exist

    // Only the first item joins vehicle, category and rate, so the detailed list has one row.
    EXPECT_EQ(radky(sluzba.podrobnySeznam(brezen(), 1, QString(), QStringLiteral("ASC"))),
              QStringList({"Technická prohlídka pravidelná|M1|1|1210.00 Kč|1210.00 Kč|21|Hotově"}));
    // The 21 % row sums the three items of that rate, 3000,00 and 630,00. The rate-99 item of
    // 100,00 has no VAT and shows up only in the subtotal and the total, 3100,00.
    EXPECT_EQ(radky(sluzba.rozpisDph(brezen(), 1)),
              QStringList({"0|Hotovost|21 %|3000.00 Kč|630.00 Kč|3630.00 Kč",
                           "1|Hotově včetně platby kartou||3100.00 Kč|630.00 Kč|3730.00 Kč",
                           "2|Celkem tržby||3100.00 Kč|630.00 Kč|3730.00 Kč"}));
    const statistics::DenniPrehled prehled = sluzba.denniPrehled(brezen(), 1);
    ASSERT_EQ(prehled.dny.size(), 1u);
    // The daily view needs only the rate, so it holds the three 21 % items: 3630,00.
    EXPECT_EQ(den(prehled.dny[0]), "10.3.2026|3000,00 Kč|0,00 Kč|0,00 Kč|0,00 Kč|630,00 Kč|3630,00 Kč");
}

TEST_F(UzaverkaTrzebTest, CancelledDocumentsOtherSuppliersAndOtherPeriodsCountNowhere)
{
    doc({});
    doc({.storno = true});
    doc({.platba = Platba::Faktura, .storno = true});
    doc({.dodavatel = 2});
    doc({.datum = QDate(2026, 4, 1)});

    // Only the first document counts; the cancelled ones, the supplier 2 document and the document
    // after the period are all left out.
    EXPECT_EQ(radky(sluzba.podrobnySeznam(brezen(), 1, QString(), QStringLiteral("ASC"))).size(), 1);
    EXPECT_EQ(radky(sluzba.rozpisDph(brezen(), 1)).last(), "2|Celkem tržby||1000.00 Kč|210.00 Kč|1210.00 Kč");
    EXPECT_EQ(sluzba.denniPrehled(brezen(), 1).dny.size(), 1u);
}

// The period takes items by their own date, the daily view shows them under
// their document's date.
TEST_F(UzaverkaTrzebTest, AnItemOfThePeriodOnADocumentOutsideItCountsUnderTheDocumentsDate)
{
    // Only the first item falls in the period, while the document itself is dated before the
    // period.
    doc({.datum = QDate(2026, 2, 27), .items = {Item{.datum = QDate(2026, 3, 2)}, Item{.datum = QDate(2026, 2, 27)}}});

    EXPECT_EQ(radky(sluzba.podrobnySeznam(brezen(), 1, QString(), QStringLiteral("ASC"))),
              QStringList({"Technická prohlídka pravidelná|M1|1|1210.00 Kč|1210.00 Kč|21|Hotově"}));
    const statistics::DenniPrehled prehled = sluzba.denniPrehled(brezen(), 1);
    ASSERT_EQ(prehled.dny.size(), 1u);
    EXPECT_EQ(prehled.dny[0].datum, "27.2.2026");
}

TEST_F(UzaverkaTrzebTest, SubtotalsFollowTheTickedBoxes)
{
    ctyriDruhy();
    // Each case sets the five boxes and lists the subtotal rows (typ 1) it expects, each given as
    // payment text and base.
    struct Pripad
    {
        const char* nazev;
        bool hotovost, karta, hotKarta, faktura, podklad;
        QStringList souhrny;
    };
    const QString hotove = QStringLiteral("Hotově včetně platby kartou|2000.00 Kč");
    const QString fakturace = QStringLiteral("Fakturace včetně nevystavených faktur|");
    // The cash subtotal appears only with both cash and card, whether ticked apart or merged, and
    // reads 2000,00. The invoiced subtotal appears whenever not-invoiced is ticked: 1000,00 alone,
    // or 2000,00 together with invoiced.
    const Pripad pripady[] = {
        {"cash and card ticked", true, true, false, false, false, {hotove}},
        {"cash and card merged", false, false, true, false, false, {hotove}},
        {"cash alone", true, false, false, false, false, {}},
        {"card alone", false, true, false, false, false, {}},
        {"not invoiced without invoiced", false, false, false, false, true, {fakturace + "1000.00 Kč"}},
        {"invoiced alone", false, false, false, true, false, {}},
        {"all", true, true, false, true, true, {hotove, fakturace + "2000.00 Kč"}},
    };
    for (const Pripad& p : pripady) {
        UzaverkaFiltr f = brezen();
        f.Hotovost = p.hotovost;
        f.Karta = p.karta;
        f.HotKarta = p.hotKarta;
        f.Faktura = p.faktura;
        f.Podklad = p.podklad;
        QStringList souhrny;
        for (const RadekRozpisu& r : sluzba.rozpisDph(f, 1))
            if (r.typ == 1)
                souhrny << r.druhPlatby + QLatin1Char('|') + r.zaklad;
        // The case name is streamed into the failure message.
        EXPECT_EQ(souhrny, p.souhrny) << p.nazev;
    }
}

TEST_F(UzaverkaTrzebTest, BreakdownRunsCashCardInvoicedNotInvoicedByRate)
{
    ctyriDruhy();
    // An extra cash item at rate 1, 50,00 with no VAT, gives the 0 % row before the 21 % row.
    doc({.items = {Item{.sazba = 1, .cena = QStringLiteral("50,00")}}});

    // The typ 0 rows run cash, card, invoiced and not invoiced, each ordered by rate; the typ 1
    // subtotals follow, then the typ 2 total, whose base is 2050,00 + 2000,00 = 4050,00.
    EXPECT_EQ(
        radky(sluzba.rozpisDph(brezen(), 1)),
        QStringList({"0|Hotovost|0 %|50.00 Kč|0.00 Kč|50.00 Kč", "0|Hotovost|21 %|1000.00 Kč|210.00 Kč|1210.00 Kč",
                     "0|Platba kartou|21 %|1000.00 Kč|210.00 Kč|1210.00 Kč",
                     "0|Fakturace|21 %|1000.00 Kč|210.00 Kč|1210.00 Kč",
                     "0|Nefakturované úkony|21 %|1000.00 Kč|210.00 Kč|1210.00 Kč",
                     "1|Hotově včetně platby kartou||2050.00 Kč|420.00 Kč|2470.00 Kč",
                     "1|Fakturace včetně nevystavených faktur||2000.00 Kč|420.00 Kč|2420.00 Kč",
                     "2|Celkem tržby||4050.00 Kč|840.00 Kč|4890.00 Kč"}));
}

// One row per rate the period uses, by the rate's number ("5 %" before
// "12 %", whatever the labels or ids say); the sums add up to the totals.
TEST_F(UzaverkaTrzebTest, BreakdownHasOneRowPerRateInTheOrderOfTheRates)
{
    // sazba adds 12 % and 5 % when they are missing; the 5 % rate is stored as not valid and still
    // counts.
    const int dvanact = sazba(12, true);
    const int pet = sazba(5, false); // an old station's rate
    doc({.items = {Item{.sazba = dvanact, .cena = QStringLiteral("1120,00")}, Item{},
                   Item{.sazba = pet, .cena = QStringLiteral("105,00")}}});
    doc({.items = {Item{.sazba = dvanact, .cena = QStringLiteral("560,00")}}});
    doc({.platba = Platba::Kartou, .items = {Item{.sazba = dvanact, .cena = QStringLiteral("224,00")}}});
    // Worked: 1120,00 + 560,00 at 12 % give a base of 1500,00 and VAT of 180,00, 105,00 at 5 %
    // gives 100,00 and 5,00, and the card's 224,00 gives 200,00 and 24,00. With the 21 % item the
    // bases add to 2800,00 and the VAT to 419,00.
    rozdelitDph(dvanact, 12);
    rozdelitDph(pet, 5);

    EXPECT_EQ(
        radky(sluzba.rozpisDph(brezen(), 1)),
        QStringList({"0|Hotovost|5 %|100.00 Kč|5.00 Kč|105.00 Kč", "0|Hotovost|12 %|1500.00 Kč|180.00 Kč|1680.00 Kč",
                     "0|Hotovost|21 %|1000.00 Kč|210.00 Kč|1210.00 Kč",
                     "0|Platba kartou|12 %|200.00 Kč|24.00 Kč|224.00 Kč",
                     "1|Hotově včetně platby kartou||2800.00 Kč|419.00 Kč|3219.00 Kč",
                     "2|Celkem tržby||2800.00 Kč|419.00 Kč|3219.00 Kč"}));
}

TEST_F(UzaverkaTrzebTest, DailyViewAddsTheKindsOfEachDayAndTheColumnTotals)
{
    // One day holds cash, card and invoiced documents, and the other day holds one not-invoiced
    // document.
    doc({.datum = QDate(2026, 3, 2)});
    doc({.platba = Platba::Kartou, .datum = QDate(2026, 3, 2), .items = {Item{.cena = QStringLiteral("1234,50")}}});
    doc({.platba = Platba::Faktura, .fakturovano = true, .datum = QDate(2026, 3, 2)});
    doc({.platba = Platba::Faktura, .datum = QDate(2026, 3, 5)});

    const statistics::DenniPrehled prehled = sluzba.denniPrehled(brezen(), 1);
    ASSERT_EQ(prehled.dny.size(), 2u);
    // The day columns hold bases: the card's 1234,50 is 1020,25 plus 214,25 VAT, so the day's VAT
    // is 210 + 214,25 + 210 = 634,25 and its total 3654,50.
    EXPECT_EQ(den(prehled.dny[0]), "2.3.2026|1000,00 Kč|1020,25 Kč|1000,00 Kč|0,00 Kč|634,25 Kč|3654,50 Kč");
    EXPECT_EQ(den(prehled.dny[1]), "5.3.2026|0,00 Kč|0,00 Kč|0,00 Kč|1000,00 Kč|210,00 Kč|1210,00 Kč");
    // The totals row adds the days, so the VAT is 634,25 + 210,00 = 844,25.
    EXPECT_EQ(den(prehled.soucty), "CELKEM|1000,00 Kč|1020,25 Kč|1000,00 Kč|1000,00 Kč|844,25 Kč|4864,50 Kč");
}

// NUMERIC(10,2) holds 99 999 999.99 at most; a large station passes that in a month.
TEST_F(UzaverkaTrzebTest, SumsAboveOneHundredMillionCrownsAreWhole)
{
    // Three items of 40000000,00 add up to 120000000,00 on one day.
    for (int i = 0; i < 3; ++i)
        doc({.items = {Item{.cena = QStringLiteral("40000000,00")}}});

    EXPECT_EQ(radky(sluzba.podrobnySeznam(brezen(), 1, QString(), QStringLiteral("ASC"))),
              QStringList({"Technická prohlídka pravidelná|M1|3|40000000.00 Kč|120000000.00 Kč|21|Hotově"}));
    // The total of 120000000,00 is past that limit, and it splits into a base of 120000000 / 1,21
    // = 99173553,72 and VAT of 20826446,28.
    EXPECT_EQ(radky(sluzba.rozpisDph(brezen(), 1)).last(),
              "2|Celkem tržby||99173553.72 Kč|20826446.28 Kč|120000000.00 Kč");
    EXPECT_EQ(den(sluzba.denniPrehled(brezen(), 1).soucty),
              "CELKEM|99173553,72 Kč|0,00 Kč|0,00 Kč|0,00 Kč|20826446,28 Kč|120000000,00 Kč");
}

TEST_F(UzaverkaTrzebTest, NoBoxTickedLeavesOnlyAnEmptyTotal)
{
    ctyriDruhy();
    UzaverkaFiltr f = brezen();
    f.Hotovost = f.Karta = f.Faktura = f.Podklad = false;

    // With all four kind boxes off there are no rows and no days; the daily totals row is still
    // there with zeros, and the breakdown keeps only its typ 2 row, with no amounts.
    EXPECT_TRUE(sluzba.podrobnySeznam(f, 1, QString(), QStringLiteral("ASC")).empty());
    EXPECT_EQ(radky(sluzba.rozpisDph(f, 1)), QStringList({"2|Celkem tržby||||"}));
    const statistics::DenniPrehled prehled = sluzba.denniPrehled(f, 1);
    EXPECT_TRUE(prehled.dny.empty());
    EXPECT_EQ(den(prehled.soucty), "CELKEM|0,00 Kč|0,00 Kč|0,00 Kč|0,00 Kč|0,00 Kč|0,00 Kč");
}

TEST_F(UzaverkaTrzebTest, OperatorAndCategoryFilters)
{
    doc({});
    doc({.items = {Item{.popis = 5, .kategorie = 2}}, .operatorId = 11});
    UzaverkaFiltr f = brezen();
    f.OperatorID = 11;
    // OperatorID 11 keeps only the second document's emission item.
    EXPECT_EQ(radky(sluzba.podrobnySeznam(f, 1, QString(), QStringLiteral("ASC"))),
              QStringList({"Měření emisí - zážehový motor|M1|1|1210.00 Kč|1210.00 Kč|21|Hotově"}));
    f.OperatorID = -1;
    f.KategorieID = 1;
    // With OperatorID -1 and KategorieID 1, the total holds one item of 1210,00.
    EXPECT_EQ(radky(sluzba.rozpisDph(f, 1)).last(), "2|Celkem tržby||1000.00 Kč|210.00 Kč|1210.00 Kč");
}

TEST_F(UzaverkaTrzebTest, SortByAColumnTheListNoLongerGroupsByFallsBackToTheDefaultOrder)
{
    doc({.platba = Platba::Kartou});
    doc({.items = {Item{.popis = 9}}});
    UzaverkaFiltr f = brezen();
    f.HotKarta = true;
    // Chosen while cash and card were apart, kept when they were merged.
    EXPECT_EQ(radky(sluzba.podrobnySeznam(f, 1, QStringLiteral("ud.platba"), QStringLiteral("DESC"))).first(),
              "Kontrola seřízení světlometů|M1|1|1210.00 Kč|1210.00 Kč|21|Hotovost");
    // Only the window's columns reach the statement.
    EXPECT_EQ(UzaverkaTrzeb::razeni(QStringLiteral("1; DROP TABLE x"), QStringLiteral("ASC"), false, true),
              "ORDER BY upu.popis, vc.name");
    // The unknown direction "x" becomes ASC, while a known column passes through.
    EXPECT_EQ(UzaverkaTrzeb::razeni(QStringLiteral("celkemFloat"), QStringLiteral("x"), false, true),
              "ORDER BY celkemFloat ASC");

    f.TriditDle = QStringLiteral("ud.platba");
    // radkySestavy on the same filter still returns both rows.
    EXPECT_EQ(sluzba.radkySestavy(f, 1).size(), 2u);
}

// The report has no payment text: the stored payment sort becomes the column
// it groups by, reversed, so that the report keeps the window's order.
TEST_F(UzaverkaTrzebTest, ReportReplacesThePaymentTextSortInTheRecord)
{
    doc({.platba = Platba::Faktura});
    doc({.items = {Item{.popis = 9}}});
    UzaverkaFiltr f = brezen();
    f.HotKarta = true;
    f.TriditDle = QStringLiteral("PLATBAPOPIS");
    f.SmerTrideni = QStringLiteral("ASC");
    // The window's list is read with the filter's sort as it was before radkySestavy changes it.
    const QStringList okno = radky(sluzba.podrobnySeznam(f, 1, f.TriditDle, f.SmerTrideni));
    // radkySestavy takes the filter by reference and rewrites TriditDle and SmerTrideni in it.
    const std::vector<RadekUzaverky> sestava = sluzba.radkySestavy(f, 1);

    EXPECT_EQ(f.TriditDle, "platbaIdx");
    EXPECT_EQ(f.SmerTrideni, "DESC");
    ASSERT_EQ(sestava.size(), 2u);
    // The report's first row has platbaIdx 1, and the window's first row is the invoice row.
    EXPECT_EQ(sestava[0].platbaIdx, 1);
    EXPECT_TRUE(okno.first().endsWith("|Faktura"));
}

// The closing reads the period's items by their date; the index is made on
// every start that lacks it, and a second start leaves it alone.
TEST_F(UzaverkaTrzebTest, TheItemDateIndexIsMadeOnce)
{
    // The index is created twice, as two program starts would do, and the second call must not add
    // another index.
    db::schema::createProgramIndexes(firebird());
    db::schema::createProgramIndexes(firebird());
    // Counts the index segments on UCTENKYUKON.DATUM across all indices, and exactly one must be
    // found.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s"
                                   " ON s.RDB$INDEX_NAME=i.RDB$INDEX_NAME WHERE i.RDB$RELATION_NAME='UCTENKYUKON'"
                                   " AND s.RDB$FIELD_NAME='DATUM'")),
              "1");
    doc({});
    EXPECT_EQ(radky(sluzba.rozpisDph(brezen(), 1)).last(), "2|Celkem tržby||1000.00 Kč|210.00 Kč|1210.00 Kč");
}

TEST_F(UzaverkaTrzebTest, OperatorListFollowsTheRightAndNeverComesEmpty)
{
    settings::Uzivatel ucetni{11, QStringLiteral("Dvořák Petr"), settings::pravo::kUzaverka, true};
    QStringList jmena;
    // With kUzaverka alone, the list holds just the signed-in user.
    for (const auto& p : sluzba.operatori(1, ucetni))
        jmena << QString::number(p.id) + QLatin1Char(':') + p.text.trimmed();
    EXPECT_EQ(jmena, QStringList({"11:Dvořák Petr"}));

    ucetni.Uroven |= settings::pravo::kJinyUzivatelUzaverky;
    EXPECT_EQ(sluzba.operatori(1, ucetni).size(), 4u); // all users, the administrator and two operators

    // The technician is not linked to the supplier.
    const settings::Uzivatel technik{12, QStringLiteral("svoboda"), settings::pravo::kUzaverka, true};
    // A user who is not linked to the supplier still gets one entry: their own id, with the name
    // stored in the database rather than the login text.
    const auto jen = sluzba.operatori(1, technik);
    ASSERT_EQ(jen.size(), 1u);
    EXPECT_EQ(jen[0].id, 12);
    EXPECT_EQ(jen[0].text, "Svoboda Tomáš");
}

} // namespace
