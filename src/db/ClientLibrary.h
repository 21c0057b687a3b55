#pragma once

#include "db/Error.h"

#include <QString>

#include <firebird/Interface.h>

#include <memory>

namespace db {

// The Firebird client library loaded at run time from a path. A library is
// loaded once per path and stays loaded for the life of the process: the
// client keeps threads and exit handlers of its own and must not be unloaded.
class ClientLibrary
{
public:
    // Throws Error when the file cannot be loaded or is not a Firebird client.
    static std::shared_ptr<ClientLibrary> load(const QString& path);

    const QString& path() const { return m_path; }
    Firebird::IMaster* master() const { return m_master; }
    Firebird::IUtil* util() const { return m_util; }
    Firebird::IProvider* provider() const { return m_provider; }

    // An Error with the whole status vector (string arguments copied), the
    // formatted message decoded from the connection's encoding and the SQL code.
    Error makeError(Firebird::IStatus* status, const QString& sql, const QString& encoding) const;

private:
    using SqlCodeFunction = long (*)(const intptr_t*);

    ClientLibrary() = default;

    QString m_path;
    void* m_handle = nullptr;
    Firebird::IMaster* m_master = nullptr;
    Firebird::IUtil* m_util = nullptr;
    Firebird::IProvider* m_provider = nullptr;
    SqlCodeFunction m_sqlCode = nullptr;
};

} // namespace db
