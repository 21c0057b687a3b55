/*
 * Checks how nacist fills the settings record from the XML configuration file. It covers every
 * value of a full file, the defaults that replace missing, empty or unparsable values, and which
 * element and attribute names count. It also covers what a malformed or absent file leaves behind.
 * Each test works on the fixture's module m_modul. loadBody takes a body and returns the load's
 * result, and the work-area and window-colour defaults are compared against fixture constants.
 */
#include "SettingsFixture.h"

#include <QDir>
#include <QFileInfo>

using settings::Nastaveni;

namespace {

// Every field that a load can fill, compared with the values of a record that
// no file has touched.
void expectDefaults(const Nastaveni& n, int workWidth, int workHeight, std::uint32_t windowColor)
{
    // workWidth, workHeight and windowColor are passed in because the window size and the odd-row
    // colour follow them. Every other default is a fixed value.
    EXPECT_EQ(n.Databaze.Host, "localhost");
    EXPECT_EQ(n.Databaze.Port, 3050);
    EXPECT_EQ(n.Databaze.UserName, "SYSDBA");
    EXPECT_EQ(n.Databaze.Password, "dbsec7x2q");
    EXPECT_EQ(n.Databaze.Charset, "WIN1250");
    EXPECT_EQ(n.Databaze.Protocol, "firebird");
    EXPECT_EQ(n.Databaze.Adresar, "");
    EXPECT_EQ(n.Databaze.FBClient, "");
    EXPECT_FALSE(n.Databaze.Vestavena);
    // 13612150 is 0xCFB476, the value the full file writes as $00CFB476.
    EXPECT_EQ(n.Color.Menu.Background.Normal, 13612150u);
    EXPECT_EQ(n.Color.Menu.Background.Selected, 16766389u);
    EXPECT_EQ(n.Color.Menu.Background.Disabled, 12632256u);
    EXPECT_EQ(n.Color.Menu.Font.Normal, 16777215u);
    EXPECT_EQ(n.Color.Menu.Font.Selected, 0u);
    EXPECT_EQ(n.Color.Menu.Font.Disabled, 8421504u);
    EXPECT_EQ(n.Color.DBGrid.OddRow, windowColor);
    EXPECT_EQ(n.Color.DBGrid.EvenRow, 16119285u);
    EXPECT_EQ(n.Color.DBGrid.Selected, 65535u);
    EXPECT_EQ(n.Font.Name, "Verdana");
    EXPECT_EQ(n.Font.Size, 11);
    EXPECT_FALSE(n.Font.Zmena);
    // A default window sits at the origin and fills the work area.
    EXPECT_EQ(n.VelikostOkna.Left, 0);
    EXPECT_EQ(n.VelikostOkna.Top, 0);
    EXPECT_EQ(n.VelikostOkna.Width, workWidth);
    EXPECT_EQ(n.VelikostOkna.Height, workHeight);
    EXPECT_EQ(n.VelikostOkna.WorkWidth, workWidth);
    EXPECT_EQ(n.VelikostOkna.WorkHeight, workHeight);
    EXPECT_EQ(n.Dodavatel, 0);
    EXPECT_EQ(n.PosledniUzivatel, "");
    EXPECT_FALSE(n.VyvojovyLog);
    EXPECT_TRUE(n.AutoSizeGrid);
    EXPECT_EQ(n.AresUrl, "https://ares.gov.cz/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/");
    EXPECT_EQ(n.IstpSoubor, "");
    // The receipt printer and the invoice printer share one set of defaults.
    for (const settings::Tisk* tisk : {&n.TiskUctenky, &n.TiskFaktury}) {
        EXPECT_EQ(tisk->VybratPredTiskem, 1);
        EXPECT_EQ(tisk->Tiskarna, "");
        EXPECT_EQ(tisk->SirkaPapiru, 2100);
        EXPECT_FALSE(tisk->NeprovadetKontroluSirePapiru);
    }
    EXPECT_FALSE(n.LogUspech.Povoleno);
    EXPECT_EQ(n.LogUspech.Soubor, "");
    EXPECT_FALSE(n.LogChyba.Povoleno);
    EXPECT_TRUE(n.ArchivPdf.Povoleno);
    EXPECT_EQ(n.ArchivPdf.Slozka, "Archiv");
    EXPECT_EQ(n.CasAktualizace, 60);
    EXPECT_FALSE(n.DetailLog);
}

// Every element the load reads is present, each with a value other than its default. The file also
// holds traps: menuColor's font carries a size and name that must not set Font, and the disabled
// error log names a file that must not be kept.
const QByteArray kFullFile = R"(<konfigurace>
  <databaze>
    <host>192.168.1.20</host>
    <port>3051</port>
    <uzivatel>UCTENKY</uzivatel>
    <heslo>tajne</heslo>
    <dbAdresar>/srv/databaze</dbAdresar>
    <fbClient>/usr/lib/x86_64-linux-gnu/libfbclient.so.2</fbClient>
    <charset>UTF8</charset>
    <protokol>firebird3</protokol>
    <vestavena>1</vestavena>
  </databaze>
  <vzhled>
    <menuColor>
      <background normal="$00CFB476" selected="100" disabled="200" />
      <font normal="1" selected="2" disabled="3" size="9" name="Arial" />
    </menuColor>
    <tableColor>
      <background oddRow="$FFFFFF" evenRow="4" selected="5" />
    </tableColor>
    <font nazev="Arial CE" velikost="9" />
    <velikost left="10" top="20" width="800" height="600" />
  </vzhled>
  <Vaduvod>
    <dodavatel id="4" />
    <posledniUzivatel>Novák</posledniUzivatel>
    <vyvojovyLog>1</vyvojovyLog>
    <autosizeGrid>0</autosizeGrid>
    <ares url="http://ares.example/cgi-bin/ares/darv_std.cgi" />
    <istp soubor="/srv/stanice/Web.txt" socket="/run/user/1000/prohlizec" />
    <tiskarny>
      <uctenky vyberPredTiskem="0" tiskarna="Pokladna 80mm" />
      <faktury vyberPredTiskem="0" tiskarna="Kancelář" kontrolaSirePapiru="0" />
    </tiskarny>
    <logyKontrolyPlateb>
      <uspesneZpracovani pouzito="1" soubor="/var/log/ok.log" />
      <chybneZpracovani pouzito="0" soubor="/var/log/chyba.log" />
    </logyKontrolyPlateb>
    <archivPdf pouzito="0" slozka="/srv/archiv tisků" />
  </Vaduvod>
  <aktualizace cas="30" />
  <detailLog>1</detailLog>
</konfigurace>
)";

} // namespace

