#pragma once

#include <QString>

#include <stdexcept>

namespace documents {

// Why an export wrote no file, in Czech for the operator or the standard
// error of a run without a window.
class ExportError : public std::runtime_error
{
public:
    enum class Cause { NoSuchDocument, NotAnInvoice, CannotWrite, Cancelled };

    ExportError(Cause cause, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_cause(cause)
        , m_message(message)
    {
    }

    Cause cause() const { return m_cause; }
    const QString& message() const { return m_message; }

private:
    Cause m_cause;
    QString m_message;
};

} // namespace documents
