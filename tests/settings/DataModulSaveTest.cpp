/*
 * Tests how the settings module writes its XML configuration. ulozitOknoNastaveni writes the
 * settings window's groups, ulozitUzel writes one named group, and nacist reads them back. A new
 * file gets the program's layout with explanatory comments, UTF-8 with a byte-order mark and CR LF
 * lines. An existing file keeps its user comments, unknown elements and order. Writes leave the
 * file with mode 0600 and no temporary file beside it, and a file that cannot be parsed is never
 * replaced. Most tests compare whole byte images built from the constants below.
 */
#include "SettingsFixture.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using settings::Nastaveni;

namespace {

// The byte-order mark; writeConfig in the fixture writes the same three bytes.
const QByteArray kBom = "\xEF\xBB\xBF";

// The whole file that the settings window writes when none exists, lines
// without their CR LF.
const char* const kNewFileLines[] = {
    R"(<?xml version="1.0" encoding="utf-8"?>)",
    R"(<!--=================================-->)",
    R"(<!--  Konfiguracni soubor aplikace   -->)",
    R"(<!--=================================-->)",
    R"(<konfigurace>)",
    R"(  <!--================================-->)",
    R"(  <!-- komunikace s databazi Firebird -->)",
    R"(  <!--================================-->)",
    R"(  <!-- Databaze Firebird min. verze 2.5.7 je pouzita pro ukladani dat. -->)",
    R"(  <!-- Ovladac DB Firebird musi byt nainstalovan na vsech pocitacich, -->)",
    R"(  <!-- ktere komunikuji s centralni databazi. -->)",
    R"(  <databaze>)",
    R"(    <!-- nastaveni IP adresy pocitace, kde je fyzicky umistena databaze. -->)",
    R"(    <!-- Je-li databaze na tomto pocitaci, je zadano "localhost". -->)",
    R"(    <host>10.0.0.5</host>)",
    R"(    <!-- port pro komunikaci mezi databazovym serverem a jeho klienty. -->)",
    R"(    <!-- Pokud se nedari zpovoznit komunikaci mezi klientem a DB po siti, -->)",
    R"(    <!-- je potreba zkontrolovat povoleni pruchodu branou Firewall. -->)",
    R"(    <!-- Je-li pocitac zarazen do skupiny, ktera je nastavena jako verejna, -->)",
    R"(    <!-- je nutne nastavit pruchod firewallem manualne. -->)",
    R"(    <port>3050</port>)",
    R"(    <!-- uzivatelske jmeno pro pristup k databazovym tabulkam. -->)",
    R"(    <!-- Zmena jmena nebo hesla muze mit za nasledek nedostupnost -->)",
    R"(    <!-- databaze pro ostatni pocitace. -->)",
    R"(    <uzivatel>SYSDBA</uzivatel>)",
    R"(    <!-- pristupove heslo pro pristup k dataazovym tabulkam. -->)",
    R"(    <heslo>dbsec7x2q</heslo>)",
    R"(    <!-- adresar, kde se fyzicky nachazi databaze. Nezalezi na tom, zda se -->)",
    R"(    <!-- k databazi pristupuje na tomto pocitaci nebo z jineho pocitace -->)",
    R"(    <!-- v siti. Udava se cesta k DB souborum na serverovem poctaci. -->)",
    R"(    <dbAdresar>/srv/databaze/</dbAdresar>)",
    R"(    <!-- ovladac pro pristup k databazi Firebird. Bez knihovny ovladace nelze -->)",
    R"(    <!-- otevrit databazi pro praci s tabulkami. -->)",
    R"(    <fbClient />)",
    R"(  </databaze>)",
    R"(  <vzhled>)",
    R"(    <font velikost="12" nazev="Liberation Sans" />)",
    R"(    <menuColor>)",
    R"(      <font size="12" name="Liberation Sans" />)",
    R"(    </menuColor>)",
    R"(  </vzhled>)",
    R"(  <Vaduvod>)",
    R"(    <vyvojovyLog>1</vyvojovyLog>)",
    R"(    <autosizeGrid>0</autosizeGrid>)",
    R"(    <tiskarny>)",
    R"(      <uctenky vyberPredTiskem="1" />)",
    R"(      <faktury vyberPredTiskem="0" tiskarna="Kancelář A4" kontrolaSirePapiru="0" />)",
    R"(    </tiskarny>)",
    R"(    <logyKontrolyPlateb>)",
    R"(      <uspesneZpracovani pouzito="1" soubor="/var/log/platby-ok.log" />)",
    R"(      <chybneZpracovani pouzito="0" soubor="" />)",
    R"(    </logyKontrolyPlateb>)",
    R"(    <archivPdf pouzito="1" slozka="Archiv" />)",
    R"(  </Vaduvod>)",
    R"(</konfigurace>)",
};

// Builds a file image: the byte-order mark followed by every line, each closed by CR LF, including
// the last.
QByteArray joinLines(std::initializer_list<const char*> lines)
{
    QByteArray bytes = kBom;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// A file in the program's own layout with comments of a user in several places.
const QByteArray kProgramLayoutFile = joinLines({
    R"(<?xml version="1.0" encoding="utf-8"?>)",
    R"(<!-- poznamka na zacatku -->)",
    R"(<konfigurace>)",
    R"(  <databaze>)",
    R"(    <!-- server v kancelari -->)",
    R"(    <host>10.0.0.5</host>)",
    R"(    <heslo>tajne</heslo>)",
    R"(  </databaze>)",
    R"(  <Vaduvod>)",
    R"(    <!-- naposledy zvoleny dodavatel -->)",
    R"(    <dodavatel id="3" />)",
    R"(    <posledniUzivatel>Jan</posledniUzivatel>)",
    R"(    <vzhled>)",
    R"(      <velikost left="1" top="2" width="3" height="4" />)",
    R"(    </vzhled>)",
    R"(    <neznamy a="&amp;&lt;&quot;">text &amp; dalsi</neznamy>)",
    R"(  </Vaduvod>)",
    R"(  <aktualizace cas="30" />)",
    R"(</konfigurace>)",
});

// Returns the permission bits (mask 07777, which includes setuid, setgid and sticky) so they can
// be compared with 0600 or 0644; returns 0 when stat fails.
mode_t fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

} // namespace

class SaveTest : public SettingsFixture
{
protected:
    // Fills the settings whose written form is spelled out in kNewFileLines.
    void fillForNewFile()
    {
        Nastaveni& n = m_modul.nastaveni();
        n.Databaze.Host = "10.0.0.5";
        n.Databaze.Adresar = "/srv/databaze/";
        n.Font.Name = "Liberation Sans";
        n.Font.Size = 12;
        n.VyvojovyLog = true;
        n.AutoSizeGrid = false;
        // This printer name never reaches the file: with the default of choosing before printing,
        // only vyberPredTiskem="1" is written for uctenky.
        n.TiskUctenky.Tiskarna = "nepouzije se";
        n.TiskFaktury.VybratPredTiskem = 0;
        n.TiskFaktury.Tiskarna = QString::fromUtf8("Kancelář A4");
        // The flag is stored inverted, so "do not check" true becomes kontrolaSirePapiru="0".
        n.TiskFaktury.NeprovadetKontroluSirePapiru = true;
        n.LogUspech = {true, "/var/log/platby-ok.log"};
        // A disabled payment log loses its path: it is written as pouzito="0" soubor="".
        n.LogChyba = {false, "/zapomenuty.log"};
    }
};

TEST_F(SaveTest, SettingsWindowCreatesTheFileInItsLayout)
{
    fillForNewFile();
    // Both flags true writes every group of the window; with no file present this creates it in
    // the full layout.
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, true)) << m_modul.posledniChyba().toStdString();
    QByteArray expected = kBom;
    for (const char* line : kNewFileLines)
        expected += QByteArray(line) + "\r\n";
    EXPECT_EQ(configBytes().toStdString(), expected.toStdString());
    // A newly created file is readable and writable by its owner only.
    EXPECT_EQ(fileMode(m_modul.cestaKonfigurace()), 0600u);
}

