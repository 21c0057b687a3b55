/*
 * Tests the ARES look-up and the composition of a customer from a registered address, using a
 * LocalHttpServer with canned answers on the REST path and on the older XML path. initTestCase
 * registers one answer per eight-digit ICO. zeptat starts one look-up on a VycteniDatARES and
 * waits for its nalezeno or selhalo signal. The data-driven slots compare the result flattened by
 * popis. The remaining slots cover timeouts, server faults, refused connections, how the request
 * URL is built, and cancellation.
 */
#include "documents/OdpovedAres.h"
#include "documents/VycteniDatARES.h"

#include "settings/Nastaveni.h"
#include "support/LocalHttpServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using documents::Customer;
using documents::OdpovedAres;
using documents::SubjektAres;
using documents::VycteniDatARES;
using testsupport::LocalHttpServer;

// Needed together with qRegisterMetaType in initTestCase, so QSignalSpy can hold SubjektAres and
// zeptat can take it back with value<SubjektAres>().
Q_DECLARE_METATYPE(documents::SubjektAres)

namespace {

const QString kRest = QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/");
const QString kXml = QStringLiteral("/cgi-bin/ares/darv_std.cgi");

// A missing fixture file ends the whole test run through qFatal, not just one check.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(ORVIX_DOCUMENTS_FIXTURES "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Flattens a Customer into "name|street|city|postcode|dic|active". A customer with nothing set
// reads as "|||||0".
QString popis(const Customer& c)
{
    return QStringList{c.lastName, c.street, c.city, c.postCode, c.dic, QString::number(c.active_)}.join(u'|');
}

} // namespace

class AresTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void composition_data();
    void composition();
    void answers_data();
    void answers();
    void timeOutAndServerFault();
    void icoOfTheRequest();
    void cancelledLookUpSignalsNothing();

private:
    // Runs one look-up and waits for its signal: the subject, or the failure.
    std::pair<std::optional<SubjektAres>, QString> zeptat(VycteniDatARES& ares, const QString& ico);

    // One server for all slots; its routes are registered once in initTestCase.
    LocalHttpServer m_server;
};

void AresTest::initTestCase()
{
    qRegisterMetaType<SubjektAres>();
    // Routes use the eight-digit form of an ICO, because shorter input is padded with leading
    // zeros, for example "19" is asked as 00000019.
    m_server.serve(kRest + QStringLiteral("26168685"), {200, "application/json", fixture("ares-26168685.json")});
    m_server.serve(kRest + QStringLiteral("08697124"), {200, "application/json", fixture("ares-08697124.json")});
    m_server.serve(kRest + QStringLiteral("00000019"), {404, "application/json", fixture("ares-nenalezeno.json")});
    // The route that timeOutAndServerFault and cancelledLookUpSignalsNothing expect never to
    // answer.
    m_server.serve(kRest + QStringLiteral("00000060"), {200, "application/json", {}, 0, true});
    m_server.serve(kRest + QStringLiteral("00000001"), {500, "text/plain", "fault"});
    // A 200 status whose body is HTML rather than JSON must be reported as unreadable.
    m_server.serve(kRest + QStringLiteral("25596641"), {200, "application/json", "<html>maintenance</html>"});
    m_server.serve(kXml + QStringLiteral("?ico=26168685"), {200, "text/xml", fixture("ares-darv-std.xml")});
    // An XML answer with zero records must count as "not found", not as a failure.
    m_server.serve(kXml + QStringLiteral("?ico=00000019"), {200, "text/xml",
                                                            "<are:Odpoved>\n<are:Pocet_zaznamu>0</are:Pocet_zaznamu>\n"});
}

