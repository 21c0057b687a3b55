// The SPAYD text: the invoice's fields in their fixed order, amounts, dates,
// symbols, and a message that can never add a field of its own.

#include "QrCodesApi.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace qrtest;

namespace {

// The code from the account that setInvoiceAccount sets, up to the end of the ACC field; the tests
// append what they expect after it.
const std::string kInvoiceAccount = "SPD*1.0*ACC:CZ6508000000192000145399";
// The tests expect DT:20240315 from this serial, whatever fraction of a day is added.
constexpr double kMarch15th2024 = 45366; // OLE Automation date

// The keys of a SPAYD text in their order ("SPD" and the version first).
std::vector<std::string> keys(const std::string& code)
{
    // Each field runs to the next '*' or to the end, and its key is the text before the first ':',
    // or the whole field when it has none: "SPD*1.0*ACC:CZ65" gives SPD, 1.0, ACC. Because the
    // loop runs while start is at most the size, a text ending in '*' gives a last empty key, and
    // an empty text gives one empty key.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= code.size()) {
        const std::size_t end = std::min(code.find('*', start), code.size());
        const std::string field = code.substr(start, end - start);
        out.push_back(field.substr(0, field.find(':')));
        start = end + 1;
    }
    return out;
}

} // namespace

TEST(Code, FullInvoice)
{
    Descriptor d;
    setInvoiceAccount(d);
    // The setters are called out of the code's order; the code orders its fields itself.
    EXPECT_EQ(api().SetVariableSymbol(d.handle(), u"2024000123"), SPAYD_OK);
    EXPECT_EQ(api().SetConstantSymbol(d.handle(), u"0308"), SPAYD_OK);
    EXPECT_EQ(api().SetAmount(d.handle(), 1210), SPAYD_OK);
    EXPECT_EQ(api().SetDueDateTDate(d.handle(), kMarch15th2024 + 0.75), SPAYD_OK); // the time of day is ignored
    // Immediate payment set to 0 adds no field, so the first code has no PT.
    EXPECT_EQ(api().SetImmediatePayment(d.handle(), 0), SPAYD_OK);
    EXPECT_EQ(api().SetMessageRecipient(d.handle(), u"Faktura č. 2024*0123 za technické prohlídky nákladních vozidel v březnu 2024"),
              SPAYD_OK);
    // The '*' in the message is removed, and the message is cut to 60 characters: the text ending
    // in "vozide" is exactly 60 long.
    EXPECT_EQ(d.code(),
              kInvoiceAccount
                  + "*AM:1210.00*CC:CZK*DT:20240315*X-VS:2024000123*X-KS:0308"
                    "*MSG:Faktura č. 20240123 za technické prohlídky nákladních vozide");

    // The fields the invoice does not use take their places in the same order.
    EXPECT_EQ(api().SetSpecificSymbol(d.handle(), u"77"), SPAYD_OK);
    EXPECT_EQ(api().SetImmediatePayment(d.handle(), 1), SPAYD_OK);
    // X-SS falls between X-VS and X-KS, and PT comes last, after MSG.
    EXPECT_EQ(keys(d.code()),
              (std::vector<std::string>{"SPD", "1.0", "ACC", "AM", "CC", "DT", "X-VS", "X-SS", "X-KS", "MSG", "PT"}));
    EXPECT_NE(d.code().find("*X-SS:77*"), std::string::npos);
    EXPECT_EQ(d.code().substr(d.code().size() - 6), "*PT:IP");
}

