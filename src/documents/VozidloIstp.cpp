#include "documents/VozidloIstp.h"

#include "documents/VymennySoubor.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "db/Query.h"

namespace documents {

namespace {

// The form in which the program stores names it adds to the code lists.
QString ulozenyNazev(const QString& nazev)
{
    return nazev.trimmed().toUpper();
}

} // namespace

VozidloIstp::VozidloIstp(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

int VozidloIstp::prevzit(const VyctenaDataOrvix& data)
{
    db::Transaction transakce(m_firebird.connection());

    const int druh = m_firebird.getFieldIndex(QStringLiteral("VehicleType"), QStringLiteral("name"),
                                              QStringLiteral("id"), data.Druh);
    const int sme = emise(druh);
    const int znacka = najitNeboPridatZnacku(data.TovarniZnacka, sme);
    const int model = znacka > 0 ? najitNeboPridatModel(znacka, data.ObchOznaceni, sme) : 0;
    const int kategorieId = kategorie(data.Druh, data.Kategorie);
    const QDate datum = VymennySoubor::datumRegistrace(data.DatumRegistrace);

    const auto nastavit = [&](db::Query& q) {
        q.setParam(QStringLiteral("type_"), druh);
        q.setParam(QStringLiteral("category"), kategorieId);
        q.setParam(QStringLiteral("mark"), znacka);
        q.setParam(QStringLiteral("markType"), model);
        q.setParam(QStringLiteral("vin"), data.VIN);
        q.setParam(QStringLiteral("engineType"), data.TypMotoru);
        q.setParam(QStringLiteral("registrationDate"), datum);
        q.setParam(QStringLiteral("registrationNumber"), data.RegZnacka);
    };

    db::Query hledat(m_firebird.connection());
    hledat.add(QStringLiteral("SELECT id FROM Vehicle"));
    hledat.add(QStringLiteral("WHERE type_=:type_ AND category=:category AND mark=:mark AND markType=:markType"));
    hledat.add(QStringLiteral("AND vin=:vin AND engineType=:engineType AND registrationDate=:registrationDate"));
    hledat.add(QStringLiteral("AND registrationNumber=:registrationNumber"));
    hledat.add(QStringLiteral("ORDER BY id"));
    hledat.prepare();
    nastavit(hledat);
    hledat.open();
    int id = hledat.eof() ? 0 : hledat.field(QStringLiteral("id")).asInt();
    hledat.close();

    if (id == 0) {
        id = rezervovat(QStringLiteral("Vehicle"));
        db::Query zapsat(m_firebird.connection());
        zapsat.add(QStringLiteral("UPDATE Vehicle SET"));
        zapsat.add(QStringLiteral("type_=:type_, category=:category, mark=:mark, markType=:markType,"));
        zapsat.add(QStringLiteral("vin=:vin, engineType=:engineType, registrationDate=:registrationDate,"));
        zapsat.add(QStringLiteral("registrationNumber=:registrationNumber WHERE id=:id"));
        zapsat.prepare();
        nastavit(zapsat);
        zapsat.setParam(QStringLiteral("id"), id);
        zapsat.execute();
    }
    transakce.commit();
    return id;
}

int VozidloIstp::najitNeboPridatZnacku(const QString& nazev, int sme)
{
    const QString table = QStringLiteral("VehicleMark");
    const QString ulozeny = ulozenyNazev(nazev);
    int id = m_firebird.getFieldIndex(table, QStringLiteral("name"), QStringLiteral("id"), nazev);
    if (id == 0 && !ulozeny.isEmpty() && ulozeny != nazev)
        id = m_firebird.getFieldIndex(table, QStringLiteral("name"), QStringLiteral("id"), ulozeny);
    if (id != 0 || ulozeny.isEmpty())
        return id;

    id = rezervovat(table);
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("UPDATE VehicleMark SET name=:name, stk=1, sme=:sme WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("name"), ulozeny);
    q.setParam(QStringLiteral("sme"), sme);
    q.setParam(QStringLiteral("id"), id);
    q.execute();
    return id;
}

int VozidloIstp::najitNeboPridatModel(int znacka, const QString& nazev, int sme)
{
    const QString ulozeny = ulozenyNazev(nazev);
    int id = najitModel(znacka, nazev);
    if (id == 0 && !ulozeny.isEmpty() && ulozeny != nazev)
        id = najitModel(znacka, ulozeny);
    if (id != 0 || ulozeny.isEmpty())
        return id;

    id = rezervovat(QStringLiteral("VehicleMarkType"));
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("UPDATE VehicleMarkType SET vehicleMark=:vehicleMark, name=:name,"));
    q.add(QStringLiteral("stk=1, sme=:sme WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("vehicleMark"), znacka);
    q.setParam(QStringLiteral("name"), ulozeny);
    q.setParam(QStringLiteral("sme"), sme);
    q.setParam(QStringLiteral("id"), id);
    q.execute();
    return id;
}

// A model name belongs to its make: the same name under another make is
// another row (several makes sell a "TRANSIT" or a "PROXIMA").
int VozidloIstp::najitModel(int znacka, const QString& nazev)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT id FROM VehicleMarkType"));
    q.add(QStringLiteral("WHERE vehicleMark=:vehicleMark AND name=:name ORDER BY id"));
    q.prepare();
    q.setParam(QStringLiteral("vehicleMark"), znacka);
    q.setParam(QStringLiteral("name"), nazev);
    q.open();
    const int id = q.eof() ? 0 : q.field(QStringLiteral("id")).asInt();
    q.close();
    return id;
}

int VozidloIstp::kategorie(const QString& druh, const QString& kategorie)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT vc.id"));
    q.add(QStringLiteral("FROM VehicleCategory vc, VehicleType vt, VehicleCategory2Type vc2t"));
    q.add(QStringLiteral("WHERE vt.name=:vtname AND vc.name=:vcname"));
    q.add(QStringLiteral("AND vc2t.vehicleCategory=vc.id AND vc2t.vehicleType=vt.id"));
    q.add(QStringLiteral("ORDER BY vc.id"));
    q.prepare();
    q.setParam(QStringLiteral("vtname"), druh);
    q.setParam(QStringLiteral("vcname"), kategorie);
    q.open();
    const int id = q.eof() ? 0 : q.field(QStringLiteral("id")).asInt();
    q.close();
    return id;
}

int VozidloIstp::emise(int druh)
{
    if (druh == 0)
        return 0;
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT emissionRequired FROM VehicleType WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), druh);
    q.open();
    const int sme = q.eof() ? 0 : q.field(QStringLiteral("emissionRequired")).asInt();
    q.close();
    return sme;
}

int VozidloIstp::rezervovat(const QString& tabulka)
{
    const int id = m_firebird.reserveID(tabulka, 0);
    // Without a connection the reservation answers -1: no row to complete.
    if (id <= 0)
        throw db::Error(db::Firebird::errorText(db::Firebird::NotOpened));
    return id;
}

} // namespace documents
