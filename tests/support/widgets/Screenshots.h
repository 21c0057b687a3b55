#pragma once

#include <QDir>
#include <QString>
#include <QTest>
#include <QTextStream>
#include <QWidget>

// The two halves of a program that renders windows for the documentation:
//
//   const QString folder = testsupport::screenshotFolder(argc, argv, "x_screenshots");
//   if (folder.isEmpty()) return 2;
//   ... errors += testsupport::saveScreenshot(window, folder + "/x.png") ? 0 : 1;
namespace testsupport {

// The folder named as the only argument, created; empty (and the usage on
// standard error) without one.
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

// Shows the window, lets it paint and saves its picture.
inline bool saveScreenshot(QWidget& window, const QString& path)
{
    window.show();
    QTest::qWait(200);
    return window.grab().save(path);
}

} // namespace testsupport
