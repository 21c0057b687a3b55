#include "common/Validators.h"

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
    const int check = (11 - sum % 11) % 10;
    return ico[7].unicode() - '0' == check;
}

bool isValidIpv4Text(const QString& text)
{
    if (text.size() >= 16 || text.isEmpty() || text.startsWith(u'.'))
        return false;
    int dots = 0;
    int groupLen = 0;
    int groupValue = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (i + 1 >= text.size() || !(text[i + 1] >= u'0' && text[i + 1] <= u'9'))
                return false;
            ++dots;
            groupLen = 0;
            groupValue = 0;
        } else if (c >= u'0' && c <= u'9') {
            ++groupLen;
            groupValue = groupValue * 10 + (c.unicode() - '0');
            if (groupLen > 3 || groupValue > 255)
                return false;
        } else {
            return false;
        }
    }
    return dots >= 3;
}

} // namespace common
