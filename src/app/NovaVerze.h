#pragma once

#include <QString>

#include <functional>

namespace app {

// The update hand-off: the folder "NovaVerze" of the program folder may hold a
// downloaded new version described by "Aktualizace.xml". Creating the object
// clears the leftovers of an installation (first argument "novaVerze") and
// checks whether an update is ready to install.
class NovaVerze
{
public:
    using Log = std::function<void(const QString&)>;

    NovaVerze(const QString& programDir, bool novaVerzeArgument, Log log = {});

    // The ready check: true when the descriptor says readyToInstall="1" and
    // names an installer that is a regular file inside the folder "NovaVerze".
    bool kontrola();

    bool pripraveno() const { return m_pripraveno; }
    QString soubor() const { return m_soubor; }
    QString parametry() const { return m_parametry; }
    QString slozka() const;

    // Starts the installer (with its parameters) detached from this process;
    // false with the system's reason in chyba when it cannot be started.
    bool spustit(QString* chyba = nullptr) const;

private:
    void uklid();

    QString m_slozkaProgramu;
    Log m_log;
    bool m_pripraveno = false;
    QString m_soubor;
    QString m_parametry;
};

} // namespace app
