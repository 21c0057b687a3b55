#include "printing/DanovaRekapitulace.h"
#include "printing/DataRecord.h"

#include <gtest/gtest.h>

using common::Money;
using printing::DanovaRekapitulace;

namespace {

Money kc(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

QStringList row(const printing::DataRecord& h, int r)
{
    const QString n = QString::number(r);
    return {h.value("sazba" + n), h.value("zaklad" + n), h.value("dph" + n), h.value("celkem" + n)};
}

} // namespace

// A document of 15 % and 21 % items prints the three rows 0 / 15 / 21 it
// always did, the unused rate with zero amounts; the rows carry the rates' own
// descriptions.
TEST(DanovaRekapitulace, OnlyTheOldRatesKeepTheThreeFixedRows)
{
    DanovaRekapitulace r;
    r.pridat(4, 21, "21 %", kc("1000,00"), kc("210,00"), kc("1210,00"));
    r.pridat(3, 15, "15 % s", kc("100,00"), kc("15,00"), kc("115,00"));
    r.pridat(4, 21, "21 %", kc("0,83"), kc("0,17"), kc("1,00"));
    ASSERT_EQ(r.polozky().size(), 2u);
    EXPECT_EQ(r.polozky()[0].celkem, kc("1211,00"));

    const QString nbsp(QChar(0x00A0));
    printing::DataRecord a4;
    EXPECT_EQ(r.vyplnit(a4, DanovaRekapitulace::Format::A4), kc("1326,00"));
    EXPECT_EQ(row(a4, 0), QStringList({"0 %", "0,00 Kč", "0,00 Kč", "0,00 Kč"}));
    EXPECT_EQ(row(a4, 1), QStringList({"15 % s", "100,00 Kč", "15,00 Kč", "115,00 Kč"}));
    EXPECT_EQ(row(a4, 2), QStringList({"21 %", "1" + nbsp + "000,83 Kč", "210,17 Kč", "1" + nbsp + "211,00 Kč"}));
    EXPECT_EQ(a4.value("celkemZaplatit"), "1" + nbsp + "326,00 Kč");
    EXPECT_EQ(a4.value(DanovaRekapitulace::kPocetRadku), "3");

    printing::DataRecord roll80;
    r.vyplnit(roll80, DanovaRekapitulace::Format::Termo80);
    EXPECT_EQ(row(roll80, 0), QStringList({"0 %", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(row(roll80, 2), QStringList({"21 %", "1000,83", "210,17", "1211,00"}));
    EXPECT_EQ(roll80.value("celkemZaplatit"), "1" + nbsp + "326,00 Kč");

    printing::DataRecord roll58;
    r.vyplnit(roll58, DanovaRekapitulace::Format::Termo58);
    EXPECT_EQ(row(roll58, 0), QStringList({"0 %", "0,00", "0,00", "0,00 "}));
    EXPECT_EQ(row(roll58, 1), QStringList({"15 % s", "100,00", "15,00", "115,00 "}));
    EXPECT_EQ(roll58.value("celkemZaplatit"), "1" + nbsp + "326,00 Kč ");
}

// Any other rate, 12 % or a retired 10 %, gives one row per rate used, ordered
// by rate and with no row for a rate the document does not use; the rows a
// layout has room for and a document does not fill stay empty. The total is
// the sum of the rows, every rate counted.
TEST(DanovaRekapitulace, OtherRatesPrintOneRowPerRateUsedInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<int> sazby; // one item of 100,00 without VAT per rate, in this order
        QStringList radky;
        const char* celkem;
    };
    const Case cases[] = {
        {"12 and 21", {21, 12}, {"12 %", "21 %", ""}, "233,00"},
        {"12 alone", {12}, {"12 %", "", ""}, "112,00"},
        {"four rates", {21, 0, 12, 10}, {"0 %", "10 %", "12 %", "21 %"}, "443,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DanovaRekapitulace r;
        for (int sazba : c.sazby) {
            const Money dph = Money::fromCrowns(sazba);
            r.pridat(100 + sazba, sazba, QStringLiteral("%1 %").arg(sazba), kc("100,00"), dph, kc("100,00") + dph);
        }
        printing::DataRecord h;
        EXPECT_EQ(r.vyplnit(h, DanovaRekapitulace::Format::Termo80), kc(c.celkem));
        QStringList radky;
        Money soucet;
        for (int n = 0; n < c.radky.size(); ++n) {
            radky << row(h, n).first();
            if (!row(h, n).first().isEmpty())
                soucet += *Money::parse(row(h, n).last());
            else
                EXPECT_EQ(row(h, n), QStringList({"", "", "", ""}));
        }
        EXPECT_EQ(radky, c.radky);
        EXPECT_EQ(soucet, kc(c.celkem));
        EXPECT_EQ(h.value(DanovaRekapitulace::kPocetRadku), QString::number(c.radky.size()));
        EXPECT_FALSE(h.contains("sazba" + QString::number(c.radky.size())));
    }
}

// Two rate rows of one percent share its row: the amounts of both, the later
// one's text, and the total still equals the row.
TEST(DanovaRekapitulace, TwoEntriesOfOnePercentShareARow)
{
    DanovaRekapitulace r;
    r.pridat(4, 21, "21 %", kc("100,00"), kc("21,00"), kc("121,00"));
    r.pridat(7, 21, "21 % B", kc("10,00"), kc("2,10"), kc("12,10"));
    printing::DataRecord h;
    EXPECT_EQ(r.vyplnit(h, DanovaRekapitulace::Format::Termo80), kc("133,10"));
    EXPECT_EQ(row(h, 2), QStringList({"21 % B", "110,00", "23,10", "133,10"}));
}
