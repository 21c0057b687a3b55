/*
 * Fills a station database with demo rows, all through connection 0 of db::Firebird. It lays down
 * code lists, then the station (users, customers, vehicles, jobs, settings), then the receipts
 * setup (suppliers, price list), then issued documents and invoices. Rows refer to ids laid down
 * by earlier steps, so fillCodeLists runs before fillStation and fillReceipts, and fillIssued runs
 * last. fillCodeLists, fillStation and fillReceipts each open a transaction and commit it at their
 * end; the helpers they call open none of their own. hasColumn lets the same code fill a database
 * with or without columns that a later schema upgrade adds.
 */
#include "DemoData.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"

#include "common/Money.h"
#include "db/schema/AmountColumns.h"
#include "documents/Fakturace.h"
#include "documents/UlozeniDokladu.h"
#include "settings/Prava.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace stationdb {

namespace {

namespace P = settings::pravo;

// Ids of the demo rows that other rows point at.
enum VehicleTypeId { OsobniAutomobil = 1, NakladniAutomobil, Autobus, Motocykl, PripojneVozidlo, Traktor };
// Numbered from 1 so that each value is the ID of the row inserted for it in fillCodeLists, and
// jobs and prices can refer to rows by name.
enum InspectionTypeId { Pravidelna = 1, Evidencni, Narizena, Opakovana, MereniEmisi };
enum InspectionRangeId { UplnyRozsah = 1, Brzdy, Rizeni, Osvetleni };
// Benzin to Cng are the ETSLICENCE ids 1 to 4. NoFuel (0) fills a fuel column that has no fuel,
// and fillPriceList tests fuelMain against it.
enum FuelId { NoFuel = 0, Benzin, Nafta, Lpg, Cng };
// USER_ ids. Admin (0) is an existing row that fillUsers updates; the other four are inserted, and
// jobs, documents and supplier rights refer to them.
enum UserId { Admin = 0, Operator = 10, Accountant = 11, Technician = 12, Mechanic = 13 };
enum SupplierId { SupplierStk = 1, SupplierSme = 2 };
// Only these two rates are used: fillPriceList and fillDocuments pick Vat21 for a 21 % rate and
// Vat0 otherwise.
enum VatRateId { Vat0 = 1, Vat21 = 4 };

// Passes Money as a typed QVariant rather than text, so the numeric price columns are bound beside
// their text twins.
QVariant money(const common::Money& amount)
{
    return QVariant::fromValue(amount);
}

} // namespace

// Trims the password, encodes it as UTF-8 and hashes it with MD5, giving 32 uppercase hex digits.
// Leading and trailing spaces therefore never change the hash.
QString passwordHash(const QString& password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.trimmed().toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

DemoData::DemoData(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

// Every query in this class runs on this one connection, including the ones made inside
// transactions opened by the fill steps.
db::Connection& DemoData::connection()
{
    return m_firebird.connection(0);
}

bool DemoData::hasColumn(const QString& table, const QString& column)
{
    // Looks the column up in Firebird's system table of table fields. Any row found means the
    // column exists.
    db::Query query(connection());
    query.setSql(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS"
                                " WHERE RDB$RELATION_NAME=:table AND RDB$FIELD_NAME=:column"));
    query.prepare();
    // Upper-cased because unquoted identifiers are stored in upper case, so callers may pass names
    // in either case.
    query.setParam(QStringLiteral("table"), table.toUpper());
    query.setParam(QStringLiteral("column"), column.toUpper());
    query.open();
    const bool found = !query.eof();
    query.close();
    return found;
}

// Builds one INSERT with positional placeholders, prepares it once and executes it once per row.
// Values are bound in column order: columns {ID, CODE} give "INSERT INTO T (ID, CODE) VALUES (:p0,
// :p1)", and row {1, "OA"} binds p0=1 and p1="OA". Table and column names are pasted into the SQL
// text, so only fixed names may be passed.
void DemoData::insertRows(const QString& table, const QStringList& columns, std::initializer_list<Row> rows)
{
    QStringList names;
    for (int i = 0; i < columns.size(); ++i)
        names << QStringLiteral(":p%1").arg(i);
    db::Query query(connection());
    query.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))));
    query.prepare();
    for (const Row& row : rows) {
        int i = 0;
        for (const QVariant& value : row)
            query.setParam(QStringLiteral("p%1").arg(i++), value);
        query.execute();
    }
}

// Runs a single statement. Each parameter name must match a :name in sql.
void DemoData::execute(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> params)
{
    db::Query query(connection());
    query.setSql(sql);
    query.prepare();
    for (const auto& [name, value] : params)
        query.setParam(name, value);
    query.execute();
}

