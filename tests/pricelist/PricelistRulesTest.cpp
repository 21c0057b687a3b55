/*
 * Checks the price-list rules that need no database: the VAT split computed from whichever price
 * is typed, the row states CenyPolozky keeps as the operator adds, edits and toggles rows, the
 * order of the warnings PolozkaCeniku::kontrola gives before a save, and the texts UkonOrvix shows
 * in its selector. The VAT and save-check tests run a table of cases through one call and print
 * each case's name beside a failed expectation.
 */
#include "PriceListDemo.h"

#include "pricelist/CenyPolozky.h"
#include "pricelist/FormData.h"
#include "pricelist/PolozkaCeniku.h"
#include "pricelist/UkonOrvix.h"
#include "pricelist/VypocetCeny.h"

#include <gtest/gtest.h>

using common::Money;
using pricelist::CastkyCeny;
using pricelist::CenaPolozky;
using pricelist::CenyPolozky;
using pricelist::FormData;
using pricelist::PolozkaCeniku;
namespace vypocet = pricelist::vypocetCeny;

using priceListDemo::castka;

namespace {

// Builds a CastkyCeny from three decimal texts in the order without VAT, VAT, with VAT, each
// passed through castka.
CastkyCeny castky(const char* bez, const char* dph, const char* s)
{
    return {castka(bez), castka(dph), castka(s)};
}

} // namespace

// Whichever price is typed drives the other two, at four decimals, half to even.
TEST(VypocetCeny, FromEitherPrice)
{
    // One case: zCenySDPH tells whether zadano is the price with VAT or without it, and sazba is
    // the rate in percent.
    struct Pripad
    {
        const char* name;
        bool zCenySDPH;
        const char* zadano;
        int sazba;
        CastkyCeny ocekavano;
    };
    // Worked example: 1000 with VAT at 21 % gives 1000 / 1.21 = 826.44628…, kept as 826.4463, and
    // the VAT is the rest, 173.5537. Going the other way, typing 826.45 without VAT gives 173.5545
    // VAT and 1000.0045, so the two directions do not round-trip. For the ties, 0.0010 at 15 % is
    // 0.00015 and goes up to the even 0.0002, while 0.0030 gives 0.00045 and stays on 0.0004.
    const Pripad pripady[] = {
        {"with VAT 1000 at 21 %", true, "1000", 21, castky("826.4463", "173.5537", "1000")},
        {"without VAT 826.45 at 21 %", false, "826.45", 21, castky("826.45", "173.5545", "1000.0045")},
        {"with VAT 1000 at 0 %", true, "1000", 0, castky("1000", "0", "1000")},
        {"without VAT 1000 at 0 %", false, "1000", 0, castky("1000", "0", "1000")},
        {"with VAT 1150 at 15 %", true, "1150", 15, castky("1000", "150", "1150")},
        {"with VAT 0,01 at 21 %", true, "0.01", 21, castky("0.0083", "0.0017", "0.01")},
        // A VAT of exactly half a ten-thousandth goes to the even neighbour.
        {"tie rounds up to even", false, "0.0010", 15, castky("0.0010", "0.0002", "0.0012")},
        {"tie stays on even", false, "0.0030", 15, castky("0.0030", "0.0004", "0.0034")},
        {"tie of a negative price", false, "-0.0010", 15, castky("-0.0010", "-0.0002", "-0.0012")},
    };
    for (const Pripad& p : pripady) {
        const CastkyCeny vysledek = p.zCenySDPH ? vypocet::zCenySDPH(castka(p.zadano), p.sazba)
                                                : vypocet::zCenyBezDPH(castka(p.zadano), p.sazba);
        // The units() of all three amounts are printed so that a failure shows the exact computed
        // values.
        EXPECT_EQ(vysledek, p.ocekavano) << p.name << ": " << vysledek.cenaBezDPH.units() << " " << vysledek.dph.units()
                                         << " " << vysledek.cenaSDPH.units();
    }
    // The stored texts carry two decimals with a comma.
    const CastkyCeny c = vypocet::zCenySDPH(castka("1000"), 21);
    // 826.4463 rounded to two places is 826.45 and 173.5537 is 173.55, printed with a decimal
    // comma.
    EXPECT_EQ(c.cenaBezDPH.rounded(2).toText(), QStringLiteral("826,45"));
    EXPECT_EQ(c.dph.rounded(2).toText(), QStringLiteral("173,55"));
}

