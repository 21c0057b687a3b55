/*
 * Builds the one exception type of the database layer and classifies it by its codes.
 * isConnectionLost and isLockConflict both go through hasCode, which walks the copied status
 * vector entry by entry looking for a listed GDS code. If none is found there, it falls back to
 * the single gdsCode the error was built with.
 */
#include "db/Error.h"

#include <array>

namespace db {

namespace {

// Firebird status codes that mean the attachment is gone (network or shutdown).
constexpr std::array<std::intptr_t, 7> kConnectionLostCodes = {
    335544721, // isc_network_error
    335544726, // isc_net_read_err
    335544727, // isc_net_write_err
    335544741, // isc_lost_db_connection
    335544648, // isc_conn_lost
    335544856, // isc_att_shutdown
    335544528, // isc_shutdown
};

// Status codes of a row that another transaction holds.
constexpr std::array<std::intptr_t, 3> kLockConflictCodes = {
    335544345, // isc_lock_conflict
    335544451, // isc_update_conflict
    335544336, // isc_deadlock
};

// These are the argument kinds hasCode needs to step through a status vector. There is an end
// marker and a GDS code entry, each taking two words, and a C-string entry, which hasCode steps
// over as three words.
constexpr std::intptr_t kArgEnd = 0;
constexpr std::intptr_t kArgGds = 1;
constexpr std::intptr_t kArgCString = 3;

} // namespace

Error::Error(const QString& message, int sqlCode, std::intptr_t gdsCode,
             std::vector<std::intptr_t> status, QString sql)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_gdsCode(gdsCode)
    , m_status(std::move(status))
    , m_sql(std::move(sql))
{
}

void Error::keepStrings(std::shared_ptr<const std::vector<std::string>> strings)
{
    m_strings = std::move(strings);
}

bool Error::isConnectionLost() const
{
    return hasCode(kConnectionLostCodes);
}

bool Error::isLockConflict() const
{
    return hasCode(kLockConflictCodes);
}

template <std::size_t N>
bool Error::hasCode(const std::array<std::intptr_t, N>& codes) const
{
    const auto known = [&codes](std::intptr_t code) {
        for (std::intptr_t c : codes) {
            if (c == code)
                return true;
        }
        return false;
    };
    // The walk stops at the end marker, or when fewer than two words remain, so an empty vector
    // goes straight to the fallback. Example: for {1, X, 0}, X is checked at i=0; then i=2 holds
    // the end marker and the loop stops.
    for (std::size_t i = 0; i + 1 < m_status.size() && m_status[i] != kArgEnd;) {
        const std::intptr_t kind = m_status[i];
        if (kind == kArgGds && known(m_status[i + 1]))
            return true;
        i += kind == kArgCString ? 3 : 2;
    }
    // This fallback serves errors built from a message and code alone, whose status vector is
    // empty.
    return known(m_gdsCode);
}

} // namespace db