void DemoData::fillCodeLists()
{
    db::Transaction transaction(connection());

    // Ids come from VehicleTypeId. Only the trailer type has EMISSIONREQUIRED 0.
    insertRows(QStringLiteral("VEHICLETYPE"), {"ID", "CODE", "NAME", "EMISSIONREQUIRED"}, {
        {OsobniAutomobil, "OA", "Osobní automobil", 1},
        {NakladniAutomobil, "NA", "Nákladní automobil", 1},
        {Autobus, "BUS", "Autobus", 1},
        {Motocykl, "MOTO", "Motocykl", 1},
        {PripojneVozidlo, "PV", "Přípojné vozidlo", 0},
        {Traktor, "TR", "Traktor", 1},
    });

    // Ids 1 to 15 are referred to by number in VEHICLECATEGORY2TYPE and VEHICLE.CATEGORY, and by
    // NAME in fillPriceList's lookup. The O rows are the only ones with SME 0.
    insertRows(QStringLiteral("VEHICLECATEGORY"),
               {"ID", "CODE", "NAME", "ORDERNUMBER", "MAXVALIDITYPERIOD", "STK", "SME"}, {
        {1, "M1", "M1", 1, 48, 1, 1},
        {2, "M1G", "M1G", 2, 48, 1, 1},
        {3, "M2", "M2", 3, 12, 1, 1},
        {4, "M3", "M3", 4, 12, 1, 1},
        {5, "N1", "N1", 5, 24, 1, 1},
        {6, "N1G", "N1G", 6, 24, 1, 1},
        {7, "N2", "N2", 7, 12, 1, 1},
        {8, "N3", "N3", 8, 12, 1, 1},
        {9, "L3E", "L3E", 9, 72, 1, 1},
        {10, "O1", "O1", 10, 72, 1, 0},
        {11, "O2", "O2", 11, 24, 1, 0},
        {12, "O3", "O3", 12, 12, 1, 0},
        {13, "O4", "O4", 13, 12, 1, 0},
        {14, "T1", "T1", 14, 24, 1, 1},
        {15, "L", "L", 15, 72, 1, 1},
    });

    // Ties each category to exactly one vehicle type. Both L3E (9) and L (15) go to Motocykl.
    insertRows(QStringLiteral("VEHICLECATEGORY2TYPE"), {"ID", "VEHICLECATEGORY", "VEHICLETYPE"}, {
        {1, 1, OsobniAutomobil}, {2, 2, OsobniAutomobil},
        {3, 3, Autobus}, {4, 4, Autobus},
        {5, 5, NakladniAutomobil}, {6, 6, NakladniAutomobil}, {7, 7, NakladniAutomobil}, {8, 8, NakladniAutomobil},
        {9, 9, Motocykl},
        {10, 10, PripojneVozidlo}, {11, 11, PripojneVozidlo}, {12, 12, PripojneVozidlo}, {13, 13, PripojneVozidlo},
        {14, 14, Traktor},
        {15, 15, Motocykl},
    });

    // STK and SME flag each mark for the two kinds of station. Mark 7 is the only one with SME 0,
    // matching its trailer model below.
    insertRows(QStringLiteral("VEHICLEMARK"), {"ID", "NAME", "STK", "SME"}, {
        {1, "ŠKODA", 1, 1},
        {2, "VOLKSWAGEN", 1, 1},
        {3, "FORD", 1, 1},
        {4, "IVECO", 1, 1},
        {5, "MAN", 1, 1},
        {6, "ZETOR", 1, 1},
        {7, "AGADOS", 1, 0},
        {8, "BMW", 1, 1},
    });

    // The second value is the VEHICLEMARK id: the first three models belong to mark 1, and model
    // 10 belongs to mark 7.
    insertRows(QStringLiteral("VEHICLEMARKTYPE"), {"ID", "VEHICLEMARK", "NAME", "STK", "SME"}, {
        {1, 1, "OCTAVIA", 1, 1},
        {2, 1, "FABIA", 1, 1},
        {3, 1, "SUPERB", 1, 1},
        {4, 2, "PASSAT", 1, 1},
        {5, 2, "TRANSPORTER", 1, 1},
        {6, 3, "TRANSIT", 1, 1},
        {7, 4, "DAILY", 1, 1},
        {8, 5, "TGX", 1, 1},
        {9, 6, "PROXIMA 100", 1, 1},
        {10, 7, "VZ 27", 1, 0},
        {11, 8, "320D", 1, 1},
    });

    // MereniEmisi is the only type with CODETYPE "P", and it is the type of every SME job and SME
    // price below. The other four serve the STK.
    insertRows(QStringLiteral("TECHINSPECTIONTYPE"),
               {"ID", "CODE", "CODEVR", "CODETYPE", "NAME", "ORDERNUMBER", "EMISSIONREQUIRED", "EDITLOCKED", "PLATNE"}, {
        {Pravidelna, "1", "PRAV", "T", "Pravidelná", 1, 1, 1, 1},
        {Evidencni, "2", "EVID", "T", "Evidenční", 2, 0, 1, 1},
        {Narizena, "3", "NARI", "T", "Nařízená", 3, 0, 1, 1},
        {Opakovana, "4", "OPAK", "T", "Opakovaná", 4, 0, 1, 1},
        {MereniEmisi, "5", "PERI", "P", "Pravidelné měření emisí", 10, 1, 1, 1},
    });

    insertRows(QStringLiteral("TECHINSPECTIONRANGE"), {"ID", "CODE", "NAME", "EDITLOCKED", "PLATNE"}, {
        {UplnyRozsah, "U", "Úplný rozsah", 1, 1},
        {Brzdy, "B", "Brzdová soustava", 1, 1},
        {Rizeni, "R", "Řízení a náprava", 1, 1},
        {Osvetleni, "O", "Osvětlení a elektroinstalace", 1, 1},
    });

    // Only Narizena allows more than the full range. Its Brzdy and Osvetleni pairs are the ones
    // that jobs 3 and 8 and the range-specific prices rely on.
    insertRows(QStringLiteral("TECHINSPECTIONTYPE2RANGE"), {"ID", "INSPECTIONTYPE", "INSPECTIONRANGE", "PLATNE"}, {
        {1, Pravidelna, UplnyRozsah, 1},
        {2, Evidencni, UplnyRozsah, 1},
        {3, Narizena, UplnyRozsah, 1},
        {4, Narizena, Brzdy, 1},
        {5, Narizena, Rizeni, 1},
        {6, Narizena, Osvetleni, 1},
        {7, Opakovana, UplnyRozsah, 1},
        {8, MereniEmisi, UplnyRozsah, 1},
    });

    // Ids are the FuelId values. TYPE_ splits main fuels from alternative ones, matching the
    // fuelMain and fuelAlternative columns filled in fillJobs and fillPriceList.
    insertRows(QStringLiteral("ETSLICENCE"), {"ID", "CODE", "NAME", "TYPE_", "PLATNE"}, {
        {Benzin, "BA", "Benzín (zážehový motor)", "FuelMain", 1},
        {Nafta, "NM", "Nafta (vznětový motor)", "FuelMain", 1},
        {Lpg, "LPG", "LPG", "FuelAlternative", 1},
        {Cng, "CNG", "CNG", "FuelAlternative", 1},
    });

    insertRows(QStringLiteral("VEHICLECOUNTRY"), {"ID", "CODE", "NAME"}, {
        {1, "CZ", "Česká republika"},
        {2, "SK", "Slovensko"},
        {3, "D", "Německo"},
        {4, "PL", "Polsko"},
        {5, "A", "Rakousko"},
    });

    insertRows(QStringLiteral("ENGINEMANUFACTURER"), {"ID", "CODE", "NAME"}, {
        {1, "SKO", "Škoda Auto"},
        {2, "VW", "Volkswagen"},
        {3, "FPT", "FPT Industrial"},
    });

    insertRows(QStringLiteral("VTSTYPE"), {"ID", "CODE", "NAME", "PLATNE"}, {
        {1, "STK", "Stanice technické kontroly", 1},
        {2, "SME", "Stanice měření emisí", 1},
    });

    // VTSNUMBER 3712 and EMISSIONNUMBER E123 must stay in step with several other places: the
    // cisloSTK, cisloSME and ETSNumber settings in fillStation, the protocol number prefixes in
    // fillJobs and fillDocuments, and the first supplier's STK value.
    insertRows(QStringLiteral("VEHICLETESTINGSTATION"),
               {"ID", "VTSNUMBER", "NONPUBLIC", "PROVOZOVATEL", "STREET", "CITY", "POSTCODE", "PHONE",
                "EMAIL", "ICO", "DIC", "STKSME", "EMISSIONNUMBER", "VALIDFROM", "ACTIVE_", "EDITLOCKED",
                "PLATNE"}, {
        {1, "3712", 0, "Vaduvod STK s.r.o.", "Průmyslová 12", "Brno", "62800", "+420541123456",
         "stk@vaduvod.cz", "26345188", "CZ26345188", 0, "E123", QDate(2015, 1, 1), 1, 0, 1},
    });

    // The one station is linked to both VTSTYPE rows, so STK and SME work both have a station.
    insertRows(QStringLiteral("VTS2VTSTYPE"), {"ID", "VTS", "VTSTYPE", "PLATNE"}, {
        {1, 1, 1, 1},
        {2, 1, 2, 1},
    });

    transaction.commit();
}

