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

// Items at 15 %, 21 % and a retired 10 %: the 10 % entry is kept but neither
// shown nor counted; the rows carry the rates' own descriptions.
TEST(DanovaRekapitulace, ThreeFixedRowsAndATotalOfWhatTheyShow)
{
    DanovaRekapitulace r;
    r.pridat(4, 21, "21 %", kc("1000,00"), kc("210,00"), kc("1210,00"));
    r.pridat(2, 10, "10 %", kc("100,00"), kc("10,00"), kc("110,00"));
    r.pridat(3, 15, "15 % s", kc("100,00"), kc("15,00"), kc("115,00"));
    r.pridat(4, 21, "21 %", kc("0,83"), kc("0,17"), kc("1,00"));
    ASSERT_EQ(r.polozky().size(), 3u);
    EXPECT_EQ(r.polozky()[0].celkem, kc("1211,00"));
    EXPECT_EQ(r.polozky()[1].id, 2);

    const QString nbsp(QChar(0x00A0));
    printing::DataRecord a4;
    EXPECT_EQ(r.vyplnit(a4, DanovaRekapitulace::Format::A4), kc("1326,00"));
    EXPECT_EQ(row(a4, 0), QStringList({"0 %", "0,00 Kč", "0,00 Kč", "0,00 Kč"}));
    EXPECT_EQ(row(a4, 1), QStringList({"15 % s", "100,00 Kč", "15,00 Kč", "115,00 Kč"}));
    EXPECT_EQ(row(a4, 2), QStringList({"21 %", "1" + nbsp + "000,83 Kč", "210,17 Kč", "1" + nbsp + "211,00 Kč"}));
    EXPECT_EQ(a4.value("celkemZaplatit"), "1" + nbsp + "326,00 Kč");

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

// Two rate rows of the same percent both count; the later one's texts stay in the row.
TEST(DanovaRekapitulace, TwoEntriesOfOnePercentBothCount)
{
    DanovaRekapitulace r;
    r.pridat(4, 21, "21 %", kc("100,00"), kc("21,00"), kc("121,00"));
    r.pridat(7, 21, "21 % B", kc("10,00"), kc("2,10"), kc("12,10"));
    printing::DataRecord h;
    EXPECT_EQ(r.vyplnit(h, DanovaRekapitulace::Format::Termo80), kc("133,10"));
    EXPECT_EQ(row(h, 2), QStringList({"21 % B", "10,00", "2,10", "12,10"}));
}
