#pragma once

#include <QString>

#include <stdexcept>

namespace payments {

// The one exception type of the card-payment services: file errors of the
// terminal configuration, with the platform's message.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};

} // namespace payments
