/*
 * Points ORVIX_PROGRAM_DIR at a fresh temporary folder while the object lives, and reads and
 * writes files inside it.
 */
#include "support/TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TempProgramDir::TempProgramDir()
{
    // Both whether it was set and its value are kept, so a variable that was set but empty is
    // restored as such rather than removed.
    m_hadPrevious = qEnvironmentVariableIsSet("ORVIX_PROGRAM_DIR");
    m_previous = qgetenv("ORVIX_PROGRAM_DIR");
    qputenv("ORVIX_PROGRAM_DIR", m_dir.path().toLocal8Bit());
}

TempProgramDir::~TempProgramDir()
{
    if (m_hadPrevious)
        qputenv("ORVIX_PROGRAM_DIR", m_previous);
    else
        qunsetenv("ORVIX_PROGRAM_DIR");
}

QString TempProgramDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray TempProgramDir::read(const QString& name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString binDir()
{
    const QByteArray env = qgetenv("ORVIX_BIN_DIR");
    // An unset or empty variable falls back to the current directory.
    return env.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(env);
}

} // namespace testsupport
