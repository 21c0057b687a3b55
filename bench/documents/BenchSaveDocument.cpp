// Prints the median time of saving a composed cash document of ten items
// (number, items, note and head in one transaction) on the demo station,
// with the embedded engine. Target: 50 ms.

#include "documents/UlozeniDokladu.h"

#include "../BenchStation.h"
#include "../Workloads.h"
#include "db/Firebird.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPolozek = 10;
constexpr int kOpakovani = 51;
constexpr int kZahrati = 5;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::onDemoStation(
        "bench_save_document", [](db::Firebird&) {},
        [](db::Firebird& firebird, const char*) {
            documents::UlozeniDokladu ulozeni(firebird.connection());
            const documents::UlozeniDokladu::Zadani zadani = bench::cashDocument(kPolozek);
            std::vector<double> casy;
            for (int i = 0; i < kZahrati + kOpakovani; ++i) {
                // The row is reserved at the first payment attempt, before the save.
                int id = 0;
                ulozeni.getDokladID(id, zadani.dodavatel);
                const auto zacatek = std::chrono::steady_clock::now();
                ulozeni.uloz(id, zadani);
                const auto konec = std::chrono::steady_clock::now();
                if (i >= kZahrati)
                    casy.push_back(std::chrono::duration<double, std::milli>(konec - zacatek).count());
            }
            std::sort(casy.begin(), casy.end());
            std::printf("bench_save_document: %d-item cash document, embedded: median %.2f ms (%d saves, "
                        "fastest %.2f ms, slowest %.2f ms; target 50 ms)\n",
                        kPolozek, casy[casy.size() / 2], kOpakovani, casy.front(), casy.back());
        },
        false);
}
