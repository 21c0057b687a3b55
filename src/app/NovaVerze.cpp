#include "app/NovaVerze.h"

#include "app/SignalStop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <pugixml.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

// Deeper trees than this are left where they are: the clean-up holds one
// descriptor per level.
constexpr int kNejvetsiHloubka = 64;

// Removes what lies in the open folder, depth first, never following a link.
// Failures are ignored: a folder that is still not empty stays.
void vyprazdnit(int dirFd, int hloubka)
{
    const int listFd = ::dup(dirFd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        const int sub = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) {
            if (hloubka < kNejvetsiHloubka)
                vyprazdnit(sub, hloubka + 1);
            ::close(sub);
            ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
        } else {
            // A file, a link or anything else that is not a folder.
            ::unlinkat(dirFd, name.c_str(), 0);
        }
    }
}

} // namespace

NovaVerze::NovaVerze(const QString& programDir, bool novaVerzeArgument, Log log)
    : m_slozkaProgramu(programDir)
    , m_log(std::move(log))
{
    if (novaVerzeArgument)
        uklid();
    kontrola();
}

QString NovaVerze::slozka() const
{
    return QDir(m_slozkaProgramu).filePath(QStringLiteral("NovaVerze"));
}

void NovaVerze::uklid()
{
    // Everything goes through descriptors opened without following links: a
    // link (NovaVerze itself or anything inside it) is removed as a link and
    // what it points at stays untouched.
    const int program = ::open(QFile::encodeName(m_slozkaProgramu).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (program < 0)
        return;
    const int dir = ::openat(program, "NovaVerze", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) {
        vyprazdnit(dir, 0);
        ::close(dir);
        ::unlinkat(program, "NovaVerze", AT_REMOVEDIR);
    } else {
        struct stat st;
        if (::fstatat(program, "NovaVerze", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
            && ::unlinkat(program, "NovaVerze", 0) == 0 && m_log)
            m_log(QStringLiteral("Složka NovaVerze byla odkazem: odstraněn jen odkaz, jeho cíl zůstal beze změny."));
    }
    ::close(program);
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

bool NovaVerze::spustit(QString* chyba) const
{
    if (!m_pripraveno)
        return false;
    const SignalStop::Unblocked forTheInstaller;
    QProcess installer;
    installer.setProgram(m_soubor);
    installer.setArguments(QProcess::splitCommand(m_parametry));
    installer.setWorkingDirectory(slozka());
    if (installer.startDetached())
        return true;
    if (chyba)
        *chyba = installer.errorString();
    return false;
}

} // namespace app
