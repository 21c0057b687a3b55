#pragma once

#include "db/Connection.h"

#include <QString>

namespace setup {

// "Test připojení": attaches with the given settings on a connection of its
// own, makes one round trip and detaches. The program's main connection and
// its settings are never touched, so a window closed with "Storno" after a
// test leaves everything as it was.
class TestPripojeni
{
public:
    // True when the database answered. duvod (may be null) receives the
    // cause of a failure; it never holds the password.
    static bool otestovat(const db::ConnectionParams& params, QString* duvod = nullptr);
};

} // namespace setup
