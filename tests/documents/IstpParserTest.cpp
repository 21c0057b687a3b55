/*
 * Tests a scanner that takes values out of an HTML page. Searches are registered per address with
 * addURL and addFind, execute fills the searches of the address it is given from the source, and
 * getFind reads the results back. A table drives one parameterised test per case, covering
 * attribute values (trValue), element text (trText) and other kinds. A separate test covers the
 * indexes that registration returns and which searches a run fills.
 */
#include "documents/ISTPParser.h"

#include <gtest/gtest.h>

using documents::ISTPParser;
using documents::TypRetezce;
using documents::trText;
using documents::trValue;

namespace {

// Registers one address with one search, runs that address and returns the single result. The
// address is only a key that execute's argument must match.
QString run(const QString& source, const QString& name, TypRetezce typ)
{
    ISTPParser parser(source);
    const int url = parser.addURL(QStringLiteral("https://istp/x.aspx"));
    const int find = parser.addFind(url, name, typ);
    parser.execute(QStringLiteral("https://istp/x.aspx"));
    return parser.getFind(url, find);
}

// One table row: a description that also becomes the test name, the page source, the searched
// name, the kind of search and the expected text.
struct Case
{
    const char* what;
    const char* source;
    const char* name;
    TypRetezce typ;
    const char* expected;
};

// The cases show that the first occurrence of the name wins, even inside a script. A name matches
// only when it is followed by a quote, a blank or >. Character references are decoded and
// malformed ones are kept as written. Text is returned untrimmed, and from a child element when
// the element holds one.
const Case kCases[] = {
    // The value kind as the station applications read it.
    {"double quotes", R"(<input name="n1" type="text" value="ABC DEF" />)", "n1", trValue, "ABC DEF"},
    {"single quotes", R"(<input name='n1' value='A "B"'>)", "n1", trValue, R"(A "B")"},
    {"empty pair", R"(<input name="n1" value="">)", "n1", trValue, ""},
    {"unquoted value ends at a space", R"(<input name="n1" value=ABC DEF>)", "n1", trValue, "ABC"},
    {"unquoted value at the tag's end", R"(<input name="n1" value=ABC>)", "n1", trValue, "ABC"},
    {"quote never closed runs to the tag's end", R"(<input name="n1" value="ABC>rest)", "n1", trValue, "ABC"},
    {"no value attribute", R"(<input name="n1" type="text"><input value="X">)", "n1", trValue, ""},
    {"name absent", R"(<input name="n2" value="X">)", "n1", trValue, ""},
    {"first of duplicated names", R"(<input name="n1" value="1"><input name="n1" value="2">)", "n1", trValue, "1"},
    {"first occurrence inside a script gives that tag's value",
     R"(<script>w('<input name=n1 value=SCRIPT>');</script><input name="n1" value="REAL">)", "n1", trValue,
     "SCRIPT"},
    {"first occurrence in script text gives nothing",
     "<script type=\"text/javascript\">\nvar f = theForm['n1'];\n</script>\n<input name=\"n1\" value=\"REAL\">", "n1",
     trValue, ""},
    // The value kind on pages that are written differently.
    {"value before the name", R"(<input value="X" name="n1">)", "n1", trValue, "X"},
    {"upper-case attribute", R"(<INPUT NAME=n1 VALUE=L3E TYPE=text>)", "n1", trValue, "L3E"},
    {"blanks around =", "<input name=\"n1\" Value = 'X'>", "n1", trValue, "X"},
    {"> inside a quoted attribute", R"(<input name="n1" title="a > b" value="X">)", "n1", trValue, "X"},
    {"> inside the value", R"(<input name="n1" value="a>b">)", "n1", trValue, "a>b"},
    {"another attribute ending in value", R"(<input data-value="no" name="n1" value="X">)", "n1", trValue, "X"},
    {"value= inside another attribute's text", R"(<input name="n1" onclick="this.value='no'" value="X">)", "n1",
     trValue, "X"},
    {"element split over lines", "<input\r\n  name=\"n1\"\r\n  value=20100315\r\n  maxlength=\"10\">", "n1", trValue,
     "20100315"},
    {"a longer name that begins with the name", R"(<input name="n1Approval" value="no"><input name="n1" value="X">)",
     "n1", trValue, "X"},
    {"character references", R"(<input name="n1" value="&#268;EZETA &amp; &#x10c;Z &lt;&gt;&quot;&apos;">)", "n1",
     trValue, "ČEZETA & ČZ <>\"'"},
    {"references that are none stay", R"(<input name="n1" value="AT&T &ndash; &#xZZ; &#0; &amp">)", "n1", trValue,
     "AT&T &ndash; &#xZZ; &#0; &amp"},
    {"no-break space", R"(<input name="n1" value="1.6&nbsp;TDI">)", "n1", trValue, "1.6\u00A0TDI"},
    // The text kind.
    {"LabelTIT is not LabelTITLE",
     R"(<span id="LabelTITLE">Titulek</span><span id="LabelTIT" class="x">Pravidelná</span>)", "LabelTIT", trText,
     "Pravidelná"},
    {"text neither trimmed nor changed", "<span id=\"LabelTIT\"> Pravidelná\r\n</span>", "LabelTIT", trText,
     " Pravidelná\r\n"},
    {"name followed by a blank", R"(<span title=LabelTIT class="x">T</span>)", "LabelTIT", trText, "T"},
    {"unquoted id followed by >", R"(<span id=LabelTIT>T</span>)", "LabelTIT", trText, "T"},
    {"> inside an attribute of the element", R"(<span id="LabelTIT" title="a > b">T</span>)", "LabelTIT", trText,
     "T"},
    {"text inside a child element", "<span id='LabelTIT' class=nadpis>\n  <b>Evidenční kontrola</b>\n</span>",
     "LabelTIT", trText, "Evidenční kontrola"},
    {"blank element keeps its blank text", "<span id=\"LabelTIT\">  </span><p>Jinde</p>", "LabelTIT", trText, "  "},
    {"text with references", R"(<span id="LabelTIT">Opakovan&#225; &amp; jin&#xE1;</span>)", "LabelTIT", trText,
     "Opakovaná & jiná"},
    {"only occurrences followed by other characters", R"(<span id="LabelTITLE">T</span>)", "LabelTIT", trText, ""},
    {"other kinds find nothing", R"(<select name="n1"><option value="1">A</option></select>)", "n1",
     documents::trSelect, ""},
};

class ParserCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(ParserCases, FindsWhatThePageHolds)
{
    const Case& c = GetParam();
    EXPECT_EQ(run(QString::fromUtf8(c.source), QString::fromUtf8(c.name), c.typ), QString::fromUtf8(c.expected));
}

// The test names come from the descriptions, with every character that is not a letter or a digit
// replaced by '_'.
INSTANTIATE_TEST_SUITE_P(Scanner, ParserCases, ::testing::ValuesIn(kCases), [](const auto& testInfo) {
    std::string name;
    // The cast to unsigned char keeps isalnum defined for the UTF-8 bytes above 127.
    for (const char* p = testInfo.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(ISTPParser, RegistersSearchesPerAddress)
{
    ISTPParser parser(QStringLiteral(R"(<input name="a" value="1"><input name="b" value="2">)"));
    const int first = parser.addURL(QStringLiteral("https://istp/a.aspx"));
    const int second = parser.addURL(QStringLiteral("https://istp/b.aspx"));
    // Registering an address again returns its first index.
    EXPECT_EQ(parser.addURL(QStringLiteral("https://istp/a.aspx")), first);

    // addFind returns -1 for an empty name, for an address index that does not exist (2 or -1),
    // and for "<>", which is empty once its angle brackets are stripped.
    EXPECT_EQ(parser.addFind(first, QString(), trValue), -1);
    EXPECT_EQ(parser.addFind(2, QStringLiteral("a"), trValue), -1);
    EXPECT_EQ(parser.addFind(-1, QStringLiteral("a"), trValue), -1);
    EXPECT_EQ(parser.addFind(first, QStringLiteral("<>"), trValue), -1);

    // Search indexes count from 0 for each address, and the angle brackets are stripped from the
    // stored name: "<a>" is kept as "a" and "b>" as "b".
    EXPECT_EQ(parser.addFind(first, QStringLiteral("<a>"), trValue), 0);
    EXPECT_EQ(parser.addFind(first, QStringLiteral("b"), trValue), 1);
    EXPECT_EQ(parser.addFind(second, QStringLiteral("b>"), trValue), 0);
    EXPECT_EQ(parser.findText(first)[0].Text, "a");
    EXPECT_EQ(parser.findText(second)[0].Text, "b");

    // Only the searches of the address that is run are filled.
    parser.execute(QStringLiteral("https://istp/a.aspx"));
    // Asking for a search or an address that does not exist returns an empty text.
    EXPECT_EQ(parser.getFind(first, 0), "1");
    EXPECT_EQ(parser.getFind(first, 1), "2");
    EXPECT_EQ(parser.getFind(second, 0), "");
    EXPECT_EQ(parser.getFind(first, 2), "");
    EXPECT_EQ(parser.getFind(5, 0), "");

    // An address that is not registered, or an empty source, runs nothing.
    ISTPParser other(parser.source());
    const int url = other.addURL(QStringLiteral("https://istp/a.aspx"));
    other.addFind(url, QStringLiteral("a"), trValue);
    // Addresses are matched case-sensitively, so A.aspx does not run the searches of a.aspx.
    other.execute(QStringLiteral("https://istp/A.aspx"));
    EXPECT_EQ(other.getFind(url, 0), "");
    other.setSource(QString());
    other.execute(QStringLiteral("https://istp/a.aspx"));
    EXPECT_EQ(other.getFind(url, 0), "");
}

} // namespace
