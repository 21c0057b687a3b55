#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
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
    // True when a row was locked by another client's transaction (update
    // conflict, lock conflict, deadlock): the statement may succeed later.
    bool isLockConflict() const;

    // The texts that string arguments of the status vector point to; the error
    // keeps them alive so that the copied vector stays valid.
    void keepStrings(std::shared_ptr<const std::vector<std::string>> strings);

private:
    template <std::size_t N>
    bool hasCode(const std::array<std::intptr_t, N>& codes) const;

    QString m_message;
    int m_sqlCode;
    std::intptr_t m_gdsCode;
    std::vector<std::intptr_t> m_status;
    QString m_sql;
    std::shared_ptr<const std::vector<std::string>> m_strings;
};

} // namespace db
