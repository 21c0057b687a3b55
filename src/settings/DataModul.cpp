/*
 * Loads and saves the settings record against the XML configuration file and writes the program's
 * text logs. nacist resets the record to defaults, lets ConfigFile parse the file, and then
 * nacistZ copies each recognised element or attribute over the defaults, so anything absent or
 * unparsable keeps its default. The two save methods parse the file again, change only their own
 * elements (creating missing ones, some after explanatory comments) and write the whole document
 * back through ConfigFile; a file that could not be read is never replaced. The work-area size and
 * system window colour must be set before nacist for the defaults to use them. Failures land in
 * m_posledniChyba or m_chybaNacteni and in the application log.
 */
#include "settings/DataModul.h"

#include "settings/ConfigFile.h"

#include "common/BoolText.h"
#include "common/Formats.h"
#include "common/TextEncoding.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>
#include <optional>

namespace settings {

namespace {

const QString kConfigName = QStringLiteral("Orvix-Vaduvod Setup.xml");
const QString kAppLogName = QStringLiteral("Orvix-Vaduvod.log");
const QString kDashes = QStringLiteral("------------------------------------");

// Conversions between QString and the UTF-8 text pugixml stores; attribute and text values pass
// through them in both directions.
QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
std::string utf8(const QString& text) { return text.toStdString(); }

// An integer of the file: optional sign and decimal digits, or hexadecimal
// after "$" (stations write colours that way); surrounding spaces are ignored.
std::optional<qint64> parseNumber(const QString& raw)
{
    const QString text = raw.trimmed();
    bool ok = false;
    qint64 value = 0;
    // A leading "$" selects base 16, so "$FF" gives 255. Both "$" alone and "FF" without the
    // prefix fail and yield nullopt.
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> parseInt(const QString& text)
{
    const auto value = parseNumber(text);
    // Values outside int are rejected rather than truncated: "3000000000" parses as qint64 but
    // yields nullopt here, so callers fall back to their default.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

QString textOf(const pugi::xml_node& element) { return qs(element.text().get()); }

int intAttribute(const pugi::xml_node& element, const char* name, int fallback)
{
    const pugi::xml_attribute attr = element.attribute(name);
    // A missing attribute and a value parseInt rejects both return the fallback, so width="abc"
    // keeps the caller's default; "$10" gives 16.
    if (!attr)
        return fallback;
    return parseInt(qs(attr.value())).value_or(fallback);
}

// A colour that is not a 32-bit number keeps its default.
void readColour(const pugi::xml_node& element, const char* name, std::uint32_t& colour)
{
    const pugi::xml_attribute attr = element.attribute(name);
    if (!attr)
        return;
    const auto value = parseNumber(qs(attr.value()));
    // The lower bound admits signed 32-bit values, which the cast keeps as their bit pattern: -1
    // becomes 4294967295 (0xFFFFFFFF). Anything beyond either bound leaves the colour unchanged.
    if (value && *value >= std::numeric_limits<std::int32_t>::min()
        && *value <= std::numeric_limits<std::uint32_t>::max())
        colour = static_cast<std::uint32_t>(*value);
}

void readStates(const pugi::xml_node& element, BarvyStavu& colours)
{
    readColour(element, "normal", colours.Normal);
    readColour(element, "selected", colours.Selected);
    readColour(element, "disabled", colours.Disabled);
}

void readPrinter(const pugi::xml_node& element, Tisk& tisk)
{
    // A missing vyberPredTiskem means 1. A missing tiskarna reads as empty, because pugixml
    // returns an empty value for an absent attribute.
    tisk.VybratPredTiskem = intAttribute(element, "vyberPredTiskem", 1);
    tisk.Tiskarna = qs(element.attribute("tiskarna").value());
}

void readPaymentLog(const pugi::xml_node& element, LogPlateb& log)
{
    // Only the exact value "1" enables the log. Any other value returns early and leaves Povoleno
    // and Soubor as the record held them, which after nacist are the defaults.
    if (qs(element.attribute("pouzito").value()) != u"1")
        return;
    log.Povoleno = true;
    const QString file = qs(element.attribute("soubor").value());
    // An empty soubor keeps the previous Soubor instead of clearing it.
    if (!file.isEmpty())
        log.Soubor = file;
}

pugi::xml_node childOrCreate(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    // child() returns the first element of that name, so a later duplicate is never touched; a new
    // element goes at the end of parent.
    return child ? child : parent.append_child(name);
}

void setAttribute(pugi::xml_node element, const char* name, const QString& value)
{
    // An existing attribute keeps its position and only its value changes, so rewriting moves
    // nothing; a new attribute is appended last.
    pugi::xml_attribute attr = element.attribute(name);
    if (!attr)
        attr = element.append_attribute(name);
    attr.set_value(utf8(value).c_str());
}

// An empty text removes the text node instead of leaving an empty one, so that
// the element is written the same way after the file is read back.
void setText(pugi::xml_node element, const QString& value)
{
    if (!value.isEmpty()) {
        element.text().set(utf8(value).c_str());
        return;
    }
    // next is taken before the removal, because child can no longer be followed once removed.
    // Element and comment children stay; only pcdata and cdata go.
    for (pugi::xml_node child = element.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            element.remove_child(child);
        child = next;
    }
}

void appendComments(pugi::xml_node parent, std::initializer_list<const char*> comments)
{
    // Each string becomes its own comment node, in the given order, at the end of parent.
    for (const char* text : comments)
        parent.append_child(pugi::node_comment).set_value(text);
}

// The child found, or created at the end of parent after its explanatory comments.
pugi::xml_node childOrCreate(pugi::xml_node parent, const char* name, std::initializer_list<const char*> comments)
{
    // Comments are added only together with a newly created child, so repeated saves do not
    // duplicate them.
    if (pugi::xml_node child = parent.child(name))
        return child;
    appendComments(parent, comments);
    return parent.append_child(name);
}

void writePrinter(pugi::xml_node element, const Tisk& tisk)
{
    // When VybratPredTiskem is 1, tiskarna is not written and any value already in the file stays.
    // Every other value is saved as 0, so 2 is written as 0.
    if (tisk.VybratPredTiskem == 1) {
        setAttribute(element, "vyberPredTiskem", QStringLiteral("1"));
        return;
    }
    setAttribute(element, "vyberPredTiskem", QStringLiteral("0"));
    setAttribute(element, "tiskarna", tisk.Tiskarna);
}

void writePaymentLog(pugi::xml_node element, const LogPlateb& log)
{
    setAttribute(element, "pouzito", common::boolToText(log.Povoleno));
    // soubor is emptied whenever the log is disabled.
    setAttribute(element, "soubor", log.Povoleno ? log.Soubor : QString());
}

} // namespace

DataModul::DataModul(const QString& programDir)
    : m_slozkaProgramu(QDir::cleanPath(programDir))
{
    // The defaults must exist first because LogPath is derived from AppPath there. mkpath also
    // creates missing parent folders, and its failure is ignored.
    vychoziHodnoty();
    QDir().mkpath(m_nastaveni.Slozka.LogPath);
}

void DataModul::nastavitPracovniPlochu(int width, int height)
{
    // Stored both for later vychoziHodnoty calls and in the current record, so WorkWidth is right
    // before the next nacist; Width and Height are left alone here.
    m_sirkaPlochy = width;
    m_vyskaPlochy = height;
    m_nastaveni.VelikostOkna.WorkWidth = width;
    m_nastaveni.VelikostOkna.WorkHeight = height;
}

void DataModul::nastavitSystemovouBarvuOkna(std::uint32_t color)
{
    m_systemovaBarvaOkna = color;
}

QString DataModul::cestaKonfigurace() const
{
    // AppPath as set by vychoziHodnoty ends in '/', so the name is appended directly.
    return m_nastaveni.Slozka.AppPath + kConfigName;
}

QString DataModul::cestaLogu() const
{
    return m_nastaveni.Slozka.AppPath + kAppLogName;
}

QString DataModul::cestaLadeni() const
{
    // The file name carries today's date through common::formatDevLogDate, so each day's lines go
    // to a new file in LogPath.
    return m_nastaveni.Slozka.LogPath + QStringLiteral("Ladeni ")
           + common::formatDevLogDate(QDate::currentDate()) + QStringLiteral(".log");
}

void DataModul::vychoziHodnoty()
{
    // Starts from a value-initialised Nastaveni so that no field from an earlier load survives.
    m_nastaveni = Nastaveni{};
    m_nastaveni.Slozka.AppPath = m_slozkaProgramu + QLatin1Char('/');
    m_nastaveni.Slozka.LogPath = m_nastaveni.Slozka.AppPath + QStringLiteral("Log/");
    VelikostOkna& okno = m_nastaveni.VelikostOkna;
    // The window starts at the full work area; nacistZ later clamps stored sizes to WorkWidth and
    // WorkHeight.
    okno.Width = okno.WorkWidth = m_sirkaPlochy;
    okno.Height = okno.WorkHeight = m_vyskaPlochy;
    // OddRow takes the system window colour, so nastavitSystemovouBarvuOkna must run before this
    // for it to count.
    m_nastaveni.Color.DBGrid.OddRow = m_systemovaBarvaOkna;
}

bool DataModul::nacist()
{
    // Resetting first means a failed load leaves pure defaults, and nacistZ only overwrites what
    // the file contains.
    vychoziHodnoty();
    m_chybaNacteni.clear();
    ConfigFile file(cestaKonfigurace());
    switch (file.read()) {
    case ConfigFile::State::Missing:
        // A missing file is reported only in the application log. m_chybaNacteni stays empty,
        // which is how callers tell a missing file from an unreadable one.
        zapsatBlok({QString(), kDashes, qs("Konfigurační soubor NEBYL NALEZEN !!"), kDashes});
        return false;
    case ConfigFile::State::Unreadable:
        // Treated like a missing file, but the file itself is left alone:
        // no save replaces a file that could not be read.
        m_chybaNacteni = qs("Konfigurační soubor nelze načíst: ") + file.errorString();
        zapsatBlok({QString(), kDashes, m_chybaNacteni, kDashes});
        return false;
    case ConfigFile::State::Read:
        break;
    }
    nacistZ(file);

    const Nastaveni& n = m_nastaveni;
    // A summary of the folders and the update interval goes to the application log: one
    // timestamped line each, with blank lines left unstamped.
    zapsatBlok(
        {QString(), qs("Načtená konfigurace Orvix-Účtenky"), QStringLiteral("==============================="),
         QString(), qs("Složky serverové služby"), QStringLiteral("-----------------------"),
         qs(" - umístění souborů aplikace    : ") + n.Slozka.AppPath,
         qs(" - umístění logů aplikace       : ") + n.Slozka.LogPath,
         qs(" - konfigurační soubor aplikace : ") + kConfigName, QString(), qs("Automatická aktualizace"),
         qs(" - čas kontroly aktualizací     : ") + QString::number(n.CasAktualizace) + QStringLiteral(" min.")});
    return true;
}

void DataModul::nacistZ(ConfigFile& file)
{
    Nastaveni& n = m_nastaveni;
    const pugi::xml_node root = file.root();

    // Lookups chain on possibly absent nodes: pugixml returns an empty node for a missing child,
    // and its text is empty, so a missing databaze section keeps every default.
    const pugi::xml_node databaze = root.child("databaze");
    // Empty text keeps the field's default rather than clearing it.
    const auto take = [&databaze](const char* name, QString& field) {
        const QString text = textOf(databaze.child(name));
        if (!text.isEmpty())
            field = text;
    };
    take("host", n.Databaze.Host);
    take("uzivatel", n.Databaze.UserName);
    take("heslo", n.Databaze.Password);
    take("charset", n.Databaze.Charset);
    take("fbClient", n.Databaze.FBClient);
    take("protokol", n.Databaze.Protocol);
    const QString port = textOf(databaze.child("port"));
    if (!port.isEmpty()) {
        const auto value = parseInt(port);
        // A port that is present but invalid falls back to 3050, whether it is "0", "70000" or
        // "abc". An absent or empty port keeps the default.
        n.Databaze.Port = value && *value > 0 && *value <= 65535 ? static_cast<quint16>(*value) : 3050;
    }
    take("dbAdresar", n.Databaze.Adresar);
    // A trailing separator is ensured: "D:\data" becomes "D:\data/", while "D:\data\" stays as it
    // is.
    if (!n.Databaze.Adresar.isEmpty() && !n.Databaze.Adresar.endsWith(QLatin1Char('/'))
        && !n.Databaze.Adresar.endsWith(QLatin1Char('\\')))
        n.Databaze.Adresar += QLatin1Char('/');
    // Always assigned, unlike the fields above: anything but "1", including a missing element,
    // means false.
    n.Databaze.Vestavena = textOf(databaze.child("vestavena")) == u"1";

    const pugi::xml_node vzhled = root.child("vzhled");
    const pugi::xml_node menuColor = vzhled.child("menuColor");
    readStates(menuColor.child("background"), n.Color.Menu.Background);
    readStates(menuColor.child("font"), n.Color.Menu.Font);
    const pugi::xml_node tableBackground = vzhled.child("tableColor").child("background");
    // readColour leaves each colour untouched when its attribute is absent, so OddRow keeps the
    // system window colour.
    readColour(tableBackground, "oddRow", n.Color.DBGrid.OddRow);
    readColour(tableBackground, "evenRow", n.Color.DBGrid.EvenRow);
    readColour(tableBackground, "selected", n.Color.DBGrid.Selected);

    // Without this section, every field read inside it keeps its default.
    if (const pugi::xml_node vaduvod = root.child("Vaduvod")) {
        // A missing or invalid id sets Dodavatel to 0, not to its default.
        n.Dodavatel = intAttribute(vaduvod.child("dodavatel"), "id", 0);
        const pugi::xml_node logy = vaduvod.child("logyKontrolyPlateb");
        readPaymentLog(logy.child("uspesneZpracovani"), n.LogUspech);
        readPaymentLog(logy.child("chybneZpracovani"), n.LogChyba);
        n.PosledniUzivatel = textOf(vaduvod.child("posledniUzivatel"));
        // These flags are assigned only when their element exists; otherwise they keep their
        // defaults.
        if (const pugi::xml_node e = vaduvod.child("vyvojovyLog"))
            n.VyvojovyLog = textOf(e) == u"1";
        if (const pugi::xml_node e = vaduvod.child("autosizeGrid"))
            n.AutoSizeGrid = textOf(e) == u"1";
        const pugi::xml_node tiskarny = vaduvod.child("tiskarny");
        readPrinter(tiskarny.child("uctenky"), n.TiskUctenky);
        const pugi::xml_node faktury = tiskarny.child("faktury");
        readPrinter(faktury, n.TiskFaktury);
        // Only an explicit "0" sets NeprovadetKontroluSirePapiru; any other value clears it.
        // Without the attribute, the flag keeps its value.
        if (const pugi::xml_attribute kontrola = faktury.attribute("kontrolaSirePapiru"))
            n.TiskFaktury.NeprovadetKontroluSirePapiru = qs(kontrola.value()) == u"0";
        const pugi::xml_node archiv = vaduvod.child("archivPdf");
        // A missing pouzito reads as empty and therefore enables the archive; only "0" disables
        // it.
        n.ArchivPdf.Povoleno = qs(archiv.attribute("pouzito").value()) != u"0";
        const QString slozkaArchivu = qs(archiv.attribute("slozka").value()).trimmed();
        if (!slozkaArchivu.isEmpty())
            n.ArchivPdf.Slozka = slozkaArchivu;
        const QString napoveda = qs(vaduvod.child("napoveda").attribute("url").value());
        if (!napoveda.isEmpty())
            n.NapovedaUrl = napoveda;
        const QString vzdalenaPomoc = qs(vaduvod.child("vzdalenaPomoc").attribute("program").value());
        if (!vzdalenaPomoc.isEmpty())
            n.VzdalenaPomoc = vzdalenaPomoc;
        // TelefonPodpory, IstpSoubor and IstpSocket are assigned even when empty, unlike the URLs
        // and the program above.
        n.TelefonPodpory = qs(vaduvod.child("podpora").attribute("telefon").value());
        const QString ares = qs(vaduvod.child("ares").attribute("url").value());
        if (!ares.isEmpty())
            n.AresUrl = ares;
        const pugi::xml_node istp = vaduvod.child("istp");
        n.IstpSoubor = qs(istp.attribute("soubor").value());
        n.IstpSocket = qs(istp.attribute("socket").value());
    }

    // Zmena is cleared on every load, whether or not a font element exists.
    n.Font.Zmena = false;
    if (const pugi::xml_node font = vzhled.child("font")) {
        const QString nazev = qs(font.attribute("nazev").value());
        if (!nazev.isEmpty())
            n.Font.Name = nazev;
        n.Font.Size = intAttribute(font, "velikost", 11);
        // The window geometry is read from vzhled/velikost, and only when the font element is
        // present.
        if (const pugi::xml_node velikost = vzhled.child("velikost")) {
            VelikostOkna& okno = n.VelikostOkna;
            okno.Left = intAttribute(velikost, "left", 0);
            okno.Top = intAttribute(velikost, "top", 0);
            // Stored sizes never exceed the work area: width 2500 with WorkWidth 1920 gives 1920,
            // and a missing width gives WorkWidth itself.
            okno.Width = std::min(intAttribute(velikost, "width", okno.WorkWidth), okno.WorkWidth);
            okno.Height = std::min(intAttribute(velikost, "height", okno.WorkHeight), okno.WorkHeight);
        }
    }

    // Both are always assigned: no aktualizace element gives 60, and no detailLog gives false.
    n.CasAktualizace = intAttribute(root.child("aktualizace"), "cas", 60);
    n.DetailLog = textOf(root.child("detailLog")) == u"1";
}

bool DataModul::ulozitUzel(const QString& node)
{
    m_posledniChyba.clear();
    ConfigFile file(cestaKonfigurace());
    // The file is parsed again rather than rebuilt from the record, so elements, comments and
    // values this method does not own are written back unchanged.
    switch (file.read()) {
    case ConfigFile::State::Missing:
        // A missing file counts as success with nothing written: saving a single node group never
        // creates the file.
        return true;
    case ConfigFile::State::Unreadable:
        return selhalo(qs("Konfigurační soubor nelze načíst: ") + file.errorString());
    case ConfigFile::State::Read:
        break;
    }
    const pugi::xml_node vaduvod = file.root().child("Vaduvod");
    if (!vaduvod)
        return true;

    const Nastaveni& n = m_nastaveni;
    if (node == u"velikostOkna") {
        // The geometry goes under Vaduvod/vzhled/velikost, and both levels are created when
        // absent.
        const pugi::xml_node velikost = childOrCreate(childOrCreate(vaduvod, "vzhled"), "velikost");
        setAttribute(velikost, "left", QString::number(n.VelikostOkna.Left));
        setAttribute(velikost, "top", QString::number(n.VelikostOkna.Top));
        setAttribute(velikost, "width", QString::number(n.VelikostOkna.Width));
        setAttribute(velikost, "height", QString::number(n.VelikostOkna.Height));
    } else if (node == u"dodavatel") {
        setAttribute(childOrCreate(vaduvod, "dodavatel"), "id", QString::number(n.Dodavatel));
    } else if (node == u"posledniPrihlaseni") {
        setText(childOrCreate(vaduvod, "posledniUzivatel"), n.PosledniUzivatel);
    } else {
        // An unknown group is reported through posledniChyba only, with no log line, and the file
        // is not written.
        m_posledniChyba = QStringLiteral("Unknown node group: ") + node;
        return false;
    }
    if (!file.write())
        return selhalo(qs("Konfigurační soubor nelze uložit: ") + file.errorString());
    return true;
}

bool DataModul::ulozitOknoNastaveni(bool databaseTabShown, bool appearanceTabShown)
{
    m_posledniChyba.clear();
    ConfigFile file(cestaKonfigurace());
    switch (file.read()) {
    case ConfigFile::State::Missing:
        // Unlike ulozitUzel, a missing file is started as a new document with its leading comments
        // and empty root.
        file.startNew();
        break;
    case ConfigFile::State::Unreadable:
        return selhalo(qs("Konfigurační soubor nelze načíst: ") + file.errorString());
    case ConfigFile::State::Read:
        break;
    }
    pugi::xml_node root = file.root();
    const Nastaveni& n = m_nastaveni;

    // A tab's elements are written only when that tab was shown, so the file's values for an
    // unopened tab are not overwritten from the record.
    if (databaseTabShown) {
        pugi::xml_node databaze = root.child("databaze");
        if (!databaze) {
            // The explanatory comments are written only when the databaze section itself is
            // created.
            appendComments(root, {"================================", " komunikace s databazi Firebird ",
                                  "================================",
                                  " Databaze Firebird min. verze 2.5.7 je pouzita pro ukladani dat. ",
                                  " Ovladac DB Firebird musi byt nainstalovan na vsech pocitacich, ",
                                  " ktere komunikuji s centralni databazi. "});
            databaze = root.append_child("databaze");
        }
        setText(childOrCreate(databaze, "host",
                              {" nastaveni IP adresy pocitace, kde je fyzicky umistena databaze. ",
                               " Je-li databaze na tomto pocitaci, je zadano \"localhost\". "}),
                n.Databaze.Host);
        // The port is always written as a number, for example 3050, even when the file held an
        // invalid value.
        setText(childOrCreate(databaze, "port",
                              {" port pro komunikaci mezi databazovym serverem a jeho klienty. ",
                               " Pokud se nedari zpovoznit komunikaci mezi klientem a DB po siti, ",
                               " je potreba zkontrolovat povoleni pruchodu branou Firewall. ",
                               " Je-li pocitac zarazen do skupiny, ktera je nastavena jako verejna, ",
                               " je nutne nastavit pruchod firewallem manualne. "}),
                QString::number(n.Databaze.Port));
        setText(childOrCreate(databaze, "uzivatel",
                              {" uzivatelske jmeno pro pristup k databazovym tabulkam. ",
                               " Zmena jmena nebo hesla muze mit za nasledek nedostupnost ",
                               " databaze pro ostatni pocitace. "}),
                n.Databaze.UserName);
        setText(childOrCreate(databaze, "heslo", {" pristupove heslo pro pristup k dataazovym tabulkam. "}),
                n.Databaze.Password);
        setText(childOrCreate(databaze, "dbAdresar",
                              {" adresar, kde se fyzicky nachazi databaze. Nezalezi na tom, zda se ",
                               " k databazi pristupuje na tomto pocitaci nebo z jineho pocitace ",
                               " v siti. Udava se cesta k DB souborum na serverovem poctaci. "}),
                n.Databaze.Adresar);
        setText(childOrCreate(databaze, "fbClient",
                              {" ovladac pro pristup k databazi Firebird. Bez knihovny ovladace nelze ",
                               " otevrit databazi pro praci s tabulkami. "}),
                n.Databaze.FBClient);
        // Server mode needs no element, so one is only created for the embedded engine.
        if (n.Databaze.Vestavena || databaze.child("vestavena"))
            setText(childOrCreate(databaze, "vestavena"), common::boolToText(n.Databaze.Vestavena));
    }

    if (appearanceTabShown) {
        const pugi::xml_node vzhled = childOrCreate(root, "vzhled");
        const pugi::xml_node font = childOrCreate(vzhled, "font");
        setAttribute(font, "velikost", QString::number(n.Font.Size));
        setAttribute(font, "nazev", n.Font.Name);
        const pugi::xml_node menuFont = childOrCreate(childOrCreate(vzhled, "menuColor"), "font");
        setAttribute(menuFont, "size", QString::number(n.Font.Size));
        setAttribute(menuFont, "name", n.Font.Name);
        const pugi::xml_node vaduvod = childOrCreate(root, "Vaduvod");
        setText(childOrCreate(vaduvod, "vyvojovyLog"), common::boolToText(n.VyvojovyLog));
        setText(childOrCreate(vaduvod, "autosizeGrid"), common::boolToText(n.AutoSizeGrid));
    }

    // Printers, payment logs and the PDF archive are written on every save, whichever tabs were
    // shown.
    const pugi::xml_node vaduvod = childOrCreate(root, "Vaduvod");
    const pugi::xml_node tiskarny = childOrCreate(vaduvod, "tiskarny");
    writePrinter(childOrCreate(tiskarny, "uctenky"), n.TiskUctenky);
    const pugi::xml_node faktury = childOrCreate(tiskarny, "faktury");
    writePrinter(faktury, n.TiskFaktury);
    // The file stores the inverse of NeprovadetKontroluSirePapiru, matching nacistZ, which reads
    // "0" as true.
    setAttribute(faktury, "kontrolaSirePapiru", common::boolToText(!n.TiskFaktury.NeprovadetKontroluSirePapiru));
    const pugi::xml_node logy = childOrCreate(vaduvod, "logyKontrolyPlateb");
    writePaymentLog(childOrCreate(logy, "uspesneZpracovani"), n.LogUspech);
    writePaymentLog(childOrCreate(logy, "chybneZpracovani"), n.LogChyba);
    const pugi::xml_node archiv = childOrCreate(vaduvod, "archivPdf");
    setAttribute(archiv, "pouzito", common::boolToText(n.ArchivPdf.Povoleno));
    setAttribute(archiv, "slozka", n.ArchivPdf.Slozka);

    if (!file.write())
        return selhalo(qs("Konfigurační soubor nelze uložit: ") + file.errorString());
    return true;
}

bool DataModul::selhalo(const QString& error)
{
    // Records the error, writes it timestamped to the application log and returns false, so
    // callers can return the result directly.
    m_posledniChyba = error;
    zapisLog(QString(), error);
    return false;
}

void DataModul::zapsatBlok(std::initializer_list<QString> lines) const
{
    // Empty lines stay unstamped even with timestamp set, so blank separators stay blank.
    for (const QString& line : lines)
        zapisLog(QString(), line, true);
}

void DataModul::zapisLog(const QString& path, const QString& text, bool timestamp) const
{
    // The file is opened in append mode for each line and closed again. If it cannot be opened,
    // the method returns silently and the line is lost.
    QFile file(path.isEmpty() ? cestaLogu() : path);
    if (!file.open(QIODevice::Append))
        return;
    // Empty text gets no stamp, so a blank separator is written as just CR LF.
    const QString line = timestamp && !text.isEmpty()
                             ? common::formatLogStamp(QDateTime::currentDateTime()) + QLatin1Char(' ') + text
                             : text;
    // Each line goes through common::toWin1250 and ends with CR LF on every platform.
    file.write(common::toWin1250(line) + QByteArrayLiteral("\r\n"));
}

void DataModul::ladeni(const QString& text) const
{
    // Lines are dropped unless VyvojovyLog is set, which nacistZ takes from the file's vyvojovyLog
    // element.
    if (m_nastaveni.VyvojovyLog)
        zapisLog(cestaLadeni(), text, true);
}

} // namespace settings
