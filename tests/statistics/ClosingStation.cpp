#include "ClosingStation.h"

#include "common/Money.h"

// Closes and removes the database when the test program ends.
class ClosingStationCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        delete ClosingStation::s_firebird;
        delete ClosingStation::s_database;
        ClosingStation::s_firebird = nullptr;
        ClosingStation::s_database = nullptr;
    }
};

namespace {
[[maybe_unused]] ::testing::Environment* const kCleanup = ::testing::AddGlobalTestEnvironment(new ClosingStationCleanup);
}

void ClosingStation::SetUpTestSuite()
{
    if (s_firebird)
        return;
    s_database = new testsupport::TestDatabase;
    s_firebird = new db::Firebird;
    s_database->open(*s_firebird);
    stationdb::CreateOptions options;
    options.demo = true;
    stationdb::create(*s_firebird, options);
}

void ClosingStation::SetUp()
{
    execute(QStringLiteral("DELETE FROM UctenkyUkon"));
    execute(QStringLiteral("DELETE FROM UctenkyDoklad"));
    execute(QStringLiteral("DELETE FROM Jobs"));
}

void ClosingStation::execute(const QString& sql)
{
    connection().executeImmediate(sql);
}

QString ClosingStation::value(const QString& sql)
{
    db::Query q(connection());
    q.setSql(sql);
    q.prepare();
    q.open();
    const QString text = q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return text;
}

int ClosingStation::doc(const Doc& d, std::vector<int>* itemIds)
{
    db::schema::UctenkyDoklad doklad;
    doklad.id = m_nextDoc++;
    doklad.dodavatel = d.dodavatel;
    doklad.operator_ = d.operatorId;
    doklad.platba = d.platba;
    doklad.fakturovano = d.fakturovano;
    doklad.datum = d.datum;
    doklad.cas = QTime(10, 0);
    doklad.doklad = d.cislo.isEmpty() ? QStringLiteral("P%1/26").arg(doklad.id, 5, 10, QLatin1Char('0')) : d.cislo;
    doklad.storno = d.storno;
    doklad.regZnacka = d.rz;
    int poradi = 0;
    for (const Item& i : d.items) {
        db::schema::UctenkyUkon ukon;
        ukon.id = m_nextItem++;
        ukon.poradi = ++poradi;
        ukon.doklad = doklad.id;
        ukon.vehicle = i.vehicle;
        ukon.datum = i.datum.isValid() ? i.datum : d.datum;
        ukon.popisUkonu = i.popis;
        ukon.sazbaDPH = i.sazba;
        ukon.cenaSDPH = *common::Money::parse(i.cena);
        const int procento = i.sazba == 4 ? 21 : i.sazba == 3 ? 15 : 0;
        const common::VatSplit split = common::splitVat(ukon.cenaSDPH, procento);
        ukon.cenaBezDPH = split.withoutVat;
        ukon.dph = split.vat;
        ukon.kategorie = i.kategorie;
        testsupport::records::insert(connection(), ukon);
        doklad.celkem += ukon.cenaSDPH;
        if (itemIds)
            itemIds->push_back(ukon.id);
    }
    testsupport::records::insert(connection(), doklad);
    return doklad.id;
}
