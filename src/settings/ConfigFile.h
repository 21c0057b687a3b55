#pragma once

#include <QString>

#include <pugixml.hpp>

namespace settings {

// The XML configuration file as a document: read with its comments, written
// back in the one layout the program uses (UTF-8 with byte-order mark, the
// declaration version "1.0" encoding "utf-8", two spaces per level, CR LF).
// Writing a document that was read from a file written this way gives the
// same bytes again, so a partial save changes nothing but its own nodes.
class ConfigFile
{
public:
    enum class State { Missing, Read, Unreadable };

    explicit ConfigFile(QString path);

    // Parses the file. Unreadable covers a file that cannot be opened, one that
    // is not a regular file, is too large or nested too deep, one whose bytes
    // do not fit its encoding and one that is not well-formed XML; errorString()
    // then names the fault in Czech. A file declaring another encoding than
    // UTF-8 (windows-1250) is read in that encoding.
    State read();

    // A new document: the three leading comments and the empty root element.
    void startNew();

    pugi::xml_document& document() { return m_document; }
    pugi::xml_node root() const { return m_document.document_element(); }

    // The document in the file's layout, as bytes.
    QByteArray serialize();
    // Replaces the file safely (mode 0600). False and errorString() on failure.
    bool write();

    QString errorString() const { return m_error; }

private:
    State refuse(const QString& fault);
    void ensureDeclaration();

    QString m_path;
    pugi::xml_document m_document;
    QString m_error;
};

} // namespace settings
