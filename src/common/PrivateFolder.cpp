#include "common/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

bool isPrivateFolder(const QString& path, bool create)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    if (create && ::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Opened without following a link, so the checks below look at the folder
    // itself and not at whatever a link planted in its place points to.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
    if (ok && (st.st_mode & 077) != 0)
        ok = create && ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

QString privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    const QString uid = QString::number(::getuid());
    const QString temp = QDir(QDir::tempPath()).filePath(QStringLiteral("orvix-vaduvod-") + uid);
    if (isPrivateFolder(temp, true))
        return temp;
    const QString home = QDir(QDir::homePath()).filePath(QStringLiteral(".orvix-vaduvod"));
    if (isPrivateFolder(home, true))
        return home;
    return {};
}

} // namespace common
