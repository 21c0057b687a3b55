/*
 * Runs the price-list services against a copy of the demo station's database: Cenik for the
 * browser list, retiring and restoring, and the print rows; PolozkaCeniku for loading and saving
 * one item of the editor; KategorieVozidel for vehicle categories; and SeznamKategorii, which
 * offers prices to a new document. The fixture makes one WindowTestStation for the whole suite and
 * calls setUp and tearDown around each test. Its helpers insert prices and read results as text
 * rows with columns joined by '|'. Save tests build FormData and CenyPolozky through openEditor
 * the way the editor does, change them, call ulozit and compare table rows. Two tests add an
 * update trigger that raises an exception, to show that a failing retire or save leaves the tables
 * unchanged.
 */
#include "PriceListDemo.h"

#include "pricelist/Cenik.h"
#include "pricelist/CenyPolozky.h"
#include "pricelist/KategorieVozidel.h"
#include "pricelist/PolozkaCeniku.h"
#include "pricelist/VypocetCeny.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "documents/SeznamKategorii.h"
#include "support/widgets/WindowTestStation.h"

#include <gtest/gtest.h>

using common::Money;
using pricelist::CenaPolozky;
using pricelist::Cenik;
using pricelist::CenyPolozky;
using pricelist::FormData;
using pricelist::PolozkaCeniku;
using pricelist::VyberCeniku;
namespace vypocet = pricelist::vypocetCeny;
namespace demo = priceListDemo;
using demo::castka;

namespace {

class PricelistServices : public ::testing::Test
{
protected:
    // The demo station is made once; every test works on a copy of its own.
    static void SetUpTestSuite()
    {
        // The station is created only on the first suite setup and is kept for the rest of the
        // program.
        if (!s_station)
            s_station = new testsupport::WindowTestStation(stationdb::CreateOptions{.demo = true});
    }
    // Each test calls setUp for its own fresh copy, so rows a test adds do not carry into the next
    // test.
    void SetUp() override { s_station->setUp(); }
    void TearDown() override { s_station->tearDown(); }

