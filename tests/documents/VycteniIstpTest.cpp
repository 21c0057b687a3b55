/*
 * Tests VycteniIstp, which asks a browser over a local socket to write the open vehicle page into
 * an exchange file, then parses it, stores the vehicle and reports through the dokonceno or
 * selhalo signal. istpsim, started by IstpsimLauncher, plays the browser with a fixture page and
 * flags for silence, errors or no writing. The fixture gives the reader a temporary program
 * directory with its DataModul, a socket path, Web.txt as the exchange file and a 5000 ms timeout.
 * Signal spies record the outcome. vyctiData only starts a reading, so tests wait on the spies for
 * the result.
 */
#include "IstpStation.h"

#include "documents/VycteniIstp.h"

#include "settings/DataModul.h"
#include "support/IstpsimLauncher.h"
#include "support/TempProgramDir.h"

#include "common/TextEncoding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using documents::VycteniIstp;

namespace {

// The reading as the new-document window drives it, with istpsim as the
// station application's browser.
class VycteniIstpTest : public IstpStation
{
protected:
    // Members are built in declaration order, so m_dir exists before m_modul and m_vycteni use its
    // path.
    VycteniIstpTest()
        : m_modul(m_dir.path())
        , m_vycteni(firebird(), m_modul)
    {
        // Options: the browser's socket path, the exchange file, and the timeout in milliseconds.
        m_vycteni.nastavitVolby({m_browser.socketPath(), m_dir.file(QStringLiteral("Web.txt")), 5000});
    }

    // Changes only the timeout and keeps the other options.
    void setTimeout(int ms)
    {
        documents::istp::BrowserOptions options = m_vycteni.volby();
        options.timeoutMs = ms;
        m_vycteni.nastavitVolby(options);
    }

    // The application log is written in Windows-1250 and decoded here for comparison.
    QString appLog() const { return common::fromWin1250(m_dir.read(QStringLiteral("Orvix-Vaduvod.log"))); }
    QString devLog() const
    {
        QFile file(m_modul.cestaLadeni());
        // A developer log that was never created reads as an empty string.
        return file.open(QIODevice::ReadOnly) ? common::fromWin1250(file.readAll()) : QString();
    }

