#pragma once

#include "documents/SubjektAres.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;


namespace documents {

// The look-up of a subject in the business register ARES by its IČO.
//
// The endpoint is a setting (Nastaveni::AresUrl). Today's REST service is
// asked with an HTTPS GET of the endpoint followed by the IČO padded to
// eight digits, and answers JSON; an endpoint whose path ends in ".cgi" is
// the former standard-data service, asked with "?ico=" + the IČO and read
// line by line as its XML.
//
// The request never blocks: vyhledat() returns at once and one of the two
// signals follows, unless zrusit() was called. Nothing is waited for longer
// than the time-out without a byte moving, from the connect on (10 s).
class VycteniDatARES : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCasovyLimitMs = 10000;
    // The most of an answer that is read; a register's answer is a few kB.
    static constexpr qint64 kMaxDelkaOdpovedi = 1024 * 1024;

    // adresa: the endpoint (settings::Nastaveni::AresUrl).
    explicit VycteniDatARES(const QString& adresa, QObject* parent = nullptr);

    void setAdresa(const QString& adresa) { m_adresa = adresa; }
    QString adresa() const { return m_adresa; }
    void setCasovyLimit(int ms) { m_casovyLimitMs = ms; }

    // Whether an endpoint is the former XML service.
    static bool jeXmlSluzba(const QString& adresa);
    // The address asked for an IČO; empty when the IČO cannot be asked
    // (the REST service takes one to eight digits).
    static QUrl adresaDotazu(const QString& adresa, const QString& ico);

    // Starts a look-up; one that is running is dropped first.
    void vyhledat(const QString& AICO);
    // Drops the running look-up; no signal follows.
    void zrusit();
    bool isBusy() const { return m_odpoved != nullptr; }

signals:
    // The register answered: found (zakaznik.active_ > 0) or no such subject
    // (status 404 or 400, or an IČO that cannot be asked).
    void nalezeno(const documents::SubjektAres& subjekt);
    // No answer: the connection failed, the time-out ran out, the server
    // reported a fault of its own, or the answer could not be read.
    void selhalo(const QString& duvod);

private:
    void dokonceno(QNetworkReply* odpoved, bool xml);

    QNetworkAccessManager* m_sit;
    QPointer<QNetworkReply> m_odpoved;
    QString m_adresa;
    int m_casovyLimitMs = kCasovyLimitMs;
};

} // namespace documents
