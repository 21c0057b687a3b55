#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

namespace common {

// An exact amount of money: a fixed-point number with four decimals held in a
// 64-bit integer. No binary floating point ever enters a sum.
class Money
{
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t units) { Money m; m.m_units = units; return m; }
    static constexpr Money fromCents(std::int64_t cents) { return fromUnits(cents * 100); }
    static constexpr Money fromCrowns(std::int64_t crowns) { return fromUnits(crowns * kScale); }
    // A decimal with the given number of decimals (0..4), as read from a DECIMAL column.
    static Money fromScaled(std::int64_t value, int decimals);

    // Parses "1234,50", "1234.5", "-12", " 1 234,50 Kč" (spaces and a trailing "Kč" are ignored).
    // More than four decimals are rounded half to even.
    static std::optional<Money> parse(const QString& text);

    constexpr std::int64_t units() const { return m_units; }
    // The value in hundredths, rounded half to even.
    std::int64_t cents() const;
    // The value as a decimal with the given number of decimals (0..4), rounded half to even.
    std::int64_t scaled(int decimals) const;

    enum class Rounding { HalfEven, HalfUp };
    Money rounded(int decimals, Rounding mode = Rounding::HalfEven) const;

    // The stored text form: exactly two decimals, a decimal comma, no thousands
    // separator and no currency ("1234,50"). Reports print it as their plain
    // fixed format; every digit of the amount is kept, however large it is.
    QString toText() const;
    // The displayed form: the stored text followed by " Kč".
    QString toDisplay() const;
    // The currency form of the Czech locale, whatever the machine's locale:
    // thousands separated by a no-break space (U+00A0), a decimal comma, two
    // decimals, a blank and "Kč" ("1 234 567,89 Kč", "0,00 Kč").
    QString toCurrency() const;

    constexpr bool isZero() const { return m_units == 0; }

    friend constexpr Money operator+(Money a, Money b) { return fromUnits(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return fromUnits(a.m_units - b.m_units); }
    friend constexpr Money operator-(Money a) { return fromUnits(-a.m_units); }
    Money& operator+=(Money b) { m_units += b.m_units; return *this; }
    Money& operator-=(Money b) { m_units -= b.m_units; return *this; }
    friend constexpr auto operator<=>(Money, Money) = default;

    // a * n / d, rounded half to even at four decimals.
    Money mulDiv(std::int64_t n, std::int64_t d) const;

private:
    std::int64_t m_units = 0;
};

// Splits a price with VAT into the price without VAT = price / (1 + rate/100),
// rounded to two decimals, and the VAT as the difference.
struct VatSplit
{
    Money withoutVat;
    Money vat;
};
VatSplit splitVat(Money priceWithVat, int ratePercent);

} // namespace common

Q_DECLARE_METATYPE(common::Money)