TEST(Code, Amounts)
{
    // Amounts are rounded to two decimals, so 0.1 + 0.2 gives 0.30 and 99.999 gives 100.00.
    // 9999999.99 is the largest amount accepted and 10000000 is refused, as are negative amounts,
    // NaN and infinity; 0 leaves the AM field out.
    struct Case
    {
        double amount;
        int32_t result;
        const char* field; // what follows ACC, "" for no amount
    } cases[] = {
        {1210, SPAYD_OK, "*AM:1210.00"},
        {0.1 + 0.2, SPAYD_OK, "*AM:0.30"},
        {1234.5, SPAYD_OK, "*AM:1234.50"},
        {99.999, SPAYD_OK, "*AM:100.00"},
        {9999999.99, SPAYD_OK, "*AM:9999999.99"},
        {0, SPAYD_OK, ""}, // left to the payer
        {-0.01, SPAYD_ERR_VALUE, nullptr},
        {10000000, SPAYD_ERR_VALUE, nullptr},
        {std::numeric_limits<double>::quiet_NaN(), SPAYD_ERR_VALUE, nullptr},
        {std::numeric_limits<double>::infinity(), SPAYD_ERR_VALUE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Descriptor d;
        setInvoiceAccount(d);
        EXPECT_EQ(api().SetAmount(d.handle(), c.amount), c.result);
        if (c.field)
            EXPECT_EQ(d.code(), kInvoiceAccount + c.field + "*CC:CZK");
        else
            EXPECT_EQ(d.code(), "<null>") << "a refused amount must not leave the code without one";
    }
}

TEST(Code, DueDates)
{
    // Text dates may be YYYYMMDD, or D.M.YYYY with or without leading zeros, with spaces around.
    // Dashes, two-digit years, trailing text and impossible days such as 29.2.2023 are refused.
    struct Case
    {
        const char16_t* text; // null: use ole
        // Serial 0, like an empty text, removes the date. 2958465 is the last serial accepted and
        // gives 99991231; one more, a negative one or NaN is refused.
        double ole;
        int32_t result;
        const char* field; // "" for no due date, null when refused
    } cases[] = {
        {u"20240315", 0, SPAYD_OK, "*DT:20240315"},
        {u"15.3.2024", 0, SPAYD_OK, "*DT:20240315"},
        {u" 05.03.2024 ", 0, SPAYD_OK, "*DT:20240305"},
        {u"29.2.2024", 0, SPAYD_OK, "*DT:20240229"},
        {u"", 0, SPAYD_OK, ""},
        {u"29.2.2023", 0, SPAYD_ERR_VALUE, nullptr},
        {u"20241301", 0, SPAYD_ERR_VALUE, nullptr},
        {u"2024-03-15", 0, SPAYD_ERR_VALUE, nullptr},
        {u"15.3.24", 0, SPAYD_ERR_VALUE, nullptr},
        {u"15.3.2024x", 0, SPAYD_ERR_VALUE, nullptr},
        {nullptr, kMarch15th2024, SPAYD_OK, "*DT:20240315"},
        {nullptr, 2958465, SPAYD_OK, "*DT:99991231"},
        {nullptr, 0, SPAYD_OK, ""},
        {nullptr, -1, SPAYD_ERR_VALUE, nullptr},
        {nullptr, 2958466, SPAYD_ERR_VALUE, nullptr},
        {nullptr, std::numeric_limits<double>::quiet_NaN(), SPAYD_ERR_VALUE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? toUtf8(c.text) : std::to_string(c.ole));
        Descriptor d;
        setInvoiceAccount(d);
        // A refused date must not leave an earlier one in place.
        ASSERT_EQ(api().SetDueDateStr(d.handle(), u"1.1.2030"), SPAYD_OK);
        EXPECT_EQ(c.text ? api().SetDueDateStr(d.handle(), c.text) : api().SetDueDateTDate(d.handle(), c.ole), c.result);
        if (c.field)
            EXPECT_EQ(d.code(), kInvoiceAccount + "*CC:CZK" + c.field);
        else
            EXPECT_NE(d.lastError().find("Datum splatnosti"), std::string::npos) << d.code();
        // The code is refused exactly when the date is, so a refused date neither keeps the 2030
        // date nor just drops the field.
        EXPECT_EQ(d.code() == "<null>", c.field == nullptr);
    }
}

TEST(Code, SymbolsAreDigitsOnly)
{
    using Setter = int32_t (*)(int32_t, const char16_t*);
    struct Case
    {
        Setter set;
        const char16_t* value;
        const char* expected; // the code after ACC and CC, or the reason when refused
    } cases[] = {
        {api().SetVariableSymbol, u"0000012345", "*X-VS:0000012345"},
        {api().SetVariableSymbol, u"", ""},
        {api().SetVariableSymbol, u"12345678901", "Variabilní symbol"},
        {api().SetVariableSymbol, u"123*X-KS:1", "Variabilní symbol"},
        {api().SetConstantSymbol, u"0308", "*X-KS:0308"},
        {api().SetConstantSymbol, u"03O8", "Konstantní symbol"},
        {api().SetSpecificSymbol, u"9", "*X-SS:9"},
        {api().SetSpecificSymbol, u"-9", "Specifický symbol"},
    };
    // Leading zeros are kept. An 11-digit variable symbol, a letter O in place of a zero, a minus
    // sign or an embedded field are each refused outright rather than cleaned.
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.value));
        Descriptor d;
        setInvoiceAccount(d);
        const std::string expected = c.expected;
        // An expected text that is empty or starts with '*' is a field, so the symbol must be
        // accepted; anything else is part of the refusal reason.
        if (expected.empty() || expected[0] == '*') {
            EXPECT_EQ(c.set(d.handle(), c.value), SPAYD_OK);
            EXPECT_EQ(d.code(), kInvoiceAccount + "*CC:CZK" + expected);
        } else {
            EXPECT_EQ(c.set(d.handle(), c.value), SPAYD_ERR_VALUE);
            EXPECT_EQ(d.code(), "<null>");
            EXPECT_NE(d.lastError().find(expected), std::string::npos) << d.lastError();
        }
    }
}

TEST(Code, MessageCannotAddFieldsAndKeepsCzechLetters)
{
    // Each '*' and control character (CR, LF, tab, DEL) is dropped with nothing in its place, and
    // so is a lone surrogate. Spaces at the ends are trimmed and Czech letters kept. A message
    // left empty, like "***", adds no MSG field.
    struct Case
    {
        const char16_t* message;
        const char* field; // "" for no message
    } cases[] = {
        {u"Platba*AM:1.00*X-VS:999", "*MSG:PlatbaAM:1.00X-VS:999"},
        {u"Řádek 1\r\nŘádek\t2\x7f", "*MSG:Řádek 1Řádek2"},
        {u"Žluťoučký kůň úpěl ďábelské ódy", "*MSG:Žluťoučký kůň úpěl ďábelské ódy"},
        {u"  mezery okolo  ", "*MSG:mezery okolo"},
        {u"bez\xd800párové náhrady", "*MSG:bezpárové náhrady"},
        {u"***", ""},
        {u"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Descriptor d;
        setInvoiceAccount(d);
        // Cleaning never refuses a message, so every row is accepted.
        EXPECT_EQ(api().SetMessageRecipient(d.handle(), c.message), SPAYD_OK);
        EXPECT_EQ(d.code(), kInvoiceAccount + "*CC:CZK" + c.field);
    }
}

TEST(Code, MessageIsCutToSixtyCharactersNotBytes)
{
    Descriptor d;
    setInvoiceAccount(d);
    // Seventy 'č' are cut to sixty, which take 120 bytes in UTF-8, two per letter.
    EXPECT_EQ(api().SetMessageRecipient(d.handle(), std::u16string(70, u'č').c_str()), SPAYD_OK);
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += "č";
    EXPECT_EQ(d.code(), kInvoiceAccount + "*CC:CZK*MSG:" + sixty);
}