// The values need XML escaping (<, >, &, ") or are non-ASCII paths with spaces, so the test checks
// that escaping and decoding round-trip exactly.
TEST_F(SaveTest, SavedFileLoadsBackTheSameValues)
{
    fillForNewFile();
    Nastaveni& n = m_modul.nastaveni();
    n.Databaze.Port = 3055;
    n.Databaze.UserName = "UCTENKY";
    n.Databaze.Password = "h<e>s&l\"o";
    n.Databaze.FBClient = "/opt/fb/libfbclient.so.2";
    n.Databaze.Vestavena = true;
    n.TiskUctenky.VybratPredTiskem = 0;
    n.TiskUctenky.Tiskarna = "Pokladna";
    n.LogChyba = {true, QString::fromUtf8("/log/chyby plateb č.log")};
    n.ArchivPdf = {false, QString::fromUtf8("/srv/archiv \"tisků\"")};
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, true));
    // A copy is taken because n is a reference into the module, and nacist overwrites it.
    const Nastaveni saved = n;

    ASSERT_TRUE(m_modul.nacist());
    EXPECT_EQ(n.Databaze.Host, saved.Databaze.Host);
    EXPECT_EQ(n.Databaze.Port, 3055);
    EXPECT_EQ(n.Databaze.UserName, "UCTENKY");
    EXPECT_EQ(n.Databaze.Password, saved.Databaze.Password);
    EXPECT_EQ(n.Databaze.Adresar, saved.Databaze.Adresar);
    EXPECT_EQ(n.Databaze.FBClient, saved.Databaze.FBClient);
    EXPECT_TRUE(n.Databaze.Vestavena);
    EXPECT_EQ(n.Font.Name, saved.Font.Name);
    EXPECT_EQ(n.Font.Size, 12);
    EXPECT_TRUE(n.VyvojovyLog);
    EXPECT_FALSE(n.AutoSizeGrid);
    EXPECT_EQ(n.TiskUctenky.VybratPredTiskem, 0);
    EXPECT_EQ(n.TiskUctenky.Tiskarna, "Pokladna");
    EXPECT_EQ(n.TiskFaktury.Tiskarna, saved.TiskFaktury.Tiskarna);
    EXPECT_TRUE(n.LogUspech.Povoleno);
    EXPECT_EQ(n.LogUspech.Soubor, saved.LogUspech.Soubor);
    EXPECT_TRUE(n.LogChyba.Povoleno);
    EXPECT_EQ(n.LogChyba.Soubor, saved.LogChyba.Soubor);
    EXPECT_FALSE(n.ArchivPdf.Povoleno);
    EXPECT_EQ(n.ArchivPdf.Slozka, saved.ArchivPdf.Slozka);
}

