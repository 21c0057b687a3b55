/*
 * Reads an XML settings file into a pugixml document and writes it back. read stats the path and
 * refuses anything but a regular file, then reads it within a size limit. It then decodes it to
 * UTF-8, parses it and checks its depth. Every refusal goes through refuse, which empties the
 * document, stores a Czech reason in m_error and yields Unreadable; a missing file yields Missing.
 * startNew builds an empty document instead. write serialises the current document as UTF-8 with a
 * byte-order mark, two-space indentation and CRLF line ends, and passes it to writeFileSafely.
 */
#include "settings/ConfigFile.h"

#include "settings/SafeWrite.h"

#include <QByteArrayView>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// Collects pugixml's output in memory, so serialize can rewrite the line ends before anything is
// written.
class StringWriter : public pugi::xml_writer
{
public:
    void write(const void* data, size_t size) override
    {
        m_text.append(static_cast<const char*>(data), size);
    }
    std::string m_text;
};

// Comments and the declaration are kept in the tree, so a file that is read and then written keeps
// its comments, and ensureDeclaration can find and update the existing declaration.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

// The station's file holds a few kilobytes and four levels of elements; these
// limits are far above that and far below what makes a read or a write hurt.
constexpr qint64 kMaxSize = 4 * 1024 * 1024;
constexpr int kMaxDepth = 32;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

QString systemFault(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return qs("přístup odepřen");
    case ELOOP:
        return qs("symbolické odkazy tvoří smyčku");
    default:
        return qs("chyba systému: ") + QString::fromLocal8Bit(std::strerror(error));
    }
}

QString notRegular(mode_t mode)
{
    const char* kind = S_ISDIR(mode)                    ? "složka"
                       : S_ISFIFO(mode)                 ? "pojmenovaná roura"
                       : S_ISSOCK(mode)                 ? "soket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "zařízení"
                                                        : "zvláštní soubor";
    return qs("nejde o obyčejný soubor (je to %1)").arg(qs(kind));
}

QString tooLarge(qint64 size)
{
    return qs("soubor je příliš velký (%1 bajtů, nejvýše %2 bajtů)").arg(size).arg(kMaxSize);
}

// Reads the whole file, but never more than the size limit allows.
bool readBounded(const QByteArray& name, QByteArray& bytes, QString& fault)
{
    // O_NONBLOCK keeps open from waiting if a named pipe has been swapped in since the stat in
    // read; the fstat below then refuses it.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fault = systemFault(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok)
        fault = systemFault(errno);
    else if (!S_ISREG(st.st_mode)) {   // replaced since the first look
        ok = false;
        fault = notRegular(st.st_mode);
    } else if (st.st_size > kMaxSize) {
        ok = false;
        fault = tooLarge(st.st_size);
    }
    if (ok) {
        // Reads up to one byte more than the limit, so a file that grew after fstat is caught by
        // the check below instead of being silently cut short.
        bytes.resize(kMaxSize + 1);
        qsizetype filled = 0;
        while (filled < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
            // A read interrupted by a signal is retried. A return of 0 is end of file and ends the
            // loop without an error.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                fault = systemFault(errno);
            }
            if (n <= 0)
                break;
            filled += n;
        }
        bytes.truncate(filled);
        if (ok && filled > kMaxSize) {
            ok = false;
            fault = tooLarge(filled);
        }
    }
    ::close(fd);
    return ok;
}

// "na řádku 3, sloupci 7" for a byte offset into UTF-8 text; a column counts
// characters, the CR of a line end not among them.
QString position(const QByteArray& text, std::ptrdiff_t offset)
{
    if (offset < 0)
        return {};
    const QByteArrayView before = QByteArrayView(text).first(std::min<qsizetype>(offset, text.size()));
    const QByteArrayView line = before.sliced(before.lastIndexOf('\n') + 1);
    const qsizetype column = QString::fromUtf8(line).size() - line.count('\r') + 1;
    return qs("na řádku %1, sloupci %2").arg(before.count('\n') + 1).arg(column);
}

