#include "documents/VycteniIstp.h"

#include "documents/VozidloIstp.h"
#include "documents/VymennySoubor.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "settings/DataModul.h"

#include <QFile>

namespace documents {

VycteniIstp::VycteniIstp(db::Firebird& firebird, const settings::DataModul& dataModul, QObject* parent)
    : QObject(parent)
    , m_firebird(firebird)
    , m_dataModul(dataModul)
    , m_volby(istp::defaultOptions())
{
    connect(&m_klient, &IstpBrowserClient::pageSaved, this, &VycteniIstp::poUlozeniStranky);
    connect(&m_klient, &IstpBrowserClient::failed, this, &VycteniIstp::poSelhani);
}

bool VycteniIstp::vyctiData()
{
    m_klient.cancel();
    m_dokonceno = false;

    if (m_dataModul.nastaveni().VyvojovyLog) {
        m_cestaLadeni = m_dataModul.cestaLadeni();
        zapis(QStringLiteral("Vyčtení vozidla z ISTP"));
    }

    // A page left from an earlier reading must never stand in for the page
    // the browser is asked for now.
    if (!m_volby.exchangeFile.isEmpty())
        QFile::remove(m_volby.exchangeFile);

    m_klient.setTimeout(m_volby.timeoutMs);
    if (!m_klient.request(m_volby.socketPath, m_volby.exchangeFile)) {
        // One socket stands for both browser windows of the station
        // application, so both are reported missing, as before.
        zapis(QStringLiteral("Prohlížeč TfrmInetView nenalezen"));
        zapis(QStringLiteral("Prohlížeč TfrmEdgeView nenalezen"));
        return false;
    }
    zapis(QStringLiteral("Prohlížeč požádán o odeslání dat vozidla"));
    return true;
}

void VycteniIstp::zrusit()
{
    m_klient.cancel();
}

void VycteniIstp::poUlozeniStranky()
{
    m_vozidloId = 0;
    m_protokol.clear();
    m_chyba.clear();
    if (m_reConn)
        m_reConn();
    else
        m_firebird.checkDBConn(0);

    VyctenaDataOrvix data;
    if (VymennySoubor::vycteniDatOrvix(m_volby.exchangeFile, data)) {
        m_protokol = data.Protokol;
        try {
            m_vozidloId = VozidloIstp(m_firebird).prevzit(data);
        } catch (const db::Error& e) {
            m_vozidloId = 0;
            m_chyba = e.message();
            m_dataModul.ladeni(QStringLiteral("Vyčtení vozidla z ISTP: ") + e.message());
        }
    } else {
        m_dataModul.ladeni(QStringLiteral("Výměnný soubor nelze přečíst: ") + m_volby.exchangeFile);
    }
    m_dokonceno = true;
    emit dokonceno(m_vozidloId > 0);
}

void VycteniIstp::poSelhani(const QString& reason)
{
    m_vozidloId = 0;
    m_protokol.clear();
    m_chyba.clear();
    m_dokonceno = true;
    m_dataModul.ladeni(reason);
    emit selhalo(reason);
}

// The lines of a reading go to the developer log once a reading has set its
// path, otherwise to the application log.
void VycteniIstp::zapis(const QString& text) const
{
    m_dataModul.zapisLog(m_cestaLadeni, text, true);
}

} // namespace documents
