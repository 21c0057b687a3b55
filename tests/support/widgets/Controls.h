#pragma once

#include <QString>
#include <QWidget>

namespace testsupport {

// The control of that object name inside a window; the test ends at once
// when the window has none, naming it.
template <typename T>
T* control(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("missing control %s", name);
    return w;
}

} // namespace testsupport