void DemoData::fillStation()
{
    // Users, customers, vehicles, jobs and the three settings go in one transaction committed at
    // the end.
    db::Transaction transaction(connection());
    fillUsers();
    fillCustomers();
    fillVehicles();
    fillJobs();
    // UPDATE OR INSERT ... MATCHING (PROMENNA) replaces the value of an existing key instead of
    // adding a second row, so each key ends with exactly one row.
    execute(QStringLiteral("UPDATE OR INSERT INTO USERSETTING (PROMENNA, HODNOTA) VALUES (:key, :value) MATCHING (PROMENNA)"),
            {{QStringLiteral("key"), QStringLiteral("ETSNumber")}, {QStringLiteral("value"), QStringLiteral("E123")}});
    execute(QStringLiteral("UPDATE OR INSERT INTO USERSETTING (PROMENNA, HODNOTA) VALUES (:key, :value) MATCHING (PROMENNA)"),
            {{QStringLiteral("key"), QStringLiteral("cisloSTK")}, {QStringLiteral("value"), QStringLiteral("3712")}});
    execute(QStringLiteral("UPDATE OR INSERT INTO USERSETTING (PROMENNA, HODNOTA) VALUES (:key, :value) MATCHING (PROMENNA)"),
            {{QStringLiteral("key"), QStringLiteral("cisloSME")}, {QStringLiteral("value"), QStringLiteral("E123")}});
    transaction.commit();
}

void DemoData::fillUsers()
{
    // One validity window for every user, the updated administrator included.
    const QDate validFrom(2024, 1, 1);
    const QDate validTo(2099, 12, 31);

    // The built-in administrator row finishes its first start.
    execute(QStringLiteral("UPDATE USER_ SET USERNAME=:username, PASSWORD=:password, USERLEVEL=:userLevel,"
                           " FIRSTNAME=:firstName, LASTNAME=:lastName, LOCKED=0, PLATNE=1,"
                           " VALIDFROM=:validFrom, VALIDTO=:validTo WHERE ID=0"),
            {{QStringLiteral("username"), QStringLiteral("admin")},
             {QStringLiteral("password"), passwordHash(QStringLiteral("spravce"))},
             {QStringLiteral("userLevel"), int(P::kMaskaVaduvod | P::kSpravceStanice)},
             {QStringLiteral("firstName"), QStringLiteral("aplikace")},
             {QStringLiteral("lastName"), QStringLiteral("správce")},
             {QStringLiteral("validFrom"), validFrom},
             {QStringLiteral("validTo"), validTo}});

    // One row per user, laid out by hand.
    // clang-format off
    insertRows(QStringLiteral("USER_"),
               {"ID", "USERNAME", "PASSWORD", "USERLEVEL", "TITLE", "FIRSTNAME", "LASTNAME", "EMAIL",
                "BIRTHYEAR", "LOCKED", "PLATNE", "VALIDFROM", "VALIDTO", "STK", "SME", "TECHNICIANCODE",
                "MECHANICCODE", "EDITLOCKED", "CREATEDBYID", "CREATEDDATE"}, {
        {Operator, "novakova", passwordHash(QStringLiteral("pokladna")),
         int(P::kZobrazeniZakazniku | P::kUpravaZakazniku | P::kZobrazeniCeniku | P::kNovyDoklad), "", "Jana",
         "Nováková",
         "novakova@vaduvod.cz", 1985, 0, 1, validFrom, validTo, 0, 0, "", "", 0, 0,
         QDateTime(validFrom, QTime(8, 0))},
        {Accountant, "dvorak", passwordHash(QStringLiteral("ucetni")),
         int(P::kZobrazeniZakazniku | P::kUpravaZakazniku | P::kZobrazeniCeniku | P::kNovyDoklad | P::kFakturace
             | P::kJineObdobi | P::kUzaverka | P::kJinyUzivatelUzaverky),
         "Ing.", "Petr", "Dvořák", "dvorak@vaduvod.cz", 1972, 0, 1, validFrom, validTo, 0, 0, "", "", 0, 0,
         QDateTime(validFrom, QTime(8, 0))},
        {Technician, "svoboda", passwordHash(QStringLiteral("technik")), 1 | 2 | 8, "", "Tomáš", "Svoboda",
         "svoboda@vaduvod.cz", 1980, 0, 1, validFrom, validTo, 1, 0, "T0125", "", 0, 0,
         QDateTime(validFrom, QTime(8, 0))},
        {Mechanic, "kral", passwordHash(QStringLiteral("mechanik")), 2048 | 4096, "", "Martin", "Král",
         "kral@vaduvod.cz", 1990, 0, 1, validFrom, validTo, 0, 1, "", "M0342", 0, 0,
         QDateTime(validFrom, QTime(8, 0))},
    });
    // clang-format on

    if (hasColumn(QStringLiteral("USER_"), QStringLiteral("UCTENKY"))) {
        // The UCTENKY column only exists after the receipts upgrade. It is set for the three users
        // who get supplier rights in fillSuppliers; the technician and the mechanic stay without
        // it.
        execute(QStringLiteral("UPDATE USER_ SET UCTENKY=1 WHERE ID IN (:admin, :operator, :accountant)"),
                {{QStringLiteral("admin"), int(Admin)},
                 {QStringLiteral("operator"), int(Operator)},
                 {QStringLiteral("accountant"), int(Accountant)}});
    }
}

void DemoData::fillCustomers()
{
    // Companies leave FIRSTNAME empty. Customers 1 and 5 share the same ICO and DIC, but only 1 is
    // active.
    const QStringList columns = {"ID", "FIRSTNAME", "LASTNAME", "STREET", "CITY", "POSTCODE", "ICO", "DIC", "PHONE", "ACTIVE_"};
    insertRows(QStringLiteral("CUSTOMER"), columns, {
        {1, "", "AutoDoprava Novák s.r.o.", "Křenová 45", "Brno", "60200", "27610349", "CZ27610349", "+420543210987", 1},
        {2, "", "Stavby Morava a.s.", "Hybešova 18", "Brno", "60200", "41527381", "CZ41527381", "+420545111222", 1},
        {3, "", "Zemědělské družstvo Lipová", "Lipová 1", "Lipová", "79876", "08697124", "", "", 1},
        {4, "Jan", "Procházka", "Okružní 7", "Šlapanice", "66451", "", "", "+420602123456", 1},
        // An earlier address of the first customer, retired when it moved.
        {5, "", "AutoDoprava Novák s.r.o.", "Vídeňská 3", "Brno", "63900", "27610349", "CZ27610349", "", 0},
    });
    // EMAIL is set only where the column exists, and only customers 1 and 2 get an address.
    if (hasColumn(QStringLiteral("CUSTOMER"), QStringLiteral("EMAIL"))) {
        execute(QStringLiteral("UPDATE CUSTOMER SET EMAIL=:email WHERE ID=1"),
                {{QStringLiteral("email"), QStringLiteral("fakturace@autodoprava-novak.cz")}});
        execute(QStringLiteral("UPDATE CUSTOMER SET EMAIL=:email WHERE ID=2"),
                {{QStringLiteral("email"), QStringLiteral("ucetni@stavby-morava.cz")}});
    }
}

