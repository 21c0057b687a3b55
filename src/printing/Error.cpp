/*
 * Keeps the message as a QString and, as UTF-8, for what().
 */
#include "printing/Error.h"

namespace printing {

Error::Error(Cause cause, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_cause(cause)
    , m_message(message)
{
}

} // namespace printing
