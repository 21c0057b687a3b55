/*
 * Saves each printout as a PDF in the archive folder and finds the earlier copies again. cast
 * makes each name part usable in a file name and nazev joins the parts with "_". nazevDokladu
 * reads a document's parts from the database, while nazevObdobi uses the current supplier. ulozit
 * takes the number after the highest existing copy and creates the file with O_EXCL, moving to the
 * next number when the name is taken, so concurrent writers never share a file. soubory and
 * nejnovejsiDokladu list the copies that kopie finds, ordered by their number.
 */
#include "printing/ArchivTisku.h"

#include "printing/Document.h"
#include "printing/Error.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/DataModul.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace printing {

namespace {

// Document numbers are short; the limit keeps any name far below the 255
// bytes of a file name even when every character takes three.
constexpr int kMaxDelkaCasti = 40;
// Highest copy number ulozit tries; it fits the nine-digit suffix that kopie accepts.
constexpr int kMaxKopie = 99999;
const QString kPripona = QStringLiteral(".pdf");

// Year first, so that names differing only in their dates sort chronologically.
QString datum(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The copies of a name with their numbers (the first copy has none: 1).
std::vector<std::pair<int, QString>> kopie(const QDir& folder, const QString& nazev)
{
    // Anchored match for name.pdf or name_N.pdf with N ≥ 1 and no leading zero; for nazev "5_F12"
    // it matches 5_F12_3.pdf (number 3) but not 5_F123.pdf or 5_F12_03.pdf.
    const QRegularExpression tvar(QRegularExpression::anchoredPattern(QRegularExpression::escape(nazev)
                                                                      + QStringLiteral("(?:_([1-9][0-9]{0,8}))?")
                                                                      + QRegularExpression::escape(kPripona)));
    std::vector<std::pair<int, QString>> nalezene;
    // A dangling link is no copy; the exclusive creation steps over its name.
    const QStringList jmena = folder.entryList({nazev + QLatin1Char('*') + kPripona}, QDir::Files, QDir::Unsorted);
    for (const QString& jmeno : jmena) {
        const QRegularExpressionMatch m = tvar.match(jmeno);
        if (m.hasMatch())
            nalezene.emplace_back(m.hasCaptured(1) ? m.captured(1).toInt() : 1, jmeno);
    }
    // Pairs sort by number first, giving oldest to newest; a numeric sort also puts _10 after _9,
    // which a sort by name would not.
    std::sort(nalezene.begin(), nalezene.end());
    return nalezene;
}

Error chyba(const QString& text)
{
    return Error(Error::Cause::ArchiveFailed, text);
}

} // namespace

ArchivTisku::ArchivTisku(const KontextTisku& kontext)
    : m_kontext(kontext)
{
}

bool ArchivTisku::zapnuto() const
{
    return m_kontext.dataModul.nastaveni().ArchivPdf.Povoleno;
}

QString ArchivTisku::slozka() const
{
    const settings::Nastaveni& n = m_kontext.dataModul.nastaveni();
    // A blank or whitespace-only setting falls back to the folder of a default-constructed
    // ArchivPdf.
    const QString zadana
        = n.ArchivPdf.Slozka.trimmed().isEmpty() ? settings::ArchivPdf{}.Slozka : n.ArchivPdf.Slozka.trimmed();
    // A relative folder is resolved against the application path; an absolute one is used as it
    // is, and cleanPath removes "." and ".." steps.
    return QDir::cleanPath(QDir(n.Slozka.AppPath).absoluteFilePath(zadana));
}

QString ArchivTisku::cast(const QString& text)
{
    QString vysledek;
    // The text is trimmed and cut to kMaxDelkaCasti characters before any replacement, so " F/12 3
    // " becomes "F-12-3".
    for (const QChar c : text.trimmed().left(kMaxDelkaCasti)) {
        const bool bezpecny = c.isLetterOrNumber() || c == u'-' || c == u'.';
        vysledek += bezpecny ? c : QChar(u'-');
    }
    // A blank part still yields one character, so the joined name keeps one slot per part.
    if (vysledek.isEmpty())
        return QStringLiteral("-");
    // Only the first character changes: ".." becomes "-.", which is neither hidden nor the parent
    // folder.
    if (vysledek.startsWith(u'.'))
        vysledek[0] = u'-';
    return vysledek;
}

QString ArchivTisku::nazev(const QStringList& casti)
{
    QStringList bezpecne;
    for (const QString& c : casti)
        bezpecne << cast(c);
    return bezpecne.join(QLatin1Char('_'));
}

std::optional<QString> ArchivTisku::nazevDokladu(int dokladId, const QString& pripona) const
{
    db::Query q(m_kontext.firebird.connection(0));
    q.setSql(QStringLiteral("SELECT dodavatel, doklad, datum FROM UctenkyDoklad WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    q.open();
    // No header row means the id is unknown and there is nothing to name the print by.
    if (q.eof())
        return std::nullopt;
    QStringList casti{q.field(QStringLiteral("dodavatel")).asString(), q.field(QStringLiteral("doklad")).asString(),
                      datum(q.field(QStringLiteral("datum")).asDate())};
    q.close();
    // The extra part always comes last, after the date.
    if (!pripona.isEmpty())
        casti << pripona;
    return nazev(casti);
}

QString ArchivTisku::nazevObdobi(const QString& druh, const QDate& od, const QDate& do_) const
{
    // The supplier is the configured current one, not one read from any document.
    QStringList casti{QString::number(m_kontext.dataModul.nastaveni().Dodavatel), druh, datum(od)};
    if (do_.isValid())
        casti << datum(do_);
    return nazev(casti);
}

QString ArchivTisku::ulozit(const Document& document, const QString& nazev) const
{
    const QDir folder(slozka());
    // mkpath(".") creates every missing folder on the path and also succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        throw chyba(QStringLiteral("Nelze vytvořit složku archivu %1.").arg(QDir::toNativeSeparators(folder.path())));
    const auto existujici = kopie(folder, nazev);
    // After the newest copy, so that the highest number stays the newest
    // print even when an older copy was removed.
    int cislo = existujici.empty() ? 1 : existujici.back().first + 1;
    // Example: copies 1, 2 and 5 exist, so 6 is tried first; if another workstation has just
    // created 6, EEXIST moves on to 7.
    for (; cislo <= kMaxKopie; ++cislo) {
        const QString jmeno
            = cislo == 1 ? nazev + kPripona : QStringLiteral("%1_%2%3").arg(nazev).arg(cislo).arg(kPripona);
        const QString cesta = folder.filePath(jmeno);
        // O_EXCL: a file another workstation created a moment ago, or a
        // link of that name, is never opened; the next number is tried.
        const int fd = ::open(QFile::encodeName(cesta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only EEXIST moves on to the next number; any other failure ends here with the
            // system's reason.
            if (errno == EEXIST)
                continue;
            throw chyba(QStringLiteral("Soubor %1 nelze vytvořit: %2")
                            .arg(QDir::toNativeSeparators(cesta), QString::fromLocal8Bit(std::strerror(errno))));
        }
        QFile file;
        // If QFile cannot take the descriptor, it is closed here and file stays unopened, so ok
        // below is false.
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            ::close(fd);
        // Short-circuit order: writePdf runs only on an open file, and flush plus error() catch
        // buffered writes that fail late.
        const bool ok
            = file.isOpen() && document.writePdf(file) && file.flush() && file.error() == QFileDevice::NoError;
        // The reason is taken before close.
        const QString duvod = file.errorString();
        file.close();
        if (!ok) {
            // A partial PDF is deleted so it never counts as a copy, which frees its number again.
            QFile::remove(cesta);
            throw chyba(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(cesta), duvod));
        }
        return cesta;
    }
    // Reached only when every number up to kMaxKopie already exists.
    throw chyba(QStringLiteral("Archiv už obsahuje %1 kopií tisku %2.").arg(kMaxKopie).arg(nazev));
}

QStringList ArchivTisku::soubory(const QString& nazev) const
{
    const QDir folder(slozka());
    QStringList cesty;
    for (const auto& [cislo, jmeno] : kopie(folder, nazev))
        cesty << folder.filePath(jmeno);
    return cesty;
}

QString ArchivTisku::nejnovejsiDokladu(int dokladId) const
{
    const std::optional<QString> jmeno = nazevDokladu(dokladId);
    if (!jmeno)
        return {};
    const QStringList cesty = soubory(*jmeno);
    // last() has the highest number, the one ulozit writes most recently.
    return cesty.isEmpty() ? QString() : cesty.last();
}

} // namespace printing
