#include "printing/Error.h"

namespace printing {

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

} // namespace printing
