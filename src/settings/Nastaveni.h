#pragma once

#include <QString>

#include <cstdint>

namespace settings {

enum class TypAplikace { appOffline, appEmise, appUctenky };

struct Slozka
{
    QString AppPath;   // program folder with a trailing "/"
    QString LogPath;   // AppPath + "Log/"
};

struct VelikostOkna
{
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
    int WorkWidth = 0;
    int WorkHeight = 0;
};

struct Pismo
{
    QString Name = QStringLiteral("Verdana");
    int Size = 11;
    bool Zmena = false;
};

// Colours are integers in the platform encoding: red in the lowest byte,
// then green, then blue.
struct BarvyStavu
{
    std::uint32_t Normal = 0;
    std::uint32_t Selected = 0;
    std::uint32_t Disabled = 0;
};

struct BarvyMenu
{
    BarvyStavu Background{13612150, 16766389, 12632256};
    BarvyStavu Font{16777215, 0, 8421504};
};

struct BarvyTabulky
{
    std::uint32_t OddRow = 0;     // the system's window background colour (set at start)
    std::uint32_t EvenRow = 16119285;
    std::uint32_t Selected = 65535;
};

struct Barvy
{
    BarvyMenu Menu;
    BarvyTabulky DBGrid;
};

struct Databaze
{
    QString FBClient;
    QString Host = QStringLiteral("localhost");
    quint16 Port = 3050;
    QString UserName = QStringLiteral("SYSDBA");
    QString Password = QStringLiteral("dbsec7x2q");
    QString Charset = QStringLiteral("WIN1250");
    QString Protocol = QStringLiteral("firebird");
    QString Adresar;              // database folder with a trailing separator
    bool Vestavena = false;       // databaze/vestavena = "1": embedded engine, no server
};

struct ZobrazeniPlatba
{
    bool Hotovost = true;
    bool Karta = true;
    bool Faktura = true;
    bool NeuhrazeneFa = false;
};

struct ZobrazeniVydaneDoklady
{
    ZobrazeniPlatba Platba;
    bool Stornovane = true;
};

struct ZobrazeniCenik
{
    bool NeaktivniKategorie = false;
    bool NeaktivniUkony = false;
    bool JiniDodavatele = false;
    bool RozsahProhlidky = false;
};

struct Zobrazeni
{
    ZobrazeniVydaneDoklady VydaneDoklady;
    ZobrazeniCenik Cenik;
};

struct Tisk
{
    int VybratPredTiskem = 1;
    int TiskarnaIdx = 0;
    int SirkaPapiru = 2100;       // tenths of a millimetre; 2100 is A4 width
    QString Tiskarna;
    bool TiskPodkladFa = false;
    bool Tisk2Dokladu = false;
    int PocetKopiiDokladu = 0;
    bool NeprovadetKontroluSirePapiru = false;
};

struct LogPlateb
{
    bool Povoleno = false;
    QString Soubor;
};

// The PDF copy of every print (Vaduvod/archivPdf/@pouzito, @slozka): the
// folder is relative to the program folder unless it is absolute.
struct ArchivPdf
{
    bool Povoleno = true;
    QString Slozka = QStringLiteral("Archiv");
};

// The settings record of the process. Members that share their type's name
// name the type qualified, as the language requires.
struct Nastaveni
{
    TypAplikace Aplikace = TypAplikace::appUctenky;
    settings::Slozka Slozka;
    settings::VelikostOkna VelikostOkna;
    Pismo Font;
    Barvy Color;
    settings::Databaze Databaze;
    QString PosledniUzivatel;
    settings::Zobrazeni Zobrazeni;
    int Dodavatel = 0;
    bool CisloProtokol = false;
    Tisk TiskUctenky;
    Tisk TiskFaktury;
    settings::ArchivPdf ArchivPdf;
    bool KontrolaPlateb = false;
    bool PlatebniTerminal = false;
    LogPlateb LogUspech;
    LogPlateb LogChyba;
    bool VyvojovyLog = false;
    bool AutoSizeGrid = true;
    int CasAktualizace = 60;
    int CasKontrolyPlateb = 60;
    bool DetailLog = false;
    // Address of the folder with the PDF manuals on the maker's download server
    // (Vaduvod/napoveda/@url) and the remote-support program (Vaduvod/vzdalenaPomoc/@program).
    QString NapovedaUrl = QStringLiteral("https://www.orvix.cz/download/uctenky/");
    QString VzdalenaPomoc = QStringLiteral("TeamViewerQS");
    // The author's telephone number named in the fatal error of a failed
    // database upgrade (Vaduvod/podpora/@telefon); empty: the built-in number.
    QString TelefonPodpory;
    // The business register's look-up (Vaduvod/ares/@url): the REST service
    // of the subjects, asked with the IČO appended; an address whose path
    // ends in ".cgi" names the former standard-data XML service.
    QString AresUrl = QStringLiteral("https://ares.gov.cz/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/");
    // "Vyčíst": the exchange file into which the station application's
    // browser saves its page (Vaduvod/istp/@soubor) and the browser's local
    // socket (Vaduvod/istp/@socket); empty means the files in the user's
    // private folder.
    QString IstpSoubor;
    QString IstpSocket;
};

} // namespace settings