    static db::Firebird& fb() { return s_station->context().firebird(); }
    QString row(const QString& sql) { return s_station->row(sql); }
    QStringList rows(const QString& sql) { return s_station->rows(sql); }
    void execute(const QString& sql) { s_station->execute(sql); }
    // Reads the single count column through row and converts it to an int.
    int count(const QString& table) { return row(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    // A price of a description, as the demo data writes them.
    void addPrice(int id, int dodavatel, int kategorie, int popis, int vehicleCategoryId, const char* sDPH,
                  int platne = 1)
    {
        // The text price columns take a decimal comma and the float columns a decimal point. For
        // example, "300" is written as '300' and 300, with VAT '0,00' at kSazba0 and an inspection
        // type and range of 0.
        execute(QStringLiteral("INSERT INTO UctenkyCenik (id, kategorieCeniku, popisUkonu, sazbaDPH, dodavatel,"
                               " vehicleCategory, cenaBezDPH, dph, cenaSDPH, cenaBezDPHFloat, dphFloat, cenaSDPHFloat,"
                               " inspectionType, inspectionRange, sme, platne, fuelMain, fuelAlternative)"
                               " VALUES (%1, %2, %3, %4, %5, %6, '%7', '0,00', '%7', %8, 0, %8, 0, 0, 0, %9, 0, 0)")
                    .arg(id)
                    .arg(kategorie)
                    .arg(popis)
                    .arg(demo::kSazba0)
                    .arg(dodavatel)
                    .arg(vehicleCategoryId)
                    .arg(QString::fromLatin1(sDPH).replace(u'.', u','))
                    .arg(QString::fromLatin1(sDPH))
                    .arg(platne));
    }
    int vehicleCategory(const QString& name)
    {
        // MIN(id) picks the lowest id if a name repeats.
        return row(QStringLiteral("SELECT MIN(id) FROM VehicleCategory WHERE name='%1'").arg(name)).toInt();
    }

    // Makes every update of a price of that vehicle category fail, as a
    // server would in the middle of a save.
    void failOnVehicleCategory(int vehicleCategoryId)
    {
        // The BEFORE UPDATE trigger raises e_test_cenik for every updated price row of that
        // vehicle category. Inserts are not affected, so only a save or retire that updates such a
        // row fails.
        execute(QStringLiteral("CREATE EXCEPTION e_test_cenik 'zapis ceny selhal'"));
        execute(QStringLiteral("CREATE TRIGGER t_test_cenik FOR UctenkyCenik BEFORE UPDATE AS BEGIN"
                               " IF (NEW.vehicleCategory = %1) THEN EXCEPTION e_test_cenik; END")
                    .arg(vehicleCategoryId));
    }

    // Encodes each row as description@category, with "x" appended for a retired row, for example
    // "4@1x".
    static QStringList descriptions(const std::vector<pricelist::RadekCeniku>& radky)
    {
        QStringList r;
        for (const auto& radek : radky)
            r << QStringLiteral("%1@%2%3").arg(radek.popisID).arg(radek.kategorieID).arg(radek.platne ? "" : "x");
        return r;
    }

    // The editor's state for a description in a category, loaded as it opens.
    FormData openEditor(int kategorie, int popis, CenyPolozky* ceny = nullptr)
    {
        FormData d;
        d.setKategorieID(kategorie);
        d.setPopisID(popis);
        PolozkaCeniku polozka(fb());
        // -1 stands for a new description, for which there is nothing to load. A failed load is
        // recorded as a test failure, but the FormData is still returned.
        if (popis != -1) {
            EXPECT_TRUE(polozka.nacist(d));
        }
        // Prices are loaded only when a list is passed in.
        if (ceny)
            ceny->nacist(polozka.ceny(kategorie, popis));
        return d;
    }

    // Declared inline static so that it needs no definition outside the class.
    static inline testsupport::WindowTestStation* s_station = nullptr;
};

// ---------------------------------------------------------------- browser

TEST_F(PricelistServices, ListFollowsCategorySupplierValidityAndSort)
{
    // Description 9 is priced in a second category too.
    addPrice(100, demo::kStk, demo::kTechnickeProhlidky, 9, vehicleCategory("M1"), "300");
    // Retires description 4 through Cenik so that the "retired shown" case can list it with an x.
    Cenik(fb()).nastavitPlatnost(4, false);

    struct Pripad
    {
        const char* name;
        VyberCeniku vyber;
        QStringList ocekavano;
    };
    const auto vyber
        = [](int kategorie, bool neaktivni, bool jini, VyberCeniku::Razeni razeni = {}, bool sestupne = false) {
              VyberCeniku v;
              v.kategorieID = kategorie;
              v.zobrazeni.NeaktivniUkony = neaktivni;
              v.zobrazeni.JiniDodavatele = jini;
              v.dodavatel = demo::kStk;
              v.razeni = razeni;
              v.sestupne = sestupne;
              return v;
          };
    // The list is sorted by category text and then by description text. 9 appears twice because
    // price 100 prices it in category 1 as well as category 3. Category 2 lists nothing without
    // JiniDodavatele, since supplier 1 has no prices there.
    const Pripad pripady[] = {
        // "Ostatní služby" before "Technické prohlídky", descriptions by text.
        {"supplier 1, every category", vyber(0, false, false), {"9@3", "8@3", "9@1", "2@1", "3@1", "10@1", "1@1"}},
        {"one category", vyber(demo::kOstatniSluzby, false, false), {"9@3", "8@3"}},
        {"retired shown", vyber(demo::kTechnickeProhlidky, true, false), {"9@1", "2@1", "3@1", "10@1", "4@1x", "1@1"}},
        // Supplier 2's descriptions appear; 8, priced by both in category 3, once.
        {"other suppliers", vyber(demo::kOstatniSluzby, false, true), {"9@3", "8@3"}},
        {"emission prices of the other supplier", vyber(demo::kMereniEmisi, false, true), {"6@2", "5@2", "7@2"}},
        {"emission prices only for supplier 2", vyber(demo::kMereniEmisi, false, false), {}},
        {"by description, descending",
         vyber(0, false, false, VyberCeniku::Razeni::Popis, true),
         {"8@3", "1@1", "10@1", "3@1", "2@1", "9@3", "9@1"}},
        {"by category, descending",
         vyber(0, false, false, VyberCeniku::Razeni::Kategorie, true),
         {"9@1", "2@1", "3@1", "10@1", "1@1", "9@3", "8@3"}},
    };
    Cenik cenik(fb());
    for (const Pripad& p : pripady)
        EXPECT_EQ(descriptions(cenik.nacist(p.vyber)), p.ocekavano) << p.name;

    QStringList kategorie;
    // kategorie(false) leaves out retired categories and kategorie(true) includes them, which the
    // checks after retiring category 2 show as 2 against 3.
    for (const auto& k : cenik.kategorie(false))
        kategorie << k.popis;
    EXPECT_EQ(kategorie, (QStringList{"Měření emisí", "Ostatní služby", "Technické prohlídky"}));
    execute(QStringLiteral("UPDATE UctenkyKategorie SET platne=0 WHERE id=2"));
    EXPECT_EQ(cenik.kategorie(false).size(), 2u);
    EXPECT_EQ(cenik.kategorie(true).size(), 3u);
}

TEST_F(PricelistServices, RetireAndRestoreCoverEveryPriceOfTheDescription)
{
    // Description 1 priced by supplier 2 in another category as well, one of
    // its prices retired on its own in the editor.
    addPrice(100, demo::kSme, demo::kOstatniSluzby, demo::kPravidelna, vehicleCategory("M1"), "900");
    // The N3 price is retired on its own; restoring the description must make it valid again as
    // well, as the check of the distinct platne values shows.
    execute(QStringLiteral("UPDATE UctenkyCenik SET platne=0 WHERE popisUkonu=1 AND vehicleCategory=%1")
                .arg(vehicleCategory("N3")));
    const QString platnosti = QStringLiteral("SELECT LIST(DISTINCT platne) FROM UctenkyCenik WHERE popisUkonu=1");

    Cenik cenik(fb());
    cenik.nastavitPlatnost(demo::kPravidelna, false);
    EXPECT_EQ(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=1")), QStringLiteral("0"));
    EXPECT_EQ(row(platnosti), QStringLiteral("0"));
    // Description 2 keeps both of its valid prices, so retiring one description does not touch
    // another.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM UctenkyCenik WHERE popisUkonu=2 AND platne=1")),
              QStringLiteral("2")); // another description is left alone

    cenik.nastavitPlatnost(demo::kPravidelna, true);
    EXPECT_EQ(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=1")), QStringLiteral("1"));
    EXPECT_EQ(row(platnosti), QStringLiteral("1"));

    // A failure of the second write leaves the description as it was.
    failOnVehicleCategory(vehicleCategory("M1"));
    EXPECT_THROW(cenik.nastavitPlatnost(demo::kPravidelna, false), db::Error);
    EXPECT_EQ(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=1")), QStringLiteral("1"));
    EXPECT_EQ(row(platnosti), QStringLiteral("1"));
}

TEST_F(PricelistServices, PrintRowsAreThePricesOfTheShownList)
{
    Cenik cenik(fb());
    VyberCeniku v;
    v.dodavatel = demo::kStk;
    v.kategorieID = demo::kOstatniSluzby;
    // Only the prices of 9 are retired, not the description itself, and the print leaves those
    // prices out, so only 8 is printed.
    execute(QStringLiteral("UPDATE UctenkyCenik SET platne=0 WHERE popisUkonu=9"));
    auto radky = cenik.nacistTisk(v);
    ASSERT_EQ(radky.size(), 1u); // the retired price of 9 is not printed
    EXPECT_EQ(radky[0].kategorie, QStringLiteral("Ostatní služby"));
    EXPECT_EQ(radky[0].popis, QStringLiteral("Vystavení duplikátu protokolu"));
    EXPECT_EQ(radky[0].kategorieVozidla, QStringLiteral("---"));
    // 200 with VAT at 21 % gives 200 / 1.21 = 165.289…, printed as 165,29.
    EXPECT_EQ(radky[0].cenaBezDPH.toText(), QStringLiteral("165,29"));
    EXPECT_EQ(radky[0].cenaSDPH.toText(), QStringLiteral("200,00"));
    EXPECT_EQ(radky[0].sazbaDPH, QStringLiteral("21 %"));

    // A retired description, shown by the filter, prints with its prices.
    cenik.nastavitPlatnost(demo::kDuplikat, false);
    v.zobrazeni.NeaktivniUkony = true;
    radky = cenik.nacistTisk(v);
    ASSERT_EQ(radky.size(), 1u);
    EXPECT_FALSE(radky[0].platne);
    EXPECT_EQ(radky[0].popis, QStringLiteral("Vystavení duplikátu protokolu"));

    // A category id of 0 selects every category.
    v.kategorieID = 0;
    v.zobrazeni.NeaktivniUkony = false;
    radky = cenik.nacistTisk(v);
    ASSERT_EQ(radky.size(), 12u); // the valid prices of supplier 1 in category 1
    EXPECT_EQ(radky.front().popis, QStringLiteral("Technická prohlídka evidenční"));
    EXPECT_EQ(radky.front().kategorieVozidla, QStringLiteral("---"));
    EXPECT_EQ(cenik.nazevDodavatele(demo::kStk), row(QStringLiteral("SELECT nazev FROM UctenkyDodavatel WHERE id=1")));
}

// ---------------------------------------------------------------- editor

TEST_F(PricelistServices, EditorLoadsTheDescriptionAndItsPrices)
{
    // Loading description 1 of category 1 yields its seven vehicle-category prices, sorted by
    // category name.
    CenyPolozky ceny;
    FormData d = openEditor(demo::kTechnickeProhlidky, demo::kPravidelna, &ceny);
    EXPECT_EQ(d.Kategorie.Puvodni.Popis, QStringLiteral("Technické prohlídky"));
    EXPECT_EQ(d.Popis.Novy.Popis, QStringLiteral("Technická prohlídka pravidelná"));
    EXPECT_EQ(d.UkonOrvix.Novy, (FormData::UkonHodnota{1, 1, false}));
    EXPECT_EQ(d.SazbaDPH.Novy.ID, demo::kSazba21);
    EXPECT_EQ(d.SazbaDPH.Novy.Sazba, 21);
    EXPECT_EQ(d.Palivo.Novy, (FormData::PalivoHodnota{0, 0}));
    QStringList radky;
    for (const CenaPolozky& c : ceny.radky())
        radky << c.kategorie + QLatin1Char(' ') + c.castky.cenaSDPH.toText();
    EXPECT_EQ(
        radky,
        (QStringList{"--- 1500,00", "M1 1400,00", "N1 1700,00", "N2 2300,00", "N3 2900,00", "O1 700,00", "T 1200,00"}));

    // An emission price with its fuel; retired prices come marked for removal.
    execute(QStringLiteral("UPDATE UctenkyCenik SET platne=0 WHERE popisUkonu=6 AND vehicleCategory<>%1")
                .arg(vehicleCategory("N3")));
    d = openEditor(demo::kMereniEmisi, 6, &ceny);
    EXPECT_EQ(d.UkonOrvix.Novy, (FormData::UkonHodnota{5, 1, true}));
    EXPECT_EQ(d.Palivo.Novy, (FormData::PalivoHodnota{2, 0}));
    ASSERT_EQ(ceny.pocet(), 2);
    EXPECT_EQ(ceny.radky()[0].status, CenaPolozky::Status::KeSmazani);
    EXPECT_EQ(ceny.radky()[1].status, CenaPolozky::Status::Nezmenena);

    // A price without an inspection loads without the station's placeholder rows.
    execute(QStringLiteral("DELETE FROM TechInspectionType WHERE id=0"));
    execute(QStringLiteral("DELETE FROM TechInspectionRange WHERE id=0"));
    d = openEditor(demo::kOstatniSluzby, demo::kDuplikat, &ceny);
    EXPECT_EQ(d.Popis.Puvodni.Popis, QStringLiteral("Vystavení duplikátu protokolu"));
    EXPECT_EQ(d.UkonOrvix.Puvodni, (FormData::UkonHodnota{0, 0, false}));
    // Both suppliers price 8 in category 3, and the editor loads both prices.
    EXPECT_EQ(ceny.pocet(), 2); // both suppliers' prices
}

TEST_F(PricelistServices, EditorChoiceLists)
{
    PolozkaCeniku polozka(fb());
    QStringList ukony;
    // The placeholder comes first as 0/0. Type 5, range 1 is listed twice, once with the ME prefix
    // and once with TP.
    for (const auto& u : polozka.ukony())
        ukony << u.text() + QStringLiteral(" %1/%2").arg(u.inspectionType).arg(u.inspectionRange);
    EXPECT_EQ(
        ukony,
        (QStringList{"Není vybráno... 0/0", "ME: Pravidelné měření emisí 5/1", "TP: Pravidelná 1/1",
                     "TP: Evidenční 2/1", "TP: Nařízená (Úplný rozsah) 3/1", "TP: Nařízená (Brzdová soustava) 3/2",
                     "TP: Nařízená (Řízení a náprava) 3/3", "TP: Nařízená (Osvětlení a elektroinstalace) 3/4",
                     "TP: Opakovaná 4/1", "TP: Pravidelné měření emisí 5/1"}));
    QStringList paliva;
    for (const auto& p : polozka.paliva(pricelist::Palivo::kTypHlavni))
        paliva << QStringLiteral("%1 %2").arg(p.id).arg(p.code);
    EXPECT_EQ(paliva, (QStringList{"0 ---", "1 BA", "2 NM"}));
    QStringList sazby;
    for (const auto& s : polozka.sazby())
        sazby << s.popis;
    // The 10 % rate is missing from the list because it is not valid.
    EXPECT_EQ(sazby, (QStringList{"0 %", "12 %", "15 %", "21 %"})); // 10 % is not valid
}

TEST_F(PricelistServices, NewDescriptionWithPricesFromEitherField)
{
    // -1 starts a new description, so openEditor loads nothing.
    FormData d = openEditor(demo::kOstatniSluzby, -1);
    // The blanks around the text are trimmed on save, as the stored "Mytí podvozku" shows.
    d.Popis.Novy.Popis = QStringLiteral("  Mytí podvozku ");
    d.SazbaDPH.Novy = {demo::kSazba21, 21};
    CenyPolozky ceny;
    // Both entries end as 826,45 / 173,55 / 1000,00: 1000 with VAT gives 826.4463 without VAT, and
    // 826.45 without VAT gives 1000.0045 with VAT, each rounded to two places when stored. The
    // float columns hold the same rounded values.
    ceny.pridat(QStringLiteral("M1"), vypocet::zCenySDPH(castka("1000"), 21));
    ceny.pridat(QStringLiteral("N1"), vypocet::zCenyBezDPH(castka("826.45"), 21));
    ASSERT_EQ(PolozkaCeniku::kontrola(d, false, ceny), QString());
    const int popisy = count(QStringLiteral("UctenkyPopisUkonu"));

    QStringList kroky;
    // The progress callback is called kKrokuMimoRadky times plus once for each price row, here
    // two.
    PolozkaCeniku(fb()).ulozit(d, false, ceny, demo::kStk, [&kroky](const QString& text) { kroky << text; });
    EXPECT_EQ(kroky.size(), PolozkaCeniku::kKrokuMimoRadky + 2);
    EXPECT_EQ(count(QStringLiteral("UctenkyPopisUkonu")), popisy + 1);
    // ulozit writes the id of the new description back into d.Popis.Novy.ID.
    EXPECT_EQ(row(QStringLiteral("SELECT popis, platne FROM UctenkyPopisUkonu WHERE id=%1").arg(d.Popis.Novy.ID)),
              QStringLiteral("Mytí podvozku|1"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT vc.name, uc.kategorieCeniku, uc.sazbaDPH, uc.dodavatel, uc.cenaBezDPH, uc.dph,"
                            " uc.cenaSDPH, uc.cenaBezDPHFloat, uc.dphFloat, uc.cenaSDPHFloat, uc.platne"
                            " FROM UctenkyCenik uc JOIN VehicleCategory vc ON vc.id=uc.vehicleCategory"
                            " WHERE uc.popisUkonu=%1 ORDER BY vc.name")
                 .arg(d.Popis.Novy.ID)),
        (QStringList{"M1|3|4|1|826,45|173,55|1000,00|826,45|173,55|1000,00|1",
                     "N1|3|4|1|826,45|173,55|1000,00|826,45|173,55|1000,00|1"}));
}

TEST_F(PricelistServices, OnlyTheVatRateChanges)
{
    // Supplier 2 prices the description in the same category too.
    addPrice(100, demo::kSme, demo::kTechnickeProhlidky, demo::kPravidelna, vehicleCategory("M1"), "1100");
    // The ordered subquery makes LIST join the amounts in id order, so the texts before and after
    // the save can be compared.
    const QString castky = QStringLiteral("SELECT LIST(cenaBezDPHFloat || '/' || cenaSDPHFloat, ' ')"
                                          " FROM (SELECT * FROM UctenkyCenik WHERE popisUkonu=1 ORDER BY id)");
    const QString predtim = row(castky);
    CenyPolozky ceny;
    FormData d = openEditor(demo::kTechnickeProhlidky, demo::kPravidelna, &ceny);
    d.SazbaDPH.Novy = {demo::kSazba15, 15};
    // Saving as supplier kStk still sets the new rate on supplier 2's price 100, while every
    // amount stays as it was.
    PolozkaCeniku(fb()).ulozit(d, false, ceny, demo::kStk);
    EXPECT_EQ(row(QStringLiteral("SELECT LIST(DISTINCT sazbaDPH) FROM UctenkyCenik WHERE popisUkonu=1")),
              QStringLiteral("3"));
    EXPECT_EQ(row(castky), predtim);
}

TEST_F(PricelistServices, RenameToARetiredDescriptionRevivesIt)
{
    // With 9 retired, giving 8 the text of 9 reuses id 9 and makes it valid again instead of
    // making a new description.
    Cenik(fb()).nastavitPlatnost(9, false);
    CenyPolozky ceny;
    FormData d = openEditor(demo::kOstatniSluzby, demo::kDuplikat, &ceny);
    d.Popis.Novy.Popis = QStringLiteral("Kontrola seřízení světlometů");
    PolozkaCeniku(fb()).ulozit(d, false, ceny, demo::kStk);
    EXPECT_EQ(d.Popis.Novy.ID, 9);
    EXPECT_EQ(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=9")), QStringLiteral("1"));
    // Both suppliers' prices of 8 in the category moved; 8 prices nothing any more and retires.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM UctenkyCenik WHERE popisUkonu=9 AND platne=1")),
              QStringLiteral("2"));
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM UctenkyCenik WHERE popisUkonu=8")), QStringLiteral("0"));
    EXPECT_EQ(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=8")), QStringLiteral("0"));
}

TEST_F(PricelistServices, RenameKeepsADescriptionThatAnotherCategoryPrices)
{
    // Description 1 is also priced in category 3. Renaming it in category 1 therefore makes a new
    // description that takes the seven category-1 prices, while 1 stays valid with its one price
    // in category 3.
    addPrice(100, demo::kStk, demo::kOstatniSluzby, demo::kPravidelna, vehicleCategory("M1"), "1000");
    CenyPolozky ceny;
    FormData d = openEditor(demo::kTechnickeProhlidky, demo::kPravidelna, &ceny);
    d.Popis.Novy.Popis = QStringLiteral("Pravidelná technická prohlídka");
    PolozkaCeniku(fb()).ulozit(d, false, ceny, demo::kStk);
    EXPECT_NE(d.Popis.Novy.ID, demo::kPravidelna);
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM UctenkyCenik WHERE popisUkonu=%1 AND kategorieCeniku=1")
                      .arg(d.Popis.Novy.ID)),
              QStringLiteral("7"));
    EXPECT_EQ(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=1")), QStringLiteral("1"));
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM UctenkyCenik WHERE popisUkonu=1")), QStringLiteral("1"));
}

TEST_F(PricelistServices, CategoryMoveRenameAndRowChanges)
{
    CenyPolozky ceny;
    FormData d = openEditor(demo::kTechnickeProhlidky, demo::kPravidelna, &ceny);
    // The operator chose category 3, then typed a new name over it.
    d.Kategorie.PosledniVyber = demo::kOstatniSluzby;
    d.Kategorie.Novy = {demo::kOstatniSluzby, QStringLiteral(" Služby a prohlídky ")};
    d.UkonOrvix.Novy = {4, 1, false};
    // Looks up the id of row 1 (M1), which is also the row the index maps it to.
    const int m1 = ceny.radky()[std::size_t(ceny.index(ceny.radky()[1].id))].id;
    const int n3 = ceny.radky()[4].id;
    ceny.upravit(m1, QStringLiteral("M1"), vypocet::zCenySDPH(castka("1450"), 21));
    ceny.prepnoutSmazani(n3);
    // L and M2 are added and then toggled twice, so they stay new rows. They are saved for kSme,
    // so they get supplier 2, while the loaded rows keep supplier 1.
    const int prvni = ceny.pridat(QStringLiteral("L"), vypocet::zCenySDPH(castka("600"), 21));
    const int druhy = ceny.pridat(QStringLiteral("M2"), vypocet::zCenySDPH(castka("2600"), 21));
    for (int id : {prvni, druhy}) {
        ceny.prepnoutSmazani(id);
        ceny.prepnoutSmazani(id);
    }
    PolozkaCeniku(fb()).ulozit(d, true, ceny, demo::kSme);

    EXPECT_EQ(row(QStringLiteral("SELECT popis FROM UctenkyKategorie WHERE id=3")),
              QStringLiteral("Služby a prohlídky"));
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM UctenkyCenik WHERE popisUkonu=1 AND kategorieCeniku=1")),
              QStringLiteral("0"));
    // After the save, every row carries inspection type 4, including rows that were not edited. N3
    // stays with platne 0, and category 1 keeps no price of description 1.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT vc.name, uc.dodavatel, uc.platne, uc.cenaSDPH, uc.inspectionType"
                            " FROM UctenkyCenik uc JOIN VehicleCategory vc ON vc.id=uc.vehicleCategory"
                            " WHERE uc.popisUkonu=1 AND uc.kategorieCeniku=3 ORDER BY vc.name")),
        (QStringList{"---|1|1|1500,00|4", "L|2|1|600,00|4", "M1|1|1|1450,00|4", "M2|2|1|2600,00|4", "N1|1|1|1700,00|4",
                     "N2|1|1|2300,00|4", "N3|1|0|2900,00|4", "O1|1|1|700,00|4", "T|1|1|1200,00|4"}));
}

