/*
 * Turns a vehicle read from ISTP or entered by hand into a Vehicle row of the Firebird database,
 * adding makes and models missing from the code lists. Both public methods open one transaction on
 * the Firebird connection and call the private helpers within it. Names are looked up through
 * najitNeboPridat, new rows are reserved with reserveID and then completed by an UPDATE, and
 * queries go through cislo and provest, which bind a QVariantMap by parameter name.
 */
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
    // Trimmed and upper-cased: " Transit " becomes "TRANSIT".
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

    // The type id is found by its exact name as the page shows it; 0 when no name matches.
    const int druh = m_firebird.getFieldIndex(QStringLiteral("VehicleType"), QStringLiteral("name"),
                                              QStringLiteral("id"), data.Druh);
    // Type 0 gives sme 0 without a query.
    const int sme = emise(druh);
    const int znacka = najitNeboPridatZnacku(data.TovarniZnacka, sme);
    // Without a make, no model is looked up or added.
    const int model = znacka > 0 ? najitNeboPridatModel(znacka, data.ObchOznaceni, sme) : 0;
    const int kategorieId = kategorie(data.Druh, data.Kategorie);
    const QDate datum = VymennySoubor::datumRegistrace(data.DatumRegistrace);

    QVariantMap hodnoty{
        {QStringLiteral("type_"), druh},
        {QStringLiteral("category"), kategorieId},
        {QStringLiteral("mark"), znacka},
        {QStringLiteral("markType"), model},
        {QStringLiteral("vin"), data.VIN},
        {QStringLiteral("engineType"), data.TypMotoru},
        {QStringLiteral("registrationDate"), datum},
        {QStringLiteral("registrationNumber"), data.RegZnacka},
    };
    // Reuses the lowest-id vehicle matching all eight values, so taking over the same page twice
    // gives the same row.
    int id = cislo(QStringLiteral("SELECT id FROM Vehicle\n"
                                  "WHERE type_=:type_ AND category=:category AND mark=:mark AND markType=:markType\n"
                                  "AND vin=:vin AND engineType=:engineType AND registrationDate=:registrationDate\n"
                                  "AND registrationNumber=:registrationNumber\n"
                                  "ORDER BY id"),
                   hodnoty);
    if (id == 0) {
        id = rezervovat(QStringLiteral("Vehicle"));
        // The map already holds the eight values; only id is added for the UPDATE.
        hodnoty.insert(QStringLiteral("id"), id);
        provest(QStringLiteral("UPDATE Vehicle SET\n"
                               "type_=:type_, category=:category, mark=:mark, markType=:markType,\n"
                               "vin=:vin, engineType=:engineType, registrationDate=:registrationDate,\n"
                               "registrationNumber=:registrationNumber WHERE id=:id"),
                hodnoty);
    }
    transakce.commit();
    return id;
}

int VozidloIstp::zadat(const ZadaneVozidlo& vozidlo)
{
    db::Transaction transakce(m_firebird.connection());

    const int sme = emise(vozidlo.druh);
    // An id chosen from the list wins; the name is used only when the id is 0 or less.
    const int znacka = vozidlo.znacka > 0 ? vozidlo.znacka : najitNeboPridatZnacku(vozidlo.znackaNazev, sme);
    const int model = vozidlo.model > 0 ? vozidlo.model
                      : znacka > 0      ? najitNeboPridatModel(znacka, vozidlo.modelNazev, sme)
                                        : 0;
    // Unlike prevzit, no existing vehicle is searched for: each call adds a row.
    const int id = rezervovat(QStringLiteral("Vehicle"));
    provest(QStringLiteral("UPDATE Vehicle SET type_=:type_, category=:category, design=0, mark=:mark,\n"
                           "markType=:markType, vin=:vin, registrationNumber=:registrationNumber WHERE id=:id"),
            {{QStringLiteral("type_"), vozidlo.druh},
             {QStringLiteral("category"), vozidlo.kategorie},
             {QStringLiteral("mark"), znacka},
             {QStringLiteral("markType"), model},
             {QStringLiteral("vin"), vozidlo.vin.trimmed()},
             {QStringLiteral("registrationNumber"), vozidlo.registrationNumber.trimmed()},
             {QStringLiteral("id"), id}});
    transakce.commit();
    return id;
}

