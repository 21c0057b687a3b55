#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace payments {

// A line-preserving editor of an INI file in windows-1250 with the platform's
// rules: section and key names are compared without regard to case, the
// first occurrence of a section or key counts, lines starting with ";" are
// comments, and a value loses surrounding blanks and one pair of enclosing
// quotes. Changing a value rewrites only that line; every other line is
// written back byte for byte, each ended by CR LF.
class IniFile
{
public:
    explicit IniFile(QString path);

    // Reads the file; false (errorString()) when it cannot be read.
    bool read();
    // Replaces the file; false (errorString()) when it cannot be written.
    bool write();

    std::optional<QString> value(const QString& section, const QString& key) const;

    // An existing key keeps its line and its spelling and gets the new value;
    // a missing key is added after the last non-empty line of its section; a
    // missing section is added at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);

    const QList<QByteArray>& lines() const { return m_lines; }
    QString errorString() const { return m_error; }

private:
    std::optional<qsizetype> findSection(const QString& section) const;
    qsizetype sectionEnd(qsizetype header) const;
    std::optional<qsizetype> findKey(qsizetype header, const QString& key) const;

    QString m_path;
    QList<QByteArray> m_lines;
    QString m_error;
};

} // namespace payments
