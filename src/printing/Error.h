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
    enum class Cause {
        NoSuchDocument, // the id names no document: nothing to print
        PrintFailed,    // the printer or the PDF file did not take the job
        NoLibrary,      // a library the report needs is missing or incomplete
        ArchiveFailed,  // the PDF copy for the archive could not be written
    };

    Error(Cause cause, const QString& message);

    Cause cause() const { return m_cause; }
    const QString& message() const { return m_message; }

private:
    Cause m_cause;
    QString m_message;
};

} // namespace printing