QString parseFault(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_bad_pi:
        return qs("chybná deklarace nebo instrukce <?…?>");
    case pugi::status_bad_comment:
        return qs("chybný komentář");
    case pugi::status_bad_cdata:
        return qs("chybný oddíl CDATA");
    case pugi::status_bad_doctype:
        return qs("chybná deklarace typu dokumentu");
    case pugi::status_bad_pcdata:
        return qs("chybný text prvku");
    case pugi::status_unrecognized_tag:
    case pugi::status_bad_start_element:
        return qs("chybná počáteční značka prvku");
    case pugi::status_bad_attribute:
        return qs("chybný atribut");
    case pugi::status_bad_end_element:
        return qs("chybná koncová značka prvku");
    case pugi::status_end_element_mismatch:
        return qs("koncová značka nepatří k otevřenému prvku nebo prvek není uzavřen");
    case pugi::status_no_document_element:
        return qs("soubor neobsahuje kořenový prvek");
    default:
        return qs("soubor nelze zpracovat");
    }
}

// The encoding the declaration names ("windows-1250"), empty when it names none.
QByteArray declaredEncoding(const QByteArray& bytes)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^<\?xml\s[^>]*?\bencoding\s*=\s*(["'])([A-Za-z][A-Za-z0-9._-]*)\1)"));
    // Only the first 256 bytes are looked at, read as Latin-1 so every byte maps to a character.
    // The pattern is anchored, so only a declaration at the very start of the file counts.
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(bytes.left(256)));
    return match.hasMatch() ? match.captured(2).toLatin1() : QByteArray();
}

std::optional<QByteArray> decodeToUtf8(QStringDecoder& decoder, const QByteArray& bytes, const QString& name,
                                       QString& fault)
{
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        fault = qs("soubor obsahuje bajty, které v kódování %1 nic neznamenají").arg(name);
        return std::nullopt;
    }
    return text.toUtf8();
}

// The file's text as UTF-8 without a byte-order mark. A byte-order mark
// decides the encoding; without one the declaration does, and a file that
// declares nothing is UTF-8. Text that is not valid in its encoding is refused
// rather than passed on, so the file written back is always UTF-8 throughout.
std::optional<QByteArray> toUtf8(const QByteArray& bytes, QString& fault)
{
    // The expected first character '<' lets Qt recognise UTF-16 or UTF-32 even without a mark. A
    // UTF-8 result is handled below, where three bytes are cut off as its mark.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes, u'<');
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked);
        return decodeToUtf8(decoder, bytes, QString::fromLatin1(QStringConverter::nameForEncoding(*marked)), fault);
    }
    // With a UTF-8 mark the declaration is ignored, so a mark and a declaration that disagree are
    // settled in favour of the mark.
    const QByteArray declared = marked ? QByteArray() : declaredEncoding(bytes);
    if (!declared.isEmpty() && QStringConverter::encodingForName(declared.constData()) != QStringConverter::Utf8) {
        QStringDecoder decoder(declared.constData());
        if (!decoder.isValid()) {
            fault = qs("soubor je v kódování %1, které program nezná").arg(QString::fromLatin1(declared));
            return std::nullopt;
        }
        return decodeToUtf8(decoder, bytes, QString::fromLatin1(declared), fault);
    }
    const QByteArray text = marked ? bytes.sliced(3) : bytes;
    if (!QByteArrayView(text).isValidUtf8()) {
        // Counts lines up to the first one that is not valid UTF-8. Splitting on '\n' cannot cut a
        // multibyte sequence, since 0x0A never occurs inside one.
        qsizetype line = 1;
        for (const QByteArray& part : text.split('\n')) {
            if (!QByteArrayView(part).isValidUtf8())
                break;
            ++line;
        }
        fault = qs("soubor obsahuje na řádku %1 bajty, které nejsou platné v kódování UTF-8").arg(line);
        return std::nullopt;
    }
    return text;
}

