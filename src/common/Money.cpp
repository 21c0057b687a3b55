/*
 * Keeps an amount as a 64-bit count of ten-thousandths of a crown and converts only by integer
 * division. parse reads Czech text, scaled and rounded move between decimal places, and the text
 * forms round to hellers. Ties are settled in divRound, or in mulDiv with a 128-bit product.
 */
#include "common/Money.h"

#include <cstdlib>

namespace common {

namespace {

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// q = a / d rounded half to even (d > 0).
std::int64_t divRound(std::int64_t a, std::int64_t d, Money::Rounding mode)
{
    std::int64_t q = a / d;
    std::int64_t r = a % d;
    if (r == 0)
        return q;
    const bool negative = a < 0;
    const std::int64_t twice = 2 * std::llabs(r);
    // A tie steps up with HalfUp and otherwise only when q is odd; the step is away from zero, so
    // with HalfUp -2.5 becomes -3.
    bool up = twice > d;
    if (twice == d)
        up = mode == Money::Rounding::HalfUp || (std::llabs(q) % 2 == 1);
    if (up)
        q += negative ? -1 : 1;
    return q;
}

} // namespace

Money Money::fromScaled(std::int64_t value, int decimals)
{
    return fromUnits(value * pow10(4 - decimals));
}

std::optional<Money> Money::parse(const QString& input)
{
    QString text = input.trimmed();
    if (text.endsWith(QStringLiteral("Kč")))
        text.chop(2);
    // Spaces and non-breaking spaces may stand anywhere, so grouped text such as the toCurrency
    // output parses back.
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0));
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    int pos = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        pos = 1;
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0; // in 1e-8 units for rounding of extra digits
    int fracDigits = 0;
    bool seenSep = false;
    bool anyDigit = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        // Comma and dot both mark decimals; a second one is rejected, so dot-grouped thousands
        // like 1.234,50 fail.
        if (c == u',' || c == u'.') {
            if (seenSep)
                return std::nullopt;
            seenSep = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        anyDigit = true;
        const int d = c.unicode() - '0';
        if (!seenSep) {
            if (whole > 90000000000000LL)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (fracDigits < 8) {
            frac = frac * 10 + d;
            ++fracDigits;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Example: 12,345 gives frac 345, scaled to 34500000, and divRound by 10000 adds 3450 units;
    // 0,00005 is a tie at 5000 and rounds to the even 0.
    frac *= pow10(8 - fracDigits);
    std::int64_t units = whole * kScale + divRound(frac, 10000, Rounding::HalfEven);
    return fromUnits(negative ? -units : units);
}

std::int64_t Money::scaled(int decimals) const
{
    return divRound(m_units, pow10(4 - decimals), Rounding::HalfEven);
}

std::int64_t Money::cents() const
{
    return scaled(2);
}

Money Money::rounded(int decimals, Rounding mode) const
{
    const std::int64_t step = pow10(4 - decimals);
    return fromUnits(divRound(m_units, step, mode) * step);
}

QString Money::toText() const
{
    // Hellers are rounded half up, away from zero; -0,0040 rounds to 0 and prints as 0,00 without
    // a minus.
    const std::int64_t c = divRound(m_units, 100, Rounding::HalfUp);
    const std::int64_t a = std::llabs(c);
    QString s = QString::number(a / 100) + QLatin1Char(',')
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    if (c < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString Money::toCurrency() const
{
    QString text = toText();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Example: 1234567,89 gets spaces at 4 and then at 1, giving 1 234 567,89; firstDigit keeps a
    // space off after the minus.
    for (qsizetype at = comma - 3; at > firstDigit; at -= 3)
        text.insert(at, QChar(0x00A0));
    return text + QStringLiteral(" Kč");
}

QString Money::toDisplay() const
{
    return toText() + QStringLiteral(" Kč");
}

Money Money::mulDiv(std::int64_t n, std::int64_t d) const
{
    // The 128-bit product cannot overflow for 64-bit inputs; ties go to the even quotient as in
    // divRound.
    const __int128 p = static_cast<__int128>(m_units) * n;
    __int128 q = p / d;
    __int128 r = p % d;
    if (r != 0) {
        const __int128 ar = r < 0 ? -r : r;
        const __int128 ad = d < 0 ? -d : d;
        const bool negative = (p < 0) != (d < 0);
        const __int128 aq = q < 0 ? -q : q;
        if (2 * ar > ad || (2 * ar == ad && aq % 2 == 1))
            q += negative ? -1 : 1;
    }
    return fromUnits(static_cast<std::int64_t>(q));
}

VatSplit splitVat(Money priceWithVat, int ratePercent)
{
    // Example: 100,00 at 21 % gives 82,64 without VAT and 17,36 VAT; taking the VAT as the
    // difference keeps the two parts summing to the price.
    const Money without = priceWithVat.mulDiv(100, 100 + ratePercent).rounded(2);
    return {without, priceWithVat - without};
}

} // namespace common
