/*
 * Looks up a subject in the ARES register by its ICO over HTTP and reports through the nalezeno or
 * selhalo signal. It uses either the XML service (an address ending in .cgi) or the JSON one.
 * vyhledat cancels any previous request through zrusit, and m_odpoved marks the current reply,
 * which dokonceno checks before reading it. Replies are bounded in time and in length.
 */
#include "documents/VycteniDatARES.h"

#include "documents/OdpovedAres.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace documents {

namespace {

// Marks a reply aborted for its length rather than for the time-out.
const char* const kPrilisDlouha = "orvixPrilisDlouha";

// An empty text passes; adresaDotazu rejects empty numbers before calling this.
bool jenCislice(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

VycteniDatARES::VycteniDatARES(const QString& adresa, QObject* parent)
    : QObject(parent)
    , m_sit(new QNetworkAccessManager(this))
    , m_adresa(adresa)
{
}

bool VycteniDatARES::jeXmlSluzba(const QString& adresa)
{
    return QUrl(adresa).path().endsWith(QLatin1String(".cgi"));
}

QUrl VycteniDatARES::adresaDotazu(const QString& adresa, const QString& ico)
{
    QUrl url(adresa);
    if (jeXmlSluzba(adresa)) {
        // The XML service gets the ICO as a query item, as typed, without the digit check.
        QUrlQuery dotaz;
        dotaz.addQueryItem(QStringLiteral("ico"), QString::fromLatin1(QUrl::toPercentEncoding(ico)));
        url.setQuery(dotaz);
        return url;
    }
    const QString cislo = ico.trimmed();
    // The JSON service takes up to eight digits, padded: "12345" becomes the path segment
    // "00012345". More digits or any other character give an empty URL.
    if (cislo.isEmpty() || cislo.size() > 8 || !jenCislice(cislo))
        return QUrl();
    QString cesta = url.path();
    if (!cesta.endsWith(u'/'))
        cesta += u'/';
    url.setPath(cesta + cislo.rightJustified(8, u'0'));
    return url;
}

void VycteniDatARES::vyhledat(const QString& AICO)
{
    zrusit();
    const bool xml = jeXmlSluzba(m_adresa);
    const QUrl url = adresaDotazu(m_adresa, AICO);
    if (url.isEmpty()) {
        // Not a number the register could hold: no such subject, said as
        // asynchronously as an answer would be.
        QTimer::singleShot(0, this, [this] { emit nalezeno(SubjektAres{}); });
        return;
    }
    QNetworkRequest pozadavek(url);
    pozadavek.setTransferTimeout(m_casovyLimitMs);
    pozadavek.setRawHeader("Accept", xml ? "text/xml" : "application/json");
    QNetworkReply* odpoved = m_sit->get(pozadavek);
    m_odpoved = odpoved;
    connect(odpoved, &QNetworkReply::downloadProgress, odpoved, [odpoved](qint64 prijato, qint64) {
        // Checked as data arrives, so an oversized reply is cut off before it is read whole; the
        // property tells dokonceno why the reply was aborted.
        if (prijato > kMaxDelkaOdpovedi) {
            odpoved->setProperty(kPrilisDlouha, true);
            odpoved->abort();
        }
    });
    connect(odpoved, &QNetworkReply::finished, this, [this, odpoved, xml] { dokonceno(odpoved, xml); });
}

void VycteniDatARES::zrusit()
{
    if (QNetworkReply* odpoved = m_odpoved) {
        m_odpoved = nullptr;
        // Cut off from this object before the abort; dokonceno's own check of m_odpoved also drops
        // a stale reply.
        odpoved->disconnect(this);
        odpoved->abort();
        odpoved->deleteLater();
    }
}

void VycteniDatARES::dokonceno(QNetworkReply* odpoved, bool xml)
{
    // Freed on every path, including replies superseded by a newer request, which return here
    // unread.
    odpoved->deleteLater();
    if (odpoved != m_odpoved)
        return;
    m_odpoved = nullptr;

    const int status = odpoved->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // 400 and 404 mean there is no such subject, reported as an empty find rather than a failure.
    if (status == 404 || status == 400) {
        emit nalezeno(SubjektAres{});
        return;
    }
    if (odpoved->property(kPrilisDlouha).toBool()) {
        emit selhalo(QStringLiteral("Odpověď registru ARES je příliš dlouhá."));
        return;
    }
    // The transfer time-out aborts the reply as a cancellation.
    if (odpoved->error() == QNetworkReply::OperationCanceledError || odpoved->error() == QNetworkReply::TimeoutError) {
        emit selhalo(QStringLiteral("Registr ARES neodpověděl včas."));
        return;
    }
    if (odpoved->error() != QNetworkReply::NoError || status != 200) {
        emit selhalo(odpoved->errorString());
        return;
    }
    const QByteArray telo = odpoved->readAll();
    if (xml) {
        // The XML answer is emitted whatever zXml makes of it; only the JSON answer can fail to
        // parse.
        emit nalezeno(OdpovedAres::zXml(telo));
        return;
    }
    if (const auto subjekt = OdpovedAres::zJson(telo))
        emit nalezeno(*subjekt);
    else
        emit selhalo(QStringLiteral("Odpověď registru ARES nelze přečíst."));
}

} // namespace documents
