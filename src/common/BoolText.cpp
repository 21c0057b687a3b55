/*
 * Flag texts are read leniently and written strictly; anything outside the list, empty text
 * included, is false.
 */
#include "common/BoolText.h"

namespace common {

bool textToBool(const QString& text)
{
    const QString t = text.toUpper();
    return t == u"1" || t == u"A" || t == u"ANO" || t == u"Y" || t == u"YES" || t == u"T"
        || t == u"TRUE";
}

QString boolToText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace common
