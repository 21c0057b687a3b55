/*
 * Keeps an INI file as a list of raw lines, each split into its bytes and its own line end, so
 * that write() can put back every untouched line exactly as it was read. read() fills the list.
 * value() and setValue() find the first header of a section with findSection, bound that section
 * with sectionEnd and look for the key inside it with findKey. Text is decoded from or encoded
 * into windows-1250 only when a line is inspected or built, so the stored bytes stay as read.
 * Lookups need read() first; a failed read leaves an empty list.
 */
#include "payments/IniFile.h"

#include "common/TextEncoding.h"

#include <QFile>
#include <QSaveFile>

#include <utility>

namespace payments {

namespace {

// Name between "[" and the first "]" of a header line, trimmed: "  [ General ] ;x" gives
// "General". A line that opens with "[" but has no "]" is no header, so it does not end a section
// either.
std::optional<QString> sectionName(const QByteArray& line)
{
    const QString text = common::fromWin1250(line).trimmed();
    if (!text.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return text.mid(1, close - 1).trimmed();
}

// Key and value of a "key=value" line; nothing for comments and other lines.
std::optional<std::pair<QString, QString>> keyValue(const QByteArray& line)
{
    const QString text = common::fromWin1250(line);
    const QString trimmed = text.trimmed();
    // Comments and header lines never count as keys, even when they contain "=".
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The split is at the first "=", so a value may itself hold "=": "Key = a=b" gives key "Key"
    // and value "a=b".
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString key = text.left(eq).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    QString value = text.mid(eq + 1).trimmed();
    // One pair of quotes is removed, and only when both ends hold the same quote and the value has
    // at least two characters: "'x'" gives x, while a lone quote stays.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return std::pair{key, value};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

bool IniFile::read()
{
    // Clearing first means a failed open leaves no lines of an earlier file behind.
    m_lines.clear();
    m_error.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = m_path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    // Splits on LF only; CR belongs to the line end only directly before LF, so a lone CR stays in
    // the text. The bytes "a\r\nb" give {"a","\r\n"} and {"b",""}, and an empty file gives no
    // lines.
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        const qsizetype next = lf < 0 ? bytes.size() : lf + 1;
        Line line{bytes.mid(start, next - start), {}};
        qsizetype endSize = 0;
        if (line.text.endsWith("\r\n"))
            endSize = 2;
        else if (line.text.endsWith('\n'))
            endSize = 1;
        line.end = line.text.right(endSize);
        line.text.chop(endSize);
        m_lines.append(line);
        start = next;
    }
    return true;
}

bool IniFile::write()
{
    m_error.clear();
    QByteArray bytes;
    for (const Line& line : std::as_const(m_lines))
        bytes += line.text + line.end;
    QSaveFile file(m_path);
    // QSaveFile replaces the target only on commit(), so a failure at any step leaves the old file
    // as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_error = m_path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

std::optional<qsizetype> IniFile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i].text);
        if (name && sameName(*name, section))
            return i;
    }
    return std::nullopt;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // Stops at the next line that parses as a header; the result is one past the section's last
    // line, or m_lines.size() for the last section.
    while (i < m_lines.size() && !sectionName(m_lines[i].text))
        ++i;
    return i;
}

std::optional<qsizetype> IniFile::findKey(qsizetype header, const QString& key) const
{
    // Only the first section of the name is searched, because findSection returns the first
    // header.
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto entry = keyValue(m_lines[i].text);
        if (entry && sameName(entry->first, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const auto header = findSection(section);
    if (!header)
        return std::nullopt;
    const auto line = findKey(*header, key);
    if (!line)
        return std::nullopt;
    // findKey returns only lines that keyValue accepted, so this optional is never empty.
    return keyValue(m_lines[*line].text)->second;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QByteArray encoded = common::toWin1250(value);
    const auto header = findSection(section);
    if (!header) {
        // A missing section gets its header and the key as the last two lines of the file.
        insertLine(m_lines.size(), common::toWin1250(QLatin1Char('[') + section + QLatin1Char(']')));
        insertLine(m_lines.size(), common::toWin1250(key) + '=' + encoded);
        return;
    }
    if (const auto line = findKey(*header, key)) {
        QByteArray& text = m_lines[*line].text;
        // Everything up to and including the first "=" is kept, so the key's spelling survives,
        // but the old value, its quotes and the blank after "=" are replaced: "timeConfirm = 5000"
        // set to 15000 becomes "timeConfirm =15000".
        text = text.left(text.indexOf('=') + 1) + encoded;
        return;
    }
    // Steps back over blank lines at the section's end, so that the blank gap before the next
    // header stays. With a header at 5, "a=1" at 6 and a blank at 7, sectionEnd is 8 and the key
    // goes in at 7; it never steps onto the header.
    qsizetype insertAt = sectionEnd(*header);
    while (insertAt > *header + 1 && m_lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    insertLine(insertAt, common::toWin1250(key) + '=' + encoded);
}

void IniFile::insertLine(qsizetype at, const QByteArray& text)
{
    // The end of the first line that has one is reused; CR LF is used when no line has one.
    QByteArray end = QByteArrayLiteral("\r\n");
    for (const Line& line : std::as_const(m_lines)) {
        if (!line.end.isEmpty()) {
            end = line.end;
            break;
        }
    }
    // A last line without its end gets one now that a line follows it.
    if (at > 0 && m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = end;
    m_lines.insert(at, Line{text, end});
}

} // namespace payments
