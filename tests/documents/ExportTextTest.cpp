// The texts the exports make of single values: the IBAN of a Czech account,
// the street split for the e-invoice, and the CSV fields and rows.
#include "documents/CsvExport.h"
#include "documents/IsdocExport.h"

#include <gtest/gtest.h>

using documents::CsvExport;
using documents::IsdocExport;

TEST(IsdocExportText, IbanOfACzechAccount)
{
    // Each case gives the account parts as they were entered and the expected IBAN. An empty IBAN
    // means the account is rejected.
    struct Pripad
    {
        const char* prefix;
        const char* cislo;
        const char* banka;
        const char* iban;
    };
    for (const Pripad& p : {
             // A valid result is "CZ", two check digits, the four-digit bank code, the prefix
             // padded with zeros to six digits and the number padded to ten. The third case shows
             // that blanks around each part are ignored.
             Pripad{"19", "2000145399", "0800", "CZ6508000000192000145399"},
             Pripad{"", "2000145399", "0800", "CZ7908000000002000145399"},
             Pripad{" 19 ", " 2000145399 ", " 0800 ", "CZ6508000000192000145399"},
             Pripad{"", "2000145398", "0800", ""},   // fails the check of the number
             Pripad{"18", "2000145399", "0800", ""}, // fails the check of the prefix
             Pripad{"", "2000145399", "800", ""},    // a bank code has four digits
             Pripad{"", "20001453990", "0800", ""},  // a number at most ten
             Pripad{"", "2000-45399", "0800", ""},
             Pripad{"", "", "0800", ""},
         })
        EXPECT_EQ(IsdocExport::iban(p.prefix, p.cislo, p.banka).toStdString(), p.iban) << p.prefix << p.cislo;
}

TEST(IsdocExportText, StreetAndBuildingNumber)
{
    struct Pripad
    {
        const char* adresa;
        const char* ulice;
        const char* cislo;
    };
    for (const Pripad& p : {
             Pripad{"Polní 12", "Polní", "12"},
             Pripad{"  Nám. Míru  1234/5a ", "Nám. Míru", "1234/5a"},
             Pripad{"U Lípy", "U Lípy", ""},
             Pripad{"28. října", "28. října", ""},
             Pripad{"", "", ""},
         }) {
        // The cases show that the last word becomes the building number only when it starts with a
        // digit. "28. října" keeps its whole text as the street, and outer and doubled inner
        // blanks are dropped.
        const auto [ulice, cislo] = IsdocExport::streetAndNumber(QString::fromUtf8(p.adresa));
        EXPECT_EQ(ulice, QString::fromUtf8(p.ulice)) << p.adresa;
        EXPECT_EQ(cislo, QString::fromUtf8(p.cislo)) << p.adresa;
    }
}

TEST(CsvExportText, FieldsAreQuotedOnlyWhereNeeded)
{
    EXPECT_EQ(CsvExport::pole("Novák"), "Novák");
    // A field is quoted only when it holds a semicolon, a quote or a line break, and the quotes
    // inside it are doubled.
    EXPECT_EQ(CsvExport::pole("A; B"), "\"A; B\"");
    EXPECT_EQ(CsvExport::pole("\"Rychlý\" servis"), "\"\"\"Rychlý\"\" servis\"");
    EXPECT_EQ(CsvExport::pole("řádek\r\ndruhý"), "\"řádek\r\ndruhý\"");
    EXPECT_EQ(CsvExport::pole(""), "");
}

TEST(CsvExportText, ARowHasNumbersDatesAndNoFormulas)
{
    documents::DokladRadek r;
    r.datum = QDate(2026, 3, 4);
    r.doklad = "P1/26";
    // Text that starts with = or - gets a leading apostrophe so spreadsheets do not run it as a
    // formula, and it is then quoted if it holds quotes. The total loses " Kč", dates are written
    // d.M.yyyy without leading zeros, a cancelled document gives "ano", and the row ends in CRLF.
    r.zakaznik = "=HYPERLINK(\"x\")";
    r.city = "-Brno";
    r.celkem = "1210,50 Kč";
    r.platba = "Faktura";
    r.faSplatna = QDate(2026, 12, 31);
    r.storno = true;
    EXPECT_EQ(CsvExport::radek(r),
              QByteArray("4.3.2026;P1/26;;\"'=HYPERLINK(\"\"x\"\")\";;'-Brno;1210,50;;Faktura;;;"
                         "31.12.2026;;ano\r\n"));
    EXPECT_TRUE(CsvExport::hlavicka().startsWith("Datum;Doklad;Reg.značka;Zákazník;IČO;Obec (město);Celkem;"));
    EXPECT_TRUE(CsvExport::hlavicka().endsWith(";Uhrazena;Stornováno\r\n"));
}
