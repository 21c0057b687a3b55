#pragma once

#include <QDir>
#include <QString>
#include <QTextStream>

namespace testsupport {

// The folder named as the only argument of a program that renders pictures
// for the documentation, created; empty (and the usage on standard error)
// without one.
inline QString screenshotFolder(int argc, char* argv[], const char* program)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: " << program << " <folder>\n";
        return {};
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    return folder;
}

} // namespace testsupport
