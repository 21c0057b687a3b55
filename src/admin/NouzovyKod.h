#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace admin {

// The emergency administrator code: the first 50 bits of
// HMAC-SHA256(secret, "ORVIX-NOUZOVY|" + database identity + "|" + yyyy-MM-dd)
// written as 10 base32 characters (RFC 4648 alphabet), short enough to be
// dictated over the phone. A code is bound to one database and one day; the
// program and the author's tool compute it the same way.
class NouzovyKod
{
public:
    static constexpr int kDelka = 10;

    static QString vypocitat(const QByteArray& tajemstvi, const QString& identita, const QDate& den);

    // What the operator types, made comparable: upper case, without spaces and dashes.
    static QString normalizovat(const QString& text);

    // "ABCDE-FGHIJ" for dictating.
    static QString naZobrazeni(const QString& kod);

    // Compares in time independent of where the texts differ.
    static bool shodne(const QString& a, const QString& b);

    // The leading bits of bytes as base32 characters.
    static QString base32(const QByteArray& bytes, int znaku);

    // Characters of base32 from the system's random source.
    static QString nahodny(int znaku);
};

} // namespace admin