TEST_F(SaveTest, PaperWidthCheckSurvivesWriteAndRead)
{
    // The sequence true, false, true writes each direction of change over the previous file, so a
    // value that sticks would show up as a failure.
    for (const bool neprovadet : {true, false, true}) {
        SCOPED_TRACE(neprovadet);
        m_modul.nastaveni().TiskFaktury.NeprovadetKontroluSirePapiru = neprovadet;
        // Even with both flags false the invoice printer settings are written.
        ASSERT_TRUE(m_modul.ulozitOknoNastaveni(false, false));
        ASSERT_TRUE(m_modul.nacist());
        EXPECT_EQ(m_modul.nastaveni().TiskFaktury.NeprovadetKontroluSirePapiru, neprovadet);
    }
}

TEST_F(SaveTest, HiddenTabsLeaveTheirElementsAlone)
{
    // The file lacks port and payment log elements and holds values that differ from the module's,
    // so it shows which elements the hidden tabs leave alone.
    writeConfig(R"(<konfigurace>
  <databaze><host>10.0.0.5</host></databaze>
  <vzhled><font nazev="Arial" velikost="9"/></vzhled>
  <Vaduvod><tiskarny><uctenky vyberPredTiskem="0" tiskarna="Stara"/></tiskarny><autosizeGrid>1</autosizeGrid></Vaduvod>
</konfigurace>)");
    Nastaveni& n = m_modul.nastaveni();
    n.Databaze.Host = "192.168.0.1";
    n.Font.Name = "Jiny";
    n.AutoSizeGrid = false;
    // With both flags false the database, font and autosizeGrid elements must keep their file
    // values even though the module's values differ.
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(false, false));
    const QByteArray bytes = configBytes();
    EXPECT_TRUE(bytes.contains("<host>10.0.0.5</host>"));
    // Elements of a hidden tab are not added when they are missing.
    EXPECT_FALSE(bytes.contains("<port>"));
    EXPECT_TRUE(bytes.contains(R"(<font nazev="Arial" velikost="9" />)"));
    EXPECT_TRUE(bytes.contains("<autosizeGrid>1</autosizeGrid>"));
    // With "choose before printing" the stored printer name is left as it was.
    EXPECT_TRUE(bytes.contains(R"(<uctenky vyberPredTiskem="1" tiskarna="Stara" />)"));
    // The payment log element is written with the tab hidden, using the defaults pouzito="0" and
    // an empty file name.
    EXPECT_TRUE(bytes.contains(R"(<uspesneZpracovani pouzito="0" soubor="" />)"));
}

