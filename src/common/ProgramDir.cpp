/*
 * Finds the program folder by three fallbacks, each passed through cleanPath so no trailing
 * separator remains.
 */
#include "common/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace common {

QString programDir()
{
    const QByteArray env = qgetenv("ORVIX_PROGRAM_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    // Without an application object, the executable's canonical path plus "/.." cleans to the
    // folder that holds it.
    return QDir::cleanPath(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath() + QStringLiteral("/.."));
}

QString programDirSlash()
{
    return programDir() + QLatin1Char('/');
}

} // namespace common
