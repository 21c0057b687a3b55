#pragma once

#include <QtGlobal>

namespace testsupport {

// A TCP port of 127.0.0.1 that nothing listens on: the system hands out a
// free port, which is released again at once. A connection to it is refused,
// as to a database server that is not running.
quint16 closedLocalPort();

} // namespace testsupport
