/*
 * Tests how receipt items are paired with completed inspection jobs, and the earnings per
 * technician that are built from those pairs. The first test calls the static sparovat on lists
 * made by hand. The fixture tests insert documents through doc() and jobs through job() into the
 * ClosingStation database, then run obnovit. obnovit reads both lists for the period, gives up
 * when their sizes differ, pairs them and writes the links back. Reports (vykony, celkem,
 * technici) are then read through the same VykonyTechniku service, which is built on the fixture's
 * connection.
 */
#include "ClosingStation.h"

#include "statistics/VykonyTechniku.h"

#include <QStringList>

namespace {

using statistics::SeznamDokladu;
using statistics::SeznamProhlidek;
using statistics::VykonyTechniku;
using testsupport::records::Job;

const QDate kDen(2026, 3, 10);

// Joins the five fields of each row with | and sorts the lines, so a comparison does not depend on
// the order in which the rows come back.
QStringList mrizka(const std::vector<statistics::RadekVykonu>& radky)
{
    QStringList out;
    for (const auto& r : radky)
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(r.technik, r.popis)
                   .arg(r.pocetUkonu)
                   .arg(r.jednCena, r.vydelekCelkem);
    out.sort();
    return out;
}

TEST(VykonyTechnikuPairing, EachJobTakesTheFirstFreeItemOfItsOwnRegistration)
{
    std::vector<SeznamDokladu> doklady
        = {{1, "P1", "2BB6789"}, {2, "P2", "1BA2345"}, {3, "P3", " 1ba 2345"}, {4, "P4", ""}, {5, "P5", "1BA2345"}};
    std::vector<SeznamProhlidek> prohlidky = {{.ID = 10, .RZ = "1BA2345"},
                                              {.ID = 11, .RZ = "2BB6789"},
                                              {.ID = 12, .RZ = "1BA2345"},
                                              {.ID = 13, .RZ = "7ZZ0000"},
                                              {.ID = 14, .RZ = ""}};
    prohlidky[3].UkonID = 99; // a link of an earlier refresh

    VykonyTechniku::sparovat(doklady, prohlidky);

    std::vector<int> dane;
    for (const auto& p : prohlidky)
        dane.push_back(p.UkonID);
    // Jobs 10 and 12 share 1BA2345. Job 10 takes document 2, the first free match in list order.
    // Job 12 takes document 3, whose " 1ba 2345" still matches despite its spaces and lower case,
    // so document 5 stays unused. Job 13 matches nothing and its old link 99 is reset to 0. Job 14
    // has no number and gets 0.
    EXPECT_EQ(dane, (std::vector<int>{2, 1, 3, 0, 0}));
    EXPECT_FALSE(doklady[3].IDPouzito); // an item without a number goes to nobody
    EXPECT_FALSE(doklady[4].IDPouzito);
}

class VykonyTechnikuTest : public ClosingStation
{
protected:
    // Shares the fixture's connection, so it reads the rows that doc() and job() insert.
    VykonyTechniku sluzba{connection()};

    // Defaults give a completed (status 4), non-emission job of technician 12 at 9:00 on kDen.
    void job(int id, const char* protocol, const char* rz, QDateTime begin = QDateTime(kDen, QTime(9, 0)),
             int technician = 12, int status = 4, bool sme = false)
    {
        testsupport::records::insert(
            connection(),
            Job{id, QString::fromLatin1(protocol), QString::fromLatin1(rz), technician, status, sme, begin});
    }

