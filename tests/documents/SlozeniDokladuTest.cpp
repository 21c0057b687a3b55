/*
 * Exercises the pure composition helpers in documents::slozeni: price lookup by vehicle category,
 * item description text, rounding of the total, and the enabled state of the add, remove and pay
 * buttons, plus the colour text and suffix length of the quick-choice buttons. The two local
 * builders make minimal inputs, either a category with a price in whole crowns or an item with an
 * amount and an optional protocol number. Most tests are tables of cases run in one loop with
 * SCOPED_TRACE or a streamed label.
 */
#include "documents/SlozeniDokladu.h"
#include "documents/TlacitkaRychleVolby.h"

#include <gtest/gtest.h>

using common::Money;
using documents::CKategorie;
using documents::PolozkaDokladu;
namespace slozeni = documents::slozeni;

namespace {

CKategorie cena(const char* kategorie, int koruny)
{
    CKategorie k;
    k.Kategorie = QString::fromLatin1(kategorie);
    // Prices are given in whole crowns, so a case compares straight against Money::fromCrowns of
    // its expected value.
    k.CenaSDPH = Money::fromCrowns(koruny);
    return k;
}

PolozkaDokladu polozka(const char* castka, const char* protokol = "")
{
    PolozkaDokladu p;
    // The amount must parse, because the optional result is dereferenced without a check.
    p.cenaSDPH = *Money::parse(QString::fromLatin1(castka));
    p.protocolNumber = QString::fromLatin1(protokol);
    return p;
}

} // namespace

// The lookup shortens the upper-cased, trimmed category from its end until a price matches, and
// then falls back to the first "---" price; for example, "M1G" tries M1G and then M1, which gives
// 1400.
TEST(KategoriovyZebricek, NajdeCenuZkracovanimAzPoPomlcky)
{
    const std::vector<CKategorie> sPomlckami = {cena("N1", 1700), cena("---", 1500), cena("---", 1200)};
    const std::vector<CKategorie> bezPomlcek = {cena("N1", 1700), cena("M1", 1400)};
    struct Pripad
    {
        const std::vector<CKategorie>* seznam;
        const char* kategorie;
        int ocekavano; // 0: no price
    };
    const Pripad pripady[] = {
        {&sPomlckami, "N1G", 1700},                          // N1G, N1
        {&sPomlckami, " n1g ", 1700},                        // trimmed and upper-cased first
        {&sPomlckami, "T", 1500},                            // T, then "---"; the first "---" wins
        {&sPomlckami, "", 1500},      {&bezPomlcek, "T", 0}, // no "---" price: none
        {&bezPomlcek, "M1G", 1400},
    };
    for (const Pripad& p : pripady) {
        // The result is tested for presence and dereferenced, so a missing price shows up as an
        // empty result, not as a zero amount.
        const auto nalezena = slozeni::najitCenu(*p.seznam, QString::fromLatin1(p.kategorie));
        SCOPED_TRACE(p.kategorie);
        if (p.ocekavano == 0) {
            EXPECT_FALSE(nalezena);
        } else {
            ASSERT_TRUE(nalezena);
            EXPECT_EQ(nalezena->CenaSDPH, Money::fromCrowns(p.ocekavano));
        }
    }
}

TEST(TextPolozky, NeplatnaRZJmenujeVIN)
{
    // Each of these registration values counts as no number, so the text names the VIN instead;
    // the price-list text also adds the make and model after " - ".
    for (const char* rz : {"DOVOZ", "-", "---", ""}) {
        EXPECT_EQ(slozeni::textProhlidky("Prohlídka", QString::fromLatin1(rz), "VIN1"),
                  QStringLiteral("Prohlídka (VIN: VIN1)"))
            << rz;
        EXPECT_EQ(slozeni::textCeniku("Duplikát", QString::fromLatin1(rz), "VIN1", "ŠKODA", "FABIA"),
                  QStringLiteral("Duplikát (VIN: VIN1 - ŠKODA FABIA)"))
            << rz;
    }
    EXPECT_EQ(slozeni::textProhlidky("Prohlídka", "1AB2345", "VIN1"), QStringLiteral("Prohlídka (RZ: 1AB2345)"));
    // No vehicle chosen at all.
    EXPECT_EQ(slozeni::textCeniku("Duplikát", "", "", "", ""), QStringLiteral("Duplikát (VIN:  -  )"));
    // A 130-character description is cut so that the whole text is exactly kMaxDelkaPopisu long.
    EXPECT_EQ(slozeni::textProhlidky(QString(130, u'x'), "1AB2345", "").size(), slozeni::kMaxDelkaPopisu);
}

