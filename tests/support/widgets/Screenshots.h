#pragma once

#include "support/ScreenshotFolder.h"

#include <QString>
#include <QTest>
#include <QWidget>

// The two halves of a program that renders windows for the documentation:
//
//   const QString folder = testsupport::screenshotFolder(argc, argv, "x_screenshots");
//   if (folder.isEmpty()) return 2;
//   ... errors += testsupport::saveScreenshot(window, folder + "/x.png") ? 0 : 1;
namespace testsupport {

// Shows the window, lets it paint and saves its picture.
inline bool saveScreenshot(QWidget& window, const QString& path)
{
    window.show();
    QTest::qWait(200);
    return window.grab().save(path);
}

} // namespace testsupport
