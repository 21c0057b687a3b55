#include "printing/Sestava.h"

#include "db/Firebird.h"

namespace printing {

// Returns the main database connection after first calling the context's reConn hook, when one is
// set.
db::Connection& Sestava::pripojeni()
{
    if (m_kontext.reConn)
        m_kontext.reConn();
    return m_kontext.firebird.connection(0);
}

} // namespace printing
