/*
 * Turns a typed password into the text kept in the password column: trim it, encode it as UTF-8,
 * hash it with MD5 and write the digest as upper-case hexadecimal.
 */
#include "admin/Heslo.h"

#include <QCryptographicHash>

namespace admin {

QString Heslo::orezat(const QString& text)
{
    qsizetype zacatek = 0;
    qsizetype konec = text.size();
    // Every UTF-16 code unit at or below 0x20 is cut, so tabs and line breaks go too, and an
    // all-blank text ends empty.
    while (zacatek < konec && text.at(zacatek).unicode() <= 0x20)
        ++zacatek;
    while (konec > zacatek && text.at(konec - 1).unicode() <= 0x20)
        --konec;
    return text.mid(zacatek, konec - zacatek);
}

QString Heslo::ulozenyTvar(const QString& heslo)
{
    const QByteArray digest = QCryptographicHash::hash(orezat(heslo).toUtf8(), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().toUpper());
}

} // namespace admin