TEST_F(PricelistServices, FailedSaveLeavesThePriceListAsItWas)
{
    const QStringList tabulky{"UctenkyCenik", "UctenkyPopisUkonu", "UctenkyKategorie"};
    // Snapshots all three tables in id order so that any write that slips through would show up.
    const auto obsah = [&] {
        QStringList vse;
        for (const QString& t : tabulky)
            vse << rows(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(t));
        return vse;
    };
    CenyPolozky ceny;
    FormData d = openEditor(demo::kOstatniSluzby, demo::kDuplikat, &ceny);
    d.Kategorie.PosledniVyber = demo::kOstatniSluzby;
    d.Kategorie.Novy.Popis = QStringLiteral("Přejmenovaná");
    d.Popis.Novy.Popis = QStringLiteral("Duplikát protokolu");
    d.SazbaDPH.Novy = {demo::kSazba15, 15};
    ceny.pridat(QStringLiteral("M1"), vypocet::zCenySDPH(castka("100"), 15));
    ceny.pridat(QStringLiteral("N1"), vypocet::zCenySDPH(castka("100"), 15));
    // The trigger makes the save fail on an N1 price after other writes may already have run.
    failOnVehicleCategory(vehicleCategory("N1"));
    const QStringList predtim = obsah();

    EXPECT_THROW(PolozkaCeniku(fb()).ulozit(d, true, ceny, demo::kStk), db::Error);
    EXPECT_EQ(obsah(), predtim);
    // The id of a description made inside the rolled-back save is not written back;
    // d.Popis.Novy.ID keeps 8.
    EXPECT_EQ(d.Popis.Novy.ID, demo::kDuplikat); // no id of a description that was rolled back
}