    testsupport::TempProgramDir m_dir;
    settings::DataModul m_modul;
    testsupport::IstpsimLauncher m_browser;
    VycteniIstp m_vycteni;
    // The spies connect when built, so they must be declared after m_vycteni.
    QSignalSpy m_finished{&m_vycteni, &VycteniIstp::dokonceno};
    QSignalSpy m_failed{&m_vycteni, &VycteniIstp::selhalo};
};

TEST_F(VycteniIstpTest, TheBrowsersPageGivesVehicleAndProtocol)
{
    // The page is sent in cp1250 to exercise the reader's decoding.
    ASSERT_TRUE(m_browser.start(fixture("istp-vozidlo.html"), {"--encoding", "cp1250"}));
    int reConn = 0;
    m_vycteni.nastavitReConn([&reConn] { ++reConn; });

    // true means the request was sent. The result arrives later through the event loop, which
    // wait() runs.
    ASSERT_TRUE(m_vycteni.vyctiData());
    // Not completed until the answer has been processed.
    EXPECT_FALSE(m_vycteni.msgCompleted());
    ASSERT_TRUE(m_finished.wait(5000)) << qPrintable(m_browser.log());
    EXPECT_EQ(m_finished.at(0).at(0).toBool(), true);
    EXPECT_TRUE(m_failed.isEmpty());
    EXPECT_TRUE(m_vycteni.msgCompleted());
    // The fixture page is the vehicle stored as id 1.
    EXPECT_EQ(m_vycteni.msgVozidloID(), 1);
    EXPECT_EQ(m_vycteni.msgProtokol(), "3712-2600101");
    // The reConn callback ran once for the one reading.
    EXPECT_EQ(reConn, 1);

    // Without the developer log the lines of the request go to the application log.
    EXPECT_TRUE(appLog().contains(QString::fromUtf8("Prohlížeč požádán o odeslání dat vozidla")));
    EXPECT_FALSE(appLog().contains(QString::fromUtf8("Vyčtení vozidla z ISTP")));
    // VyvojovyLog is off by default, so no developer log file is created.
    EXPECT_FALSE(QFile::exists(m_modul.cestaLadeni()));
}

TEST_F(VycteniIstpTest, WithoutABrowserTheAnswerIsFalseAtOnce)
{
    // With the developer log on, the "not found" lines can be checked.
    m_modul.nastaveni().VyvojovyLog = true;
    // A long timeout shows that the false answer does not come from waiting.
    setTimeout(30000);
    // No socket at all, then a file left where the socket was.
    for (bool leftover : {false, true}) {
        if (leftover)
            m_dir.write(QStringLiteral("socket"), "x");
        documents::istp::BrowserOptions options = m_vycteni.volby();
        options.socketPath = m_dir.file(QStringLiteral("socket"));
        m_vycteni.nastavitVolby(options);

        QElapsedTimer timer;
        timer.start();
        // With no usable socket the request fails at once, and no signal follows.
        EXPECT_FALSE(m_vycteni.vyctiData());
        EXPECT_LT(timer.elapsed(), 1000);
        EXPECT_FALSE(m_vycteni.bezi());
    }
    // Gives any queued signal time to arrive before checking that none did.
    QTest::qWait(100);
    EXPECT_TRUE(m_finished.isEmpty());
    EXPECT_TRUE(m_failed.isEmpty());

    const QStringList lines = devLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Each of the two attempts writes three lines.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(" Vyčtení vozidla z ISTP")));
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8(" Prohlížeč TfrmInetView nenalezen")));
    EXPECT_TRUE(lines[2].endsWith(QString::fromUtf8(" Prohlížeč TfrmEdgeView nenalezen")));
    // The "not found" lines go only to the developer log.
    EXPECT_FALSE(appLog().contains(QString::fromUtf8("nenalezen")));
}

// One failing browser: istpsim arguments, reader timeout, whether the test ends the browser
// itself, and the text expected in the failure reason.
struct Failure
{
    const char* what;
    QStringList arguments;
    int timeoutMs;
    bool browserEnds;
    const char* reason;
};

class FailureCases : public VycteniIstpTest, public ::testing::WithParamInterface<Failure>
{
};

// Each case must end with selhalo, a completed reading without a vehicle, and the reason also in
// the developer log.
TEST_P(FailureCases, EndWithoutAVehicle)
{
    const Failure& c = GetParam();
    m_modul.nastaveni().VyvojovyLog = true;
    setTimeout(c.timeoutMs);
    ASSERT_TRUE(m_browser.start(fixture("istp-vozidlo.html"), c.arguments));

    ASSERT_TRUE(m_vycteni.vyctiData());
    if (c.browserEnds) {
        // Lets the request reach the browser before it is stopped.
        QTest::qWait(200);
        m_browser.stop();
    }
    ASSERT_TRUE(m_failed.wait(5000));
    const QString reason = m_failed.at(0).at(0).toString();
    EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << qPrintable(reason);
    EXPECT_TRUE(m_finished.isEmpty());
    // A failed reading still counts as completed, with vehicle id 0.
    EXPECT_TRUE(m_vycteni.msgCompleted());
    EXPECT_EQ(m_vycteni.msgVozidloID(), 0);
    EXPECT_FALSE(m_vycteni.bezi());
    EXPECT_TRUE(devLog().contains(reason));
}

