/*
 * Tests vehicle search (HledaniVozidel) and vehicle entry (ZadaniVozidla) against the station
 * database returned by firebird(). The fixture's helpers write rows straight into the tables.
 * vozidlo adds a Vehicle and kodovnik adds a code-list row, both taking ids from one counter.
 * najit runs a search, gathers the ids of every page and checks them against the reported count.
 * Each test builds just the rows it needs and compares the found ids, or rows read back as joined
 * strings, with the expected values.
 */
#include "StationTest.h"

#include "documents/HledaniVozidel.h"
#include "documents/ZadaniVozidla.h"

#include "db/Connection.h"

#include <set>

using documents::HledaniVozidel;
using documents::ZadaniVozidla;

namespace {

// Fixture whose helpers insert rows directly, so each test decides exactly which vehicles and
// code-list entries exist beside those the database already holds.
class VozidlaTest : public StationTest<30, db::schema::kRequiredReceiptsVersion>
{
protected:
    // A vehicle of the tests: make, model and category by id.
    static int vozidlo(const QString& rz, const QString& vin, int znacka = 1, int model = 1, int kategorie = 1)
    {
        // The id comes from the counter shared with kodovnik. It is static and never reset, so ids
        // stay distinct across all tests of the run. type_ is always 1 and design always 0.
        const int id = s_dalsi++;
        execute(QStringLiteral("INSERT INTO Vehicle (id, registrationNumber, vin, mark, markType, category, type_, design)"
                               " VALUES (:id, :rz, :vin, :mark, :markType, :category, 1, 0)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("rz"), rz}, {QStringLiteral("vin"), vin},
                 {QStringLiteral("mark"), znacka}, {QStringLiteral("markType"), model},
                 {QStringLiteral("category"), kategorie}});
        return id;
    }

    // Builds the INSERT from a comma-separated column list, making each trimmed name a named
    // parameter. For example, "name, stk, sme" on VehicleMark gives "INSERT INTO VehicleMark (id,
    // name, stk, sme) VALUES (:id, :name,:stk,:sme)". hodnoty needs one key per listed column.
    static int kodovnik(const QString& tabulka, const QString& sloupce, const QVariantMap& hodnoty)
    {
        const int id = s_dalsi++;
        // The caller's map is copied, so adding the id does not change it.
        QVariantMap h = hodnoty;
        h.insert(QStringLiteral("id"), id);
        QStringList parametry;
        for (const QString& s : sloupce.split(u','))
            parametry << u':' + s.trimmed();
        execute(QStringLiteral("INSERT INTO %1 (id, %2) VALUES (:id, %3)").arg(tabulka, sloupce, parametry.join(u',')), h);
        return id;
    }

    // Unions the ids of every page, so the result does not depend on page size or order.
    static std::set<int> najit(const QString& text)
    {
        HledaniVozidel hledani(firebird());
        hledani.hledat(text);
        std::set<int> ids;
        // Pages are read for as long as dalsi() reports rows left.
        while (hledani.dalsi()) {
            for (const auto& r : hledani.nacist())
                ids.insert(r.id);
        }
        // A duplicate across pages shrinks the set, and a lost row is missing from it. Either way
        // the size then differs from pocet().
        EXPECT_EQ(int(ids.size()), hledani.pocet()) << text.toStdString();
        return ids;
    }