TEST_F(SaveTest, NewDatabaseChildrenGetTheirCommentsAfterExistingOnes)
{
    // Only host exists, so the save must add the other database children after it.
    writeConfig("<konfigurace><databaze><host>10.0.0.5</host></databaze></konfigurace>");
    m_modul.nastaveni().Databaze.Host = "10.0.0.6";
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, false));
    const QByteArray bytes = configBytes();
    // Each added child comes with its explanatory comments, placed after the existing host.
    EXPECT_TRUE(bytes.contains("<konfigurace>\r\n  <databaze>\r\n    <host>10.0.0.6</host>\r\n"
                               "    <!-- port pro komunikaci"));
    // Comments for elements that already exist (databaze itself and host) are not inserted.
    EXPECT_FALSE(bytes.contains("komunikace s databazi Firebird"));
    EXPECT_FALSE(bytes.contains("nastaveni IP adresy"));
    EXPECT_TRUE(bytes.contains("    <!-- otevrit databazi pro praci s tabulkami. -->\r\n    <fbClient />\r\n  </databaze>"));
}

TEST_F(SaveTest, EmbeddedElementWrittenWhenSetAndKeptWhenPresent)
{
    // No file exists, so this first save creates it, and the vestavena element is left out while
    // the flag is unset.
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, false));
    EXPECT_FALSE(configBytes().contains("vestavena"));

    m_modul.nastaveni().Databaze.Vestavena = true;
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, false));
    // Once set, the flag is written as the last child of databaze.
    EXPECT_TRUE(configBytes().contains("    <vestavena>1</vestavena>\r\n  </databaze>"));

    m_modul.nastaveni().Databaze.Vestavena = false;
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, false));
    // Once the element exists it is kept and rewritten as 0 rather than removed.
    EXPECT_TRUE(configBytes().contains("    <vestavena>0</vestavena>\r\n  </databaze>"));
}

