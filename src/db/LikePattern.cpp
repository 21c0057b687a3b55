/*
 * Builds LIKE patterns from user text: %, _ and the backslash are escaped with a backslash, and
 * the result is capped at kWidth characters. The cap lets the pattern fit the VARCHAR cast that
 * condition() puts around the parameter.
 */
#include "db/LikePattern.h"

namespace db {

namespace {

constexpr QChar kEscape = u'\\';

bool needsEscape(QChar c)
{
    return c == u'%' || c == u'_' || c == kEscape;
}

} // namespace

QString LikePattern::condition(const QString& expression, const QString& parameter)
{
    // ESCAPE names the same backslash that build() inserts, so escaped wildcards match literally.
    return QStringLiteral("%1 LIKE CAST(:%2 AS VARCHAR(%3)) ESCAPE '\\'")
        .arg(expression, parameter, QString::number(kWidth));
}

QString LikePattern::contains(const QString& text)
{
    return build(text, true);
}

QString LikePattern::startsWith(const QString& text)
{
    return build(text, false);
}

QString LikePattern::build(const QString& text, bool leading)
{
    QString pattern;
    // The reserve covers the worst case of every character escaped plus two %, capped at kWidth.
    pattern.reserve(qMin<qsizetype>(kWidth, text.size() * 2 + 2));
    if (leading)
        pattern.append(u'%');
    // Whole characters only: an escape keeps its character, a surrogate pair
    // its other half; one place stays for the closing %.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = needsEscape(c) || pair ? 2 : 1;
        // Adding stops at the first character that would leave no room for the closing %. Example:
        // contains("50%") gives "%50\%%".
        if (pattern.size() + length + 1 > kWidth)
            break;
        if (needsEscape(c))
            pattern.append(kEscape);
        pattern.append(c);
        if (pair)
            pattern.append(text.at(++i));
    }
    pattern.append(u'%');
    return pattern;
}

} // namespace db
