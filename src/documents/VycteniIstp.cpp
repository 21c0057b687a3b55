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
    , m_options(istp::defaultOptions())
{
    connect(&m_client, &IstpBrowserClient::pageSaved, this, &VycteniIstp::onPageSaved);
    connect(&m_client, &IstpBrowserClient::failed, this, &VycteniIstp::onFailed);
}

bool VycteniIstp::vyctiData()
{
    m_client.cancel();
    m_completed = false;

    if (m_dataModul.nastaveni().VyvojovyLog) {
        m_ladeniPath = m_dataModul.ladeniPath();
        zapis(QStringLiteral("Vyčtení vozidla z ISTP"));
    }

    // A page left from an earlier reading must never stand in for the page
    // the browser is asked for now.
    if (!m_options.exchangeFile.isEmpty())
        QFile::remove(m_options.exchangeFile);

    m_client.setTimeout(m_options.timeoutMs);
    if (!m_client.request(m_options.socketPath, m_options.exchangeFile)) {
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
    m_client.cancel();
}

void VycteniIstp::onPageSaved()
{
    m_vozidloId = 0;
    m_protokol.clear();
    m_chyba.clear();
    if (m_reConn)
        m_reConn();
    else
        m_firebird.checkDBConn(0);

    VyctenaDataOrvix data;
    if (VymennySoubor::vycteniDatOrvix(m_options.exchangeFile, data)) {
        m_protokol = data.Protokol;
        try {
            m_vozidloId = VozidloIstp(m_firebird).prevzit(data);
        } catch (const db::Error& e) {
            m_vozidloId = 0;
            m_chyba = e.message();
            m_dataModul.ladeni(QStringLiteral("Vyčtení vozidla z ISTP: ") + e.message());
        }
    } else {
        m_dataModul.ladeni(QStringLiteral("Výměnný soubor nelze přečíst: ") + m_options.exchangeFile);
    }
    m_completed = true;
    emit finished(m_vozidloId > 0);
}

void VycteniIstp::onFailed(const QString& reason)
{
    m_vozidloId = 0;
    m_protokol.clear();
    m_chyba.clear();
    m_completed = true;
    m_dataModul.ladeni(reason);
    emit failed(reason);
}

// The lines of a reading go to the developer log once a reading has set its
// path, otherwise to the application log.
void VycteniIstp::zapis(const QString& text) const
{
    m_dataModul.zapisLog(m_ladeniPath, text, true);
}

} // namespace documents
