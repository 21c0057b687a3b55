// Prints the median time from a search of "Výběr vozidla" with a two-letter
// prefix to its filled first page, over a station of 100 000 vehicles,
// embedded and over TCP.

#include "documents/HledaniVozidel.h"

#include "../BenchStation.h"
#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kVozidel = 100000;
constexpr int kOpakovani = 15;

// Registration numbers, VINs, makes and models spread as on a station: the
// prefix "AB" matches about one vehicle in three hundred.
void naplnit(db::Firebird& firebird)
{
    db::Connection& spojeni = firebird.connection();
    db::Transaction transakce(spojeni);
    db::Query q(spojeni);
    q.setSql(QStringLiteral("INSERT INTO Vehicle (id, registrationNumber, vin, mark, markType, category, type_, design)"
                            " VALUES (:id, :rz, :vin, :mark, :markType, :category, 1, 0)"));
    q.prepare();
    QRandomGenerator nahoda(20240611);
    const auto znak = [&nahoda] { return QChar(u'A' + nahoda.bounded(26)); };
    for (int id = 1000; id < 1000 + kVozidel; ++id) {
        const int model = 1 + nahoda.bounded(11);
        static const int znacky[] = {0, 1, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8};
        // Most numbers are "1AB 2345"; one in ten is a personalised one beginning with letters.
        QString rz = nahoda.bounded(10) == 0 ? QString(znak()) + znak() + znak() + QString::number(nahoda.bounded(10000))
                                             : QString::number(1 + nahoda.bounded(9)) + znak() + znak()
                                                   + QString::number(1000 + nahoda.bounded(9000));
        QString vin;
        for (int i = 0; i < 17; ++i)
            vin += nahoda.bounded(2) ? znak() : QChar(u'0' + nahoda.bounded(10));
        q.setParam(QStringLiteral("id"), id);
        q.setParam(QStringLiteral("rz"), rz);
        q.setParam(QStringLiteral("vin"), vin);
        q.setParam(QStringLiteral("mark"), znacky[model]);
        q.setParam(QStringLiteral("markType"), model);
        q.setParam(QStringLiteral("category"), 1 + nahoda.bounded(15));
        q.execute();
    }
    transakce.commit();
}

// The time of one full scan of the vehicles, for scale: the search cannot
// be faster than reading every vehicle once.
double prectiVse(db::Firebird& firebird)
{
    std::vector<double> casy;
    for (int i = 0; i < 7; ++i) {
        const auto zacatek = std::chrono::steady_clock::now();
        db::Query q(firebird.connection());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM Vehicle WHERE registrationNumber>''"));
        q.open();
        q.close();
        casy.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zacatek).count());
    }
    return bench::median(casy);
}

void merit(db::Firebird& firebird, const char* rezim)
{
    documents::HledaniVozidel hledani(firebird);
    std::printf("%s: one scan of all vehicles %.1f ms\n", rezim, prectiVse(firebird));
    // AB: a few vehicles by registration number and VIN; OC: a model (OCTAVIA,
    // a tenth of the station); M1: a category (a fifteenth).
    for (const char* prefix : {"AB", "1A", "OC", "M1"}) {
        std::vector<double> casy;
        for (int i = 0; i < kOpakovani + 3; ++i) {
            const auto zacatek = std::chrono::steady_clock::now();
            hledani.hledat(QString::fromLatin1(prefix));
            const auto stranka = hledani.nacist();
            const auto konec = std::chrono::steady_clock::now();
            if (i >= 3)
                casy.push_back(std::chrono::duration<double, std::milli>(konec - zacatek).count());
        }
        std::printf("  \"%s\": %6d rows, median %6.1f ms to the filled first page (%d searches)\n", prefix,
                    hledani.pocet(), bench::median(casy), kOpakovani);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::onDemoStation(
        "bench_vehicle_search",
        [](db::Firebird& firebird) {
            naplnit(firebird);
            std::printf("bench_vehicle_search: %d vehicles\n", kVozidel);
        },
        merit);
}