void AresTest::composition_data()
{
    QTest::addColumn<QString>("ulice");
    QTest::addColumn<QString>("domovni");
    QTest::addColumn<QString>("orientacni");
    QTest::addColumn<QString>("obec");
    QTest::addColumn<QString>("cast");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("city");

    // A part that already holds the municipality name is used as the city on its own. A different
    // part is joined as "obec-cast", for example Praha and Chodov give "Praha-Chodov". An
    // orientation number is added after a slash.
    QTest::newRow("part holds the municipality") << "Türkova" << "2319" << "" << "Praha" << "Praha 4"
                                                 << "Türkova 2319" << "Praha 4";
    QTest::newRow("another part") << "Türkova" << "2319" << "5" << "Praha" << "Chodov" << "Türkova 2319/5"
                                  << "Praha-Chodov";
    QTest::newRow("orientation with letter") << "Dlouhá" << "12" << "3a" << "Brno" << "" << "Dlouhá 12/3a" << "Brno";
    // With no street, the street is made from the part name and the house number, and the part
    // becomes the city.
    QTest::newRow("no street") << "" << "1" << "" << "Lipová" << "Horní Lipová" << "Horní Lipová 1"
                               << "Horní Lipová";
    QTest::newRow("nothing but a name") << "" << "" << "" << "" << "" << "" << "";
}

void AresTest::composition()
{
    QFETCH(QString, ulice);
    QFETCH(QString, domovni);
    QFETCH(QString, orientacni);
    QFETCH(QString, obec);
    QFETCH(QString, cast);
    // The postcode is passed in fixed and must come out unchanged in every row.
    OdpovedAres::Sidlo sidlo{ulice, domovni, orientacni, obec, cast, QStringLiteral("60200")};
    const Customer c = OdpovedAres::slozit(QStringLiteral("Firma"), sidlo, QStringLiteral("A"), 1);
    QTEST(c.street, "street");
    QTEST(c.city, "city");
    QCOMPARE(c.postCode, QStringLiteral("60200"));
}

void AresTest::answers_data()
{
    QTest::addColumn<QString>("cesta");
    QTest::addColumn<QString>("ico");
    QTest::addColumn<QString>("vysledek");
    QTest::addColumn<QString>("dic");

    // In these rows a missing subject is still a nalezeno signal carrying an empty customer,
    // because answers requires a subject.
    QTest::newRow("found, part of municipality")
        << kRest << "26168685"
        << QString::fromUtf8("Pražská energetická & servisní a.s.|Türkova 2319/5b|Praha-Chodov|14900|A|1")
        << "CZ26168685";
    QTest::newRow("found, no street, no VAT")
        << kRest << "8697124" << QString::fromUtf8("Zemědělské družstvo Lipová|Lipová 1|Lipová|79876|N|1") << "";
    QTest::newRow("404") << kRest << "19" << "|||||0" << "";
    QTest::newRow("not a number") << kRest << "ABC" << "|||||0" << "";
    // The same ICO gives the city "Praha 4" from the XML service but "Praha-Chodov" from REST, and
    // no dic.
    QTest::newRow("old XML service")
        << kXml << "26168685"
        << QString::fromUtf8("Pražská energetická & servisní a.s.|Türkova 2319/5b|Praha 4|14900|A|1") << "";
    QTest::newRow("old XML service, none") << kXml << "00000019" << "|||||0" << "";
}

// Both spies exist before vyhledat is called, so a signal sent during the call is still caught. If
// neither signal comes within 5000 ms the result is "no signal". A failure is checked first, so
// its message wins if both signals were sent.
std::pair<std::optional<SubjektAres>, QString> AresTest::zeptat(VycteniDatARES& ares, const QString& ico)
{
    QSignalSpy nalezeno(&ares, &VycteniDatARES::nalezeno);
    QSignalSpy selhalo(&ares, &VycteniDatARES::selhalo);
    ares.vyhledat(ico);
    if (!QTest::qWaitFor([&] { return nalezeno.count() + selhalo.count() > 0; }, 5000))
        return {std::nullopt, QStringLiteral("no signal")};
    if (!selhalo.isEmpty())
        return {std::nullopt, selhalo.first().first().toString()};
    return {nalezeno.first().first().value<SubjektAres>(), QString()};
}

void AresTest::answers()
{
    QFETCH(QString, cesta);
    QFETCH(QString, ico);
    // Each row builds its own look-up object aimed at the row's path on the local server.
    VycteniDatARES ares(m_server.url(cesta));
    const auto [subjekt, chyba] = zeptat(ares, ico);
    QVERIFY2(subjekt, qPrintable(chyba));
    QTEST(popis(subjekt->zakaznik), "vysledek");
    QTEST(subjekt->dic, "dic");
    // Once the signal has arrived, the object must no longer report itself busy.
    QVERIFY(!ares.isBusy());
}

