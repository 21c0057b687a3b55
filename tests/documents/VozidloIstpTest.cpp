/*
 * Tests VozidloIstp::prevzit, which takes vehicle data parsed from a saved ISTP page and returns
 * the id of the matching Vehicle row, or of a new one. Missing makes and models are added to the
 * code lists first. page parses a fixture through VymennySoubor::rozebrat, vehicle reads back one
 * row's compared columns as a joined string, and largestVehicleId predicts the next id. Tests
 * count rows before and after a call to show what was added. They call prevzit again to show that
 * the same data gives the same id.
 */
#include "IstpStation.h"

#include "documents/VozidloIstp.h"
#include "documents/VymennySoubor.h"

#include "db/Error.h"

using documents::VozidloIstp;
using documents::VyctenaDataOrvix;
using documents::VymennySoubor;

namespace {

class VozidloIstpTest : public IstpStation
{
protected:
    static VyctenaDataOrvix page(const char* fixtureName)
    {
        // Parses the fixture through the same exchange-file reader used for a real page.
        return VymennySoubor::rozebrat(fixtureText(fixtureName));
    }

    static QString vehicle(int id)
    {
        // The columns read are type_, category, mark, markType, vin, engineType, registrationDate
        // and registrationNumber.
        return row(QStringLiteral("SELECT type_, category, mark, markType, vin, engineType, registrationDate,"
                                  " registrationNumber FROM Vehicle WHERE id=:id"),
                   {{QStringLiteral("id"), id}});
    }

