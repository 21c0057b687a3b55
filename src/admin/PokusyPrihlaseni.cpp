/*
 * Counts consecutive failed logins and derives the wait before the next check from that count and
 * the clock time of the last failure.
 */
#include "admin/PokusyPrihlaseni.h"

#include <chrono>

namespace admin {

PokusyPrihlaseni::PokusyPrihlaseni(Hodiny hodiny)
    : m_hodiny(std::move(hodiny))
{
    if (!m_hodiny) {
        m_hodiny = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    }
}

qint64 PokusyPrihlaseni::cekani() const
{
    if (m_neuspechu < kBezCekani)
        return 0;
    qint64 ms = kPrvniCekaniMs;
    // Each failure beyond kBezCekani doubles the wait: 3 failures give 1 s, 4 give 2 s, 5 give 4
    // s, and from 8 on the 32 s step is capped at 30 s.
    for (int i = kBezCekani; i < m_neuspechu && ms < kNejdelsiCekaniMs; ++i)
        ms *= 2;
    return qMin(ms, kNejdelsiCekaniMs);
}

qint64 PokusyPrihlaseni::zbyva() const
{
    const qint64 konec = m_posledniNeuspech + cekani();
    // Clamped at zero once the wait has fully passed.
    return qMax<qint64>(0, konec - m_hodiny());
}

void PokusyPrihlaseni::neuspech()
{
    ++m_neuspechu;
    m_posledniNeuspech = m_hodiny();
}

void PokusyPrihlaseni::uspech()
{
    m_neuspechu = 0;
    m_posledniNeuspech = 0;
}

} // namespace admin
