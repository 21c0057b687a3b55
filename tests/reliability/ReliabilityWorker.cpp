// A workstation as a process of its own, for the reliability tests:
//   reliability_worker DATABASE SUPPLIER CUSTOMER workstation CASH INVOICES
//     saves CASH cash documents and, spread among them, INVOICES invoices,
//     each of an invoice basis saved just before; exits 0 when all went in.
//   reliability_worker DATABASE SUPPLIER CUSTOMER random SEED
//     saves, invoices and cancels at random until it is killed.
// Both go over TCP to the test server. Any failure ends it with exit code 2
// and the reason on the standard error.

#include "Workstation.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr,
                     "usage: reliability_worker DATABASE SUPPLIER CUSTOMER workstation CASH INVOICES\n"
                     "       reliability_worker DATABASE SUPPLIER CUSTOMER random SEED\n");
        return 1;
    }
    try {
        db::Firebird firebird;
        testsupport::TestDatabase::open(firebird, args[1], testsupport::TestDatabase::Mode::Server);
        const bool random = args[4] == QLatin1String("random");
        Workstation workstation(firebird, args[2].toInt(), args[3].toInt(), random ? args[5].toUInt() : 1);
        if (random) {
            for (;;)
                workstation.randomOperation();
        }
        const int cash = args[5].toInt();
        const int invoices = args.value(6).toInt();
        const int every = invoices > 0 ? std::max(1, cash / invoices) : cash + 1;
        int made = 0;
        for (int i = 0; i < cash; ++i) {
            workstation.saveDocument(Workstation::Platba::Hotove);
            if (i % every == every - 1 && made < invoices) {
                workstation.saveDocument(Workstation::Platba::Faktura);
                if (!workstation.makeInvoice()) {
                    std::fprintf(stderr, "reliability_worker: no basis for invoice %d\n", made + 1);
                    return 2;
                }
                ++made;
            }
        }
        firebird.closeDatabase();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "reliability_worker: %s\n", qPrintable(e.message()));
        return 2;
    }
    return 0;
}