    // One refresh as the window runs it; false when the counts differ.
    bool obnovit(const QDate& od, const QDate& do_)
    {
        auto doklady = sluzba.doklady(od, do_);
        auto prohlidky = sluzba.prohlidky(od, do_);
        // When the sizes differ nothing is paired or written, so links from an earlier refresh
        // stay as they were.
        if (doklady.size() != prohlidky.size())
            return false;
        VykonyTechniku::sparovat(doklady, prohlidky);
        sluzba.zapsat(prohlidky);
        return true;
    }
};

TEST_F(VykonyTechnikuTest, TwoJobsOfOneVehicleArePairedInProtocolOrderAndAddedUp)
{
    std::vector<int> items;
    // Items in document order: the light check before the inspection.
    doc({.items = {Item{.popis = 9, .cena = QStringLiteral("300,00")}}, .cislo = "P00001/26", .rz = "1BA2345"}, &items);
    doc({.items = {Item{}}, .cislo = "P00002/26", .rz = "1BA2345"}, &items);
    doc({.items = {Item{.popis = 2, .cena = QStringLiteral("1500,00")}}, .cislo = "P00003/26", .rz = "4BD3344"},
        &items);
    doc({.storno = true, .cislo = "P00004/26", .rz = "4BD3344"});
    job(1, "3712-2600102", "1BA2345");
    job(2, "3712-2600101", "1BA2345", QDateTime(kDen, QTime(7, 0)), 12);
    job(3, "3712-2600103", "4BD3344", QDateTime(kDen, QTime(23, 59, 59)), 0);
    job(4, "3712-2600104", "4BD3344", QDateTime(kDen.addDays(1), QTime(0, 0)));    // the next day
    job(5, "E123-2600105", "4BD3344", QDateTime(kDen, QTime(10, 0)), 13, 4, true); // an emission measurement
    job(6, "3712-2600106", "4BD3344", QDateTime(kDen, QTime(10, 0)), 12, 3);       // not completed

    ASSERT_TRUE(obnovit(kDen, kDen));
    // Job 2 (protocol …101) takes items[0] and job 1 (…102) takes items[1], even though job 1
    // starts later. Job 3 at 23:59:59 still falls within the day. Jobs 4–6 and the storno document
    // stay out, so three items meet three jobs.
    EXPECT_EQ(value("SELECT LIST(ukonID, ',') FROM (SELECT ukonID FROM Jobs ORDER BY id)"),
              QStringLiteral("%1,%2,%3,0,0,0").arg(items[1]).arg(items[0]).arg(items[2]));

    EXPECT_EQ(mrizka(sluzba.vykony(kDen, kDen, -1)),
              QStringList({"Svoboda Tomáš|Kontrola seřízení světlometů|1|300.00 Kč|300.00 Kč",
                           "Svoboda Tomáš|Technická prohlídka pravidelná|1|1210.00 Kč|1210.00 Kč",
                           "správce aplikace|Technická prohlídka evidenční|1|1500.00 Kč|1500.00 Kč"}));
    // The total is 300 + 1210 + 1500 = 3010. Technician 12 alone has 300 + 1210 = 1510.
    EXPECT_EQ(sluzba.celkem(kDen, kDen, -1), "3010.00 Kč");
    EXPECT_EQ(sluzba.celkem(kDen, kDen, 12), "1510.00 Kč");
    EXPECT_EQ(sluzba.celkem(kDen, kDen, 13), QString()); // the mechanic has no technical inspections
}

TEST_F(VykonyTechnikuTest, DifferentCountsWriteNothing)
{
    doc({.rz = "1BA2345"});
    doc({.items = {Item{.popis = 8, .cena = QStringLiteral("100,00")}}}); // a free-standing service
    doc({.items = {Item{.cena = QStringLiteral("0,00")}}});               // free of charge: not counted
    job(1, "3712-2600101", "1BA2345");
    execute(QStringLiteral("UPDATE Jobs SET ukonID=77"));

    // Only two of the three documents count, because the zero-priced item is left out. Two
    // documents against one job makes the refresh fail.
    EXPECT_EQ(sluzba.doklady(kDen, kDen).size(), 2u);
    EXPECT_FALSE(obnovit(kDen, kDen));
    EXPECT_EQ(value("SELECT ukonID FROM Jobs"), "77");
    EXPECT_EQ(VykonyTechniku::textNesouhlasu(2, 1),
              "Ve vybraném období je evidováno 2 účetních dokladů a 1 provedených úkonů. Kontaktujte autora.");
}

TEST_F(VykonyTechnikuTest, AnEmptyPeriodWritesNothingAndHasNoTotal)
{
    // Zero documents and zero jobs are equal counts, so the refresh succeeds with nothing to pair.
    ASSERT_TRUE(obnovit(kDen, kDen));
    EXPECT_TRUE(sluzba.vykony(kDen, kDen, -1).empty());
    EXPECT_EQ(sluzba.celkem(kDen, kDen, -1), QString());
}

TEST_F(VykonyTechnikuTest, TechnicianListHoldsTechniciansAndMechanics)
{
    QStringList jmena;
    for (const auto& t : sluzba.technici())
        jmena << t.text.trimmed();
    // The first entry is the choice for all technicians. Names are trimmed before they are
    // compared.
    EXPECT_EQ(jmena, QStringList({"-- všichni technici --", "Král Martin", "Svoboda Tomáš"}));
}

} // namespace
