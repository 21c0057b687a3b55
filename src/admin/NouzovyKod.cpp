/*
 * Computes, normalises, formats and compares emergency codes. vypocitat joins the fixed prefix,
 * the normalised identity and the ISO date, takes HMAC-SHA256 of that under the secret, and passes
 * the leading bits to base32 for kDelka characters. Because normalizovat is applied to typed codes
 * and to identities alike, spaces, dashes and case never matter.
 */
#include "admin/NouzovyKod.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace admin {

namespace {

const char abeceda[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

} // namespace

QString NouzovyKod::vypocitat(const QByteArray& tajemstvi, const QString& identita, const QDate& den)
{
    const QByteArray zprava = QByteArrayLiteral("ORVIX-NOUZOVY|") + normalizovat(identita).toUtf8()
        + '|' + den.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    const QByteArray mac = QMessageAuthenticationCode::hash(zprava, tajemstvi, QCryptographicHash::Sha256);
    return base32(mac, kDelka);
}

QString NouzovyKod::normalizovat(const QString& text)
{
    QString vysledek;
    vysledek.reserve(text.size());
    for (const QChar c : text) {
        // Dashes are dropped so that a code typed as naZobrazeni shows it, e.g. "abcde-fghij",
        // normalises to "ABCDEFGHIJ".
        if (c.isSpace() || c == QLatin1Char('-'))
            continue;
        vysledek.append(c.toUpper());
    }
    return vysledek;
}

QString NouzovyKod::naZobrazeni(const QString& kod)
{
    const QString n = normalizovat(kod);
    if (n.size() <= 5)
        return n;
    return n.left(5) + QLatin1Char('-') + n.mid(5);
}

bool NouzovyKod::shodne(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // A length difference is folded into rozdil. The common prefix is then compared byte by byte
    // without any early exit.
    unsigned rozdil = x.size() == y.size() ? 0u : 1u;
    const qsizetype n = qMin(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i)
        rozdil |= static_cast<unsigned char>(x.at(i)) ^ static_cast<unsigned char>(y.at(i));
    return rozdil == 0;
}

QString NouzovyKod::base32(const QByteArray& bytes, int znaku)
{
    QString vysledek;
    vysledek.reserve(znaku);
    quint32 buffer = 0;
    int bitu = 0;
    qsizetype i = 0;
    // Each character takes the top five of the unread bits, and a new byte is shifted in only when
    // fewer than five remain. Example: the single byte 0xFF gives 31, the character '7'; with 3
    // bits left and no byte to add, the loop stops.
    while (vysledek.size() < znaku) {
        if (bitu < 5) {
            if (i >= bytes.size())
                break;
            buffer = (buffer << 8) | static_cast<unsigned char>(bytes.at(i++));
            bitu += 8;
        }
        bitu -= 5;
        vysledek.append(QLatin1Char(abeceda[(buffer >> bitu) & 0x1F]));
    }
    return vysledek;
}

QString NouzovyKod::nahodny(int znaku)
{
    // (znaku*5+7)/8 rounds the needed bits up to whole bytes. For example, 10 characters need 50
    // bits, so 7 bytes.
    QByteArray bytes((znaku * 5 + 7) / 8, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return base32(bytes, znaku);
}

} // namespace admin
