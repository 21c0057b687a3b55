#include "settings/SafeWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

QString systemError(const QString& what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// The path with every symbolic link at its end followed, also a last one that
// leads nowhere yet (the write then creates its target).
bool followLinks(QString& path, QString* error)
{
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            return true;
        path = info.symLinkTarget();
    }
    errno = ELOOP;
    return fail(error, systemError(path));
}

// Gives the new file the owner and group of the file it replaces. Without the
// right to give a file away only the group can be lost, and mode 0600 grants
// the group nothing; a file that would change its owner is not written.
bool keepOwner(int fd, const struct stat& old, const QString& path, QString* error)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return fail(error, systemError(path));
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || now.st_uid == old.st_uid)
        return true;
    return fail(error, path + QString::fromUtf8(": vlastníka souboru (uid %1) nelze zachovat").arg(old.st_uid));
}

} // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error)
{
    QString target = path;
    if (!followLinks(target, error))
        return false;
    const QFileInfo info(target);
    const QByteArray targetName = QFile::encodeName(info.absoluteFilePath());
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return fail(error, path + QString::fromUtf8(": nejde o obyčejný soubor"));

    // mkstemp replaces the six trailing X characters with a unique suffix.
    QByteArray tempName = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                            + QLatin1Char('.') + QString(6, QLatin1Char('X')));
    // mkstemp creates the file with mode 0600, so the password never lies
    // readable for others even for a moment.
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return fail(error, systemError(path));
    bool ok = writeAll(fd, bytes) || fail(error, systemError(path));
    ok = ok && (!exists || keepOwner(fd, old, path, error));
    // After the owner: a change of owner may clear mode bits.
    ok = ok && ((::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fsync(fd) == 0) || fail(error, systemError(path)));
    if (::close(fd) != 0 && ok)
        ok = fail(error, systemError(path));
    ok = ok && (::rename(tempName.constData(), targetName.constData()) == 0 || fail(error, systemError(path)));
    if (!ok)
        ::unlink(tempName.constData());
    return ok;
}

} // namespace settings