TEST_F(PricelistServices, NewCategoriesOfThePriceListAndOfVehicles)
{
    // The demo has three categories, so the next one gets id 4.
    const int id = PolozkaCeniku(fb()).pridatKategorii(QStringLiteral("Nová kategorie"));
    EXPECT_EQ(id, 4);
    EXPECT_EQ(row(QStringLiteral("SELECT popis, platne FROM UctenkyKategorie WHERE id=4")),
              QStringLiteral("Nová kategorie|1"));

    pricelist::KategorieVozidel vozidla(fb());
    // existuje ignores case: "m1g" matches, and "vm1g-sp" matches after it is added.
    EXPECT_TRUE(vozidla.existuje(QStringLiteral("m1g")));
    EXPECT_FALSE(vozidla.existuje(QStringLiteral("VM1G-SP")));
    EXPECT_FALSE(vozidla.nazvy().contains(QString()));
    // The hint's own example is longer than the station's code column.
    const int prvni = vozidla.pridat(QStringLiteral("VM1G-SP"), QStringLiteral("Vozidlo se zvláštním určením"));
    EXPECT_GE(prvni, pricelist::KategorieVozidel::kPrvniId);
    EXPECT_EQ(vozidla.pridat(QStringLiteral("Xy"), QString()), prvni + 1);
    EXPECT_EQ(row(QStringLiteral("SELECT code, name, orderNumber, maxValidityPeriod, stk, sme, popis"
                                 " FROM VehicleCategory WHERE id=%1")
                      .arg(prvni)),
              QStringLiteral("VM1G-|VM1G-SP|0|-1|0|0|Vozidlo se zvláštním určením"));
    EXPECT_EQ(row(QStringLiteral("SELECT code, name FROM VehicleCategory WHERE id=%1").arg(prvni + 1)),
              QStringLiteral("XY|Xy"));
    EXPECT_TRUE(vozidla.existuje(QStringLiteral("vm1g-sp")));
    EXPECT_TRUE(vozidla.nazvy().contains(QStringLiteral("VM1G-SP")));
}

