/*
 * Checks the reader of the exchange file, which holds an inspection page saved as an address in
 * <URL> tags followed by the page source. exchangeFile builds that file in one of several
 * encodings; the parameterised suite writes it to a temporary program folder, reads it with
 * vycteniDatOrvix and compares the twelve record fields in a fixed order. The plain tests call the
 * separate steps on their own. textSouboru turns bytes into text with CRLF line ends, adresa and
 * zdroj split that text, rozebrat parses the fields, and datumRegistrace turns a registration text
 * into a date.
 */
#include "documents/VymennySoubor.h"

#include "support/TempProgramDir.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

using documents::VyctenaDataOrvix;
using documents::VymennySoubor;

namespace {

// A missing fixture is reported through EXPECT_TRUE, which fails the test, and an empty text is
// still returned so the case runs on.
QString fixture(const char* name)
{
    QFile file(QStringLiteral(ORVIX_DOCUMENTS_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// The exchange file as the browser writes it, in one of its encodings.
QByteArray exchangeFile(const QString& page, const std::string& encoding)
{
    // The address line is closed with CRLF before the page text is appended unchanged.
    const QString text = QStringLiteral("<URL>https://istp.example.cz/Prohlidky/Vozidlo.aspx</URL>\r\n") + page;
    // UTF-8 gets its three-byte mark prepended by hand, while the two UTF-16 encoders write their
    // own mark through WriteBom.
    if (encoding == "utf8-bom")
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (encoding == "utf16le")
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode(text);
    if (encoding == "utf16be")
        return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom).encode(text);
    // Any other name, including the cp1250 used in kPages, falls through to windows-1250 bytes
    // with no mark.
    return QStringEncoder("windows-1250").encode(text);
}

// Lists the fields in the order each PageCase record follows, so one EXPECT_EQ compares a whole
// record and reports every differing position.
std::vector<QString> fields(const VyctenaDataOrvix& d)
{
    return {d.DruhProhlidky, d.Druh, d.Kategorie, d.Provedeni, d.TovarniZnacka, d.ObchOznaceni,
            d.VIN, d.TypMotoru, d.DatumRegistrace, d.RegZnacka, d.CisloTP, d.Protokol};
}

// Decodes each literal as UTF-8, so Czech letters compare equal to the QString fields read from
// the file.
std::vector<QString> expected(std::initializer_list<const char*> texts)
{
    std::vector<QString> out;
    for (const char* t : texts)
        out.push_back(QString::fromUtf8(t));
    return out;
}

// One run of the suite: a fixture page, the encoding name handed to exchangeFile, and the twelve
// values expected back.
struct PageCase
{
    const char* fixture;
    std::string encoding;
    std::vector<QString> record;   // in the order of VyctenaDataOrvix
};

// The same record is expected from four encodings of one page, which shows that the encoding never
// changes what is parsed.
const std::vector<QString> kSkoda = expected({"Pravidelná technická prohlídka", "Osobní automobil", "M1", "AC KOMBI",
                                              "ŠKODA", "OCTAVIA", "TMBJJ7NE8J0123456", "1.6 TDI", "14.03.2018",
                                              "1BA2345", "UB 123456", "3712-2600101"});

// Quoting, case, references, line breaks, duplicates and a missing field;
// the lower-case VIN and registration number come out upper-cased.
const std::vector<QString> kCezeta = expected({"Evidenční kontrola", "Motocykl", "L3E", "Silniční", "ČZ",
                                               "ČEZETA 502/05", "TKX50205F0012345", "jednoválec & dvoutakt",
                                               "19610521", "5B1 2345", "", "3712-2600150"});

// The login page has none of the fields: reading still succeeds, and it gives twelve empty
// strings.
const PageCase kPages[] = {
    {"istp-vozidlo.html", "utf8-bom", kSkoda},
    {"istp-vozidlo.html", "utf16le", kSkoda},
    {"istp-vozidlo.html", "utf16be", kSkoda},
    {"istp-vozidlo.html", "cp1250", kSkoda},
    {"istp-nestandardni.html", "utf8-bom", kCezeta},
    {"istp-nestandardni.html", "cp1250", kCezeta},
    {"istp-prihlaseni.html", "utf8-bom", std::vector<QString>(12)},
};

class PageCases : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(PageCases, ReadsTheVehicleOfTheExchangeFile)
{
    const PageCase& c = GetParam();
    testsupport::TempProgramDir dir;
    // Web.txt is written into the temporary program folder, and its full path is what
    // vycteniDatOrvix receives.
    const QString path = dir.write(QStringLiteral("Web.txt"), exchangeFile(fixture(c.fixture), c.encoding));

    VyctenaDataOrvix data;
    // The login case expects an empty VIN, so reading must overwrite every field, including one
    // that held a value before, instead of filling only the fields it finds.
    data.VIN = QStringLiteral("from before");
    // ASSERT stops the case on a failed read, so the field comparison never runs on a half-filled
    // record.
    ASSERT_TRUE(VymennySoubor::vycteniDatOrvix(path, data));
    EXPECT_EQ(fields(data), c.record);
}

// Test names may hold only letters, digits and underscores, so istp-vozidlo.html with utf8-bom
// becomes istp_vozidlo_html_utf8_bom.
INSTANTIATE_TEST_SUITE_P(Pages, PageCases, ::testing::ValuesIn(kPages), [](const auto& testInfo) {
    std::string name = std::string(testInfo.param.fixture) + "_" + testInfo.param.encoding;
    for (char& ch : name) {
        // The cast to unsigned char keeps isalnum defined for bytes above 127.
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
});

TEST(VymennySoubor, WithoutAMarkTheBytesAreWindows1250)
{
    // "Š" is 0x8A in windows-1250; UTF-8 without a mark is not guessed.
    const QByteArray bytes = "<URL>u</URL>\r\n<input name=\"ctl00$ContextPlaceHld$txtMark\" value=\"\x8AKODA\">";
    EXPECT_EQ(VymennySoubor::rozebrat(VymennySoubor::textSouboru(bytes)).TovarniZnacka, QString::fromUtf8("ŠKODA"));
    // Two UTF-8 bytes without a mark are read as two windows-1250 characters, and textSouboru adds
    // CRLF even though the input had no line end.
    EXPECT_EQ(VymennySoubor::textSouboru("\xC5\xA0"), QString::fromUtf8("Ĺ\u00A0\r\n"));
}

TEST(VymennySoubor, AddressSourceAndLineEnds)
{
    const QString text = VymennySoubor::textSouboru("<URL>https://istp/a.aspx</URL>\na\rb\r\nc");
    // LF, a lone CR and CRLF all become CRLF, and a final CRLF is added after the last line.
    EXPECT_EQ(text, "<URL>https://istp/a.aspx</URL>\r\na\r\nb\r\nc\r\n");
    EXPECT_EQ(VymennySoubor::adresa(text), "https://istp/a.aspx");
    // zdroj keeps everything after the closing </URL> tag, starting with that line's CRLF.
    EXPECT_EQ(VymennySoubor::zdroj(text), "\r\na\r\nb\r\nc\r\n");

    // A page saved without its address is still read.
    const QString bare = QStringLiteral("<input name=\"ctl00$ContextPlaceHld$protocolNumber\" value=\"p-1\">");
    // Without a <URL> tag the address is empty and zdroj returns the whole text.
    EXPECT_EQ(VymennySoubor::adresa(bare), "");
    EXPECT_EQ(VymennySoubor::zdroj(bare), bare);
    // The lower-case p-1 comes back upper-cased, as the other protocol numbers do.
    EXPECT_EQ(VymennySoubor::rozebrat(bare).Protokol, "P-1");
}

TEST(VymennySoubor, FilesThatCannotBeReadFail)
{
    testsupport::TempProgramDir dir;
    VyctenaDataOrvix data;
    // Both a file that does not exist and a folder make the read fail.
    EXPECT_FALSE(VymennySoubor::vycteniDatOrvix(dir.file(QStringLiteral("chybi.txt")), data));
    EXPECT_FALSE(VymennySoubor::vycteniDatOrvix(dir.path(), data));

    QFile huge(dir.file(QStringLiteral("Web.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // resize creates a file one byte over kNejvetsiVelikost without writing any content, and the
    // read refuses it by its size alone.
    ASSERT_TRUE(huge.resize(VymennySoubor::kNejvetsiVelikost + 1));
    huge.close();
    EXPECT_FALSE(VymennySoubor::vycteniDatOrvix(huge.fileName(), data));
}

TEST(VymennySoubor, RegistrationDateTexts)
{
    const QDate march15(2010, 3, 15);
    // Every text that is not a valid date gives this fixed value rather than a null QDate.
    const QDate none(1753, 1, 1);
    // Two forms are accepted: eight digits as year, month and day, or day.month.year with a
    // four-digit year, where day and month may have one or two digits and surrounding spaces are
    // trimmed. Dashes, a thirteenth month, seven digits, a letter, a day the month lacks, a
    // two-digit year, a trailing dot and all zeros are each refused.
    const std::pair<const char*, QDate> cases[] = {
        {"20100315", march15}, {"15.3.2010", march15}, {"15.03.2010", march15}, {" 15.3.2010 ", march15},
        {"2010-03-15", none},  {"", none},             {"junk", none},          {"20101315", none},
        {"2010031", none},     {"2010031a", none},     {"31.2.2010", none},     {"15.3.10", none},
        {"15.3.2010.", none},  {"00000000", none},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(VymennySoubor::datumRegistrace(QString::fromUtf8(text)), date) << text;
}

} // namespace
