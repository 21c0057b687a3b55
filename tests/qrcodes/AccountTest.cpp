// The payee's account: Czech parts to IBAN, the checks that refuse an
// account, and the other ways to give it (one text, an IBAN).

#include "QrCodesApi.h"

#include <gtest/gtest.h>

using namespace qrtest;

namespace {

// One row of the table below: the three parts passed to the three setters, and either the IBAN
// they must give or a fragment of the reason they are refused.
struct AccountCase
{
    const char* name;
    // Passed as given, null included; the "null prefix" row shows a null prefix is taken like an
    // empty one.
    const char16_t* prefix;
    const char16_t* number;
    const char16_t* bankCode;
    const char* iban;  // expected IBAN, or null when the account is refused
    const char* error; // part of the reason when refused
};

// The IBAN is CZ and two check digits, then the bank code, the prefix padded to six digits and the
// number padded to ten: 19, 2000145399 and 0800 give 0800 000019 2000145399. Spaces around a part
// and leading zeros in it are dropped, as the padded row shows.
const AccountCase accountCases[] = {
    {"prefix", u"19", u"2000145399", u"0800", "CZ6508000000192000145399", nullptr},
    {"no prefix", u"", u"222885", u"5500", "CZ1355000000000000222885", nullptr},
    {"null prefix", nullptr, u"810883001", u"5500", "CZ9555000000000810883001", nullptr},
    {"padded fields", u" 000019 ", u" 2000145399", u"0800 ", "CZ6508000000192000145399", nullptr},
    {"number fails modulo 11", u"", u"2000145398", u"0800", nullptr, "Číslo účtu neprošlo kontrolou modulo 11"},
    {"prefix fails modulo 11", u"18", u"2000145399", u"0800", nullptr, "Předčíslí účtu neprošlo kontrolou modulo 11"},
    {"letters in number", u"", u"20001A5399", u"0800", nullptr, "Číslo účtu smí obsahovat jen číslice"},
    {"letters in prefix", u"1x", u"2000145399", u"0800", nullptr, "Předčíslí účtu smí obsahovat jen číslice"},
    {"number too long", u"", u"12000145399", u"0800", nullptr, "nejvýše 10"},
    {"prefix too long", u"1000019", u"2000145399", u"0800", nullptr, "nejvýše 6"},
    {"zero number", u"", u"0000000000", u"0800", nullptr, "nesmí být nulové"},
    {"no number", u"19", u"", u"0800", nullptr, "Číslo účtu není zadáno"},
    {"no bank code", u"19", u"2000145399", u"", nullptr, "Kód banky není zadán"},
    {"short bank code", u"19", u"2000145399", u"800", nullptr, "Kód banky musí mít právě 4 číslice"},
    {"nothing", u"", u"", u"", nullptr, "Účet příjemce není zadán"},
};

} // namespace

TEST(Account, PartsGiveTheIbanOrTheReasonForRefusal)
{
    for (const AccountCase& c : accountCases) {
        SCOPED_TRACE(c.name);
        Descriptor d;
        // The three setter results are joined with |, so accepted rows check them together in one
        // comparison; refused rows do not check them here.
        const int32_t setResult = api().SetPrefixAccount(d.handle(), c.prefix) | api().SetAccountNumber(d.handle(), c.number)
            | api().SetBankCode(d.handle(), c.bankCode);
        if (c.iban) {
            EXPECT_EQ(setResult, SPAYD_OK);
            EXPECT_EQ(take(api().GetIBAN(d.handle())), c.iban);
            // An account alone gives a code with just the account and the currency CZK, which no
            // setter here sets.
            EXPECT_EQ(d.code(), std::string("SPD*1.0*ACC:") + c.iban + "*CC:CZK");
            continue;
        }
        // A refused part blocks every output (the IBAN, the code and the QR picture), and the
        // reason is still there after each of these calls, so none of them clears it.
        EXPECT_EQ(take(api().GetIBAN(d.handle())), "<null>");
        EXPECT_NE(d.lastError().find(c.error), std::string::npos) << d.lastError();
        EXPECT_EQ(d.code(), "<null>");
        EXPECT_NE(d.lastError().find(c.error), std::string::npos) << d.lastError();
        EXPECT_EQ(take(api().GenerateQR(d.handle(), SPAYD_QR_PNG_BASE64, u"", 400)), "<null>");
        EXPECT_NE(d.lastError().find(c.error), std::string::npos) << d.lastError();
    }
}

TEST(Account, SetterReportsABadPartAtOnceAndTheCodeStaysRefusedUntilItIsReplaced)
{
    Descriptor d;
    setInvoiceAccount(d);
    ASSERT_NE(d.code(), "<null>");
    // The setter itself reports the modulo 11 failure, before any code is asked for.
    EXPECT_EQ(api().SetAccountNumber(d.handle(), u"2000145398"), SPAYD_ERR_VALUE);
    EXPECT_NE(d.lastError().find("modulo 11"), std::string::npos);
    // The bad number is kept: no code from the account that was there before.
    EXPECT_EQ(d.code(), "<null>");
    // Replacing the bad number with a valid one clears the reason and brings the code back, with
    // the other parts untouched.
    EXPECT_EQ(api().SetAccountNumber(d.handle(), u"2000145399"), SPAYD_OK);
    EXPECT_EQ(d.lastError(), "");
    EXPECT_EQ(d.code(), "SPD*1.0*ACC:CZ6508000000192000145399*CC:CZK");
}