void DemoData::fillVehicles()
{
    // The number columns point at code-list ids. For example, vehicle 8 has mark 7, model 10 and
    // category 10 (O1) with the trailer type, and vehicle 9 has COUNTRY 3. DESIGN is 0 for every
    // vehicle.
    insertRows(QStringLiteral("VEHICLE"),
               {"ID", "REGISTRATIONNUMBER", "VIN", "MARK", "MARKTYPE", "CATEGORY", "TYPE_", "DESIGN",
                "ENGINETYPE", "REGISTRATIONDATE", "COUNTRY"}, {
        {1, "1BA2345", "TMBJJ7NE8J0123456", 1, 1, 1, OsobniAutomobil, 0, "1.6 TDI", QDate(2018, 3, 14), 1},
        {2, "2BB6789", "TMBEG6NJ5KZ012345", 1, 2, 1, OsobniAutomobil, 0, "1.0 TSI", QDate(2019, 6, 2), 1},
        {3, "3BC1122", "WVWZZZ3CZEE012345", 2, 4, 1, OsobniAutomobil, 0, "2.0 TSI", QDate(2014, 9, 30), 1},
        {4, "4BD3344", "WF0DXXTTGDKA12345", 3, 6, 5, NakladniAutomobil, 0, "2.2 TDCi", QDate(2016, 2, 11), 1},
        {5, "5BE5566", "ZCFC35A0005123456", 4, 7, 7, NakladniAutomobil, 0, "3.0 HPT", QDate(2017, 11, 20), 1},
        {6, "6BF7788", "WMA13XZZ7KM123456", 5, 8, 8, NakladniAutomobil, 0, "D2676", QDate(2020, 4, 8), 1},
        {7, "7BH9900", "ZKDP100A0F1234567", 6, 9, 14, Traktor, 0, "4.2 D", QDate(2015, 5, 5), 1},
        {8, "1BV0011", "TKZVZ27A0H0012345", 7, 10, 10, PripojneVozidlo, 0, "", QDate(2017, 7, 1), 1},
        // An imported vehicle before registration: known by its VIN only.
        {9, "DOVOZ", "WBA8E11070K123456", 8, 11, 1, OsobniAutomobil, 0, "2.0d", QDate(2016, 10, 12), 3},
    });
}

void DemoData::fillJobs()
{
    // Times are counted back from the current day so the demo always shows work from today and the
    // days just before: at(1, 13, 15) is yesterday at 13:15.
    const QDate today = QDate::currentDate();
    const auto at = [&today](int daysAgo, int hour, int minute) {
        return QDateTime(today.addDays(-daysAgo), QTime(hour, minute));
    };

    // One entry feeds three rows: an inspection in INSPECTION or INSPECTIONSME, a JOBS row, and,
    // where the columns exist, the billing update that links the two.
    struct Job
    {
        int id;
        bool sme;
        int vehicle;
        const char* protocol;
        const char* registration;
        const char* mark;
        int type;
        int range;
        int fuelMain;
        int fuelAlternative;
        int status;
        QDateTime begin;
        int doklad;   // 0 billable, -1 never to be billed
    };
    // Jobs 1 to 8 are STK jobs and 9 to 11 are SME jobs. Their protocol prefixes repeat the
    // station numbers, and jobs 6 and 11 carry doklad -1.
    const Job jobs[] = {
        {1, false, 1, "3712-2600101", "1BA2345", "ŠKODA OCTAVIA", Pravidelna, UplnyRozsah, 0, 0, 4, at(0, 7, 40), 0},
        {2, false, 4, "3712-2600102", "4BD3344", "FORD TRANSIT", Evidencni, UplnyRozsah, 0, 0, 3, at(0, 8, 20), 0},
        {3, false, 6, "3712-2600103", "6BF7788", "MAN TGX", Narizena, Brzdy, 0, 0, 2, at(0, 9, 5), 0},
        {4, false, 3, "3712-2600104", "3BC1122", "VOLKSWAGEN PASSAT", Opakovana, UplnyRozsah, 0, 0, 1, at(0, 9, 50), 0},
        {5, false, 8, "3712-2600098", "1BV0011", "AGADOS VZ 27", Pravidelna, UplnyRozsah, 0, 0, 4, at(1, 13, 15), 0},
        {6, false, 5, "3712-2600090", "5BE5566", "IVECO DAILY", Pravidelna, UplnyRozsah, 0, 0, 4, at(3, 10, 30), -1},
        {7, false, 9, "3712-2600095", "DOVOZ", "BMW 320D", Evidencni, UplnyRozsah, 0, 0, 4, at(2, 14, 0), 0},
        {8, false, 7, "3712-2600105", "7BH9900", "ZETOR PROXIMA 100", Narizena, Osvetleni, 0, 0, 5, at(0, 10, 10), 0},
        {9, true, 1, "E123-2600201", "1BA2345", "ŠKODA OCTAVIA", MereniEmisi, UplnyRozsah, Nafta, NoFuel, 4, at(0, 7, 15), 0},
        {10, true, 2, "E123-2600202", "2BB6789", "ŠKODA FABIA", MereniEmisi, UplnyRozsah, Benzin, Lpg, 2, at(0, 8, 45), 0},
        {11, true, 3, "E123-2600190", "3BC1122", "VOLKSWAGEN PASSAT", MereniEmisi, UplnyRozsah, Benzin, NoFuel, 4, at(1, 11, 0), -1},
    };

    // Each statement is prepared once and reused for every job. The STK insert has :range and no
    // fuels, and the SME insert the reverse, so the loop binds only what the chosen statement
    // names.
    db::Query inspection(connection());
    inspection.setSql(QStringLiteral(
        "INSERT INTO INSPECTION (ID, PROTOCOLNUMBER, VEHICLE, INSPECTIONTYPE, INSPECTIONRANGE,"
        " INSPECTIONSTATUS, INSPECTIONDATE, TECHNICIAN)"
        " VALUES (:id, :protocol, :vehicle, :type, :range, :status, :begin, :user)"));
    inspection.prepare();
    db::Query inspectionSme(connection());
    inspectionSme.setSql(QStringLiteral(
        "INSERT INTO INSPECTIONSME (ID, PROTOCOLNUMBER, VEHICLE, INSPECTIONTYPE, FUELMAIN, FUELALTERNATIVE,"
        " INSPECTIONSTATUS, INSPECTIONDATE, MECHANIC)"
        " VALUES (:id, :protocol, :vehicle, :type, :fuelMain, :fuelAlternative, :status, :begin, :user)"));
    inspectionSme.prepare();
    db::Query job(connection());
    job.setSql(QStringLiteral(
        "INSERT INTO JOBS (ID, PROTOCOLNUMBER, REGISTRATIONNUMBER, VEHICLEMARK, TECHNICIAN,"
        " INSPECTIONSTATUS, BEGINDATE, SME)"
        " VALUES (:id, :protocol, :registration, :mark, :user, :status, :begin, :sme)"));
    job.prepare();
    // Jobs carry the receipts columns once the receipts upgrade has run.
    const bool receiptsColumns = hasColumn(QStringLiteral("JOBS"), QStringLiteral("DOKLAD"));
    // Left unprepared when the DOKLAD column is missing, and then never used, since every use is
    // guarded by receiptsColumns.
    db::Query billing(connection());
    if (receiptsColumns) {
        billing.setSql(QStringLiteral(
            "UPDATE JOBS SET INSPECTIONID=:inspection, DOKLAD=:doklad, VEHICLE=:vehicle WHERE ID=:id"));
        billing.prepare();
    }

    // The inspection rows take ids of their own so that a job never shares
    // its id with the inspection it belongs to by accident.
    int inspectionId = 100;
    // For each job, in this order: the inspection row, then the JOBS row, then the billing link.
    for (const Job& j : jobs) {
        // Incremented before use, so the first inspection gets id 101. Job 9 writes inspection 109
        // into INSPECTIONSME while its JOBS row keeps id 9, and the billing update joins the two.
        ++inspectionId;
        // The same user id goes into the inspection and into JOBS: the mechanic for SME work, the
        // technician for STK work.
        const int user = j.sme ? Mechanic : Technician;
        db::Query& target = j.sme ? inspectionSme : inspection;
        target.setParam(QStringLiteral("id"), inspectionId);
        target.setParam(QStringLiteral("protocol"), QString::fromLatin1(j.protocol));
        target.setParam(QStringLiteral("vehicle"), j.vehicle);
        target.setParam(QStringLiteral("type"), j.type);
        target.setParam(QStringLiteral("status"), j.status);
        target.setParam(QStringLiteral("begin"), j.begin);
        target.setParam(QStringLiteral("user"), user);
        if (j.sme) {
            target.setParam(QStringLiteral("fuelMain"), j.fuelMain);
            target.setParam(QStringLiteral("fuelAlternative"), j.fuelAlternative);
        } else {
            target.setParam(QStringLiteral("range"), j.range);
        }
        target.execute();

        job.setParam(QStringLiteral("id"), j.id);
        job.setParam(QStringLiteral("protocol"), QString::fromLatin1(j.protocol));
        job.setParam(QStringLiteral("registration"), QString::fromLatin1(j.registration));
        // Decoded as UTF-8 because some marks hold letters outside ASCII. Protocol and
        // registration numbers are plain ASCII, hence Latin-1.
        job.setParam(QStringLiteral("mark"), QString::fromUtf8(j.mark));
        job.setParam(QStringLiteral("user"), user);
        job.setParam(QStringLiteral("status"), j.status);
        job.setParam(QStringLiteral("begin"), j.begin);
        job.setParam(QStringLiteral("sme"), j.sme ? 1 : 0);
        job.execute();

        // Writes the job's inspection id, its doklad value (0 or -1) and its vehicle onto the JOBS
        // row just inserted.
        if (receiptsColumns) {
            billing.setParam(QStringLiteral("inspection"), inspectionId);
            billing.setParam(QStringLiteral("doklad"), j.doklad);
            billing.setParam(QStringLiteral("vehicle"), j.vehicle);
            billing.setParam(QStringLiteral("id"), j.id);
            billing.execute();
        }
    }
}

