#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace payments {

// A line-preserving editor of an INI file in windows-1250 with the platform's
// rules, which the terminal library's reader follows too: section and key
// names are compared without regard to case, only the first section of a name
// counts (a repeated one is never read nor written), the first occurrence of a
// key counts, a section line needs its closing bracket, lines starting with
// ";" are comments, and a value loses surrounding blanks and one pair of
// enclosing quotes. Changing a value rewrites only that line; every other line
// is written back byte for byte with its own line end (CR LF, LF or none);
// added lines take the line end of the file's first line, CR LF in a file
// without one.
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

    qsizetype lineCount() const { return m_lines.size(); }
    QString errorString() const { return m_error; }

private:
    struct Line
    {
        QByteArray text;
        QByteArray end;  // "\r\n", "\n" or empty (a last line without one)
    };

    std::optional<qsizetype> findSection(const QString& section) const;
    qsizetype sectionEnd(qsizetype header) const;
    std::optional<qsizetype> findKey(qsizetype header, const QString& key) const;
    void insertLine(qsizetype at, const QByteArray& text);

    QString m_path;
    QList<Line> m_lines;
    QString m_error;
};

} // namespace payments
