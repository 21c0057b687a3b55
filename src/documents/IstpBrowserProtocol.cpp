/*
 * Derives the default places for the browser hand-over. The socket name carries the user's id, and
 * the socket and the exchange file are joined onto the private folder. Configured values replace
 * each default separately.
 */
#include "documents/IstpBrowserProtocol.h"

#include "common/PrivateFolder.h"

#include <QDir>

#include <unistd.h>

namespace documents::istp {

namespace {

// An empty private folder yields an empty path, never a bare relative file name.
QString inPrivateFolder(const QString& name)
{
    const QString folder = common::privateFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace

QString socketName()
{
    return QStringLiteral("Orvix-ISTP-Browser-") + QString::number(::getuid());
}

QString defaultSocketPath()
{
    return inPrivateFolder(socketName());
}

QString defaultExchangeFile()
{
    return inPrivateFolder(QStringLiteral("Web.txt"));
}

BrowserOptions defaultOptions()
{
    return BrowserOptions{defaultSocketPath(), defaultExchangeFile(), kDefaultTimeoutMs};
}

BrowserOptions configuredOptions(const QString& exchangeFile, const QString& socketPath)
{
    BrowserOptions options = defaultOptions();
    if (!exchangeFile.isEmpty())
        options.exchangeFile = exchangeFile;
    if (!socketPath.isEmpty())
        options.socketPath = socketPath;
    return options;
}

} // namespace documents::istp