// Stops at the first node deeper than the limit.
class DepthCheck : public pugi::xml_tree_walker
{
public:
    bool for_each(pugi::xml_node& node) override
    {
        // depth() is 0 for the children of the traversed document, so a node at depth 32 or more
        // stops the walk and traverse returns false.
        if (depth() < kMaxDepth)
            return true;
        tooDeep = node;
        return false;
    }
    pugi::xml_node tooDeep;
};

} // namespace

ConfigFile::ConfigFile(QString path)
    : m_path(std::move(path))
{
}

// The previous document and error are cleared first, so a failed read never leaves old settings
// behind.
ConfigFile::State ConfigFile::read()
{
    m_document.reset();
    m_error.clear();
    const QByteArray name = QFile::encodeName(m_path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // A missing file or a missing directory on the path is not an error: it yields Missing,
        // and the caller can use startNew.
        if (errno == ENOENT || errno == ENOTDIR)
            return State::Missing;
        return refuse(systemFault(errno));
    }
    // Opening a named pipe would wait for a writer, a device may do anything:
    // only a regular file is ever opened.
    if (!S_ISREG(st.st_mode))
        return refuse(notRegular(st.st_mode));
    QByteArray bytes;
    QString fault;
    if (!readBounded(name, bytes, fault))
        return refuse(fault);

    const std::optional<QByteArray> text = toUtf8(bytes, fault);
    if (!text)
        return refuse(fault);
    // The buffer is always UTF-8 by this point, whatever the file's own encoding was, so
    // result.offset is a byte offset into text, which is what position expects.
    const pugi::xml_parse_result result = m_document.load_buffer(
        text->constData(), static_cast<size_t>(text->size()), kParseOptions, pugi::encoding_utf8);
    if (!result)
        return refuse(qs("soubor je poškozený ") + position(*text, result.offset) + QStringLiteral(" (")
                      + parseFault(result.status) + QStringLiteral(")"));
    if (!m_document.document_element())
        return refuse(parseFault(pugi::status_no_document_element));
    // Every write indents each level, so a deep enough file would make a save
    // write gigabytes; no setting lies deeper than a few levels.
    DepthCheck depth;
    if (!m_document.traverse(depth))
        return refuse(qs("soubor je vnořen příliš hluboko (více než %1 úrovní) ").arg(kMaxDepth)
                      + position(*text, depth.tooDeep.offset_debug()));
    return State::Read;
}

// Empties the document, so a caller that ignores Unreadable finds no partial tree to write back.
ConfigFile::State ConfigFile::refuse(const QString& fault)
{
    m_document.reset();
    m_error = fault;
    return State::Unreadable;
}

// Gives a document with three banner comments and an empty root element "konfigurace", ready to be
// filled and written.
void ConfigFile::startNew()
{
    m_document.reset();
    m_error.clear();
    for (const char* text : {"=================================", "  Konfiguracni soubor aplikace   ",
                             "================================="})
        m_document.append_child(pugi::node_comment).set_value(text);
    m_document.append_child("konfigurace");
}

// The declaration is forced to version 1.0 and encoding utf-8, because serialize always writes
// UTF-8. A declaration read from a file in another encoding would otherwise name the wrong one.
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
    // Leaves room for about one CR per 16 characters; append grows the array if the text has more
    // lines than that.
    bytes.reserve(static_cast<qsizetype>(writer.m_text.size() + writer.m_text.size() / 16));
    // Every LF becomes CR LF, so the saved file uses CRLF line ends whatever pugixml produced.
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
    // m_error is cleared first and passed to writeFileSafely, so after a successful write it stays
    // empty. The return value is whatever writeFileSafely reports.
    return writeFileSafely(m_path, serialize(), &m_error);
}

} // namespace settings
