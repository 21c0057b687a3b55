/*
 * Tests three setup services: reading the client library's version, checking whether a terminal
 * answers on a TCP port, and test-connecting to a database. The version cases check both the
 * packed number and the shown triple, including unreadable input. A loopback Listener plays
 * terminals that accept, refuse or stay silent. The connection test uses a real test database in
 * server mode.
 */
#include "setup/DostupnostTerminalu.h"
#include "setup/TestPripojeni.h"
#include "setup/VerzeKlienta.h"

#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using setup::DostupnostTerminalu;
using setup::VerzeKlienta;

TEST(VerzeKlienta, NumbersOfTheLibrarysOwnVersionText)
{
    // hodnota packs the version as major*65536 + minor*256 + patch, so "3.0.11" gives 196608 + 0 +
    // 11 = 196619. Text without a V-number gives 0 and "0.0.0".
    const struct
    {
        const char* text;
        int hodnota;
        const char* zobrazeno;
    } cases[] = {
        {"LI-V3.0.11.33703 Firebird 3.0", 3 * 65536 + 11, "3.0.11"},
        {"WI-V2.5.6.27020 Firebird 2.5", 2 * 65536 + 5 * 256 + 6, "2.5.6"},
        {"LI-V2.5.7.27050 Firebird 2.5", VerzeKlienta::kNejnizsi, "2.5.7"},
        {"Firebird", 0, "0.0.0"},
    };
    for (const auto& c : cases) {
        const VerzeKlienta v = VerzeKlienta::zTextu(QString::fromLatin1(c.text));
        EXPECT_EQ(v.hodnota(), c.hodnota) << c.text;
        EXPECT_EQ(v.text(), QString::fromLatin1(c.zobrazeno)) << c.text;
    }
}

TEST(VerzeKlienta, AskedFromTheLibraryItself)
{
    // Reads the version from the real client library, which must be major 3 or newer and at least
    // kNejnizsi.
    const VerzeKlienta klient = VerzeKlienta::zKnihovny(testsupport::TestDatabase::clientLibrary());
    EXPECT_GE(klient.major, 3);
    EXPECT_GE(klient.hodnota(), VerzeKlienta::kNejnizsi);

    testsupport::TempProgramDir dir;
    // A file that is not a library and a path that does not exist both give the zero version
    // rather than an error.
    const QString text = dir.write(QStringLiteral("libfbclient.so"), "not a library");
    EXPECT_EQ(VerzeKlienta::zKnihovny(text).text(), QStringLiteral("0.0.0"));
    EXPECT_EQ(VerzeKlienta::zKnihovny(dir.file(QStringLiteral("missing.so"))).hodnota(), 0);
}

// A listener on a free port of the loopback; closed again with the object.
// One that never accepts and whose queue is full answers no further
// connection: it stands for a terminal that is switched off.
class Listener
{
public:
    // Binding with port 0 lets the kernel choose a free port, which getsockname reads back. When
    // zahlceny is set, three non-blocking connects fill the zero-length backlog, and the 100 ms
    // pause lets them settle before a test probes the port.
    explicit Listener(bool zahlceny = false)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 0);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        for (int i = 0; zahlceny && i < 3; ++i) {
            const int klient = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(klient, reinterpret_cast<sockaddr*>(&a), sizeof a);
            m_klienti.push_back(klient);
        }
        if (zahlceny)
            ::usleep(100 * 1000);
    }
    // The filler clients are closed before the listening socket.
    ~Listener()
    {
        for (const int klient : m_klienti)
            ::close(klient);
        ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::vector<int> m_klienti;
};

TEST(DostupnostTerminalu, AnswersRefusalsAndNamesThatDoNotResolve)
{
    Listener terminal;
    const auto odpovida = DostupnostTerminalu::overit(QStringLiteral("127.0.0.1"), terminal.port());
    EXPECT_EQ(odpovida.vysledek, DostupnostTerminalu::Vysledek::Odpovida);

    // A closed port is still a host that answers.
    const int zavreny = Listener().port();
    EXPECT_EQ(DostupnostTerminalu::overit(QStringLiteral("127.0.0.1"), zavreny).vysledek,
              DostupnostTerminalu::Vysledek::Odpovida);

    // The silent listener is probed with a 300 ms limit. The elapsed-time check shows the call
    // gives up near that limit and does not hang.
    Listener vypnuty(true);
    QElapsedTimer cas;
    cas.start();
    const auto ticho = DostupnostTerminalu::overit(QStringLiteral("127.0.0.1"), vypnuty.port(), 300);
    EXPECT_EQ(ticho.vysledek, DostupnostTerminalu::Vysledek::Neodpovida);
    EXPECT_LT(cas.elapsed(), 2000);

    // Names under .invalid never resolve, so the check must report an address error with a
    // non-empty message.
    const auto jmeno = DostupnostTerminalu::overit(QStringLiteral("terminal.invalid"), 2050);
    EXPECT_EQ(jmeno.vysledek, DostupnostTerminalu::Vysledek::ChybaAdresy);
    EXPECT_FALSE(jmeno.chyba.isEmpty());
}

// The test connects on its own: the reason of a refusal never carries the password.
TEST(TestPripojeni, WrongPasswordFailsWithoutNamingIt)
{
    testsupport::TestDatabase database;
    db::ConnectionParams p = database.params(testsupport::TestDatabase::Mode::Server);
    // The correct parameters must connect before the wrong password is tried, so a failure below
    // comes from the password alone.
    EXPECT_TRUE(setup::TestPripojeni::otestovat(p));

    p.password = QStringLiteral("spatne-heslo-42");
    QString duvod;
    EXPECT_FALSE(setup::TestPripojeni::otestovat(p, &duvod));
    EXPECT_FALSE(duvod.isEmpty());
    EXPECT_FALSE(duvod.contains(p.password));

    // duvod is reused here; only the false result is checked for a missing client library.
    p.clientLibrary = QStringLiteral("/nonexistent/libfbclient.so.2");
    EXPECT_FALSE(setup::TestPripojeni::otestovat(p, &duvod));
}

} // namespace
