// Prints the median time of the issued-documents register over a station of
// 100 000 documents with 300 000 items: opening a month of 10 000 documents
// (first page, total and waiting count) and a search in it, embedded and over TCP.

#include "documents/VydaneDoklady.h"

#include "../BenchStation.h"
#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// 100 000 documents over 10 months gives 10 000 per month, and 3 items each gives 300 000 items.
constexpr int kDokladu = 100000;
constexpr int kMesicu = 10;
constexpr int kUkonu = 3;
constexpr int kOpakovani = 15;

// Ten months of 10 000 documents of supplier 1, each of three items; one in
// five on account, one in ten cancelled.
void naplnit(db::Firebird& firebird)
{
    db::Connection& spojeni = firebird.connection();
    // Every insert runs in this one transaction, committed at the end.
    db::Transaction transakce(spojeni);
    db::Query doklad(spojeni);
    doklad.setSql(QStringLiteral(
        "INSERT INTO UctenkyDoklad (id, dodavatel, customer, operator, platba, kartaUhrazeno, fakturovano,"
        " formaUhrady, objednavka, viditelne, datum, cas, faText, doklad, celkem, celkemFloat, storno, regZnacka)"
        " VALUES (:id, 1, 0, 10, :platba, 0, 0, 0, 0, 1, :datum, '10:00', 0, :doklad, '3630,00', 3630, :storno, :rz)"));
    doklad.prepare();
    db::Query ukon(spojeni);
    ukon.setSql(QStringLiteral(
        "INSERT INTO UctenkyUkon (id, selected, poradi, doklad, vehicle, datum, popisUkonu, sazbaDPH,"
        " cenaBezDPH, dph, cenaSDPH, cenaBezDPHFloat, dphFloat, cenaSDPHFloat, faText, kategorie)"
        " VALUES (:id, 1, :poradi, :doklad, 1, :datum, 1, 4, '1000,00', '210,00', '1210,00', 1000, 210, 1210, 0, 1)"));
    ukon.prepare();
    const QDate zacatek(2025, 1, 1);
    for (int i = 0; i < kDokladu; ++i) {
        const int id = 1000000 + i;
        // The month index is i / 10 000 and the day is i % 28, so dates stay within days 1 to 28.
        // For example, i = 25 003 is month index 2 plus 27 days, giving 2025-03-28; March, the
        // month measured, holds i = 20 000 to 29 999.
        const QDate datum = zacatek.addMonths(i / (kDokladu / kMesicu)).addDays(i % 28);
        doklad.setParam(QStringLiteral("id"), id);
        doklad.setParam(QStringLiteral("platba"), i % 5 == 0 ? 1 : 0);
        doklad.setParam(QStringLiteral("datum"), datum);
        // B, then i padded to six digits, then /25: i = 25 003 gives B025003/25. Numbers beginning
        // with B0250 are i = 25 000 to 25 099, all in March.
        doklad.setParam(QStringLiteral("doklad"), QStringLiteral("B%1/25").arg(i, 6, 10, QLatin1Char('0')));
        doklad.setParam(QStringLiteral("storno"), i % 10 == 0 ? 1 : 0);
        // For i = 25 003: 1 + 25 003 % 9 = 2 and 1000 + 25 003 % 9000 = 8003, giving 2AB8003.
        doklad.setParam(QStringLiteral("rz"), QStringLiteral("%1AB%2").arg(1 + i % 9).arg(1000 + i % 9000));
        doklad.execute();
        for (int u = 0; u < kUkonu; ++u) {
            // Item ids are 1 000 000 + 3i + u, so document i owns three consecutive ids and no two
            // items collide.
            ukon.setParam(QStringLiteral("id"), 1000000 + i * kUkonu + u);
            ukon.setParam(QStringLiteral("poradi"), u + 1);
            ukon.setParam(QStringLiteral("doklad"), id);
            ukon.setParam(QStringLiteral("datum"), datum);
            ukon.execute();
        }
    }
    transakce.commit();
}

// Medians of one measured step.
struct Cas
{
    double ms = 0;  // wall clock, median
    double cpu = 0; // process CPU, median
};

// Runs the step kOpakovani + 3 times and drops the first three, leaving 15 medians. cpuMs counts
// only this process, so it includes the embedded engine but not a separate TCP server.
template <typename Krok>
Cas merit(Krok krok)
{
    std::vector<double> casy;
    std::vector<double> cpu;
    for (int i = 0; i < kOpakovani + 3; ++i) {
        const auto zacatek = std::chrono::steady_clock::now();
        const double cpuZacatek = bench::cpuMs();
        krok();
        if (i >= 3) {
            casy.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zacatek).count());
            cpu.push_back(bench::cpuMs() - cpuZacatek);
        }
    }
    return {bench::median(casy), bench::median(cpu)};
}

// Times a full opening of March, its two parts on their own, and the same opening with a search
// text. Each row count is read right after its own run, because the list keeps the last result.
void merit(db::Firebird& firebird, const char* rezim)
{
    documents::VydaneDoklady seznam(firebird);
    documents::ZadaniSeznamu zadani;
    zadani.dodavatel = 1;
    zadani.od = QDate(2025, 3, 1);
    zadani.do_ = QDate(2025, 3, 31);
    const auto otevrit = [&] {
        seznam.hledat(zadani);
        seznam.nacist();
        seznam.cekaNaFakturu(zadani.dodavatel);
    };
    const Cas mesic = merit(otevrit);
    const int radku = seznam.pocet();
    // The parts of an opening: count, total and first page; the bases waiting for an invoice.
    const Cas stranka = merit([&] {
        seznam.hledat(zadani);
        seznam.nacist();
    });
    const Cas cekajici = merit([&] { seznam.cekaNaFakturu(zadani.dodavatel); });
    std::printf("%s: month parts: count, total and first page %.1f ms, waiting bases %.1f ms\n", rezim, stranka.ms,
                cekajici.ms);
    // otevrit captures zadani by reference, so setting the search text makes the next runs of
    // otevrit search.
    zadani.hledat = QStringLiteral("B0250");
    const Cas hledani = merit(otevrit);
    std::printf("%s: a month of %d documents %.1f ms; search \"B0250\" (%d rows) %.1f ms (median of %d)\n", rezim,
                radku, mesic.ms, seznam.pocet(), hledani.ms, kOpakovani);
    std::printf("%s: process CPU: the month %.1f ms, the search %.1f ms\n", rezim, mesic.cpu, hledani.cpu);
    seznam.zavrit();
}

} // namespace

int main(int argc, char** argv)
{
    // onDemoStation fills the database once, then measures embedded and, on the same file, over
    // TCP.
    QCoreApplication app(argc, argv);
    return bench::onDemoStation(
        "bench_register",
        [](db::Firebird& firebird) {
            naplnit(firebird);
            std::printf("bench_register: %d documents, %d items\n", kDokladu, kDokladu * kUkonu);
        },
        [](db::Firebird& firebird, const char* rezim) { merit(firebird, rezim); });
}
