#pragma once

#include "settings/Nastaveni.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace settings {

class ConfigFile;

// Owner of the settings record, the configuration file "Orvix-Vaduvod Setup.xml"
// of the program folder, the application log and the developer logs.
class DataModul
{
public:
    // programDir: the program folder (common::programDir() in the program).
    // Creates the log folder of the program folder when it is missing.
    explicit DataModul(const QString& programDir);

    Nastaveni& nastaveni() { return m_nastaveni; }
    const Nastaveni& nastaveni() const { return m_nastaveni; }

    // The screen's work area and the system window colour, used for defaults.
    void nastavitPracovniPlochu(int width, int height);
    void nastavitSystemovouBarvuOkna(std::uint32_t color);

    QString cestaKonfigurace() const;
    QString cestaLogu() const;
    // Today's developer log.
    QString cestaLadeni() const;

    // Resets the record to its defaults and reads the file; false when it does
    // not exist or cannot be read (the record then holds the defaults).
    bool nacist();
    // Why the last load failed although the file exists, for the operator
    // ("Konfigurační soubor nelze načíst: přístup odepřen"); empty after a
    // load that succeeded or found no file.
    QString chybaNacteni() const { return m_chybaNacteni; }

    // Writes one node group ("velikostOkna", "dodavatel", "posledniPrihlaseni")
    // into the file, leaving everything else of the file as it is. Nothing is
    // written when the file or its element "Vaduvod" is missing. False (with
    // posledniChyba() and a line in the application log) when the file cannot be
    // read or written; an existing file is never replaced by one it could not read.
    bool ulozitUzel(const QString& node);

    // The write of the settings window: the database tab and the appearance tab
    // are written only when shown; printers and payment logs always. A missing
    // file is created. False (with posledniChyba()) when the file cannot be read or written.
    bool ulozitOknoNastaveni(bool databaseTabShown, bool appearanceTabShown);

    QString posledniChyba() const { return m_posledniChyba; }

    // One line of a log: an empty path is the application log. A log that cannot
    // be opened is skipped: logging never stops the program.
    void zapisLog(const QString& path, const QString& text, bool timestamp = true) const;
    // One line of today's developer log, written only when VyvojovyLog is on.
    void ladeni(const QString& text) const;

private:
    void vychoziHodnoty();
    void zapsatBlok(std::initializer_list<QString> lines) const;
    void nacistZ(ConfigFile& file);
    bool selhalo(const QString& error);

    QString m_slozkaProgramu;
    Nastaveni m_nastaveni;
    int m_sirkaPlochy = 1024;
    int m_vyskaPlochy = 768;
    std::uint32_t m_systemovaBarvaOkna = 16777215;
    QString m_posledniChyba;
    QString m_chybaNacteni;
};

} // namespace settings