TEST(CenyPolozky, RowStatesFollowTheOperator)
{
    using S = CenaPolozky::Status;
    CenyPolozky ceny;
    // The third row is loaded already marked for removal, which the restore near the end of the
    // test depends on.
    ceny.nacist({{11, QStringLiteral("N1"), castky("10", "0", "10"), S::Nezmenena},
                 {12, QStringLiteral("M1"), castky("20", "0", "20"), S::Nezmenena},
                 {13, QStringLiteral("---"), castky("30", "0", "30"), S::KeSmazani}});
    ASSERT_EQ(ceny.pocet(), 3);
    // "---" sorts before "M1" and "N1", so the list is not kept in load order.
    EXPECT_EQ(ceny.radky()[0].kategorie, QStringLiteral("---")); // kept sorted by category
    EXPECT_EQ(ceny.radky()[1].kategorie, QStringLiteral("M1"));

    // Two rows added, both marked for removal and restored: both are new rows again.
    EXPECT_EQ(ceny.pridat(QStringLiteral("O1"), castky("5", "1.05", "6.05")), -1);
    EXPECT_EQ(ceny.pridat(QStringLiteral("L"), castky("5", "1.05", "6.05")), -2);
    // Toggling an added row twice must bring it back as Pridana, not as Zmenena, so that it is
    // still saved as a new row.
    for (int id : {-1, -2}) {
        ceny.prepnoutSmazani(id);
        // index() returns an int position, which is cast to size_t to index radky().
        EXPECT_EQ(ceny.radky()[std::size_t(ceny.index(id))].status, S::KeSmazani);
        ceny.prepnoutSmazani(id);
        EXPECT_EQ(ceny.radky()[std::size_t(ceny.index(id))].status, S::Pridana);
    }
    // An added row stays added when edited; a loaded one becomes changed.
    ceny.upravit(-2, QStringLiteral("L3E"), castky("7", "0", "7"));
    EXPECT_EQ(ceny.radky()[std::size_t(ceny.index(-2))].status, S::Pridana);
    ceny.upravit(11, QStringLiteral("N2"), castky("11", "0", "11"));
    EXPECT_EQ(ceny.radky()[std::size_t(ceny.index(11))].status, S::Zmenena);
    // A row retired when loaded comes back as an update of its row.
    ceny.prepnoutSmazani(13);
    EXPECT_EQ(ceny.radky()[std::size_t(ceny.index(13))].status, S::Zmenena);

    QStringList poradi;
    for (const CenaPolozky& r : ceny.radky())
        poradi << r.kategorie;
    // The list is sorted again after each edit: N1 renamed to N2 moves past M1, and L renamed to
    // L3E lands before M1.
    EXPECT_EQ(poradi, (QStringList{"---", "L3E", "M1", "N2", "O1"}));
    // Passing row 11 leaves out that row's own category N2, so the row being edited may keep its
    // category; with no argument all five categories are listed.
    EXPECT_EQ(ceny.pouziteKategorie(11), (QStringList{"---", "L3E", "M1", "O1"}));
    EXPECT_EQ(ceny.pouziteKategorie().size(), 5);

    // Loading again starts the numbering of added rows again.
    ceny.nacist({});
    EXPECT_TRUE(ceny.prazdne());
    EXPECT_EQ(ceny.pridat(QStringLiteral("M1"), {}), -1);
}