TEST_F(SaveTest, NodeSaveChangesOnlyItsOwnNode)
{
    // A group name for ulozitUzel, how to change the settings, and the element text expected
    // before and after the change.
    struct Case
    {
        const char* node;
        void (*change)(Nastaveni&);
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"dodavatel", [](Nastaveni& n) { n.Dodavatel = 17; }, R"(<dodavatel id="3" />)", R"(<dodavatel id="17" />)"},
        {"posledniPrihlaseni", [](Nastaveni& n) { n.PosledniUzivatel = QString::fromUtf8("Šárka"); },
         "<posledniUzivatel>Jan</posledniUzivatel>", "<posledniUzivatel>Šárka</posledniUzivatel>"},
        {"posledniPrihlaseni", [](Nastaveni& n) { n.PosledniUzivatel.clear(); },
         "<posledniUzivatel>Jan</posledniUzivatel>", "<posledniUzivatel />"},
        {"velikostOkna",
         [](Nastaveni& n) {
             n.VelikostOkna.Left = -8;
             n.VelikostOkna.Top = 0;
             n.VelikostOkna.Width = 1296;
             n.VelikostOkna.Height = 1000;
         },
         R"(<velikost left="1" top="2" width="3" height="4" />)",
         R"(<velikost left="-8" top="0" width="1296" height="1000" />)"},
    };
    // The file is rewritten for each case, so changes from earlier cases do not accumulate.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        m_dir.write("Orvix-Vaduvod Setup.xml", kProgramLayoutFile);
        c.change(m_modul.nastaveni());
        ASSERT_TRUE(m_modul.ulozitUzel(QString::fromLatin1(c.node))) << m_modul.posledniChyba().toStdString();
        QByteArray expected = kProgramLayoutFile;
        // Only the one element may change; everything else, including user comments and the
        // unknown element with its escaped entities, must be byte-identical.
        expected.replace(c.before, c.after);
        EXPECT_EQ(configBytes().toStdString(), expected.toStdString());

        // Saving the same value again gives the same bytes.
        ASSERT_TRUE(m_modul.ulozitUzel(QString::fromLatin1(c.node)));
        // Saving the same value again gives the same bytes.
        EXPECT_EQ(configBytes(), expected);
    }
}

TEST_F(SaveTest, NodeSaveOnAFileOfTheSettingsWindowChangesOneLine)
{
    fillForNewFile();
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, true));
    // A file made by the settings window has no dodavatel element, so the first node save appends
    // one with the default id 0 as the last child of Vaduvod.
    ASSERT_TRUE(m_modul.ulozitUzel("dodavatel"));
    const QByteArray before = configBytes();
    ASSERT_TRUE(before.contains(R"(    <dodavatel id="0" />)" "\r\n  </Vaduvod>"));

    m_modul.nastaveni().Dodavatel = 2;
    ASSERT_TRUE(m_modul.ulozitUzel("dodavatel"));
    QByteArray expected = before;
    expected.replace(R"(<dodavatel id="0" />)", R"(<dodavatel id="2" />)");
    EXPECT_EQ(configBytes(), expected);
}

TEST_F(SaveTest, NodeSaveCreatesMissingElementsBelowVaduvod)
{
    writeConfig("<konfigurace><Vaduvod/></konfigurace>");
    // In aggregate order the third and fourth values land in height and width: {10, 20, 300, 400,
    // ...} is written as width="400" height="300".
    m_modul.nastaveni().VelikostOkna = {10, 20, 300, 400, 0, 0};
    ASSERT_TRUE(m_modul.ulozitUzel("velikostOkna"));
    // The missing vzhled parent is created below Vaduvod with its velikost child, indented to the
    // layout.
    EXPECT_TRUE(configBytes().endsWith("<konfigurace>\r\n  <Vaduvod>\r\n    <vzhled>\r\n"
                                       R"(      <velikost left="10" top="20" width="400" height="300" />)"
                                       "\r\n    </vzhled>\r\n  </Vaduvod>\r\n</konfigurace>\r\n"));
}

