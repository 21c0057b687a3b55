/*
 * Reads and writes each user's quick-choice button layout in one XML file in the program's folder,
 * using pugixml. nacist finds the user's element under rychlaVolba, reads the panel size, then
 * reads each button with its cell clamped into the panel; it stops at the first bad number and
 * leaves a message in m_chyba. ulozit loads the whole file, replaces only that user's element,
 * writes UTF-8 with a BOM and CRLF line ends, and hands the bytes to settings::writeFileSafely.
 * Both methods clear m_chyba first.
 */
#include "documents/TlacitkaRychleVolby.h"

#include "settings/SafeWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <optional>
#include <string>

namespace documents {

namespace {

// Collects pugixml's output in memory so the line ends can be rewritten before the file is
// written.
class Zapisovac : public pugi::xml_writer
{
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// Fixed names of the standard colours (red in the lowest byte).
struct JmenoBarvy
{
    std::uint32_t barva;
    const char* jmeno;
};
// textBarvy writes a name from this table when the colour is listed, and a hex number otherwise.
constexpr JmenoBarvy kJmenaBarev[] = {
    {0x000000, "clBlack"},      {0x000080, "clMaroon"},  {0x008000, "clGreen"}, {0x008080, "clOlive"},
    {0x800000, "clNavy"},       {0x800080, "clPurple"},  {0x808000, "clTeal"},  {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},     {0x0000FF, "clRed"},     {0x00FF00, "clLime"},  {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},       {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},  {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
};

// A missing attribute and text that is not a whole number both give nullopt; surrounding spaces
// are ignored.
std::optional<int> celeCislo(const pugi::xml_node& uzel, const char* atribut)
{
    const pugi::xml_attribute a = uzel.attribute(atribut);
    if (!a)
        return std::nullopt;
    bool ok = false;
    const int hodnota = QString::fromUtf8(a.value()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(hodnota) : std::nullopt;
}

// The id is compared as text with the decimal form of the number, so an id written "07" does not
// match user 7; the first match wins, and a null node means the user has no element.
pugi::xml_node uzivatelskyUzel(const pugi::xml_node& koren, int uzivatel)
{
    const std::string id = std::to_string(uzivatel);
    for (pugi::xml_node u : koren.children("uzivatel"))
        if (id == u.attribute("id").value())
            return u;
    return {};
}

void zapsatBarvy(pugi::xml_node uzel, std::uint32_t pozadi, std::uint32_t pismo)
{
    uzel.append_attribute("pozadi").set_value(TlacitkaRychleVolby::textBarvy(pozadi).toUtf8().constData());
    uzel.append_attribute("pismo").set_value(TlacitkaRychleVolby::textBarvy(pismo).toUtf8().constData());
}

} // namespace

TlacitkaRychleVolby::TlacitkaRychleVolby(const QString& slozkaProgramu)
    : m_cesta(QDir(slozkaProgramu).filePath(kSoubor))
{
}

QString TlacitkaRychleVolby::textBarvy(std::uint32_t barva)
{
    for (const JmenoBarvy& j : kJmenaBarev)
        if (j.barva == barva)
            return QString::fromLatin1(j.jmeno);
    // An unlisted colour such as 0x123456 becomes "$00123456": eight zero-padded digits,
    // upper-cased.
    return QStringLiteral("$%1").arg(barva, 8, 16, QLatin1Char('0')).toUpper();
}

QString TlacitkaRychleVolby::novaPripona()
{
    // Local time down to milliseconds, with a two-digit year.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmsszzz"));
}

RozlozeniTlacitek TlacitkaRychleVolby::nacist(int uzivatel, const settings::BarvyMenu& barvy)
{
    m_chyba.clear();
    RozlozeniTlacitek r;
    // A missing file is not an error: the default layout comes back with m_chyba empty.
    if (!QFileInfo(m_cesta).isFile())
        return r;
    pugi::xml_document dokument;
    const pugi::xml_parse_result vysledek = dokument.load_file(QFile::encodeName(m_cesta).constData());
    if (!vysledek) {
        m_chyba = QString::fromUtf8(vysledek.description());
        return r;
    }
    // With no user element, u is a null node, its child is null too, and the default layout is
    // returned.
    const pugi::xml_node u = uzivatelskyUzel(dokument.child("rychlaVolba"), uzivatel);
    const pugi::xml_node rozmer = u.child("rozmerPanelu");
    if (!rozmer)
        return r;
    // A missing, non-numeric or below-one size becomes 1.
    r.sloupcu = std::max(1, celeCislo(rozmer, "sloupcu").value_or(1));
    r.radku = std::max(1, celeCislo(rozmer, "radku").value_or(1));

    for (pugi::xml_node t : u.children("tlacitko")) {
        const pugi::xml_node detail = t.child("detail");
        // A button without a detail element is skipped without a message.
        if (!detail)
            continue;
        const auto ukon = celeCislo(detail, "ukon");
        const auto kategorie = celeCislo(detail, "kategorie");
        // Buttons read before this one stay in r; this one is dropped.
        if (!ukon || !kategorie) {
            m_chyba = QStringLiteral("Tlačítko %1: úkon nebo kategorie není celé číslo.")
                          .arg(QString::fromUtf8(detail.attribute("name").value()));
            return r;
        }
        TlacitkoRychleVolby b;
        // The stored name keeps its suffix whatever its length.
        b.Name = kPrefixJmena + QString::fromUtf8(detail.attribute("name").value()).mid(4);
        b.Popis = QString::fromUtf8(detail.attribute("popis").value());
        b.Ukon = *ukon;
        b.KategorieCeniku = *kategorie;
        b.Barva = barvy;
        // Without a rozmer element, the button keeps the default cell of TlacitkoRychleVolby.
        if (const pugi::xml_node m = t.child("rozmer")) {
            const auto sloupec = celeCislo(m, "sloupec");
            const auto radek = celeCislo(m, "radek");
            const auto sirka = celeCislo(m, "sirka");
            const auto vyska = celeCislo(m, "vyska");
            // Unlike a bad detail, this button is still added, with its default cell, before
            // reading stops.
            if (!sloupec || !radek || !sirka || !vyska) {
                r.tlacitka.push_back(b);
                m_chyba = QStringLiteral("Tlačítko %1: rozměr není celé číslo.").arg(b.Name);
                return r;
            }
            // The file counts from 1 and memory from 0; with 4 columns, sloupec 3 and sirka 5 give
            // index 2 and width 2, so the button never passes the panel edge.
            b.sloupec = std::clamp(*sloupec - 1, 0, r.sloupcu - 1);
            b.radek = std::clamp(*radek - 1, 0, r.radku - 1);
            b.sirka = std::clamp(*sirka, 1, r.sloupcu - b.sloupec);
            b.vyska = std::clamp(*vyska, 1, r.radku - b.radek);
        }
        r.tlacitka.push_back(b);
    }
    return r;
}

bool TlacitkaRychleVolby::ulozit(int uzivatel, const RozlozeniTlacitek& rozlozeni)
{
    m_chyba.clear();
    pugi::xml_document dokument;
    if (QFileInfo(m_cesta).isFile()) {
        const pugi::xml_parse_result vysledek
            = dokument.load_file(QFile::encodeName(m_cesta).constData(), pugi::parse_default | pugi::parse_declaration);
        if (!vysledek) {
            // Another user's arrangement must never be lost to a file we could not read.
            m_chyba = QString::fromUtf8(vysledek.description());
            return false;
        }
    }
    // A declaration read from the file is kept because the file was parsed with parse_declaration;
    // a new document gets one with version and encoding.
    pugi::xml_node deklarace = dokument.first_child();
    if (deklarace.type() != pugi::node_declaration) {
        deklarace = dokument.prepend_child(pugi::node_declaration);
        deklarace.append_attribute("version").set_value("1.0");
        deklarace.append_attribute("encoding").set_value("utf-8");
    }
    pugi::xml_node koren = dokument.child("rychlaVolba");
    if (!koren)
        koren = dokument.append_child("rychlaVolba");
    pugi::xml_node u = uzivatelskyUzel(koren, uzivatel);
    if (u) {
        // Only this user's children are removed; the element with its id, and every other user,
        // stay as they were.
        while (u.first_child())
            u.remove_child(u.first_child());
    } else {
        u = koren.append_child("uzivatel");
        u.append_attribute("id").set_value(uzivatel);
    }
    pugi::xml_node rozmer = u.append_child("rozmerPanelu");
    rozmer.append_attribute("sloupcu").set_value(rozlozeni.sloupcu);
    rozmer.append_attribute("radku").set_value(rozlozeni.radku);
    for (const TlacitkoRychleVolby& b : rozlozeni.tlacitka) {
        pugi::xml_node t = u.append_child("tlacitko");
        pugi::xml_node detail = t.append_child("detail");
        detail.append_attribute("name").set_value(b.Name.toUtf8().constData());
        detail.append_attribute("popis").set_value(b.Popis.toUtf8().constData());
        detail.append_attribute("ukon").set_value(b.Ukon);
        detail.append_attribute("kategorie").set_value(b.KategorieCeniku);
        pugi::xml_node m = t.append_child("rozmer");
        // Written back from 1, matching the minus one in nacist.
        m.append_attribute("sloupec").set_value(b.sloupec + 1);
        m.append_attribute("radek").set_value(b.radek + 1);
        m.append_attribute("sirka").set_value(b.sirka);
        m.append_attribute("vyska").set_value(b.vyska);
        pugi::xml_node barva = t.append_child("barva");
        // nacist does not read these colour elements; it takes the colours from its barvy
        // argument.
        zapsatBarvy(barva.append_child("vychozi"), b.Barva.Background.Normal, b.Barva.Font.Normal);
        zapsatBarvy(barva.append_child("vybrano"), b.Barva.Background.Selected, b.Barva.Font.Selected);
    }

    Zapisovac zapisovac;
    dokument.save(zapisovac, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    QByteArray bajty;
    // The extra sixteenth leaves room for the inserted carriage returns.
    bajty.reserve(static_cast<qsizetype>(zapisovac.text.size() * 17 / 16));
    // Each '\n' is preceded by '\r', so every line ends in CRLF.
    for (const char c : zapisovac.text) {
        if (c == '\n')
            bajty.append('\r');
        bajty.append(c);
    }
    // writeFileSafely gets m_chyba to fill, and its result is the result of ulozit.
    return settings::writeFileSafely(m_cesta, bajty, &m_chyba);
}

} // namespace documents