// In browser_ends the timeout is 0. The zrusit test shows that a reading with timeout 0 is still
// running after 200 ms, so the failure here comes from the browser closing.
const Failure kFailures[] = {
    {"no_answer", {"--no-answer"}, 300, false, "Prohlížeč neodpověděl do 1 s."},
    {"error_answer", {"--error", "Stránka vozidla není otevřena"}, 5000, false,
     "Prohlížeč hlásí chybu: Stránka vozidla není otevřena"},
    {"browser_ends", {"--no-answer"}, 0, true, "Prohlížeč ukončil spojení bez odpovědi."},
};

// Each instance is named by its what field.
INSTANTIATE_TEST_SUITE_P(Browser, FailureCases, ::testing::ValuesIn(kFailures),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

// Cancelling a waiting reading sends no signal, and a later reading works normally.
TEST_F(VycteniIstpTest, ZrusitStopsTheWaitAndTheBrowserCanBeAskedAgain)
{
    setTimeout(0);
    // Timeout 0 and a silent browser keep the reading running until zrusit.
    ASSERT_TRUE(m_browser.start(fixture("istp-vozidlo.html"), {"--no-answer"}));
    ASSERT_TRUE(m_vycteni.vyctiData());
    QTest::qWait(200);
    EXPECT_TRUE(m_vycteni.bezi());
    m_vycteni.zrusit();
    EXPECT_FALSE(m_vycteni.bezi());
    QTest::qWait(300);
    EXPECT_TRUE(m_finished.isEmpty());
    EXPECT_TRUE(m_failed.isEmpty());

    // A fresh browser that answers normally.
    m_browser.stop();
    ASSERT_TRUE(m_browser.start(fixture("istp-vozidlo.html")));
    ASSERT_TRUE(m_vycteni.vyctiData());
    ASSERT_TRUE(m_finished.wait(5000));
    EXPECT_EQ(m_vycteni.msgVozidloID(), 1);
}

// "READY" without a new page must not read the page of the vehicle before.
TEST_F(VycteniIstpTest, AnOldExchangeFileIsNeverRead)
{
    // Web.txt is filled beforehand with a complete earlier page, and the browser is told not to
    // write a new one.
    QFile page(fixture("istp-vozidlo.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    m_dir.write(QStringLiteral("Web.txt"), "<URL>u</URL>" + page.readAll());
    ASSERT_TRUE(m_browser.start(fixture("istp-vozidlo.html"), {"--no-write"}));

    ASSERT_TRUE(m_vycteni.vyctiData());
    ASSERT_TRUE(m_finished.wait(5000));
    // The reading finishes unsuccessfully instead of taking the earlier page's vehicle.
    EXPECT_EQ(m_finished.at(0).at(0).toBool(), false);
    EXPECT_EQ(m_vycteni.msgVozidloID(), 0);
}

TEST_F(VycteniIstpTest, ADatabaseErrorEndsWithoutAVehicleAndSaysWhy)
{
    // The 16-character registration number makes storing the vehicle fail. The protocol number
    // still comes from the page.
    const QString page = m_dir.write(QStringLiteral("stranka.html"),
                                     "<input name=\"ctl00$ContextPlaceHld$txtRegNo\" value=\"ABCDEFGHIJKLMNOP\">"
                                     "<input name=\"ctl00$ContextPlaceHld$protocolNumber\" value=\"3712-1\">");
    ASSERT_TRUE(m_browser.start(page));

    ASSERT_TRUE(m_vycteni.vyctiData());
    ASSERT_TRUE(m_finished.wait(5000));
    // A database error ends through dokonceno(false), not through selhalo.
    EXPECT_EQ(m_finished.at(0).at(0).toBool(), false);
    EXPECT_EQ(m_vycteni.msgVozidloID(), 0);
    EXPECT_EQ(m_vycteni.msgProtokol(), "3712-1");
    // chyba() holds the reason for the failed storing.
    EXPECT_FALSE(m_vycteni.chyba().isEmpty());
}

} // namespace

// The QCoreApplication must exist before the tests run, because the signal waits need an event
// loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