TEST_F(SaveTest, NodeSaveWithoutVaduvodOrFileWritesNothing)
{
    // With no file, a node save succeeds and creates nothing.
    ASSERT_TRUE(m_modul.ulozitUzel("dodavatel"));
    EXPECT_FALSE(QFile::exists(m_modul.cestaKonfigurace()));

    // This file has no Vaduvod element, so none of the groups has a place to go.
    const QByteArray original = "<konfigurace><uctenky><dodavatel id=\"1\"/></uctenky></konfigurace>";
    writeConfig(original);
    QFile::setPermissions(m_modul.cestaKonfigurace(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
    const QByteArray before = configBytes();
    m_modul.nastaveni().Dodavatel = 9;
    for (const char* node : {"dodavatel", "posledniPrihlaseni", "velikostOkna"}) {
        SCOPED_TRACE(node);
        EXPECT_TRUE(m_modul.ulozitUzel(node));
        EXPECT_EQ(configBytes(), before);
        // The mode stays 0644, which shows the file was not even rewritten with the same bytes.
        EXPECT_EQ(fileMode(m_modul.cestaKonfigurace()), 0644u);
    }
}

TEST_F(SaveTest, UnknownNodeGroupIsRefused)
{
    m_dir.write("Orvix-Vaduvod Setup.xml", kProgramLayoutFile);
    // An unknown group name returns false, sets posledniChyba and leaves the file untouched.
    EXPECT_FALSE(m_modul.ulozitUzel("vsechno"));
    EXPECT_FALSE(m_modul.posledniChyba().isEmpty());
    EXPECT_EQ(configBytes(), kProgramLayoutFile);
}

TEST_F(SaveTest, WritesReplaceTheFileWithModeOwnerOnly)
{
    m_dir.write("Orvix-Vaduvod Setup.xml", kProgramLayoutFile);
    QFile::setPermissions(m_modul.cestaKonfigurace(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
    ASSERT_EQ(fileMode(m_modul.cestaKonfigurace()), 0644u);
    ASSERT_TRUE(m_modul.ulozitUzel("dodavatel"));
    // Replacing the file resets a looser mode to owner-only, and so does the window save after it.
    EXPECT_EQ(fileMode(m_modul.cestaKonfigurace()), 0600u);
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, true));
    EXPECT_EQ(fileMode(m_modul.cestaKonfigurace()), 0600u);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Orvix-Vaduvod Setup.xml"}));
}

TEST_F(SaveTest, FileThatCannotBeReadIsNeverReplaced)
{
    // The XML is cut off before its closing tags, so it cannot be parsed.
    const QByteArray broken = "<konfigurace><databaze><heslo>tajne</heslo>";
    writeConfig(broken);
    const QByteArray before = configBytes();
    m_modul.nastaveni().Dodavatel = 5;
    EXPECT_FALSE(m_modul.ulozitUzel("dodavatel"));
    EXPECT_FALSE(m_modul.posledniChyba().isEmpty());
    EXPECT_FALSE(m_modul.ulozitOknoNastaveni(true, true));
    EXPECT_FALSE(m_modul.posledniChyba().isEmpty());
    EXPECT_EQ(configBytes(), before);
    const QStringList log = appLogTexts();
    ASSERT_FALSE(log.isEmpty());
    // The refusal is also logged as the last application log line.
    EXPECT_TRUE(log.last().startsWith(QString::fromUtf8("Konfigurační soubor nelze načíst: ")));
}

TEST_F(SaveTest, WriteFailureIsReported)
{
    const QString folder = m_dir.file("smazana");
    // The module is made on a folder that is then removed, so the write cannot succeed.
    settings::DataModul modul(folder);
    QDir(folder).removeRecursively();
    EXPECT_FALSE(modul.ulozitOknoNastaveni(true, true));
    EXPECT_FALSE(modul.posledniChyba().isEmpty());
    EXPECT_FALSE(QFile::exists(modul.cestaKonfigurace()));
}