class LoadTest : public SettingsFixture
{
};

TEST_F(LoadTest, ConstructionSetsFoldersAndCreatesLogFolder)
{
    // The folders end in '/', and the log folder exists right after construction, before any load.
    const QString app = m_dir.path() + "/";
    EXPECT_EQ(m_modul.nastaveni().Slozka.AppPath, app);
    EXPECT_EQ(m_modul.nastaveni().Slozka.LogPath, app + "Log/");
    EXPECT_TRUE(QFileInfo(app + "Log").isDir());
    EXPECT_EQ(m_modul.cestaKonfigurace(), app + "Orvix-Vaduvod Setup.xml");
    EXPECT_EQ(m_modul.cestaLogu(), app + "Orvix-Vaduvod.log");
}

TEST_F(LoadTest, ReadsEveryValueOfAFullFile)
{
    ASSERT_TRUE(loadBody(kFullFile));
    const Nastaveni& n = m_modul.nastaveni();
    EXPECT_EQ(n.Databaze.Host, "192.168.1.20");
    EXPECT_EQ(n.Databaze.Port, 3051);
    EXPECT_EQ(n.Databaze.UserName, "UCTENKY");
    EXPECT_EQ(n.Databaze.Password, "tajne");
    // A trailing '/' is added to the database folder.
    EXPECT_EQ(n.Databaze.Adresar, "/srv/databaze/");
    EXPECT_EQ(n.Databaze.FBClient, "/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
    EXPECT_EQ(n.Databaze.Charset, "UTF8");
    EXPECT_EQ(n.Databaze.Protocol, "firebird3");
    EXPECT_TRUE(n.Databaze.Vestavena);
    // $00CFB476 is read as hex: 0xCFB476 = 13612150.
    EXPECT_EQ(n.Color.Menu.Background.Normal, 13612150u);
    EXPECT_EQ(n.Color.Menu.Background.Selected, 100u);
    EXPECT_EQ(n.Color.Menu.Background.Disabled, 200u);
    EXPECT_EQ(n.Color.Menu.Font.Normal, 1u);
    EXPECT_EQ(n.Color.Menu.Font.Selected, 2u);
    EXPECT_EQ(n.Color.Menu.Font.Disabled, 3u);
    EXPECT_EQ(n.Color.DBGrid.OddRow, 0xFFFFFFu);
    EXPECT_EQ(n.Color.DBGrid.EvenRow, 4u);
    EXPECT_EQ(n.Color.DBGrid.Selected, 5u);
    // Font comes from nazev and velikost on vzhled/font. The size and name on menuColor's font do
    // not reach it.
    EXPECT_EQ(n.Font.Name, "Arial CE");
    EXPECT_EQ(n.Font.Size, 9);
    EXPECT_EQ(n.VelikostOkna.Left, 10);
    EXPECT_EQ(n.VelikostOkna.Top, 20);
    EXPECT_EQ(n.VelikostOkna.Width, 800);
    EXPECT_EQ(n.VelikostOkna.Height, 600);
    EXPECT_EQ(n.Dodavatel, 4);
    EXPECT_EQ(n.PosledniUzivatel, QString::fromUtf8("Novák"));
    EXPECT_TRUE(n.VyvojovyLog);
    EXPECT_FALSE(n.AutoSizeGrid);
    EXPECT_EQ(n.AresUrl, "http://ares.example/cgi-bin/ares/darv_std.cgi");
    EXPECT_EQ(n.IstpSoubor, "/srv/stanice/Web.txt");
    EXPECT_EQ(n.IstpSocket, "/run/user/1000/prohlizec");
    EXPECT_EQ(n.TiskUctenky.VybratPredTiskem, 0);
    EXPECT_EQ(n.TiskUctenky.Tiskarna, "Pokladna 80mm");
    EXPECT_EQ(n.TiskFaktury.VybratPredTiskem, 0);
    EXPECT_EQ(n.TiskFaktury.Tiskarna, QString::fromUtf8("Kancelář"));
    // kontrolaSirePapiru="0" turns the check off, so the negated flag is true. The receipt printer
    // has no such attribute and keeps false.
    EXPECT_TRUE(n.TiskFaktury.NeprovadetKontroluSirePapiru);
    EXPECT_FALSE(n.TiskUctenky.NeprovadetKontroluSirePapiru);
    EXPECT_TRUE(n.LogUspech.Povoleno);
    EXPECT_EQ(n.LogUspech.Soubor, "/var/log/ok.log");
    EXPECT_FALSE(n.LogChyba.Povoleno);
    // The error log is disabled, so the path given in the file is not kept.
    EXPECT_EQ(n.LogChyba.Soubor, "");
    EXPECT_FALSE(n.ArchivPdf.Povoleno);
    EXPECT_EQ(n.ArchivPdf.Slozka, QString::fromUtf8("/srv/archiv tisků"));
    EXPECT_EQ(n.CasAktualizace, 30);
    EXPECT_TRUE(n.DetailLog);
}

TEST_F(LoadTest, EmptyRootAfterAFullFileYieldsExactlyTheDefaults)
{
    ASSERT_TRUE(loadBody(kFullFile));
    // Loading an empty root after a full file must reset every field, not only fill the fields
    // that are present.
    ASSERT_TRUE(loadBody("<konfigurace/>"));
    expectDefaults(m_modul.nastaveni(), kWorkWidth, kWorkHeight, kWindowColor);
}

TEST_F(LoadTest, MissingFileGivesDefaultsAndFalse)
{
    ASSERT_TRUE(loadBody(kFullFile));
    // With the file gone, the load returns false and still resets everything to defaults.
    QFile::remove(m_modul.cestaKonfigurace());
    EXPECT_FALSE(m_modul.nacist());
    expectDefaults(m_modul.nastaveni(), kWorkWidth, kWorkHeight, kWindowColor);
}

TEST_F(LoadTest, DatabaseTexts)
{
    struct Case
    {
        const char* element;
        const char* xmlText;
        QString settings::Databaze::*field;
        const char* expected;
    };
    // An empty or whitespace-only host or user gives the default. A folder gets '/' unless it
    // already ends in '/' or '\', and an empty folder stays empty.
    const Case cases[] = {
        {"host", "", &settings::Databaze::Host, "localhost"},
        {"host", "   ", &settings::Databaze::Host, "localhost"},
        {"uzivatel", "", &settings::Databaze::UserName, "SYSDBA"},
        {"dbAdresar", "/data", &settings::Databaze::Adresar, "/data/"},
        {"dbAdresar", "/data/", &settings::Databaze::Adresar, "/data/"},
        {"dbAdresar", "C:\\Databaze\\", &settings::Databaze::Adresar, "C:\\Databaze\\"},
        {"dbAdresar", "", &settings::Databaze::Adresar, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + "=" + c.xmlText);
        const QByteArray body = QByteArray("<konfigurace><databaze><") + c.element + ">" + c.xmlText + "</"
                                + c.element + "></databaze></konfigurace>";
        ASSERT_TRUE(loadBody(body));
        EXPECT_EQ(m_modul.nastaveni().Databaze.*c.field, QString::fromUtf8(c.expected));
    }
}

TEST_F(LoadTest, PortFallsBackTo3050)
{
    // The port text is trimmed and must lie in 1 to 65535. Anything else, such as 0, -1 or 65536,
    // gives 3050.
    const std::pair<const char*, int> cases[] = {
        {"3051", 3051}, {" 3052 ", 3052}, {"abc", 3050}, {"0", 3050}, {"-1", 3050}, {"65536", 3050}, {"65535", 65535}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(loadBody(QByteArray("<konfigurace><databaze><port>") + text + "</port></databaze></konfigurace>"));
        EXPECT_EQ(m_modul.nastaveni().Databaze.Port, expected);
    }
}

TEST_F(LoadTest, EmbeddedEngineOnlyForTextOne)
{
    // Only the exact text 1 turns the embedded engine on, and a missing element means off.
    const std::pair<const char*, bool> cases[] = {
        {"<vestavena>1</vestavena>", true}, {"<vestavena>0</vestavena>", false},
        {"<vestavena>ano</vestavena>", false}, {"", false}};
    for (const auto& [element, expected] : cases) {
        SCOPED_TRACE(element);
        ASSERT_TRUE(loadBody(QByteArray("<konfigurace><databaze>") + element + "</databaze></konfigurace>"));
        EXPECT_EQ(m_modul.nastaveni().Databaze.Vestavena, expected);
    }
}

TEST_F(LoadTest, WindowGeometry)
{
    struct Case
    {
        const char* vzhled;
        int left, top, width, height;
    };
    // A width or height that does not parse, or exceeds the work area as 5000 by 4000 does, gives
    // the work-area size. A left or top that is missing or does not parse gives 0.
    const Case cases[] = {
        {R"(<font/><velikost left="5" top="6" width="5000" height="4000"/>)", 5, 6, kWorkWidth, kWorkHeight},
        {R"(<font/><velikost left="5" top="6" width="700" height="500"/>)", 5, 6, 700, 500},
        {R"(<font/><velikost width="700"/>)", 0, 0, 700, kWorkHeight},
        {R"(<font/><velikost left="x" width="y"/>)", 0, 0, kWorkWidth, kWorkHeight},
        // without a font element the geometry is not read at all
        {R"(<velikost left="5" top="6" width="700" height="500"/>)", 0, 0, kWorkWidth, kWorkHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vzhled);
        ASSERT_TRUE(loadBody(QByteArray("<konfigurace><vzhled>") + c.vzhled + "</vzhled></konfigurace>"));
        const auto& okno = m_modul.nastaveni().VelikostOkna;
        EXPECT_EQ(okno.Left, c.left);
        EXPECT_EQ(okno.Top, c.top);
        EXPECT_EQ(okno.Width, c.width);
        EXPECT_EQ(okno.Height, c.height);
    }
}

TEST_F(LoadTest, FontSizeThatIsNotANumberGivesEleven)
{
    ASSERT_TRUE(loadBody(R"(<konfigurace><vzhled><font nazev="Arial" velikost="velky"/></vzhled></konfigurace>)"));
    EXPECT_EQ(m_modul.nastaveni().Font.Name, "Arial");
    EXPECT_EQ(m_modul.nastaveni().Font.Size, 11);
}

TEST_F(LoadTest, AutosizeGridIsOnOnlyForTextOne)
{
    // An absent element keeps the default true. An element that is present must say exactly 1, so
    // even an empty one turns the grid off.
    const std::pair<const char*, bool> cases[] = {{"<autosizeGrid>1</autosizeGrid>", true},
                                                  {"<autosizeGrid>0</autosizeGrid>", false},
                                                  {"<autosizeGrid>x</autosizeGrid>", false},
                                                  {"<autosizeGrid>true</autosizeGrid>", false},
                                                  {"<autosizeGrid/>", false},
                                                  {"", true}};
    for (const auto& [element, expected] : cases) {
        SCOPED_TRACE(element);
        ASSERT_TRUE(loadBody(QByteArray("<konfigurace><Vaduvod>") + element + "</Vaduvod></konfigurace>"));
        EXPECT_EQ(m_modul.nastaveni().AutoSizeGrid, expected);
    }
}

TEST_F(LoadTest, NamesAreCaseSensitiveAndOnlyFirstDirectChildCounts)
{
    // Each body misses the supplier id in one way. It has another section, a section name in the
    // wrong case, or Vaduvod nested below the root. It may have the element or attribute name in
    // the wrong case, or the id in a second Vaduvod after an empty first one.
    const char* bodies[] = {
        R"(<konfigurace><uctenky><dodavatel id="5"/></uctenky></konfigurace>)",
        R"(<konfigurace><vaduvod><dodavatel id="5"/></vaduvod></konfigurace>)",
        R"(<konfigurace><VADUVOD><dodavatel id="5"/></VADUVOD></konfigurace>)",
        R"(<konfigurace><sekce><Vaduvod><dodavatel id="5"/></Vaduvod></sekce></konfigurace>)",
        R"(<konfigurace><Vaduvod><Dodavatel id="5"/></Vaduvod></konfigurace>)",
        R"(<konfigurace><Vaduvod><dodavatel ID="5"/></Vaduvod></konfigurace>)",
        R"(<konfigurace><Vaduvod/><Vaduvod><dodavatel id="5"/></Vaduvod></konfigurace>)",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        ASSERT_TRUE(loadBody(body));
        EXPECT_EQ(m_modul.nastaveni().Dodavatel, 0);
    }
    // Only the exact path konfigurace, Vaduvod, dodavatel with attribute id is read.
    ASSERT_TRUE(loadBody(R"(<konfigurace><Vaduvod><dodavatel id="5"/></Vaduvod></konfigurace>)"));
    EXPECT_EQ(m_modul.nastaveni().Dodavatel, 5);
}

TEST_F(LoadTest, Colours)
{
    // A leading $ means hex, and other text is read as decimal. Text that is neither, a bare $, an
    // empty value, or $1FFFFFFFF, which does not fit 32 bits, gives the default 16119285.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"$FF", 255u},          {"$00cfb476", 13612150u}, {"13612150", 13612150u},
        {"modra", 16119285u},   {"", 16119285u},          {"$", 16119285u},
        {"$1FFFFFFFF", 16119285u},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(loadBody(QByteArray(R"(<konfigurace><vzhled><tableColor><background evenRow=")") + text
                             + R"("/></tableColor></vzhled></konfigurace>)"));
        EXPECT_EQ(m_modul.nastaveni().Color.DBGrid.EvenRow, expected);
    }
}

TEST_F(LoadTest, PrintersAndPaymentLogs)
{
    // An unparsable vyberPredTiskem keeps 1, and kontrolaSirePapiru="1" leaves the check on. A log
    // is on only for pouzito="1", and a disabled log keeps no path even when the file gives one.
    ASSERT_TRUE(loadBody(R"(<konfigurace><Vaduvod><tiskarny>
        <uctenky vyberPredTiskem="nic" tiskarna="A"/>
        <faktury kontrolaSirePapiru="1"/>
      </tiskarny><logyKontrolyPlateb>
        <uspesneZpracovani pouzito="1" soubor=""/>
        <chybneZpracovani pouzito="ano" soubor="/x.log"/>
      </logyKontrolyPlateb></Vaduvod></konfigurace>)"));
    const Nastaveni& n = m_modul.nastaveni();
    EXPECT_EQ(n.TiskUctenky.VybratPredTiskem, 1);
    EXPECT_EQ(n.TiskUctenky.Tiskarna, "A");
    EXPECT_FALSE(n.TiskFaktury.NeprovadetKontroluSirePapiru);
    EXPECT_TRUE(n.LogUspech.Povoleno);
    EXPECT_EQ(n.LogUspech.Soubor, "");
    EXPECT_FALSE(n.LogChyba.Povoleno);
    EXPECT_EQ(n.LogChyba.Soubor, "");
}

TEST_F(LoadTest, UpdateIntervalAndDetailLog)
{
    // A non-numeric cas keeps 60, and detailLog, like the other flags, is on only for the text 1.
    ASSERT_TRUE(loadBody(R"(<konfigurace><aktualizace cas="abc"/><detailLog>ano</detailLog></konfigurace>)"));
    EXPECT_EQ(m_modul.nastaveni().CasAktualizace, 60);
    EXPECT_FALSE(m_modul.nastaveni().DetailLog);
}

TEST_F(LoadTest, FileWithoutByteOrderMarkOrDeclarationIsRead)
{
    // The bytes are written straight to the folder, with neither a byte-order mark nor a
    // declaration.
    m_dir.write("Orvix-Vaduvod Setup.xml", "<konfigurace><databaze><host>db1</host></databaze></konfigurace>");
    ASSERT_TRUE(m_modul.nacist());
    EXPECT_EQ(m_modul.nastaveni().Databaze.Host, "db1");
}

TEST_F(LoadTest, MalformedFileIsNotReadAndLogged)
{
    // The host element before the broken end tag is parsed, yet the record keeps the default host:
    // a failed load applies none of the file.
    ASSERT_FALSE(loadBody("<konfigurace><databaze><host>db1</databaze>"));
    EXPECT_EQ(m_modul.nastaveni().Databaze.Host, "localhost");
    const QStringList texts = appLogTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[2].startsWith(QString::fromUtf8("Konfigurační soubor nelze načíst: ")));
}
