#pragma once

#include <QString>
#include <QWidget>

#include <cstdlib>

namespace testsupport {

// The child control of that object name; a missing one ends the test
// program at once (a renamed control is a fault of the test, not a result).
template <typename T>
T* findControl(QWidget* window, const char* name)
{
    T* control = window->findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("missing control %s", name);
    return control;
}

} // namespace testsupport