void DemoData::fillReceipts()
{
    // Suppliers and the price list go in one transaction committed at the end.
    db::Transaction transaction(connection());
    fillSuppliers();
    fillPriceList();
    transaction.commit();
}

void DemoData::fillIssued()
{
    // Documents are saved first, because the invoices below are made from the documents paid by
    // invoice.
    fillDocuments();
    fillInvoices();
}

void DemoData::fillSuppliers()
{
    // The STK supplier is a VAT payer with STK number 3712 and SME left NULL. The values that
    // never vary between suppliers are written into the SQL as literals, and UCETSPLATNOST 14
    // later sets its invoice due date.
    execute(QStringLiteral(
                "INSERT INTO UCTENKYDODAVATEL (ID, POPIS, NAZEV, ADRESA, OBEC, PSC, ICO, DIC, TELEFON, EMAIL,"
                " PLATCEDPH, NEPLATCEDPHTEXT, HOTPOVOLENO, HOTPREFIX, HOTCISLO, HOTCISLODELKA, HOTSUFIX,"
                " HOTZAOKROUHLENI, HOTCISLOPROTOKOL, FAKPOVOLENO, PODKLADFAPREFIX, PODKLADFACISLO,"
                " PODKLADFADELKA, PODKLADFASUFIX, FAKPREFIX, FAKCISLO, FAKCISLODELKA, FAKSUFIX,"
                " UCETUSTAV, UCETPREFIX, UCETCISLO, UCETBANKA, UCETKONSTSYMBOL, UCETSPLATNOST, UCETTEXTOR,"
                " TISK2DOKLADY, TISKPOCETKOPII, TISKPODKLADFA, TISK2PODKLADYFA, TISKJMENOOPERATORA,"
                " ZAKAZNIKDUPLICO, BARVA, PLATNE, STK, SME)"
                " VALUES (:id, :popis, :nazev, :adresa, :obec, :psc, :ico, :dic, :telefon, :email,"
                " :platceDph, :neplatceText, 1, :hotPrefix, 1, 5, :hotSufix,"
                " :zaokrouhleni, 0, 1, :podkladPrefix, 1,"
                " 4, :podkladSufix, :fakPrefix, 1, 4, :fakSufix,"
                " :ustav, '', :ucet, :banka, '0308', 14, :textOr,"
                " 1, 1, 1, 1, 1,"
                " 0, :barva, 1, :stk, :sme)"),
            {{QStringLiteral("id"), int(SupplierStk)},
             {QStringLiteral("popis"), QStringLiteral("STK Brno - Líšeň")},
             {QStringLiteral("nazev"), QStringLiteral("Vaduvod STK s.r.o.")},
             {QStringLiteral("adresa"), QStringLiteral("Průmyslová 12")},
             {QStringLiteral("obec"), QStringLiteral("Brno")},
             {QStringLiteral("psc"), QStringLiteral("62800")},
             {QStringLiteral("ico"), QStringLiteral("26345188")},
             {QStringLiteral("dic"), QStringLiteral("CZ26345188")},
             {QStringLiteral("telefon"), QStringLiteral("+420541123456")},
             {QStringLiteral("email"), QStringLiteral("stk@vaduvod.cz")},
             {QStringLiteral("platceDph"), 1},
             {QStringLiteral("neplatceText"), QString()},
             {QStringLiteral("hotPrefix"), QStringLiteral("P")},
             {QStringLiteral("hotSufix"), QStringLiteral("/26")},
             {QStringLiteral("zaokrouhleni"), 0},
             {QStringLiteral("podkladPrefix"), QStringLiteral("PF")},
             {QStringLiteral("podkladSufix"), QStringLiteral("/26")},
             {QStringLiteral("fakPrefix"), QStringLiteral("26")},
             {QStringLiteral("fakSufix"), QString()},
             {QStringLiteral("ustav"), QStringLiteral("Komerční banka, a.s.")},
             {QStringLiteral("ucet"), QStringLiteral("2710450005")},
             {QStringLiteral("banka"), QStringLiteral("0100")},
             {QStringLiteral("textOr"),
              QStringLiteral("Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně, oddíl C, vložka 41235.")},
             {QStringLiteral("barva"), QStringLiteral("D6E6F5")},
             {QStringLiteral("stk"), 3712},
             {QStringLiteral("sme"), QVariant()}});

    // The emission supplier has PLATCEDPH 0 with a text explaining it, STK NULL, SME 123, shorter
    // number lengths, a bank account prefix and UCETSPLATNOST 10.
    execute(QStringLiteral(
                "INSERT INTO UCTENKYDODAVATEL (ID, POPIS, NAZEV, ADRESA, OBEC, PSC, ICO, DIC, TELEFON, EMAIL,"
                " PLATCEDPH, NEPLATCEDPHTEXT, HOTPOVOLENO, HOTPREFIX, HOTCISLO, HOTCISLODELKA, HOTSUFIX,"
                " HOTZAOKROUHLENI, HOTCISLOPROTOKOL, FAKPOVOLENO, PODKLADFAPREFIX, PODKLADFACISLO,"
                " PODKLADFADELKA, PODKLADFASUFIX, FAKPREFIX, FAKCISLO, FAKCISLODELKA, FAKSUFIX,"
                " UCETUSTAV, UCETPREFIX, UCETCISLO, UCETBANKA, UCETKONSTSYMBOL, UCETSPLATNOST, UCETTEXTOR,"
                " TISK2DOKLADY, TISKPOCETKOPII, TISKPODKLADFA, TISK2PODKLADYFA, TISKJMENOOPERATORA,"
                " ZAKAZNIKDUPLICO, BARVA, PLATNE, STK, SME)"
                " VALUES (:id, :popis, :nazev, :adresa, :obec, :psc, :ico, :dic, :telefon, :email,"
                " 0, :neplatceText, 1, :hotPrefix, 1, 4, '',"
                " 2, 1, 1, :podkladPrefix, 1,"
                " 3, '', :fakPrefix, 1, 3, '',"
                " :ustav, :prefix, :ucet, :banka, '0308', 10, '',"
                " 0, 1, 1, 0, 1,"
                " 1, :barva, 1, NULL, :sme)"),
            {{QStringLiteral("id"), int(SupplierSme)},
             {QStringLiteral("popis"), QStringLiteral("Emise Brno")},
             {QStringLiteral("nazev"), QStringLiteral("Petr Vaduvod - měření emisí")},
             {QStringLiteral("adresa"), QStringLiteral("Průmyslová 12a")},
             {QStringLiteral("obec"), QStringLiteral("Brno")},
             {QStringLiteral("psc"), QStringLiteral("62800")},
             {QStringLiteral("ico"), QStringLiteral("06123457")},
             {QStringLiteral("dic"), QString()},
             {QStringLiteral("telefon"), QStringLiteral("+420603456789")},
             {QStringLiteral("email"), QStringLiteral("emise@vaduvod.cz")},
             {QStringLiteral("neplatceText"), QStringLiteral("Nejsme plátci DPH")},
             {QStringLiteral("hotPrefix"), QStringLiteral("E")},
             {QStringLiteral("podkladPrefix"), QStringLiteral("EP")},
             {QStringLiteral("fakPrefix"), QStringLiteral("EF")},
             {QStringLiteral("ustav"), QStringLiteral("Česká spořitelna, a.s.")},
             {QStringLiteral("prefix"), QStringLiteral("19")},
             {QStringLiteral("ucet"), QStringLiteral("1234567899")},
             {QStringLiteral("banka"), QStringLiteral("0800")},
             {QStringLiteral("barva"), QStringLiteral("F5E6CC")},
             {QStringLiteral("sme"), 123}});

    // Everyone who works at the counter may issue for both suppliers.
    insertRows(QStringLiteral("UCTENKYUSER2DODAVATEL"), {"ID", "USER_", "DODAVATEL", "PLATNE"}, {
        {1, Admin, SupplierStk, 1},
        {2, Admin, SupplierSme, 1},
        {3, Operator, SupplierStk, 1},
        {4, Operator, SupplierSme, 1},
        {5, Accountant, SupplierStk, 1},
        {6, Accountant, SupplierSme, 1},
    });

    // The STK supplier has a terminal on the network (the simulator's
    // default address); the emission station takes cash only.
    insertRows(QStringLiteral("UCTENKYTERMINAL"), {"ID", "USETERMINAL", "PROFILE", "ETHHOST", "ETHPORT"}, {
        {SupplierStk, 1, 1, "127.0.0.1", 2050},
        {SupplierSme, 0, 1, "127.0.0.1", 2050},
    });

    // Preset invoice texts, ids 1 and 2.
    insertRows(QStringLiteral("UCTENKYFATEXTY"), {"ID", "POPIS"}, {
        {1, "Děkujeme za Vaši návštěvu a přejeme šťastnou cestu."},
        {2, "Úhradu prosím proveďte pod uvedeným variabilním symbolem."},
    });
    // One preset order reference.
    insertRows(QStringLiteral("UCTENKYOBJEDNAVKY"), {"ID", "POPIS"}, {
        {1, "Rámcová smlouva 2026/014"},
    });
}

