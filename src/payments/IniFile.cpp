#include "payments/IniFile.h"

#include "common/TextEncoding.h"

#include <QFile>
#include <QSaveFile>

#include <utility>

namespace payments {

namespace {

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
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString key = text.left(eq).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    QString value = text.mid(eq + 1).trimmed();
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
    m_lines.clear();
    m_error.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = m_path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return true;
    m_lines = bytes.split('\n');
    if (m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QByteArray& line : m_lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return true;
}

bool IniFile::write()
{
    m_error.clear();
    QByteArray bytes;
    for (const QByteArray& line : std::as_const(m_lines))
        bytes += line + QByteArrayLiteral("\r\n");
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_error = m_path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

std::optional<qsizetype> IniFile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return std::nullopt;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < m_lines.size() && !sectionName(m_lines[i]))
        ++i;
    return i;
}

std::optional<qsizetype> IniFile::findKey(qsizetype header, const QString& key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto entry = keyValue(m_lines[i]);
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
    return keyValue(m_lines[*line])->second;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QByteArray encoded = common::toWin1250(value);
    const auto header = findSection(section);
    if (!header) {
        m_lines.append(common::toWin1250(QLatin1Char('[') + section + QLatin1Char(']')));
        m_lines.append(common::toWin1250(key) + '=' + encoded);
        return;
    }
    if (const auto line = findKey(*header, key)) {
        QByteArray& text = m_lines[*line];
        text = text.left(text.indexOf('=') + 1) + encoded;
        return;
    }
    qsizetype insertAt = sectionEnd(*header);
    while (insertAt > *header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, common::toWin1250(key) + '=' + encoded);
}

} // namespace payments
