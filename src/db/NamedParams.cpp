#include "db/NamedParams.h"

namespace db {

namespace {

bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// The index just past a quoted run that starts at `from` with `quote`; a
// doubled quote inside stands for itself. An unclosed run ends the text.
qsizetype skipQuoted(const QString& text, qsizetype from, QChar quote)
{
    // Starts after the opening quote. With quote ' the text 'it''s' x returns the index just past
    // the second lone quote, and the doubled '' is stepped over as one character.
    qsizetype i = from + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text.size();
}

} // namespace

int NamedParams::indexOf(const QString& name) const
{
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

NamedParams NamedParams::parse(const QString& text)
{
    NamedParams result;
    result.sql.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"') {
            end = skipQuoted(text, i, c);
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            // The line comment stops before its newline, so the newline is copied on the next
            // pass; with no newline the comment runs to the end of the text.
            end = text.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else if (c == u':' && i + 1 < n && isNameStart(text[i + 1])
                   && (i == 0 || !isNameChar(text[i - 1]))) {
            end = i + 2;
            while (end < n && isNameChar(text[end]))
                ++end;
            const QString name = text.mid(i + 1, end - i - 1);
            // For ":a, :b, :A" this gives sql "?, ?, ?", names [a, b] and positions [0, 1, 0].
            int index = result.indexOf(name);
            if (index < 0) {
                index = int(result.names.size());
                result.names.append(name);
            }
            result.positions.push_back(index);
            result.sql.append(u'?');
            i = end;
            continue;
        }
        result.sql.append(QStringView(text).mid(i, end - i));
        i = end;
    }
    return result;
}

} // namespace db
