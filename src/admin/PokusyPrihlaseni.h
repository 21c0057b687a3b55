#pragma once

#include <QtGlobal>

#include <functional>

namespace admin {

// Failed logins slow down the guessing of passwords: after three failures in
// a row each further attempt is checked only after a delay that doubles from
// 1 s up to 30 s. A successful login starts again from nothing. The clock is
// the caller's, so that the delays can be tested without waiting for them.
class PokusyPrihlaseni
{
public:
    // Milliseconds of a monotonic clock.
    using Hodiny = std::function<qint64()>;

    static constexpr int kBezCekani = 3; // failures that impose no delay yet
    static constexpr qint64 kPrvniCekaniMs = 1000;
    static constexpr qint64 kNejdelsiCekaniMs = 30000;

    // Without a clock of its own it uses the system's monotonic clock.
    explicit PokusyPrihlaseni(Hodiny hodiny = {});

    // The delay the failures so far put before the next check.
    qint64 cekani() const;
    // What is left of it now; 0 when the next attempt may be checked at once.
    qint64 zbyva() const;
    int neuspechu() const { return m_neuspechu; }

    void neuspech();
    void uspech();

private:
    Hodiny m_hodiny;
    int m_neuspechu = 0;
    qint64 m_posledniNeuspech = 0;
};

} // namespace admin