// A server that accepts and never answers, one that reports a fault of its
// own and one whose answer is no JSON: all three are failures, none is "no
// such subject".
void AresTest::timeOutAndServerFault()
{
    VycteniDatARES ares(m_server.url(kRest));
    // A 300 ms limit together with the 3000 ms bound shows the limit ends the wait, not zeptat's
    // own 5000 ms.
    ares.setCasovyLimit(300);
    QElapsedTimer cas;
    cas.start();
    auto [subjekt, chyba] = zeptat(ares, QStringLiteral("60"));
    QVERIFY(!subjekt);
    QCOMPARE(chyba, QStringLiteral("Registr ARES neodpověděl včas."));
    QVERIFY(cas.elapsed() < 3000);

    std::tie(subjekt, chyba) = zeptat(ares, QStringLiteral("00000001"));
    QVERIFY(!subjekt);
    QVERIFY(!chyba.isEmpty());
    std::tie(subjekt, chyba) = zeptat(ares, QStringLiteral("25596641"));
    QVERIFY(!subjekt);
    QCOMPARE(chyba, QStringLiteral("Odpověď registru ARES nelze přečíst."));

    // Nobody listens: the connection is refused.
    QTcpServer zavreny;
    QVERIFY(zavreny.listen(QHostAddress::LocalHost, 0));
    const quint16 port = zavreny.serverPort();
    zavreny.close();
    ares.setAdresa(QStringLiteral("http://127.0.0.1:%1/rest/").arg(port));
    std::tie(subjekt, chyba) = zeptat(ares, QStringLiteral("26168685"));
    QVERIFY(!subjekt);
    QVERIFY(!chyba.isEmpty());
}

void AresTest::icoOfTheRequest()
{
    // The default AresUrl from a fresh Nastaveni must give the public REST address.
    const QString rest = settings::Nastaveni{}.AresUrl;
    // "123" is padded to 00000123, and surrounding spaces are trimmed before the ICO is added
    // after the base path.
    QCOMPARE(VycteniDatARES::adresaDotazu(rest, QStringLiteral("123")).toString(),
             QStringLiteral("https://ares.gov.cz/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/00000123"));
    QCOMPARE(VycteniDatARES::adresaDotazu(QStringLiteral("https://x.cz/api"), QStringLiteral(" 26168685 ")).toString(),
             QStringLiteral("https://x.cz/api/26168685"));
    // Input that is empty, nine digits long, a path or contains an inner space gives an empty URL.
    for (const char* spatne : {"", "123456789", "../../x", "12 34"})
        QVERIFY2(VycteniDatARES::adresaDotazu(rest, QString::fromLatin1(spatne)).isEmpty(), spatne);
    // The former service takes the text as it is, as one query value.
    QCOMPARE(VycteniDatARES::adresaDotazu(QStringLiteral("http://h/cgi-bin/ares/darv_std.cgi"),
                                          QStringLiteral("1&x=2"))
                 .toString(QUrl::FullyEncoded),
             QStringLiteral("http://h/cgi-bin/ares/darv_std.cgi?ico=1%26x%3D2"));
}

// "60" hits the route that never answers. After zrusit, the 200 ms wait would let a late signal
// show up in the spies, and none may.
void AresTest::cancelledLookUpSignalsNothing()
{
    VycteniDatARES ares(m_server.url(kRest));
    QSignalSpy nalezeno(&ares, &VycteniDatARES::nalezeno);
    QSignalSpy selhalo(&ares, &VycteniDatARES::selhalo);
    ares.vyhledat(QStringLiteral("60"));
    QVERIFY(ares.isBusy());
    QTest::qWait(50);
    ares.zrusit();
    QVERIFY(!ares.isBusy());
    QTest::qWait(200);
    QCOMPARE(nalezeno.count() + selhalo.count(), 0);
}

// The test runs without a GUI; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_GUILESS_MAIN(AresTest)
#include "AresTest.moc"
