#include "documents/ISTPParser.h"

#include <QStringView>

#include <algorithm>
#include <utility>

namespace documents {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// Characters that make an occurrence of an element name part of a longer one
// (ASP.NET joins the names of nested controls with "$").
bool continuesElementName(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

bool isAttributeNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':';
}

qsizetype skipBlanks(const QString& s, qsizetype i)
{
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}

// The closing quote of the quoted attribute value opened at `at`, or -1 when
// the quote is not closed before the next "<": pages escape "<" inside
// attribute values, so such a quote is a stray one rather than a value.
qsizetype closingQuote(const QString& s, qsizetype at)
{
    for (qsizetype i = at + 1; i < s.size(); ++i) {
        if (s[i] == s[at])
            return i;
        if (s[i] == u'<')
            return -1;
    }
    return -1;
}

// Whether the attribute name that ends at the "=" at `eq` is "value" on its own.
bool namesValue(const QString& s, qsizetype from, qsizetype eq)
{
    qsizetype end = eq;
    while (end > from && isBlank(s[end - 1]))
        --end;
    qsizetype begin = end;
    while (begin > from && isAttributeNameChar(s[begin - 1]))
        --begin;
    if (QStringView(s).sliced(begin, end - begin).compare(u"value", Qt::CaseInsensitive) != 0)
        return false;
    return begin == from || isBlank(s[begin - 1]) || isQuote(s[begin - 1]) || s[begin - 1] == u'/';
}

struct Tag
{
    qsizetype end = 0;          // the ">" that ends the tag, or the end of the source
    qsizetype valueFrom = -1;   // the first "value" attribute's text, when there is one
    qsizetype valueTo = -1;
};

// Walks a tag from `from` to its end, the first ">" at or after `pos` outside
// quoted attribute values, and notes the first "value" attribute on the way.
Tag scanTag(const QString& s, qsizetype from, qsizetype pos)
{
    Tag tag;
    tag.end = s.size();
    qsizetype i = from;
    while (i < s.size()) {
        if (s[i] == u'>' && i >= pos) {
            tag.end = i;
            return tag;
        }
        if (s[i] != u'=') {
            ++i;
            continue;
        }
        const bool wanted = tag.valueFrom < 0 && namesValue(s, from, i);
        const qsizetype start = skipBlanks(s, i + 1);
        if (start < s.size() && isQuote(s[start])) {
            const qsizetype close = closingQuote(s, start);
            if (close >= 0) {
                if (wanted) {
                    tag.valueFrom = start + 1;
                    tag.valueTo = close;
                }
                i = close + 1;
                continue;
            }
            const qsizetype gt = s.indexOf(u'>', std::max(start + 1, pos));
            tag.end = gt < 0 ? s.size() : gt;
            if (wanted) {
                tag.valueFrom = start + 1;
                tag.valueTo = tag.end;
            }
            return tag;
        }
        qsizetype stop = start;
        while (stop < s.size() && !isBlank(s[stop]) && !(s[stop] == u'>' && stop >= pos))
            ++stop;
        if (wanted) {
            tag.valueFrom = start;
            tag.valueTo = stop;
        }
        i = stop;
    }
    return tag;
}

QString slice(const QString& s, qsizetype from, qsizetype to)
{
    return to > from ? s.mid(from, to - from) : QString();
}

qsizetype nextOrEnd(const QString& s, QChar c, qsizetype from)
{
    const qsizetype at = s.indexOf(c, from);
    return at < 0 ? s.size() : at;
}

QString findElementValue(const QString& s, const QString& name)
{
    qsizetype at = s.indexOf(name);
    while (at >= 0 && at + name.size() < s.size() && continuesElementName(s[at + name.size()]))
        at = s.indexOf(name, at + 1);
    if (at < 0)
        return {};
    const qsizetype tagStart = s.lastIndexOf(u'<', at);
    const Tag tag = scanTag(s, tagStart < 0 ? 0 : tagStart + 1, at);
    return slice(s, tag.valueFrom, tag.valueTo);
}

bool endsTextName(QChar c)
{
    return isQuote(c) || isBlank(c) || c == u'>' || c == u'/';
}

bool isBlankText(QStringView text)
{
    for (QChar c : text) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

// The name of the element whose start tag holds position at ("span").
QString elementName(const QString& s, qsizetype at)
{
    const qsizetype lt = s.lastIndexOf(u'<', at);
    if (lt < 0)
        return {};
    qsizetype end = lt + 1;
    while (end < s.size() && s[end].isLetterOrNumber())
        ++end;
    return slice(s, lt + 1, end);
}

// The first text that is not blank after `from` and before the end tag of
// the element, skipping the tags of its children; empty when there is none.
QString firstNonBlankText(const QString& s, qsizetype from, const QString& element)
{
    const QString endTag = QStringLiteral("</") + element;
    qsizetype lt = s.indexOf(u'<', from);
    while (lt >= 0 && !element.isEmpty()) {
        if (QStringView(s).sliced(lt).startsWith(endTag, Qt::CaseInsensitive)) {
            const qsizetype after = lt + endTag.size();
            if (after >= s.size() || !s[after].isLetterOrNumber())
                return {};
        }
        const Tag child = scanTag(s, lt + 1, lt + 1);
        if (child.end >= s.size())
            return {};
        const qsizetype next = nextOrEnd(s, u'<', child.end + 1);
        const QString text = slice(s, child.end + 1, next);
        if (!isBlankText(text))
            return text;
        lt = next < s.size() ? next : -1;
    }
    return {};
}

QString findElementText(const QString& s, const QString& name)
{
    qsizetype at = s.indexOf(name);
    while (at >= 0 && (at + name.size() >= s.size() || !endsTextName(s[at + name.size()])))
        at = s.indexOf(name, at + name.size());
    if (at < 0)
        return {};
    const qsizetype after = at + name.size();
    const Tag tag = scanTag(s, after, after);
    if (tag.end >= s.size())
        return {};
    const QString text = slice(s, tag.end + 1, nextOrEnd(s, u'<', tag.end + 1));
    if (!isBlankText(text))
        return text;
    const QString inner = firstNonBlankText(s, tag.end + 1, elementName(s, at));
    return inner.isEmpty() ? text : inner;
}

// A named or numeric character reference starting with the "&" at `at`:
// its character and its length, or a length of 0 when it is none.
std::pair<QString, qsizetype> reference(const QString& s, qsizetype at)
{
    const qsizetype semicolon = s.indexOf(u';', at + 1);
    if (semicolon < 0 || semicolon - at > 12)
        return {QString(), 0};
    const QStringView body = QStringView(s).sliced(at + 1, semicolon - at - 1);
    const qsizetype length = semicolon - at + 1;
    if (body.startsWith(u'#')) {
        bool ok = false;
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        const QStringView digits = body.sliced(hex ? 2 : 1);
        const uint code = digits.isEmpty() || !digits[0].isLetterOrNumber() ? 0 : digits.toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return {QString(), 0};
        const char32_t c = code;
        return {QString::fromUcs4(&c, 1), length};
    }
    static const std::pair<const char16_t*, char16_t> named[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", u'\u00A0'},
    };
    for (const auto& [entity, c] : named) {
        if (body == QStringView(entity))
            return {QString(QChar(c)), length};
    }
    return {QString(), 0};
}

} // namespace

ISTPParser::ISTPParser(QString source)
    : m_source(std::move(source))
{
}

int ISTPParser::addURL(const QString& url)
{
    const qsizetype known = m_findURL.indexOf(url);
    if (known >= 0)
        return int(known);
    m_findURL.append(url);
    m_findText.emplace_back();
    return int(m_findURL.size() - 1);
}

int ISTPParser::addFind(int AURLIndex, const QString& AValue, TypRetezce ATyp)
{
    if (AValue.isEmpty() || AURLIndex < 0 || AURLIndex >= int(m_findText.size()))
        return -1;
    QString name = AValue;
    if (name.startsWith(u'<'))
        name.remove(0, 1);
    if (name.endsWith(u'>'))
        name.chop(1);
    // "<>" would otherwise search for nothing and match everywhere.
    if (name.isEmpty())
        return -1;
    std::vector<FindText>& list = m_findText[std::size_t(AURLIndex)];
    list.push_back(FindText{ATyp, name, QString()});
    return int(list.size() - 1);
}

void ISTPParser::execute(const QString& AURLLocation)
{
    if (m_source.isEmpty())
        return;
    const qsizetype index = m_findURL.indexOf(AURLLocation);
    if (index < 0)
        return;
    for (FindText& find : m_findText[std::size_t(index)]) {
        switch (find.Typ) {
        case trValue:
            find.Result = decodeEntities(findElementValue(m_source, find.Text));
            break;
        case trText:
            find.Result = decodeEntities(findElementText(m_source, find.Text));
            break;
        default:
            find.Result.clear();
            break;
        }
    }
}

QString ISTPParser::getFind(int AURLIndex, int AIndex) const
{
    if (AURLIndex < 0 || AURLIndex >= int(m_findText.size()))
        return {};
    const std::vector<FindText>& list = m_findText[std::size_t(AURLIndex)];
    if (AIndex < 0 || AIndex >= int(list.size()))
        return {};
    return list[std::size_t(AIndex)].Result;
}

const std::vector<FindText>& ISTPParser::findText(int AURLIndex) const
{
    static const std::vector<FindText> none;
    if (AURLIndex < 0 || AURLIndex >= int(m_findText.size()))
        return none;
    return m_findText[std::size_t(AURLIndex)];
}

QString ISTPParser::decodeEntities(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'&') {
            const auto [decoded, length] = reference(text, i);
            if (length > 0) {
                out += decoded;
                i += length;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

} // namespace documents