// The save's warnings, in the order it checks them.
TEST(PolozkaCeniku, SaveChecks)
{
    // The empty list exists only for the kZadnaCena case.
    CenyPolozky sCenou;
    sCenou.pridat(QStringLiteral("M1"), castky("100", "21", "121"));
    const CenyPolozky bezCen;

    // uplna passes every check; each case starts from a copy of it and spoils one part.
    FormData uplna;
    uplna.setKategorieID(3);
    uplna.setPopisID(-1);
    uplna.Popis.Novy.Popis = QStringLiteral("Mytí vozidla");
    uplna.SazbaDPH.Novy = {4, 21};

    struct Pripad
    {
        const char* name;
        std::function<void(FormData&)> zmena;
        // napsana means the category text was typed rather than picked. A typed category passes
        // only when an earlier choice is set in PosledniVyber and the text is not blank.
        bool napsana;
        const CenyPolozky* ceny;
        QString varovani;
    };
    const Pripad pripady[] = {
        {"complete", [](FormData&) {}, false, &sCenou, QString()},
        {"no category", [](FormData& d) { d.setKategorieID(-1); }, false, &sCenou, PolozkaCeniku::kVyberteKategorii},
        {"category typed over without a choice", [](FormData&) {}, true, &sCenou, PolozkaCeniku::kVyberteKategorii},
        {"category chosen, then renamed",
         [](FormData& d) {
             d.Kategorie.PosledniVyber = 3;
             d.Kategorie.Novy.Popis = QStringLiteral("Mytí");
         },
         true, &sCenou, QString()},
        {"category renamed to blanks",
         [](FormData& d) {
             d.Kategorie.PosledniVyber = 3;
             d.Kategorie.Novy.Popis = QStringLiteral("   ");
         },
         true, &sCenou, PolozkaCeniku::kVyberteKategorii},
        {"empty description", [](FormData& d) { d.Popis.Novy.Popis.clear(); }, false, &sCenou,
         PolozkaCeniku::kZadejtePopis},
        {"description of blanks", [](FormData& d) { d.Popis.Novy.Popis = QStringLiteral("  "); }, false, &sCenou,
         PolozkaCeniku::kZadejtePopis},
        {"no VAT rate", [](FormData& d) { d.SazbaDPH.Novy = {}; }, false, &sCenou, PolozkaCeniku::kVyberteSazbu},
        {"no price", [](FormData&) {}, false, &bezCen, PolozkaCeniku::kZadnaCena},
        {"category is checked first",
         [](FormData& d) {
             // With everything wrong at once, only the category warning is returned, which shows
             // the checks stop at the first failure.
             d.setKategorieID(-1);
             d.Popis.Novy.Popis.clear();
             d.SazbaDPH.Novy = {};
         },
         false, &bezCen, PolozkaCeniku::kVyberteKategorii},
    };
    for (const Pripad& p : pripady) {
        FormData d = uplna;
        p.zmena(d);
        EXPECT_EQ(PolozkaCeniku::kontrola(d, p.napsana, *p.ceny), p.varovani) << p.name;
    }
}

// The first flag selects the "ME:" or "TP:" prefix, and the last flag appends the range text in
// parentheses; a default UkonOrvix shows the placeholder.
TEST(UkonOrvix, SelectorTexts)
{
    EXPECT_EQ(pricelist::UkonOrvix{}.text(), QStringLiteral("Není vybráno..."));
    EXPECT_EQ(
        (pricelist::UkonOrvix{true, 5, QStringLiteral("Pravidelné měření emisí"), 1, QStringLiteral("Úplný rozsah")}
             .text()),
        QStringLiteral("ME: Pravidelné měření emisí"));
    EXPECT_EQ((pricelist::UkonOrvix{false, 1, QStringLiteral("Pravidelná"), 1, QStringLiteral("Úplný rozsah")}.text()),
              QStringLiteral("TP: Pravidelná"));
    EXPECT_EQ((pricelist::UkonOrvix{false, 3, QStringLiteral("Nařízená"), 2, QStringLiteral("Brzdová soustava"), true}
                   .text()),
              QStringLiteral("TP: Nařízená (Brzdová soustava)"));
}