    // First id handed out by both helpers; it is incremented on every insert.
    static inline int s_dalsi = 5000;
};

// "AB" finds what begins with AB in any of the five columns, not what merely
// contains it, and nothing whose make, model or category is not kept for inspections.
TEST_F(VozidlaTest, SearchMatchesTheBeginningOfEachColumn)
{
    // ABARTH and the model and category below are all kept for both sides (stk 1, sme 1), so each
    // can match "AB" by its own column.
    const int znackaAb = kodovnik(QStringLiteral("VehicleMark"), QStringLiteral("name, stk, sme"),
                                  {{QStringLiteral("name"), QStringLiteral("ABARTH")}, {QStringLiteral("stk"), 1}, {QStringLiteral("sme"), 1}});
    const int modelAb = kodovnik(QStringLiteral("VehicleMarkType"), QStringLiteral("vehicleMark, name, stk, sme"),
                                 {{QStringLiteral("vehicleMark"), 1}, {QStringLiteral("name"), QStringLiteral("ABC CROSS")},
                                  {QStringLiteral("stk"), 1}, {QStringLiteral("sme"), 1}});
    const int kategorieAb = kodovnik(QStringLiteral("VehicleCategory"), QStringLiteral("code, name, stk, sme"),
                                     {{QStringLiteral("code"), QStringLiteral("AB")}, {QStringLiteral("name"), QStringLiteral("ABX")},
                                      {QStringLiteral("stk"), 1}, {QStringLiteral("sme"), 1}});
    // stk 0 hides this make from the search.
    const int skryta = kodovnik(QStringLiteral("VehicleMark"), QStringLiteral("name, stk, sme"),
                                {{QStringLiteral("name"), QStringLiteral("ABSENT")}, {QStringLiteral("stk"), 0}, {QStringLiteral("sme"), 1}});

    // The registration number is lower case, yet " ab " finds it, so the search ignores case and
    // surrounding spaces.
    const int rz = vozidlo(QStringLiteral("ab12345"), QStringLiteral("TMB0000000000001"));
    const int vin = vozidlo(QStringLiteral("9X00001"), QStringLiteral("ABCD0000000000002"));
    const int znacka = vozidlo(QStringLiteral("9X00002"), QStringLiteral("TMB0000000000003"), znackaAb);
    const int model = vozidlo(QStringLiteral("9X00003"), QStringLiteral("TMB0000000000004"), 1, modelAb);
    const int kategorie = vozidlo(QStringLiteral("9X00004"), QStringLiteral("TMB0000000000005"), 1, 1, kategorieAb);
    // Contains AB only in the middle of the registration number and the VIN, so it must not be
    // found.
    vozidlo(QStringLiteral("1AB0005"), QStringLiteral("TMBAB00000000006"));
    // Begins with AB but has the hidden make, so it is excluded.
    vozidlo(QStringLiteral("AB99999"), QStringLiteral("TMB0000000000007"), skryta);

    EXPECT_EQ(najit(QStringLiteral(" ab ")), (std::set<int>{rz, vin, znacka, model, kategorie}));
    // Only ABARTH begins with ABA. The ABC model and the AB/ABX category do not.
    EXPECT_EQ(najit(QStringLiteral("ABA")), (std::set<int>{znacka}));
}

// Quotes, % and _ of the text are characters to find, not SQL or wildcards.
TEST_F(VozidlaTest, SearchTextIsFoundLiterally)
{
    // Each value puts the special character at the start of one column and inside the other.
    const int apostrof = vozidlo(QStringLiteral("O'1"), QStringLiteral("Q'1"));
    const int procento = vozidlo(QStringLiteral("%P1"), QStringLiteral("P%1"));
    const int podtrzitko = vozidlo(QStringLiteral("_U1"), QStringLiteral("U_1"));
    // Decoy: if _ worked as a wildcard, "_U" would also match "XU1".
    vozidlo(QStringLiteral("XU1"), QStringLiteral("X_1"));
    // A backslash, so that the search's own escaping is exercised too.
    const int lomitko = vozidlo(QStringLiteral("\\B1"), QStringLiteral("B\\1"));

    EXPECT_EQ(najit(QStringLiteral("O'")), (std::set<int>{apostrof}));
    EXPECT_EQ(najit(QStringLiteral("%")), (std::set<int>{procento}));
    EXPECT_EQ(najit(QStringLiteral("_U")), (std::set<int>{podtrzitko}));
    EXPECT_EQ(najit(QStringLiteral("\\")), (std::set<int>{lomitko}));
    // Longer than any column: finds nothing instead of failing.
    EXPECT_TRUE(najit(QString(50, u'Z')).empty());
}

// More matching models than a list of ids may hold: the same vehicles found.
TEST_F(VozidlaTest, SearchWithManyMatchingModels)
{
    // All kMaxKodu + 1 model inserts run in one transaction, committed before the vehicle is added
    // and searched.
    db::Transaction transakce(firebird().connection());
    int posledni = 0;
    // The inclusive bound gives kMaxKodu + 1 models, one more than the constant allows.
    for (int i = 0; i <= HledaniVozidel::kMaxKodu; ++i)
        posledni = kodovnik(QStringLiteral("VehicleMarkType"), QStringLiteral("vehicleMark, name, stk, sme"),
                            {{QStringLiteral("vehicleMark"), 2}, {QStringLiteral("name"), QStringLiteral("QQM %1").arg(i)},
                             {QStringLiteral("stk"), 1}, {QStringLiteral("sme"), 1}});
    transakce.commit();
    // Uses make 2 and the last model inserted.
    const int id = vozidlo(QStringLiteral("8MM0001"), QStringLiteral("MMVIN0000000001"), 2, posledni);
    // Lower-case "qqm" matches every "QQM n" model, yet only the one vehicle.
    EXPECT_EQ(najit(QStringLiteral("qqm")), (std::set<int>{id}));
}

TEST_F(VozidlaTest, SearchReadsPageByPageInTheChosenOrder)
{
    // Zero-padding gives PG0000 to PG0249, so text order equals numeric order.
    for (int i = 0; i < 250; ++i)
        vozidlo(QStringLiteral("PG%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("PGVIN%1").arg(i));

    HledaniVozidel hledani(firebird());
    // With the third argument true the order is reversed: the first row is PG0249.
    hledani.hledat(QStringLiteral("pg"), QStringLiteral("registrationNumber"), true);
    EXPECT_EQ(hledani.pocet(), 250);
    // Without an argument nacist returns a page of 100 rows.
    const auto prvni = hledani.nacist();
    ASSERT_EQ(prvni.size(), 100u);
    EXPECT_EQ(prvni.front().registrationNumber, QStringLiteral("PG0249"));
    // vozidlo's default ids 1 resolve to these names through the joined code lists.
    EXPECT_EQ(prvni.front().vehicleMark, QString::fromUtf8("ŠKODA"));
    EXPECT_EQ(prvni.front().vehicleType, QStringLiteral("OCTAVIA"));
    EXPECT_EQ(prvni.front().vehicleCategory, QStringLiteral("M1"));
    EXPECT_EQ(hledani.nacist().size(), 100u);
    // Asks for up to 200 rows, but only the last 50 remain, ending at PG0000.
    EXPECT_EQ(hledani.nacist(200).back().registrationNumber, QStringLiteral("PG0000"));
    EXPECT_FALSE(hledani.dalsi());

    // A sort column that is not one of the grid's gives the default order.
    hledani.hledat(QStringLiteral("pg"), QStringLiteral("id; DROP TABLE Vehicle"));
    // The default order starts at PG0000.
    EXPECT_EQ(hledani.nacist(1).front().registrationNumber, QStringLiteral("PG0000"));
}

// Checks the sort order and content of the selector lists that vehicle entry offers.
TEST_F(VozidlaTest, SelectorsOfTheEntry)
{
    ZadaniVozidla zadani(firebird());
    QStringList druhy;
    for (const auto& d : zadani.druhy())
        druhy << d.nazev;
    // The Czech alphabet: "Přípojné" after "Osobní", "Traktor" last.
    // The placeholder row 0 has no name.
    EXPECT_EQ(druhy.join(u'|').toStdString(), "|Autobus|Motocykl|Nákladní automobil|Osobní automobil|Přípojné vozidlo|Traktor");
    QStringList kategorie;
    // Categories offered for druh 2.
    for (const auto& k : zadani.kategorie(2))
        kategorie << k.nazev;
    EXPECT_EQ(kategorie.join(u'|').toStdString(), "N1|N1G|N2|N3");

    const int znacka = kodovnik(QStringLiteral("VehicleMark"), QStringLiteral("name, stk, sme"),
                                {{QStringLiteral("name"), QStringLiteral("DUPLO")}, {QStringLiteral("stk"), 1}, {QStringLiteral("sme"), 1}});
    // Two names, each inserted twice under one new make.
    for (const char* nazev : {"B", "A", "B", "A"})
        kodovnik(QStringLiteral("VehicleMarkType"), QStringLiteral("vehicleMark, name, stk, sme"),
                 {{QStringLiteral("vehicleMark"), znacka}, {QStringLiteral("name"), QString::fromLatin1(nazev)},
                  {QStringLiteral("stk"), 1}, {QStringLiteral("sme"), 1}});
    QStringList modely;
    for (const auto& m : zadani.modely(znacka))
        modely << m.nazev;
    // Each name appears once, sorted.
    EXPECT_EQ(modely.join(u'|').toStdString(), "A|B");
}

// The look-ups on leaving the fields count only vehicles whose make, model
// and category belong to both sides.
TEST_F(VozidlaTest, LookUpByRegistrationNumberAndVin)
{
    // Checks the count and the loaded record for a registration number or VIN as typed in the
    // entry.
    ZadaniVozidla zadani(firebird());
    using Podle = ZadaniVozidla::Podle;
    // Make 2, model 4, category 1: all read back below.
    const int jedno = vozidlo(QStringLiteral("7LU0001"), QStringLiteral("LUVIN000000000001"), 2, 4, 1);
    vozidlo(QStringLiteral("7LU0002"), QStringLiteral("LUVIN000000000002"));
    // Same registration number as the vehicle before, so the count for 7LU0002 is 2.
    vozidlo(QStringLiteral("7LU0002"), QStringLiteral("LUVIN000000000003"));
    // AGADOS (7) has no emission side: not counted.
    vozidlo(QStringLiteral("7LU0003"), QStringLiteral("LUVIN000000000004"), 7, 10, 10);

    EXPECT_EQ(zadani.pocet(Podle::RegistracniZnacka, QStringLiteral("7LU0001")), 1);
    EXPECT_EQ(zadani.pocet(Podle::RegistracniZnacka, QStringLiteral("7LU0002")), 2);
    EXPECT_EQ(zadani.pocet(Podle::RegistracniZnacka, QStringLiteral("7LU0003")), 0);
    EXPECT_EQ(zadani.pocet(Podle::Vin, QStringLiteral("LUVIN000000000003")), 1);

    const auto nalezene = zadani.nacist(Podle::Vin, QStringLiteral("LUVIN000000000001"));
    ASSERT_TRUE(nalezene);
    EXPECT_EQ(nalezene->id, jedno);
    EXPECT_EQ(nalezene->znacka, 2);
    EXPECT_EQ(nalezene->model, 4);
    EXPECT_EQ(nalezene->kategorie, 1);
    // druh comes from type_, which vozidlo always sets to 1.
    EXPECT_EQ(nalezene->druh, 1);
    EXPECT_EQ(nalezene->registrationNumber, QStringLiteral("7LU0001"));
    // An unknown VIN gives an empty result, not a record of zeros.
    EXPECT_FALSE(zadani.nacist(Podle::Vin, QStringLiteral("NIKDE")));
}

// Creating a vehicle from typed make and model names adds the code-list rows, or reuses them when
// the name exists.
TEST_F(VozidlaTest, EnteredVehicleWithANewMakeAndModel)
{
    ZadaniVozidla zadani(firebird());
    documents::ZadaneVozidlo v;
    v.druh = 5;   // Přípojné vozidlo: no emissions
    v.kategorie = 11;
    // Padded and mixed-case names are stored trimmed and upper-cased, Czech letters included.
    v.znackaNazev = QString::fromUtf8("  Panav Přívěsy ");
    v.modelNazev = QString::fromUtf8("tv 12 č");
    v.vin = QStringLiteral(" TKPV00000000001 ");
    v.registrationNumber = QStringLiteral(" 1P23456 ");
    const int id = zadani.vytvorit(v);

    // Expected: sme is 0 for both new rows because druh 5 has no emissions. The difference 0 shows
    // that the new model belongs to the new make. VIN and registration number are stored trimmed.
    EXPECT_EQ(row(QStringLiteral("SELECT vm.name, vm.stk, vm.sme, vmt.name, vmt.stk, vmt.sme, vmt.vehicleMark - vm.id,"
                                 " v.type_, v.category, v.design, v.vin, v.registrationNumber"
                                 " FROM Vehicle v JOIN VehicleMark vm ON vm.id=v.mark"
                                 " JOIN VehicleMarkType vmt ON vmt.id=v.markType WHERE v.id=:id"),
                  {{QStringLiteral("id"), id}}),
              QString::fromUtf8("PANAV PŘÍVĚSY|1|0|TV 12 Č|1|0|0|5|11|0|TKPV00000000001|1P23456"));

    // The same make typed again in another case is the row just added.
    const int znacky = count(QStringLiteral("VehicleMark"));
    // The same make and model in another case match the rows just added.
    v.znackaNazev = QString::fromUtf8("panav přívěsy");
    v.modelNazev = QStringLiteral("TV 12 Č");
    const int druhe = zadani.vytvorit(v);
    // Each call still creates a new Vehicle row.
    EXPECT_NE(druhe, id);
    EXPECT_EQ(count(QStringLiteral("VehicleMark")), znacky);
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(DISTINCT markType) FROM Vehicle WHERE id IN (:a, :b)"),
                  {{QStringLiteral("a"), id}, {QStringLiteral("b"), druhe}}),
              QStringLiteral("1"));

    // Chosen from the lists: the ids as given.
    v.znacka = 3;
    // With ids set, the stored mark and markType are these ids, not the names still held in v.
    v.model = 6;
    EXPECT_EQ(row(QStringLiteral("SELECT mark, markType FROM Vehicle WHERE id=:id"),
                  {{QStringLiteral("id"), zadani.vytvorit(v)}}),
              QStringLiteral("3|6"));
}

// textVin and znakVin map typed characters to VIN characters.
TEST(ZnakVin, CzechNumberRowAndLettersThatLookLikeDigits)
{
    // The Czech number row maps in key order: é to 0, + to 1, ě to 2, and so on to í as 9.
    EXPECT_EQ(ZadaniVozidla::textVin(QString::fromUtf8("é+ěščřžýáí")), QStringLiteral("0123456789"));
    // Upper-case letters map like lower-case ones. '+' has no upper case, hence one digit fewer.
    EXPECT_EQ(ZadaniVozidla::textVin(QString::fromUtf8("ÉĚŠČŘŽÝÁÍ")), QStringLiteral("023456789"));
    EXPECT_EQ(ZadaniVozidla::textVin(QStringLiteral("ioqIOQ")), QStringLiteral("100100"));
    // Letters are upper-cased. Hyphen, space, ú and * have no VIN character and are dropped.
    EXPECT_EQ(ZadaniVozidla::textVin(QString::fromUtf8("tmb-jj 7ú*")), QStringLiteral("TMBJJ7"));
    EXPECT_EQ(ZadaniVozidla::znakVin(u'č'), QChar(u'4'));
    EXPECT_EQ(ZadaniVozidla::znakVin(u'o'), QChar(u'0'));
    // A null QChar marks a character that is dropped.
    EXPECT_TRUE(ZadaniVozidla::znakVin(u'-').isNull());
}

} // namespace
