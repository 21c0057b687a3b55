// A station filled in bulk (orvix-stationdb --scale): what it holds fits
// together as the program's own saves leave it, and the series go on from it.

#include "StationCheck.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "documents/Fakturace.h"
#include "documents/UlozeniDokladu.h"
#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

constexpr int kDocuments = 6000;   // forty days: at least one month's end with its invoices
constexpr int kDemoDocuments = 14; // twelve documents and two invoices of the demo

class ScaleStationTest : public ::testing::Test
{
protected:
    // The station is created once for the whole suite, with kDocuments bulk documents on top of
    // the demo, and both tests share it. NextDocumentsContinueEachSeries saves three more
    // documents, so HoldsTheMixAndEverythingItPointsAt, which counts exactly, has to run before
    // it, as it does in declaration order.
    static void SetUpTestSuite()
    {
        s_database = new testsupport::TestDatabase;
        s_firebird = new db::Firebird;
        s_database->open(*s_firebird);
        stationdb::CreateOptions options;
        options.demo = true;
        options.scale = kDocuments;
        stationdb::create(*s_firebird, options);
    }

    static void TearDownTestSuite()
    {
        // The connection is deleted before the test database it was opened on.
        delete s_firebird;
        delete s_database;
    }

    // Runs a statement and returns the first column of its first row as an int. It is meant for
    // COUNT and MAX queries, which always return one row.
    static int number(const QString& sql)
    {
        db::Query q(s_firebird->connection());
        q.setSql(sql);
        q.prepare();
        q.open();
        const int n = q.field(0).asInt();
        q.close();
        return n;
    }

    // The pointers are static inline so that the suite-level setup can create them and both tests
    // can reach them.
    static inline testsupport::TestDatabase* s_database = nullptr;
    static inline db::Firebird* s_firebird = nullptr;
};

TEST_F(ScaleStationTest, HoldsTheMixAndEverythingItPointsAt)
{
    // Only numbered documents count, meaning those with doklad set.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad WHERE doklad IS NOT NULL")),
              kDocuments + kDemoDocuments);
    const QStringList faults = checkDocuments(*s_firebird);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    // The mix: cash, card (most through the terminal), bases, invoices, cancelled.
    struct Share
    {
        const char* where;
        int minimum;
        int maximum; // per mille of the documents
    };
    // clang-format off
    const Share shares[] = {
        {"platba=0", 450, 650},
        {"platba=2", 180, 320},
        {"platba=2 AND kartaUhrazeno=1", 100, 320},
        {"platba=1 AND varSymbol IS NULL", 130, 260},
        {"varSymbol IS NOT NULL", 5, 100},
        {"storno=1", 5, 40},
        {"faText>0", 5, 60},
    };
    // clang-format on
    for (const Share& s : shares) {
        // Each share's condition is appended as raw SQL to the numbered-documents filter.
        const int n = number(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad WHERE doklad IS NOT NULL AND ")
                             + QLatin1String(s.where));
        // Shares are compared in whole numbers against kDocuments, without the demo's extra 14.
        // Cash at 450 to 650 per mille means 2700 to 3900 of the 6000.
        EXPECT_GE(n * 1000, s.minimum * kDocuments) << s.where;
        EXPECT_LE(n * 1000, s.maximum * kDocuments) << s.where;
    }
    const int items = number(QStringLiteral("SELECT COUNT(*) FROM UctenkyUkon"));
    // Items must average between 2.7 and 3.3 per document, which is 16200 to 19800 for 6000
    // documents.
    EXPECT_GE(items, 27 * kDocuments / 10);
    EXPECT_LE(items, 33 * kDocuments / 10);

    // The register and the closings join items to these rows: none may be missing.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM UctenkyUkon u LEFT JOIN Vehicle v ON v.id=u.vehicle"
                                    " LEFT JOIN VehicleCategory vc ON vc.id=v.category WHERE vc.id IS NULL")),
              0);
    // Every numbered document must point at an existing customer.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad d LEFT JOIN Customer c ON c.id=d.customer"
                                    " WHERE d.doklad IS NOT NULL AND c.id IS NULL")),
              0);
    // Every inspection item of the history (the demo's week left out) has its
    // job and inspection, billed to its document.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM UctenkyUkon u WHERE u.kategorie=0"
                                    " AND u.datum < CURRENT_DATE - 6 AND NOT EXISTS"
                                    " (SELECT 1 FROM Jobs j WHERE j.ukonID=u.id"
                                    " AND j.doklad=COALESCE(u.podkladFa, u.doklad) AND j.inspectionID>0)")),
              0);
    // Every job tied to a document with sme=0 must have an inspection carrying the same protocol
    // number.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Jobs j WHERE j.doklad>0 AND j.sme=0 AND NOT EXISTS"
                                    " (SELECT 1 FROM Inspection i WHERE i.id=j.inspectionID"
                                    " AND i.protocolNumber=j.protocolNumber)")),
              0);
}

