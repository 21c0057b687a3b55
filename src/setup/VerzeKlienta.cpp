#include "setup/VerzeKlienta.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>

namespace setup {

QString VerzeKlienta::text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release);
}

VerzeKlienta VerzeKlienta::zTextu(const QString& text)
{
    static const QRegularExpression kVerze(QStringLiteral("V(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = kVerze.match(text);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

VerzeKlienta VerzeKlienta::zKnihovny(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    // A Firebird client does not survive being unloaded while the database
    // layer may hold it, so the handle is never closed.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return {};
    using VersionFunction = void (*)(char*);
    auto version = reinterpret_cast<VersionFunction>(dlsym(handle, "isc_get_client_version"));
    if (!version)
        return {};
    char buffer[1024] = {};
    version(buffer);
    return zTextu(QString::fromLatin1(buffer));
}

} // namespace setup
