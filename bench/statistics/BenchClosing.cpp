// Prints the median time of a rebuild of the revenue-closing window for one
// month (the detailed list, the VAT breakdown and the daily overview) on a
// station of 100 000 documents and 300 000 items, 40 000 of them in the
// month, embedded.

#include "statistics/UzaverkaTrzeb.h"

#include "../BenchStation.h"
#include "common/Money.h"
#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/schema/ProgramIndexes.h"
#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kDokladu = 100000;
constexpr int kUkonu = 3;             // per document
// 13 334 documents × 3 items = 40 002 items dated in the month.
constexpr int kDokladuMesice = 13334; // about 40 000 items in March
constexpr int kOpakovani = 7;
// First day of the measured month; the documents outside it fall in the 240 days before.
const QDate kMesic(2026, 3, 1);

// Documents of eight months before March, then March; three items each,
// in cash, by card and on account, of the demo's operations and vehicles.
void naplnit(db::Firebird& firebird)
{
    db::Connection& spojeni = firebird.connection();
    db::Transaction transakce(spojeni);
    // The demo's own documents give way to the station measured.
    spojeni.executeImmediate(QStringLiteral("DELETE FROM UctenkyUkon"));
    spojeni.executeImmediate(QStringLiteral("DELETE FROM UctenkyDoklad"));
    db::Query doklad(spojeni);
    doklad.setSql(QStringLiteral(
        "INSERT INTO UctenkyDoklad (id, dodavatel, customer, operator, platba, kartaUhrazeno, fakturovano,"
        " formaUhrady, objednavka, viditelne, datum, cas, faText, doklad, celkem, celkemFloat, storno, regZnacka)"
        " VALUES (:id, 1, 0, 10, :platba, 0, :fakturovano, 0, 0, 1, :datum, '10:00', 0, :cislo, '', :celkem, 0,"
        " '1BA2345')"));
    // Prepared once; each document's fields are bound again on every pass of the loop.
    doklad.prepare();
    db::Query ukon(spojeni);
    ukon.setSql(QStringLiteral(
        "INSERT INTO UctenkyUkon (id, selected, poradi, doklad, vehicle, datum, popisUkonu, sazbaDPH,"
        " cenaBezDPH, dph, cenaSDPH, cenaBezDPHFloat, dphFloat, cenaSDPHFloat, faText, kategorie)"
        " VALUES (:id, 1, :poradi, :doklad, :vehicle, :datum, :popis, 4, '', '', '', :bez, :dph, :s, 0, 1)"));
    ukon.prepare();
    // A fixed seed, so every run fills the same station.
    QRandomGenerator nahoda(20261213);
    const int dniPred = 240;
    int idUkonu = 1;
    for (int id = 1; id <= kDokladu; ++id) {
        // The last kDokladuMesice ids, 86 667 to 100 000, fall on one of the month's 31 days. The
        // others fall 1 to 240 days before its first day.
        const bool brezen = id > kDokladu - kDokladuMesice;
        const QDate datum = brezen ? kMesic.addDays(nahoda.bounded(31)) : kMesic.addDays(-1 - nahoda.bounded(dniPred));
        // Payment kind 0, 1 or 2; only kind 1 can be marked as invoiced, at random.
        const int platba = nahoda.bounded(3);
        common::Money celkem;
        for (int i = 1; i <= kUkonu; ++i) {
            // Prices of 200 to 2150 crowns in steps of 50, split for a 21 % rate; the price with
            // VAT is the whole price.
            const common::Money cena = common::Money::fromCrowns(200 + 50 * nahoda.bounded(40));
            const common::VatSplit split = common::splitVat(cena, 21);
            ukon.setParam(QStringLiteral("id"), idUkonu++);
            ukon.setParam(QStringLiteral("poradi"), i);
            ukon.setParam(QStringLiteral("doklad"), id);
            ukon.setParam(QStringLiteral("vehicle"), 1 + nahoda.bounded(9));
            ukon.setParam(QStringLiteral("datum"), datum);
            ukon.setParam(QStringLiteral("popis"), 1 + nahoda.bounded(10));
            ukon.setParam(QStringLiteral("bez"), QVariant::fromValue(split.withoutVat));
            ukon.setParam(QStringLiteral("dph"), QVariant::fromValue(split.vat));
            ukon.setParam(QStringLiteral("s"), QVariant::fromValue(cena));
            ukon.execute();
            // The document total is the sum of its three item prices, stored after the items.
            celkem += cena;
        }
        doklad.setParam(QStringLiteral("id"), id);
        doklad.setParam(QStringLiteral("platba"), platba);
        // For kind 1 this draws 0 or 1; the other kinds are always 0.
        doklad.setParam(QStringLiteral("fakturovano"), platba == 1 ? nahoda.bounded(2) : 0);
        doklad.setParam(QStringLiteral("datum"), datum);
        doklad.setParam(QStringLiteral("cislo"), QStringLiteral("P%1").arg(id));
        doklad.setParam(QStringLiteral("celkem"), QVariant::fromValue(celkem));
        doklad.execute();
    }
    transakce.commit();
    // Fresh statistics for the optimizer, as a station's backup and restore leaves them.
    for (const char* index : {"I_UCTENKYUKON_DOKLAD", "I_UCTENKYUKON_POPISUKONU", "I_UCTENKYUKON_VEHICLE"})
        spojeni.executeImmediate(QStringLiteral("SET STATISTICS INDEX ") + QLatin1String(index));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    testsupport::TestDatabase databaze;
    db::Firebird firebird;
    bench::openDemoStation(databaze, firebird);
    std::printf("filling %d documents with %d items...\n", kDokladu, kDokladu * kUkonu);
    std::fflush(stdout);
    naplnit(firebird);
    // The indexes the program adds at its start; --without-index measures a
    // database that has not got them yet.
    const bool sIndexem = !(argc > 1 && QByteArray(argv[1]) == "--without-index");
    if (sIndexem)
        db::schema::createProgramIndexes(firebird);

    statistics::UzaverkaFiltr filtr;
    filtr.DatumOd = kMesic;
    // The month's last day: 1 April minus one day gives 31 March.
    filtr.DatumDo = kMesic.addMonths(1).addDays(-1);
    statistics::UzaverkaTrzeb sluzba(firebird.connection());
    std::vector<double> casy;
    std::vector<double> podrobny;
    std::vector<double> soucty;
    std::vector<double> cpu;
    std::size_t radku = 0;
    for (int i = 0; i < kOpakovani; ++i) {
        using Hodiny = std::chrono::steady_clock;
        // The process's CPU time over the same span as the wall clock, read with bench::cpuMs.
        const double cpu0 = bench::cpuMs();
        const auto t0 = Hodiny::now();
        // Only the last run's row count is printed.
        radku = sluzba.podrobnySeznam(filtr, 1, QString(), QStringLiteral("ASC")).size();
        const auto t1 = Hodiny::now();
        sluzba.soucty(filtr, 1);
        const auto t2 = Hodiny::now();
        const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
        podrobny.push_back(ms(t0, t1));
        soucty.push_back(ms(t1, t2));
        // The whole runs from t0 to t2, so in each run it equals the sum of the two parts. Their
        // medians, however, need not add up to the median of the whole.
        casy.push_back(ms(t0, t2));
        // All kOpakovani runs are recorded, the first one included; nothing here is unmeasured.
        cpu.push_back(bench::cpuMs() - cpu0);
    }
    std::printf("closing of one month (%zu rows), median of %d, embedded%s: %.0f ms"
                " (detailed list %.0f, VAT breakdown with the daily overview %.0f), process CPU %.0f ms\n",
                radku, kOpakovani, sIndexem ? "" : ", without the index on the item date", bench::median(casy),
                bench::median(podrobny), bench::median(soucty), bench::median(cpu));
    return 0;
}