void DemoData::fillPriceList()
{
    // Ids 1 to 3 are the kategorie values of prices and document items. Category 3 holds the
    // services that are not inspections.
    insertRows(QStringLiteral("UCTENKYKATEGORIE"), {"ID", "POPIS", "PLATNE"}, {
        {1, "Technické prohlídky", 1},
        {2, "Měření emisí", 1},
        {3, "Ostatní služby", 1},
    });

    // Ids 1 to 10 are the popis values used by prices and document items.
    insertRows(QStringLiteral("UCTENKYPOPISUKONU"), {"ID", "POPIS", "PLATNE"}, {
        {1, "Technická prohlídka pravidelná", 1},
        {2, "Technická prohlídka evidenční", 1},
        {3, "Technická prohlídka nařízená - brzdy", 1},
        {4, "Technická prohlídka opakovaná", 1},
        {5, "Měření emisí - zážehový motor", 1},
        {6, "Měření emisí - vznětový motor", 1},
        {7, "Měření emisí - zážehový motor s LPG", 1},
        {8, "Vystavení duplikátu protokolu", 1},
        {9, "Kontrola seřízení světlometů", 1},
        {10, "Technická prohlídka nařízená - osvětlení", 1},
    });

    db::Query category(connection());
    category.setSql(QStringLiteral("SELECT ID FROM VEHICLECATEGORY WHERE NAME=:name ORDER BY ID"));
    category.prepare();
    // Finds a category id by NAME, taking the lowest ID when several match. A name with no row,
    // such as "---", gives 0.
    const auto categoryId = [&category](const char* name) {
        category.setParam(QStringLiteral("name"), QString::fromLatin1(name));
        category.open();
        const int id = category.eof() ? 0 : category.field(0).asInt();
        category.close();
        return id;
    };

    db::Query price(connection());
    price.setSql(QStringLiteral(
        "INSERT INTO UCTENKYCENIK (ID, KATEGORIECENIKU, POPISUKONU, SAZBADPH, DODAVATEL, VEHICLECATEGORY,"
        " CENABEZDPH, DPH, CENASDPH, CENABEZDPHFLOAT, DPHFLOAT, CENASDPHFLOAT,"
        " INSPECTIONTYPE, INSPECTIONRANGE, SME, PLATNE, FUELMAIN, FUELALTERNATIVE)"
        " VALUES (:id, :kategorie, :popis, :sazba, :dodavatel, :vehicleCategory,"
        " :bezDphText, :dphText, :sDphText, :bezDph, :dph, :sDph,"
        " :inspectionType, :inspectionRange, :sme, 1, :fuelMain, :fuelAlternative)"));
    price.prepare();

    // One price-list row. The supplier decides the VAT rate, and fuelMain decides the SME flag.
    struct Price
    {
        int supplier;
        int kategorie;
        int popis;
        const char* vehicleCategory;
        int crowns;            // price with VAT
        int inspectionType;
        int inspectionRange;
        int fuelMain;
        int fuelAlternative;
    };
    // Prices with the same service and "---" are the general rows; the rows that name a category
    // sit beside them.
    const Price prices[] = {
        {SupplierStk, 1, 1, "---", 1500, Pravidelna, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 1, "M1", 1400, Pravidelna, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 1, "N1", 1700, Pravidelna, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 1, "N2", 2300, Pravidelna, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 1, "N3", 2900, Pravidelna, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 1, "O1", 700, Pravidelna, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 1, "T", 1200, Pravidelna, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 2, "---", 1800, Evidencni, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 2, "M1", 1900, Evidencni, UplnyRozsah, 0, 0},
        {SupplierStk, 1, 3, "---", 900, Narizena, Brzdy, 0, 0},
        {SupplierStk, 1, 10, "---", 600, Narizena, Osvetleni, 0, 0},
        {SupplierStk, 1, 4, "---", 500, Opakovana, UplnyRozsah, 0, 0},
        {SupplierStk, 3, 8, "---", 200, 0, 0, 0, 0},
        {SupplierStk, 3, 9, "---", 150, 0, 0, 0, 0},
        {SupplierSme, 2, 5, "---", 700, MereniEmisi, UplnyRozsah, Benzin, 0},
        {SupplierSme, 2, 6, "---", 900, MereniEmisi, UplnyRozsah, Nafta, 0},
        {SupplierSme, 2, 6, "N3", 1200, MereniEmisi, UplnyRozsah, Nafta, 0},
        {SupplierSme, 2, 7, "---", 950, MereniEmisi, UplnyRozsah, Benzin, Lpg},
        {SupplierSme, 3, 8, "---", 150, 0, 0, 0, 0},
    };

    // Price ids are 1, 2, 3 and so on, in array order.
    int id = 0;
    for (const Price& p : prices) {
        // The emission station is not a VAT payer.
        const int ratePercent = p.supplier == SupplierStk ? 21 : 0;
        const common::Money withVat = common::Money::fromCrowns(p.crowns);
        // The VAT split gives the price without VAT and the VAT, stored both as text and as typed
        // money beside the price with VAT.
        const common::VatSplit split = common::splitVat(withVat, ratePercent);
        price.setParam(QStringLiteral("id"), ++id);
        price.setParam(QStringLiteral("kategorie"), p.kategorie);
        price.setParam(QStringLiteral("popis"), p.popis);
        price.setParam(QStringLiteral("sazba"), ratePercent == 21 ? int(Vat21) : int(Vat0));
        price.setParam(QStringLiteral("dodavatel"), p.supplier);
        // Looked up once per row through the prepared category query; a "---" row gets 0.
        price.setParam(QStringLiteral("vehicleCategory"), categoryId(p.vehicleCategory));
        price.setParam(QStringLiteral("bezDphText"), split.withoutVat.toText());
        price.setParam(QStringLiteral("dphText"), split.vat.toText());
        price.setParam(QStringLiteral("sDphText"), withVat.toText());
        price.setParam(QStringLiteral("bezDph"), money(split.withoutVat));
        price.setParam(QStringLiteral("dph"), money(split.vat));
        price.setParam(QStringLiteral("sDph"), money(withVat));
        price.setParam(QStringLiteral("inspectionType"), p.inspectionType);
        price.setParam(QStringLiteral("inspectionRange"), p.inspectionRange);
        // The SME flag follows the main fuel, not the supplier. The emission supplier's duplicate
        // fee has fuel 0, so it is stored with SME 0.
        price.setParam(QStringLiteral("sme"), p.fuelMain != 0 ? 1 : 0);
        price.setParam(QStringLiteral("fuelMain"), p.fuelMain);
        price.setParam(QStringLiteral("fuelAlternative"), p.fuelAlternative);
        price.execute();
    }
}

