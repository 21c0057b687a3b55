#include "app/NovaVerze.h"

#include "app/SignalStop.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <pugixml.hpp>

namespace app {

NovaVerze::NovaVerze(const QString& programDir, bool novaVerzeArgument, Log log)
    : m_programDir(programDir)
    , m_log(std::move(log))
{
    if (novaVerzeArgument)
        uklid();
    kontrola();
}

QString NovaVerze::slozka() const
{
    return QDir(m_programDir).filePath(QStringLiteral("NovaVerze"));
}

void NovaVerze::uklid()
{
    const QString dir = slozka();
    if (!QFileInfo(dir).isDir())
        return;
    // Every file goes; folders are removed from the deepest up, and a folder
    // that is still not empty stays. Failures are ignored.
    QDirIterator files(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext())
        QFile::remove(files.next());
    QStringList folders;
    QDirIterator subdirs(dir, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (subdirs.hasNext())
        folders << subdirs.next();
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& f : folders)
        QDir().rmdir(f);
    QDir().rmdir(dir);
}

bool NovaVerze::kontrola()
{
    m_pripraveno = false;
    m_soubor.clear();
    m_parametry.clear();

    const QString descriptor = QDir(slozka()).filePath(QStringLiteral("Aktualizace.xml"));
    if (!QFileInfo::exists(descriptor))
        return false;

    pugi::xml_document doc;
    if (!doc.load_file(QFile::encodeName(descriptor).constData()))
        return false;
    const pugi::xml_node root = doc.document_element();
    if (QString::fromUtf8(root.child("files").attribute("readyToInstall").value()) != u"1")
        return false;

    const pugi::xml_node run = root.child("run");
    const QString name = QString::fromUtf8(run.attribute("name").value());
    const pugi::xml_attribute param = run.attribute("param");

    // The installer must be a regular file inside the folder "NovaVerze": a
    // name with a path separator or "..", or a link leading elsewhere, would
    // let the descriptor start any program of the machine.
    const QString folder = QFileInfo(slozka()).canonicalFilePath();
    const QString path = QDir(slozka()).filePath(name);
    const QFileInfo target(path);
    const bool plainName = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QStringLiteral("..")) && name != u".";
    const bool inside = plainName && target.exists() && target.canonicalFilePath().startsWith(folder + u'/')
        && QFileInfo(target.canonicalFilePath()).isFile();
    if (!inside) {
        if (m_log)
            m_log(QStringLiteral("Aktualizace odmítnuta: soubor \"%1\" není soubor ve složce NovaVerze.").arg(name));
        return false;
    }

    m_soubor = path;
    if (param)
        m_parametry = QString::fromUtf8(param.value());
    m_pripraveno = true;
    return true;
}

bool NovaVerze::spustit() const
{
    if (!m_pripraveno)
        return false;
    const SignalStop::Unblocked forTheInstaller;
    return QProcess::startDetached(m_soubor, QProcess::splitCommand(m_parametry), slozka());
}

} // namespace app
