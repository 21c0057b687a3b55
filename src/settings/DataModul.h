#pragma once

#include "settings/Nastaveni.h"

#include <QString>

namespace settings {

// Owner of the settings record, the configuration file "Orvix-Vaduvod Setup.xml"
// of the program folder, the application log and the developer logs.
class DataModul
{
public:
    // programDir: the program folder (common::programDir() in the program).
    explicit DataModul(const QString& programDir);

    Nastaveni& nastaveni() { return m_nastaveni; }
    const Nastaveni& nastaveni() const { return m_nastaveni; }

    // The screen's work area and the system window colour, used for defaults.
    void setWorkArea(int width, int height);
    void setSystemWindowColor(std::uint32_t color);

    QString configPath() const;
    QString appLogPath() const;

    // Resets the record to its defaults and reads the file; false when it does not exist.
    bool load();

    // Writes one node group ("velikostOkna", "dodavatel", "posledniPrihlaseni")
    // into the file, leaving everything else of the file as it is.
    void saveNode(const QString& node);

    // The write of the settings window: the database tab and the appearance tab
    // are written only when shown; printers and payment logs always.
    void saveSettingsWindow(bool databaseTabShown, bool appearanceTabShown);

    // One line of a log: an empty path is the application log.
    void zapisLog(const QString& path, const QString& text, bool timestamp = true) const;
    // One line of today's developer log, written only when VyvojovyLog is on.
    void ladeni(const QString& text) const;

private:
    QString m_programDir;
    Nastaveni m_nastaveni;
    int m_workWidth = 1024;
    int m_workHeight = 768;
    std::uint32_t m_systemWindowColor = 16777215;
};

} // namespace settings