TEST_F(ScaleStationTest, NextDocumentsContinueEachSeries)
{
    // The STK supplier numbers receipts "P00001/26", bases "PF0001/26", invoices "260001".
    const int receipts = number(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad WHERE dodavatel=1"
                                               " AND doklad IS NOT NULL AND platba IN (0, 2)"));
    // The three counts use the same conditions as the StationCheck series, limited to supplier 1.
    const int bases = number(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad WHERE dodavatel=1"
                                            " AND doklad IS NOT NULL AND platba=1 AND varSymbol IS NULL"));
    const int invoices = number(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad WHERE dodavatel=1"
                                               " AND varSymbol IS NOT NULL"));
    // Picks an existing customer that has platba 1 documents, so the invoice below has bases to
    // draw on.
    const int customer = number(QStringLiteral("SELECT MAX(customer) FROM UctenkyDoklad WHERE platba=1"));

    // Saves one cash document and then one invoice basis, each with a single 200-crown item and
    // each under an id from getDokladID. uloz returns the number each one was given.
    documents::UlozeniDokladu ulozeni(s_firebird->connection());
    QStringList numbers;
    for (const auto platba : {documents::UlozeniDokladu::Platba::Hotove, documents::UlozeniDokladu::Platba::Faktura}) {
        documents::UlozeniDokladu::Zadani zadani;
        zadani.dodavatel = 1;
        zadani.operatorId = 10;
        zadani.platba = platba;
        zadani.customer = customer;
        documents::PolozkaDokladu p;
        p.vehicleID = 1;
        p.datum = QDate::currentDate();
        p.popisUkonuID = 8;
        p.sazbaID = 4;
        p.cenaSDPH = common::Money::fromCrowns(200);
        zadani.polozky.push_back(p);
        int id = 0;
        ulozeni.getDokladID(id, 1);
        numbers << ulozeni.uloz(id, zadani);
    }
    // Marks the customer's rows for supplier 1 and creates one invoice from them; an empty
    // optional means no invoice was made.
    documents::Fakturace fakturace(*s_firebird, 1);
    fakturace.oznacitRadky(customer);
    documents::TiskFakturyData data;
    data.DodavatelID = 1;
    data.ZakaznikID = customer;
    data.DatumVystaveni = data.DatumPlneni = data.DatumSplatnosti = QDate::currentDate();
    const auto faktura = fakturace.vytvorit(data, 11);
    ASSERT_TRUE(faktura.has_value());
    numbers << faktura->cislo;

    // Each next number is its count plus one, zero-padded. With 3100 receipts, 800 bases and 120
    // invoices they are P03101/26, PF0801/26 and 260121. This holds only while each series is
    // numbered densely from 1.
    EXPECT_EQ(numbers,
              (QStringList{QStringLiteral("P%1/26").arg(receipts + 1, 5, 10, QLatin1Char('0')),
                           QStringLiteral("PF%1/26").arg(bases + 1, 4, 10, QLatin1Char('0')),
                           QStringLiteral("26%1").arg(invoices + 1, 4, 10, QLatin1Char('0'))}));
    // The three new documents must leave the station as consistent as it was before.
    const QStringList faults = checkDocuments(*s_firebird);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    // The application object exists before any test runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
