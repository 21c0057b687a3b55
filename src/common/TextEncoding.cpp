/*
 * Maps Firebird character set names to codec names and converts text both ways, falling back to
 * UTF-8 when Qt does not know the codec name.
 */
#include "common/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace common {

QString encodingForCharset(const QString& firebirdCharset)
{
    const QString cs = firebirdCharset.trimmed().toUpper();
    if (cs == u"UTF8" || cs == u"UNICODE_FSS")
        return QStringLiteral("UTF-8");
    // Only seven-character names such as WIN1250 qualify; the digits after "WIN" give
    // "windows-1250".
    if (cs.startsWith(u"WIN") && cs.size() == 7)
        return QStringLiteral("windows-") + cs.mid(3);
    if (cs.startsWith(u"ISO8859_"))
        return QStringLiteral("ISO-8859-") + cs.mid(8);
    if (cs == u"ASCII")
        return QStringLiteral("US-ASCII");
    // Any other name, NONE included, is read as windows-1250.
    return QStringLiteral("windows-1250");
}

QByteArray encodeText(const QString& text, const QString& encoding)
{
    QStringEncoder enc(encoding.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!enc.isValid())
        return text.toUtf8();
    return enc.encode(text);
}

QString decodeText(const QByteArray& bytes, const QString& encoding)
{
    QStringDecoder dec(encoding.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!dec.isValid())
        return QString::fromUtf8(bytes);
    return dec.decode(bytes);
}

} // namespace common
