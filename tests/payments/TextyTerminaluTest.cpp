#include "payments/TextyTerminalu.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace payments;

TEST(TextyTerminalu, ResultCodesAndTheirFallback)
{
    EXPECT_EQ(textVysledku(0), "Transakce schválena");
    EXPECT_EQ(textVysledku(10), "Transakce schválena pro částečnou částku");
    EXPECT_EQ(textVysledku(-108), "#108: Probíhá transakce nebo je terminál zaneprázdněn");
    // Codes outside the table keep their sign; the runner's own 901 to 910 among them.
    EXPECT_EQ(textVysledku(903), "#903: Neznámá chyba");
    EXPECT_EQ(textVysledku(-5), "#-5: Neznámá chyba");
    EXPECT_EQ(textVysledku(203), "#203: Neznámá chyba");
}

TEST(TextyTerminalu, KindsAndCurrencies)
{
    EXPECT_EQ(nazevTransakce(1), "1 - KESTREL_TRX_PURCHASE_CID");
    EXPECT_EQ(nazevTransakce(9), "9 - KESTREL_TRX_NOT_UNKNOWN_CID");
    EXPECT_EQ(nazevTransakce(10), "10 - UNKNOWN CID");
    EXPECT_EQ(nazevTransakce(-1), "-1 - UNKNOWN CID");
    EXPECT_EQ(pismennyKodMeny(203), "CZK");
    EXPECT_EQ(pismennyKodMeny(978), "EUR");
    EXPECT_EQ(pismennyKodMeny(36), "36 - neznámý kód měny");
    EXPECT_EQ(ciselnyKodMeny("pln"), 985);
    EXPECT_EQ(ciselnyKodMeny("XYZ"), 203);
}

TEST(TextyTerminalu, TotalsTextIsSignAndEighteenDigits)
{
    EXPECT_EQ(textSouctu(12345), "+000000000000012345");
    EXPECT_EQ(textSouctu(-100), "-000000000000000100");
    EXPECT_EQ(textSouctu(0), "+000000000000000000");
    // Beyond 32 bits: the totals of a busy station after a few years.
    EXPECT_EQ(textSouctu(std::int64_t{3'000'000'000}), "+000000003000000000");
}

TEST(TextyTerminalu, WhichFailuresMayHaveChargedTheCard)
{
    struct Case
    {
        int druh;
        int castka;
        int kod;
        bool neznamy;
    };
    const Case cases[] = {
        {1, 100, -200, true},   // no response in time after the confirmation
        {1, 100, -202, true},   // a damaged response
        {1, 100, -1, true},     // activity messages without end
        {1, 100, 203, true},    // a second bad response
        {1, 100, -300, true},   // the reversal after a refused signature failed
        {1, 0, -300, false},    // no amount: nothing was sent
        {3, 100, -300, false},  // a refund fails so only without an amount
        {1, 100, -203, false},  // the channel never opened or nothing was confirmed
        {1, 100, -108, false},  // busy
        {1, 100, -3, false},    // callbacks missing
    };
    for (const Case& c : cases)
        EXPECT_EQ(vysledekNeznamy(c.druh, c.castka, c.kod), c.neznamy) << c.druh << " " << c.kod;
}

TEST(TextyTerminalu, LogTextIsCutAtNulAndMasked)
{
    EXPECT_EQ(textDoLogu(QString::fromLatin1("AUTH01\0\0\0xx", 12)), "AUTH01");
    EXPECT_EQ(textDoLogu("Karta 4111 1111 1111 1111 ok"), "Karta 4111 11** **** 1111 ok");
    EXPECT_EQ(textDoLogu("ID transakce: 000000123456"), "ID transakce: 000000123456");
}