// The displayed total is rounded to whole crowns with halves going away from zero, while ProKartu
// keeps hellers; for example, 100,25 plus 100,25 gives 200,50, shown as 201 Kč and stored as
// 20050.
TEST(CelkovaCena, ZaokrouhlujeNaKorunyAPoloviny)
{
    struct Pripad
    {
        std::vector<const char*> castky;
        const char* zobrazeno;
        std::int64_t proKartu;
    };
    const Pripad pripady[] = {
        {{"330,58"}, "331 Kč", 33058},
        {{"100,25", "100,25"}, "201 Kč", 20050}, // 200,50: a half goes up
        {{"-0,50"}, "-1 Kč", -50},               // and away from zero below it
        {{}, "0 Kč", 0},
    };
    for (const Pripad& p : pripady) {
        std::vector<PolozkaDokladu> polozky;
        for (const char* c : p.castky)
            polozky.push_back(polozka(c));
        const documents::CelkovaCena celkem = slozeni::celkovaCena(polozky);
        EXPECT_EQ(slozeni::textCelkem(celkem), QString::fromUtf8(p.zobrazeno));
        EXPECT_EQ(celkem.ProKartu, p.proKartu);
    }
}

// When the flag is true, one item with a protocol number blocks adding and two such items block
// paying; when it is false neither limit applies, and items without a protocol number can always
// be paid.
TEST(StavTlacitek, CisloProtokoluOmezujePridaniAPlatbu)
{
    const std::vector<PolozkaDokladu> prazdny;
    const std::vector<PolozkaDokladu> jedna = {polozka("100", "3712-1")};
    const std::vector<PolozkaDokladu> dve = {polozka("100", "3712-1"), polozka("100", "3712-2")};
    const std::vector<PolozkaDokladu> bezProtokolu = {polozka("100"), polozka("100")};

    // An empty list can take an item but has nothing to remove.
    EXPECT_TRUE(slozeni::stavTlacitek(prazdny, true).pridat);
    EXPECT_FALSE(slozeni::stavTlacitek(prazdny, true).odebrat);
    EXPECT_FALSE(slozeni::stavTlacitek(jedna, true).pridat);
    EXPECT_TRUE(slozeni::stavTlacitek(jedna, true).zaplatit);
    EXPECT_FALSE(slozeni::stavTlacitek(dve, true).zaplatit);
    EXPECT_TRUE(slozeni::stavTlacitek(dve, false).zaplatit);
    EXPECT_TRUE(slozeni::stavTlacitek(dve, false).pridat);
    EXPECT_TRUE(slozeni::stavTlacitek(bezProtokolu, true).zaplatit);
}

TEST(TlacitkaRychleVolby, BarvaSeZapisujeJmenemNeboHexadecimalne)
{
    // Pure white and black are written by name, and any other value is written as "$" followed by
    // eight hex digits.
    EXPECT_EQ(documents::TlacitkaRychleVolby::textBarvy(16777215), "clWhite");
    EXPECT_EQ(documents::TlacitkaRychleVolby::textBarvy(0), "clBlack");
    EXPECT_EQ(documents::TlacitkaRychleVolby::textBarvy(13612150), "$00CFB476");
    // Only the length of the new suffix is checked, because its content varies from call to call.
    EXPECT_EQ(documents::TlacitkaRychleVolby::novaPripona().size(), 15);
}
