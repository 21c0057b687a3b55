#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace db {

// The one exception type of the database layer. It carries the server's
// message, its SQL and GDS codes, the whole status vector and the SQL text
// of the statement that failed.
class Error : public std::runtime_error
{
public:
    Error(const QString& message, int sqlCode = 0, std::intptr_t gdsCode = 0,
          std::vector<std::intptr_t> status = {}, QString sql = {});

    const QString& message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    std::intptr_t gdsCode() const { return m_gdsCode; }
    const std::vector<std::intptr_t>& status() const { return m_status; }
    const QString& sql() const { return m_sql; }

    // True when the error says that the connection to the server is gone.
    bool isConnectionLost() const;

private:
    QString m_message;
    int m_sqlCode;
    std::intptr_t m_gdsCode;
    std::vector<std::intptr_t> m_status;
    QString m_sql;
};

} // namespace db
