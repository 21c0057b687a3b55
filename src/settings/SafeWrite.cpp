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

QString systemError(const QString& what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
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

} // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo info(path);
    // mkstemp replaces the six trailing X characters with a unique suffix.
    QByteArray tempName = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                            + QLatin1Char('.') + QString(6, QLatin1Char('X')));
    // mkstemp creates the file with mode 0600, so the password never lies
    // readable for others even for a moment.
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        if (error)
            *error = systemError(path);
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fsync(fd) == 0;
    if (!ok && error)
        *error = systemError(path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        if (error)
            *error = systemError(path);
    }
    if (ok && ::rename(tempName.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        ok = false;
        if (error)
            *error = systemError(path);
    }
    if (!ok)
        ::unlink(tempName.constData());
    return ok;
}

} // namespace settings
