#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Firebird;
}

namespace admin {

// Emergency administrator access for one database. The database identity is
// a random text created once and kept in UserSetting; the station reads it
// to the author, who issues the day's code with orvix-emergency-code. A code
// is accepted on its own day only and only once: the day of the last
// accepted code is kept in UserSetting, so each database has at most one
// emergency login per day.
class NouzovyPristup
{
public:
    static QString klicIdentity() { return QStringLiteral("NouzovyPristupID"); }
    static QString klicPouziti() { return QStringLiteral("NouzovyPristupPouzit"); }

    // Uses the configured secret (NouzoveTajemstvi).
    explicit NouzovyPristup(db::Firebird& firebird);
    NouzovyPristup(db::Firebird& firebird, std::optional<QByteArray> tajemstvi);

    // False when no secret is configured: no code is ever accepted.
    bool povolen() const { return m_tajemstvi.has_value(); }

    // The database identity, created on first use. Throws db::Error.
    QString identita();

    // True when kod is the code of den for this database and has not been
    // used yet; an accepted code is marked used at once. Throws db::Error.
    bool prijmout(const QString& kod, const QDate& den);

private:
    db::Firebird& m_firebird;
    std::optional<QByteArray> m_tajemstvi;
};

} // namespace admin
