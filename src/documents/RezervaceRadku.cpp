/*
 * Reserves ids in one table by inserting bare rows, starting after the largest id, which the
 * constructor reads once.
 */
#include "documents/RezervaceRadku.h"

#include "db/Connection.h"
#include "db/Error.h"

namespace documents {

namespace {

// Firebird's codes of an insert that met a key another row holds.
constexpr std::intptr_t kUniqueKeyViolation = 335544665;
constexpr std::intptr_t kNoDup = 335544349;

bool obsazeneId(const db::Error& e)
{
    return e.gdsCode() == kUniqueKeyViolation || e.gdsCode() == kNoDup || e.isLockConflict();
}

} // namespace

RezervaceRadku::RezervaceRadku(db::Connection& connection, const QString& tabulka)
    : m_vlozit(connection)
{
    db::Query nejvetsi(connection);
    nejvetsi.setSql(QStringLiteral("SELECT MAX(id) FROM ") + tabulka);
    nejvetsi.prepare();
    nejvetsi.open();
    m_dalsi = nejvetsi.field(0).asInt() + 1;
    nejvetsi.close();
    m_vlozit.setSql(QStringLiteral("INSERT INTO ") + tabulka + QStringLiteral(" (id) VALUES (:id)"));
    m_vlozit.prepare();
}

int RezervaceRadku::dalsi()
{
    // On an occupied id the loop steps on and retries; any other error, or the kPokusu-th failure,
    // is rethrown. Example: with 42 and 43 held elsewhere, the third try inserts 44 and returns
    // it, and the next call starts at 45.
    for (int pokus = 1;; ++pokus, ++m_dalsi) {
        m_vlozit.setParam(QStringLiteral("id"), m_dalsi);
        try {
            m_vlozit.execute();
            return m_dalsi++;
        } catch (const db::Error& e) {
            if (!obsazeneId(e) || pokus == kPokusu)
                throw;
        }
    }
}

} // namespace documents
