/*
 * Checks emergency codes against the identity of this database and records the day each code is
 * used in UserSetting. identita creates a random identity when none is stored. prijmout only reads
 * the identity, so a database whose identity was never created accepts no code. Once a code
 * matches, prijmout makes sure the usage row exists, and a conditional update then decides
 * acceptance by its count of changed rows.
 */
#include "admin/NouzovyPristup.h"

#include "admin/NouzoveTajemstvi.h"
#include "admin/NouzovyKod.h"

#include "db/Firebird.h"
#include "db/Query.h"

namespace admin {

NouzovyPristup::NouzovyPristup(db::Firebird& firebird)
    : NouzovyPristup(firebird, NouzoveTajemstvi::nacist())
{
}

NouzovyPristup::NouzovyPristup(db::Firebird& firebird, std::optional<QByteArray> tajemstvi)
    : m_firebird(firebird)
    , m_tajemstvi(std::move(tajemstvi))
{
}

QString NouzovyPristup::identita()
{
    QString id = NouzovyKod::normalizovat(m_firebird.getUserSetting(klicIdentity(), QString()));
    if (id.isEmpty()) {
        id = NouzovyKod::nahodny(NouzovyKod::kDelka);
        m_firebird.setUserSetting(klicIdentity(), id);
    }
    return id;
}

bool NouzovyPristup::prijmout(const QString& kod, const QDate& den)
{
    // Without a secret, or with an invalid day, nothing is read, compared or written.
    if (!m_tajemstvi || !den.isValid())
        return false;
    const QString zadany = NouzovyKod::normalizovat(kod);
    // A code of the wrong length is refused before any query or HMAC is run.
    if (zadany.size() != NouzovyKod::kDelka)
        return false;
    const QString identitaDb = NouzovyKod::normalizovat(m_firebird.getUserSetting(klicIdentity(), QString()));
    if (identitaDb.isEmpty())
        return false;
    if (!NouzovyKod::shodne(zadany, NouzovyKod::vypocitat(*m_tajemstvi, identitaDb, den)))
        return false;

    const QString denText = den.toString(QStringLiteral("yyyy-MM-dd"));
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT COUNT(*) AS pocet FROM UserSetting WHERE promenna=:promenna"));
    q.prepare();
    q.setParam(QStringLiteral("promenna"), klicPouziti());
    q.open();
    const bool radekExistuje = q.field(QStringLiteral("pocet")).asInt() > 0;
    q.close();
    // The update below can only change an existing row, so the row is first created without a
    // value. Whether that value is stored as NULL or as empty text, the condition below treats it
    // as not yet used.
    if (!radekExistuje)
        m_firebird.setUserSetting(klicPouziti(), QString());

    // The conditional update is the one-time check: of two workstations that
    // present the same code only one changes the row.
    q.clear();
    q.add(QStringLiteral("UPDATE UserSetting SET hodnota=:den"));
    q.add(QStringLiteral("WHERE promenna=:promenna AND (hodnota IS NULL OR hodnota<>:den)"));
    q.prepare();
    q.setParam(QStringLiteral("den"), denText);
    q.setParam(QStringLiteral("promenna"), klicPouziti());
    return q.execute() > 0;
}

} // namespace admin
