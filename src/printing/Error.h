#pragma once

#include <QString>

#include <stdexcept>

namespace printing {

// The one exception type of the printing services: a print that cannot go on
// (no such document, a printer that refused the job, a PDF that could not be
// written). The message is Czech, ready for the operator.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message);

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace printing
