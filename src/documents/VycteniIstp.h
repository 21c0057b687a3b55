#pragma once

#include "documents/IstpBrowserClient.h"
#include "documents/IstpBrowserProtocol.h"

#include <QObject>
#include <QString>

#include <functional>

namespace db {
class Firebird;
}
namespace settings {
class DataModul;
}

namespace documents {

// "Vyčíst": takes over the vehicle of the inspection page that the station
// application's browser shows. vyctiData() asks the browser to save its page;
// when it has, the page is read, the vehicle found or created, and finished()
// reports the result. One reading runs at a time.
//
// A window shows its busy window after vyctiData() returned true and offers
// "Zrušit", which calls zrusit(): the browser's answer can take long or never
// come, and the program must not wait for it without end.
class VycteniIstp : public QObject
{
    Q_OBJECT
public:
    VycteniIstp(db::Firebird& firebird, const settings::DataModul& dataModul, QObject* parent = nullptr);

    void nastavitVolby(const istp::BrowserOptions& volby) { m_volby = volby; }
    const istp::BrowserOptions& volby() const { return m_volby; }

    // Called before the database is used for the answer (the main window's
    // ReConn); by default the connection is checked and silently re-opened.
    void nastavitReConn(std::function<void()> reConn) { m_reConn = std::move(reConn); }

    // Asks the browser to save its page. False at once when no browser
    // listens; then no signal follows. Clears msgCompleted().
    bool vyctiData();

    // Stops waiting for the browser; no signal follows.
    void zrusit();

    bool bezi() const { return m_klient.isBusy(); }

    // The result of the last reading: completed, the vehicle id (0: none),
    // the protocol number read, and the database's message when the vehicle
    // could not be found or stored.
    bool msgCompleted() const { return m_dokonceno; }
    int msgVozidloID() const { return m_vozidloId; }
    QString msgProtokol() const { return m_protokol; }
    QString chyba() const { return m_chyba; }

signals:
    // The browser saved its page and it was read: ok when a vehicle id is
    // known. Without one the window reports "Vyčtení IS TP se nezdařilo.".
    void dokonceno(bool ok);
    // No page came: the browser reported an error, went away or did not
    // answer in time. msgCompleted() is true and msgVozidloID() 0; for the
    // operator it is the same "Vyčtení IS TP se nezdařilo.", the reason is
    // for the developer log (where it is written already).
    void selhalo(const QString& reason);

private:
    void poUlozeniStranky();
    void poSelhani(const QString& reason);
    void zapis(const QString& text) const;

    db::Firebird& m_firebird;
    const settings::DataModul& m_dataModul;
    istp::BrowserOptions m_volby;
    std::function<void()> m_reConn;
    IstpBrowserClient m_klient;
    QString m_cestaLadeni;
    bool m_dokonceno = false;
    int m_vozidloId = 0;
    QString m_protokol;
    QString m_chyba;
};

} // namespace documents