// ---------------------------------------------------------------- the new document

// The new document reads the category prices afresh: what the editor saved
// is what the next choice of the description offers.
TEST_F(PricelistServices, ANewDocumentGetsTheSavedPrices)
{
    // Lists the offers of SeznamKategorii::nacist(kStk, 1) as category, prices, rate and rate id,
    // sorted.
    const auto nabidka = [this] {
        QStringList r;
        for (const documents::CKategorie& k : documents::SeznamKategorii(fb()).nacist(demo::kStk, 1))
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(k.Kategorie, k.CenaBezDPH, k.CenaSDPH)
                     .arg(k.Sazba)
                     .arg(k.SazbaID);
        r.sort();
        return r;
    };
    // Before the save, M1 is offered at 1400 with VAT, and 1400 / 1.21 gives 1157,02.
    EXPECT_TRUE(nabidka().contains(QStringLiteral("M1 1157,02 1400,00 21 4")));

    CenyPolozky ceny;
    FormData d = openEditor(demo::kTechnickeProhlidky, demo::kPravidelna, &ceny);
    // Loops over a copy of the rows, because upravit and prepnoutSmazani change and re-sort the
    // list while it is being walked.
    for (const CenaPolozky& c : std::vector<CenaPolozky>(ceny.radky())) {
        if (c.kategorie == QStringLiteral("M1"))
            ceny.upravit(c.id, QStringLiteral("M1"), vypocet::zCenySDPH(castka("1450"), 21));
        if (c.kategorie != QStringLiteral("M1") && c.kategorie != QStringLiteral("---"))
            ceny.prepnoutSmazani(c.id);
    }
    // 1000 without VAT at 21 % gives 1210 with VAT, and the edited 1450 gives 1450 / 1.21 =
    // 1198.347…, offered as 1198,35.
    ceny.pridat(QStringLiteral("M1G"), vypocet::zCenyBezDPH(castka("1000"), 21));
    PolozkaCeniku(fb()).ulozit(d, false, ceny, demo::kStk);
    EXPECT_EQ(nabidka(),
              (QStringList{"--- 1239,67 1500,00 21 4", "M1 1198,35 1450,00 21 4", "M1G 1000,00 1210,00 21 4"}));

    // Retiring the description retires all its prices, so a new document is offered none.
    Cenik(fb()).nastavitPlatnost(demo::kPravidelna, false);
    EXPECT_TRUE(nabidka().isEmpty());
}

} // namespace