void DemoData::fillDocuments()
{
    using Platba = documents::UlozeniDokladu::Platba;
    // One line of a document. vehicle 0 marks a line without a vehicle, and kategorie 0 marks an
    // inspection line that carries a protocol number.
    struct Item
    {
        int vehicle;
        int popis;
        int crowns;    // price with VAT
        int kategorie; // 0 for an inspection, the price-list category otherwise
        const char* protocol;
    };
    // One document, saved through UlozeniDokladu. daysAgo and time give its moment, and cancelled
    // documents are marked after they are saved.
    struct Document
    {
        int supplier;
        int daysAgo;
        QTime time;
        Platba platba;
        bool terminal;
        int customer;
        int user;
        const char* note;
        bool cancelled;
        std::vector<Item> items;
    };
    // Document moments count back from the current day, like the jobs.
    const QDate today = QDate::currentDate();
    // clang-format off
    const std::vector<Document> documents = {
        {SupplierStk, 6, QTime(7, 52), Platba::Hotove, false, 0, Operator, "", false,
         {{5, 1, 700, 0, "3712-2600061"}}},
        {SupplierStk, 6, QTime(9, 14), Platba::Kartou, true, 0, Operator, "", false,
         {{2, 1, 1400, 0, "3712-2600062"}, {2, 9, 150, 3, ""}}},
        {SupplierStk, 5, QTime(10, 3), Platba::Faktura, false, 1, Operator, "", false,
         {{4, 2, 1700, 0, "3712-2600071"}, {4, 8, 200, 3, ""}}},
        {SupplierStk, 4, QTime(8, 30), Platba::Hotove, false, 4, Operator,
         "Děkujeme za Vaši návštěvu.", false, {{3, 4, 500, 0, "3712-2600080"}}},
        {SupplierStk, 4, QTime(11, 45), Platba::Hotove, false, 0, Operator, "", true,
         {{1, 9, 150, 3, ""}}},
        {SupplierStk, 3, QTime(13, 20), Platba::Faktura, false, 2, Accountant, "", false,
         {{6, 1, 2900, 0, "3712-2600088"}, {8, 1, 700, 0, "3712-2600089"}}},
        {SupplierStk, 2, QTime(14, 5), Platba::Kartou, false, 0, Operator, "Platba kartou mimo terminál.", false,
         {{9, 2, 1900, 0, "3712-2600095"}}},
        {SupplierStk, 1, QTime(9, 40), Platba::Kartou, true, 0, Operator, "", true,
         {{7, 10, 600, 0, "3712-2600097"}}},
        {SupplierStk, 1, QTime(15, 10), Platba::Hotove, false, 0, Operator, "", false,
         {{0, 8, 200, 3, ""}}},
        {SupplierSme, 5, QTime(8, 5), Platba::Hotove, false, 0, Operator, "", false,
         {{2, 7, 950, 0, "E123-2600150"}}},
        {SupplierSme, 3, QTime(9, 25), Platba::Faktura, false, 3, Operator, "", false,
         {{5, 6, 1200, 0, "E123-2600171"}}},
        {SupplierSme, 1, QTime(12, 50), Platba::Hotove, false, 0, Operator, "", true,
         {{1, 6, 900, 0, "E123-2600185"}}},
    };
    // clang-format on

    documents::UlozeniDokladu ulozeni(connection());
    // Cancellation is a plain update after saving, so a cancelled document is first saved like any
    // other.
    db::Query cancel(connection());
    cancel.setSql(QStringLiteral("UPDATE UCTENKYDOKLAD SET STORNO=1 WHERE ID=:id"));
    cancel.prepare();
    for (const Document& d : documents) {
        documents::UlozeniDokladu::Zadani zadani;
        zadani.dodavatel = d.supplier;
        zadani.operatorId = d.user;
        zadani.platba = d.platba;
        zadani.customer = d.customer;
        zadani.poznamka = QString::fromUtf8(d.note);
        zadani.uhrazenoTerminalem = d.terminal;
        // The moment is the day daysAgo before today at the given time, and every item takes its
        // date from it.
        zadani.okamzik = QDateTime(today.addDays(-d.daysAgo), d.time);
        for (const Item& i : d.items) {
            // The emission station is not a VAT payer.
            const int ratePercent = d.supplier == SupplierStk ? 21 : 0;
            const common::Money withVat = common::Money::fromCrowns(i.crowns);
            const common::VatSplit split = common::splitVat(withVat, ratePercent);
            documents::PolozkaDokladu item;
            item.vehicleID = i.vehicle;
            item.datum = zadani.okamzik.date();
            item.popisUkonuID = i.popis;
            item.sazbaDPH = ratePercent;
            item.sazbaID = ratePercent == 21 ? int(Vat21) : int(Vat0);
            item.cenaBezDPH = split.withoutVat;
            item.dph = split.vat;
            item.cenaSDPH = withVat;
            item.kategorieCeniku = i.kategorie;
            item.protocolNumber = QString::fromLatin1(i.protocol);
            // Only inspection lines (kategorie 0) are marked zOrvix.
            item.zOrvix = i.kategorie == 0;
            zadani.polozky.push_back(item);
        }
        int id = 0;
        // getDokladID fills id for this supplier, uloz saves the document under it, and the cancel
        // update below uses the same id.
        ulozeni.getDokladID(id, d.supplier);
        ulozeni.uloz(id, zadani);
        if (d.cancelled) {
            cancel.setParam(QStringLiteral("id"), id);
            cancel.execute();
        }
    }
}