int VozidloIstp::najitNeboPridatZnacku(const QString& nazev, int sme)
{
    return najitNeboPridat(
        nazev, QStringLiteral("VehicleMark"),
        [this](const QString& n) {
            // Makes are matched on their name alone, through getFieldIndex.
            return m_firebird.getFieldIndex(QStringLiteral("VehicleMark"), QStringLiteral("name"), QStringLiteral("id"),
                                            n);
        },
        QStringLiteral("UPDATE VehicleMark SET name=:name, stk=1, sme=:sme WHERE id=:id"),
        {{QStringLiteral("sme"), sme}});
}

// A model name belongs to its make: the same name under another make is
// another row (several makes sell a "TRANSIT" or a "PROXIMA").
int VozidloIstp::najitNeboPridatModel(int znacka, const QString& nazev, int sme)
{
    return najitNeboPridat(
        nazev, QStringLiteral("VehicleMarkType"),
        [this, znacka](const QString& n) {
            // The model lookup is restricted to the given make.
            return cislo(QStringLiteral("SELECT id FROM VehicleMarkType\n"
                                        "WHERE vehicleMark=:vehicleMark AND name=:name ORDER BY id"),
                         {{QStringLiteral("vehicleMark"), znacka}, {QStringLiteral("name"), n}});
        },
        QStringLiteral("UPDATE VehicleMarkType SET vehicleMark=:vehicleMark, name=:name,\n"
                       "stk=1, sme=:sme WHERE id=:id"),
        {{QStringLiteral("vehicleMark"), znacka}, {QStringLiteral("sme"), sme}});
}

int VozidloIstp::najitNeboPridat(const QString& nazev, const QString& tabulka,
                                 const std::function<int(const QString&)>& najit, const QString& doplnit,
                                 QVariantMap parametry)
{
    // Example: " Proxima " is looked up as given, then as "PROXIMA"; found neither way, a new row
    // named "PROXIMA" is added. A name already in its stored form skips the second lookup.
    const QString ulozeny = ulozenyNazev(nazev);
    int id = najit(nazev);
    if (id == 0 && !ulozeny.isEmpty() && ulozeny != nazev)
        id = najit(ulozeny);
    // A found id returns at once; an empty or blank name returns 0 without adding anything.
    if (id != 0 || ulozeny.isEmpty())
        return id;

    // The reserved row stays bare until the UPDATE gives it its name, its id and the caller's
    // extra parameters.
    id = rezervovat(tabulka);
    parametry.insert(QStringLiteral("name"), ulozeny);
    parametry.insert(QStringLiteral("id"), id);
    provest(doplnit, parametry);
    return id;
}

int VozidloIstp::kategorie(const QString& druh, const QString& kategorie)
{
    // The category must be linked to the type through VehicleCategory2Type; the lowest such id
    // wins, and 0 comes back without a link.
    return cislo(QStringLiteral("SELECT vc.id\n"
                                "FROM VehicleCategory vc, VehicleType vt, VehicleCategory2Type vc2t\n"
                                "WHERE vt.name=:vtname AND vc.name=:vcname\n"
                                "AND vc2t.vehicleCategory=vc.id AND vc2t.vehicleType=vt.id\n"
                                "ORDER BY vc.id"),
                 {{QStringLiteral("vtname"), druh}, {QStringLiteral("vcname"), kategorie}});
}

int VozidloIstp::emise(int druh)
{
    // No type means no lookup: sme is 0.
    if (druh == 0)
        return 0;
    return cislo(QStringLiteral("SELECT emissionRequired FROM VehicleType WHERE id=:id"),
                 {{QStringLiteral("id"), druh}});
}

namespace {

void pripravit(db::Query& q, const QString& sql, const QVariantMap& parametry)
{
    q.setSql(sql);
    // Prepared before binding; every map entry is bound under its key.
    q.prepare();
    for (auto it = parametry.cbegin(); it != parametry.cend(); ++it)
        q.setParam(it.key(), it.value());
}

} // namespace

int VozidloIstp::cislo(const QString& sql, const QVariantMap& parametry)
{
    db::Query q(m_firebird.connection());
    pripravit(q, sql, parametry);
    q.open();
    // 0 also stands for no rows, so callers cannot tell a missing row from a stored 0.
    const int hodnota = q.eof() ? 0 : q.field(0).asInt();
    q.close();
    return hodnota;
}

void VozidloIstp::provest(const QString& sql, const QVariantMap& parametry)
{
    db::Query q(m_firebird.connection());
    pripravit(q, sql, parametry);
    q.execute();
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
