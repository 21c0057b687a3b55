/*
 * Checks operator input: the registration number's mod-11 check digit, dotted IPv4 text and
 * database host names.
 */
#include "common/Validators.h"

#include <QStringList>

namespace common {

bool isValidIco(const QString& ico)
{
    if (ico.isEmpty())
        return true;
    if (ico.size() != 8)
        return false;
    for (const QChar c : ico)
        if (c < u'0' || c > u'9')
            return false;
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (8 - i) * (ico[i].unicode() - '0');
    // The weights run from 8 down to 2. A sum of 28 leaves remainder 6 and gives (11-6)%10 = 5.
    // Remainders 0 and 1 give 11 and 10, which the final modulo maps to 1 and 0.
    const int check = (11 - sum % 11) % 10;
    return ico[7].unicode() - '0' == check;
}

bool isValidIpv4Text(const QString& text)
{
    const QStringList groups = text.split(u'.');
    if (groups.size() != 4)
        return false;
    for (const QString& group : groups) {
        if (group.isEmpty() || group.size() > 3)
            return false;
        for (const QChar c : group) {
            if (c < u'0' || c > u'9')
                return false;
        }
        // The three-digit limit keeps toInt in range; leading zeros pass, so "010" is read as 10.
        if (group.toInt() > 255)
            return false;
    }
    return true;
}

bool isValidDatabaseHost(const QString& text)
{
    if (text.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    if (text.isEmpty() || text.size() > 253)
        return false;
    bool onlyDigitsAndDots = true;
    for (const QChar c : text)
        onlyDigitsAndDots = onlyDigitsAndDots && (c == u'.' || (c >= u'0' && c <= u'9'));
    if (onlyDigitsAndDots)
        return isValidIpv4Text(text);
    for (const QString& label : text.split(u'.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (const QChar c : label) {
            // QChar::isLetterOrNumber accepts non-ASCII letters, so the ASCII test limits labels
            // to plain letters and digits.
            const bool ascii = c.unicode() < 128;
            if (!ascii || !(c.isLetterOrNumber() || c == u'-'))
                return false;
        }
    }
    return true;
}

} // namespace common