// The STK supplier's logo: a blue badge with a white "V". XPM is text, so the
// demo needs no image library; the invoice reads any format Qt recognises.
const char* const kLogoXpm = R"(/* XPM */
static const char* logo[] = {
"16 16 3 1",
"  c #FFFFFF",
". c #1F4E9A",
"x c #FFFFFF",
"     ......     ",
"   ..........   ",
"  ............  ",
" .xx........xx. ",
" .xx........xx. ",
"...xx......xx...",
"...xx......xx...",
"....xx....xx....",
"....xx....xx....",
".....xx..xx.....",
".....xx..xx.....",
" .....xxxx..... ",
" ......xx...... ",
"  ............  ",
"   ..........   ",
"     ......     "};
)";

// Gives the STK supplier a logo, then creates two invoices from the documents paid by invoice and
// records a part payment on the second.
void DemoData::fillInvoices()
{
    db::Query logo(connection());
    // The XPM text is stored as bytes with the extension ".xpm", so a reader can tell the format
    // from LOGOEXT.
    logo.setSql(QStringLiteral("UPDATE UCTENKYDODAVATEL SET LOGO=:logo, LOGOEXT='.xpm' WHERE ID=:id"));
    logo.prepare();
    logo.setParam(QStringLiteral("logo"), QByteArray(kLogoXpm));
    logo.setParam(QStringLiteral("id"), int(SupplierStk));
    logo.execute();

    // Customer 2's two inspections at the STK (logo, bank account, QR code);
    // customer 3's measurement at the emission station, partly paid.
    // Customer 1's basis stays waiting for an invoice.
    struct Invoice
    {
        SupplierId supplier;
        int customer;
        const char* order;
        int paidCrowns;
    };
    const QDate today = QDate::currentDate();
    // Customer 2 with the STK supplier and an order reference, and customer 3 with the emission
    // supplier and 500 crowns paid. Customer 1's invoice-paid document is left without an invoice.
    for (const Invoice& i : {Invoice{SupplierStk, 2, "OBJ-2026-114", 0}, Invoice{SupplierSme, 3, "", 500}}) {
        documents::Fakturace fakturace(m_firebird, i.supplier);
        // The customer's rows are marked first and then read back, before the invoice is built
        // from them.
        fakturace.oznacitRadky(i.customer);
        fakturace.radky(i.customer);
        documents::TiskFakturyData data;
        data.DodavatelID = i.supplier;
        data.ZakaznikID = i.customer;
        data.KonstSymbol = QStringLiteral("0308");
        data.Objednavka = QString::fromUtf8(i.order);
        data.TextFaktury = fakturace.textObdobi(i.customer);
        data.DatumVystaveni = data.DatumPlneni = today;
        // The due date is today plus the supplier's splatnost: 14 days for STK and 10 for the
        // emission supplier, as set in fillSuppliers.
        data.DatumSplatnosti = today.addDays(fakturace.dodavatel().splatnost);
        // Created in the accountant's name, the one demo user with invoicing rights.
        const auto faktura = fakturace.vytvorit(data, Accountant);
        // Skipped when no invoice was created or nothing was paid, so only the emission invoice
        // gets a payment.
        if (!faktura || i.paidCrowns == 0)
            continue;
        db::Query platba(connection());
        // The amount assignment comes from AmountColumns and is pasted into SET. bind then fills
        // the parameters that assignment names, with the amount paid.
        platba.setSql(QStringLiteral("UPDATE UCTENKYDOKLAD SET FAUHRAZENA=:dnes, %1, FAPLNEUHRAZENO=1 WHERE ID=:id")
                          .arg(db::schema::AmountColumns::assignment(QStringLiteral("faZaplaceno"))));
        platba.prepare();
        platba.setParam(QStringLiteral("dnes"), today);
        db::schema::AmountColumns::bind(platba, QStringLiteral("faZaplaceno"), common::Money::fromCrowns(i.paidCrowns));
        platba.setParam(QStringLiteral("id"), faktura->id);
        platba.execute();
    }
}

} // namespace stationdb
