#pragma once

#include <QString>
#include <QWidget>

namespace testsupport {

// The control of a window by its object name; a missing one ends the test
// program, as the window under test no longer has what the test drives.
template <typename T>
T* control(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("missing control %s", name);
    return w;
}

} // namespace testsupport