TEST(Account, OneTextAccount)
{
    // GetBankAccount gives the parts back as prefix-number/bank with spaces removed. A text
    // without a slash is refused, yet its number is still stored, so it reads back as
    // "2000145399/" with no IBAN. A bad bank code is stored as given. An empty text is accepted
    // and leaves no account.
    struct Case
    {
        const char16_t* text;
        int32_t result;
        const char* account; // GetBankAccount afterwards
        const char* iban;
    } cases[] = {
        {u"19-2000145399/0800", SPAYD_OK, "19-2000145399/0800", "CZ6508000000192000145399"},
        {u" 19 - 2000145399 / 0800 ", SPAYD_OK, "19-2000145399/0800", "CZ6508000000192000145399"},
        {u"222885/5500", SPAYD_OK, "222885/5500", "CZ1355000000000000222885"},
        {u"2000145399", SPAYD_ERR_VALUE, "2000145399/", "<null>"},
        {u"19-2000145399/08x0", SPAYD_ERR_VALUE, "19-2000145399/08x0", "<null>"},
        {u"", SPAYD_OK, "", "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        Descriptor d;
        EXPECT_EQ(api().SetBankAccount(d.handle(), c.text), c.result);
        EXPECT_EQ(take(api().GetBankAccount(d.handle())), c.account);
        EXPECT_EQ(take(api().GetIBAN(d.handle())), c.iban);
    }
}

TEST(Account, IbanGivenDirectly)
{
    Descriptor d;
    // A Czech IBAN is split into its parts.
    EXPECT_EQ(api().SetIBAN(d.handle(), u"cz65 0800 0000 1920 0014 5399"), SPAYD_OK);
    // The Czech IBAN fills all three parts, and the prefix loses its leading zeros; the IBAN comes
    // back without spaces and in upper case.
    EXPECT_EQ(take(api().GetBankAccount(d.handle())), "19-2000145399/0800");
    EXPECT_EQ(take(api().GetIBAN(d.handle())), "CZ6508000000192000145399");

    // A foreign one is kept as it is and replaced by the next Czech part.
    EXPECT_EQ(api().SetIBAN(d.handle(), u"DE89 3704 0044 0532 0130 00"), SPAYD_OK);
    // A foreign IBAN has no Czech parts to read back, yet the code carries it with its spaces
    // removed.
    EXPECT_EQ(take(api().GetBankAccount(d.handle())), "");
    EXPECT_EQ(d.code(), "SPD*1.0*ACC:DE89370400440532013000*CC:CZK");
    // The number and bank code replace the foreign IBAN; the prefix stays empty, because the
    // foreign IBAN cleared it.
    EXPECT_EQ(api().SetAccountNumber(d.handle(), u"222885"), SPAYD_OK);
    EXPECT_EQ(api().SetBankCode(d.handle(), u"5500"), SPAYD_OK);
    EXPECT_EQ(take(api().GetIBAN(d.handle())), "CZ1355000000000000222885");

    // Wrong check digits: refused, and the code with it.
    EXPECT_EQ(api().SetIBAN(d.handle(), u"CZ6608000000192000145399"), SPAYD_ERR_VALUE);
    EXPECT_EQ(d.code(), "<null>");
    EXPECT_NE(d.lastError().find("IBAN"), std::string::npos);
    // Right check digits over a number that fails modulo 11.
    EXPECT_EQ(api().SetIBAN(d.handle(), u"CZ0908000000002000145398"), SPAYD_ERR_VALUE);
    EXPECT_EQ(d.code(), "<null>");
    // The reason is the account number's own, the same one SetAccountNumber gives for that number.
    EXPECT_NE(d.lastError().find("modulo 11"), std::string::npos);
}

TEST(Account, IsValidIban)
{
    // IsValidIBAN returns 1 or 0. It accepts lower case and groups split by spaces, but not
    // dashes. A Czech IBAN must also pass the modulo 11 check of its number, and a null or empty
    // text is invalid.
    struct Case
    {
        const char16_t* iban;
        int32_t valid;
    } cases[] = {
        {u"CZ6508000000192000145399", 1},
        {u"cz65 0800 0000 1920 0014 5399", 1},
        {u"DE89370400440532013000", 1},
        {u"CZ6608000000192000145399", 0}, // check digits
        {u"CZ0908000000002000145398", 0}, // number fails modulo 11
        {u"CZ650800000019200014539", 0},  // one digit short
        {u"DE8937040044053201300", 0},
        {u"CZ65-0800-0000-1920-0014-5399", 0},
        {u"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(api().IsValidIBAN(c.iban), c.valid) << (c.iban ? toUtf8(c.iban) : "null");
}