    static int largestVehicleId() { return row(QStringLiteral("SELECT MAX(id) FROM Vehicle")).toInt(); }
};

TEST_F(VozidloIstpTest, FindsTheVehicleWithTheSameEightValues)
{
    const int vehicles = count(QStringLiteral("Vehicle"));
    // The fixture's vehicle is already stored as id 1, so nothing is inserted.
    EXPECT_EQ(VozidloIstp(firebird()).prevzit(page("istp-vozidlo.html")), 1);
    EXPECT_EQ(count(QStringLiteral("Vehicle")), vehicles);
}

TEST_F(VozidloIstpTest, AnotherEngineTypeIsAnotherVehicleReadTwiceTheSame)
{
    VyctenaDataOrvix data = page("istp-vozidlo.html");
    // One differing engine type is enough to need a new Vehicle row.
    data.TypMotoru = QStringLiteral("2.0 TDI");
    const int marks = count(QStringLiteral("VehicleMark"));
    const int next = largestVehicleId() + 1;

    const int id = VozidloIstp(firebird()).prevzit(data);
    // The new row takes the id after the current largest.
    EXPECT_EQ(id, next);
    EXPECT_EQ(vehicle(id), QString::fromUtf8("1|1|1|1|TMBJJ7NE8J0123456|2.0 TDI|14.3.2018|1BA2345"));
    // The second call finds the row it just added instead of adding another.
    EXPECT_EQ(VozidloIstp(firebird()).prevzit(data), id);
    EXPECT_EQ(largestVehicleId(), next);
    // Make and model still resolve to the existing code-list rows.
    EXPECT_EQ(count(QStringLiteral("VehicleMark")), marks);
}

// Neither the make ČZ nor its model is in the code lists: both are added the
// way the vehicle entry adds them, so the vehicle is not stored with make 0.
TEST_F(VozidloIstpTest, AddsANewMakeAndModel)
{
    const VyctenaDataOrvix data = page("istp-nestandardni.html");
    const int marks = count(QStringLiteral("VehicleMark"));
    const int models = count(QStringLiteral("VehicleMarkType"));

    const int id = VozidloIstp(firebird()).prevzit(data);
    const QString mark = row(QStringLiteral("SELECT id FROM VehicleMark WHERE name=:name"),
                             {{QStringLiteral("name"), QString::fromUtf8("ČZ")}});
    ASSERT_FALSE(mark.isEmpty());
    // A make added this way is kept for both sides (stk 1, sme 1).
    EXPECT_EQ(row(QStringLiteral("SELECT stk, sme FROM VehicleMark WHERE id=") + mark), "1|1");
    EXPECT_EQ(row(QStringLiteral("SELECT vehicleMark, name, stk, sme FROM VehicleMarkType WHERE id=(SELECT markType "
                                 "FROM Vehicle WHERE id=:id)"),
                  {{QStringLiteral("id"), id}}),
              mark + QString::fromUtf8("|ČEZETA 502/05|1|1"));
    // Motocykl (4) in its category L3E (9).
    EXPECT_TRUE(vehicle(id).startsWith(QStringLiteral("4|9|") + mark + u'|'));
    EXPECT_TRUE(vehicle(id).endsWith(QString::fromUtf8("|TKX50205F0012345|jednoválec & dvoutakt|21.5.1961|5B1 2345")));

    // On the repeated call the make and model added before are found, so each count rises by
    // exactly one.
    EXPECT_EQ(VozidloIstp(firebird()).prevzit(data), id);
    EXPECT_EQ(count(QStringLiteral("VehicleMark")), marks + 1);
    EXPECT_EQ(count(QStringLiteral("VehicleMarkType")), models + 1);
}

TEST_F(VozidloIstpTest, NamesAreMatchedAsTheProgramStoresThem)
{
    VyctenaDataOrvix data = page("istp-vozidlo.html");
    data.VIN = QStringLiteral("TMBNAMES000000001");
    // Padded lower case still matches the stored ŠKODA, so names are trimmed and upper-cased
    // before lookup.
    data.TovarniZnacka = QString::fromUtf8(" škoda ");
    data.ObchOznaceni = QStringLiteral("Octavia");
    const int marks = count(QStringLiteral("VehicleMark"));
    const int models = count(QStringLiteral("VehicleMarkType"));
    const int octavia = VozidloIstp(firebird()).prevzit(data);
    EXPECT_TRUE(vehicle(octavia).startsWith(QStringLiteral("1|1|1|1|")));

    // TRANSIT is a FORD model (6); under ŠKODA it is a model of its own.
    data.ObchOznaceni = QStringLiteral("TRANSIT");
    // A model name is looked up only within its make, so TRANSIT under make 1 adds one model and
    // no make.
    const int transit = VozidloIstp(firebird()).prevzit(data);
    EXPECT_EQ(row(QStringLiteral("SELECT vmt.vehicleMark, vmt.name FROM Vehicle v, VehicleMarkType vmt"
                                 " WHERE vmt.id=v.markType AND v.id=:id"),
                  {{QStringLiteral("id"), transit}}),
              "1|TRANSIT");
    EXPECT_EQ(count(QStringLiteral("VehicleMark")), marks);
    EXPECT_EQ(count(QStringLiteral("VehicleMarkType")), models + 1);
}

TEST_F(VozidloIstpTest, APageWithoutAVehicleGivesEmptyValues)
{
    const VyctenaDataOrvix data = page("istp-prihlaseni.html");
    const int marks = count(QStringLiteral("VehicleMark"));
    const int models = count(QStringLiteral("VehicleMarkType"));
    const int id = VozidloIstp(firebird()).prevzit(data);
    // Without vehicle data, ids are 0 and texts empty. A second call returns the same row and adds
    // no code-list rows.
    EXPECT_EQ(vehicle(id), "0|0|0|0|||1.1.1753|");
    EXPECT_EQ(VozidloIstp(firebird()).prevzit(data), id);
    EXPECT_EQ(count(QStringLiteral("VehicleMark")), marks);
    EXPECT_EQ(count(QStringLiteral("VehicleMarkType")), models);
}

TEST_F(VozidloIstpTest, AFailureLeavesNothingBehind)
{
    VyctenaDataOrvix data = page("istp-nestandardni.html");
    data.VIN = QStringLiteral("TKXFAIL0000000001");
    data.ObchOznaceni = QStringLiteral("NOVY MODEL");
    // Longer than the 10 characters of Vehicle.registrationNumber: the
    // vehicle's statements fail after the new model was added.
    data.RegZnacka = QStringLiteral("ABCDEFGHIJKLMNOP");
    const int marks = count(QStringLiteral("VehicleMark"));
    const int models = count(QStringLiteral("VehicleMarkType"));
    const int vehicles = count(QStringLiteral("Vehicle"));

    // The error comes from the Vehicle statements, after the model insert. Unchanged counts in all
    // three tables show that the whole call was undone.
    EXPECT_THROW(VozidloIstp(firebird()).prevzit(data), db::Error);
    EXPECT_EQ(count(QStringLiteral("VehicleMark")), marks);
    EXPECT_EQ(count(QStringLiteral("VehicleMarkType")), models);
    EXPECT_EQ(count(QStringLiteral("Vehicle")), vehicles);
}

} // namespace
