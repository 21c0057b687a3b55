#pragma once

#include <QString>

namespace setup {

// The "Ping" of the terminal page: does the terminal's address answer?
//
// One ICMP echo request goes through an unprivileged ICMP socket
// (SOCK_DGRAM, IPPROTO_ICMP), which Linux grants to the groups of
// net.ipv4.ping_group_range; no raw socket, no set-uid helper, no shell.
// Where the system refuses such a socket, a TCP connect to the terminal's
// port stands in: a terminal that accepts it, or refuses it actively, is
// there.
class DostupnostTerminalu
{
public:
    enum class Vysledek { Odpovida, Neodpovida, ChybaAdresy };

    struct Odpoved
    {
        Vysledek vysledek = Vysledek::Neodpovida;
        QString chyba; // ChybaAdresy: the resolver's text
    };

    static constexpr int kCasovyLimitMs = 500;

    static Odpoved overit(const QString& adresa, int port, int casovyLimitMs = kCasovyLimitMs);
};

} // namespace setup
