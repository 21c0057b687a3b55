#include "settings/ConfigFile.h"

#include "settings/SafeWrite.h"

#include <QFile>

#include <cstring>
#include <string>
#include <utility>

namespace settings {

namespace {

class StringWriter : public pugi::xml_writer
{
public:
    void write(const void* data, size_t size) override
    {
        m_text.append(static_cast<const char*>(data), size);
    }
    std::string m_text;
};

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

} // namespace

ConfigFile::ConfigFile(QString path)
    : m_path(std::move(path))
{
}

ConfigFile::State ConfigFile::read()
{
    m_document.reset();
    m_error.clear();
    QFile file(m_path);
    if (!file.exists())
        return State::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return State::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    const pugi::xml_parse_result result =
        m_document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kParseOptions);
    if (!result || !m_document.document_element()) {
        m_error = result ? QStringLiteral("No root element")
                         : QString::fromUtf8(result.description()) + QStringLiteral(" (offset ")
                               + QString::number(result.offset) + QLatin1Char(')');
        m_document.reset();
        return State::Unreadable;
    }
    return State::Read;
}

void ConfigFile::startNew()
{
    m_document.reset();
    m_error.clear();
    for (const char* text : {"=================================", "  Konfiguracni soubor aplikace   ",
                             "================================="})
        m_document.append_child(pugi::node_comment).set_value(text);
    m_document.append_child("konfigurace");
}

void ConfigFile::ensureDeclaration()
{
    pugi::xml_node decl = m_document.first_child();
    if (decl.type() != pugi::node_declaration)
        decl = m_document.prepend_child(pugi::node_declaration);
    for (const auto& [name, value] : {std::pair{"version", "1.0"}, std::pair{"encoding", "utf-8"}}) {
        pugi::xml_attribute attr = decl.attribute(name);
        if (!attr)
            attr = decl.append_attribute(name);
        attr.set_value(value);
    }
}

QByteArray ConfigFile::serialize()
{
    ensureDeclaration();
    StringWriter writer;
    m_document.save(writer, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(writer.m_text.size() + writer.m_text.size() / 16));
    for (const char c : writer.m_text) {
        if (c == '\n')
            bytes.append('\r');
        bytes.append(c);
    }
    return bytes;
}

bool ConfigFile::write()
{
    m_error.clear();
    return writeFileSafely(m_path, serialize(), &m_error);
}

} // namespace settings
