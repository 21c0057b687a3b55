// The Firebird server stopped and started under a workstation that keeps
// saving documents: the next save reconnects, a save while the server is
// down fails whole, and no document is lost or stored twice.

#include "documents/UlozeniDokladu.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "StationDatabase.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using documents::UlozeniDokladu;
using testsupport::TestDatabase;

constexpr int kDodavatel = 1; // the demo's inspection station

QString hodnota(db::Firebird& firebird, const QString& sql)
{
    db::Query q(firebird.connection());
    q.setSql(sql);
    q.open();
    const QString text = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return text;
}

UlozeniDokladu::Zadani hotove()
{
    documents::PolozkaDokladu p;
    p.vehicleID = 1;
    p.datum = QDate::currentDate();
    p.popisUkonuID = 1;
    p.sazbaID = 4;
    p.sazbaDPH = 21;
    p.cenaSDPH = *common::Money::parse(QStringLiteral("1210,00"));
    p.cenaBezDPH = *common::Money::parse(QStringLiteral("1000,00"));
    p.dph = *common::Money::parse(QStringLiteral("210,00"));
    UlozeniDokladu::Zadani z;
    z.dodavatel = kDodavatel;
    z.operatorId = 10;
    z.platba = UlozeniDokladu::Platba::Hotove;
    z.polozky = {p, p};
    return z;
}

} // namespace

TEST(ServerRestart, TheNextSaveReconnectsAndNothingIsLostOrDoubled)
{
    testsupport::PrivateServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();

    TestDatabase databaze;
    db::Firebird firebird;
    databaze.open(firebird);
    stationdb::CreateOptions volby;
    volby.demo = true;
    stationdb::create(firebird, volby);
    firebird.closeDatabase();

    firebird.setReconnectWait(50);
    db::SlotSettings& spojeni = firebird.settings(0);
    spojeni.embedded = false;
    spojeni.port = server.port();
    ASSERT_EQ(firebird.openDatabase(QStringLiteral("127.0.0.1"), databaze.path()), db::Firebird::NoErrors);
    const int citacPred = hodnota(firebird, QStringLiteral("SELECT hotCislo FROM UctenkyDodavatel WHERE id=1")).toInt();
    const int dokladuPred = hodnota(firebird, QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad")).toInt();

    // As the new-document window works: a check of the connection before the
    // row is reserved and again before the document is written.
    const auto rezervovat = [&firebird] {
        firebird.reConn();
        int id = 0;
        UlozeniDokladu(firebird.connection()).getDokladID(id, kDodavatel);
        return id;
    };
    const auto zapsat = [&firebird](int id) {
        firebird.reConn();
        return UlozeniDokladu(firebird.connection()).uloz(id, hotove());
    };

    std::vector<int> ulozene;
    ulozene.push_back(rezervovat());
    zapsat(ulozene.back());

    // Down: the save fails before it writes anything.
    server.stop();
    EXPECT_THROW(zapsat(rezervovat()), db::Error);

    // Up again: the next save reconnects by itself.
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    ulozene.push_back(rezervovat());
    zapsat(ulozene.back());
    EXPECT_GE(firebird.getReConnections(0), 2);

    // A restart between the reservation and the write: the reserved row is
    // still there and the document is written on it once.
    ulozene.push_back(rezervovat());
    server.stop();
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    zapsat(ulozene.back());

    EXPECT_EQ(hodnota(firebird, QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad")).toInt(), dokladuPred + 3);
    EXPECT_EQ(hodnota(firebird, QStringLiteral("SELECT hotCislo FROM UctenkyDodavatel WHERE id=1")).toInt(),
              citacPred + 3);
    for (int id : ulozene) {
        EXPECT_EQ(hodnota(firebird, QStringLiteral("SELECT COUNT(*) FROM UctenkyUkon WHERE doklad=%1").arg(id)),
                  QStringLiteral("2"))
            << id;
    }
    const QString idy = QStringLiteral("%1, %2, %3").arg(ulozene[0]).arg(ulozene[1]).arg(ulozene[2]);
    EXPECT_EQ(hodnota(firebird,
                      QStringLiteral("SELECT COUNT(DISTINCT doklad) FROM UctenkyDoklad WHERE id IN (%1)"
                                     " AND celkemFloat=2420")
                          .arg(idy)),
              QStringLiteral("3"));
    firebird.closeDatabase();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
