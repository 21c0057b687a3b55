#pragma once

#include "admin/NouzovyPristup.h"
#include "admin/VysledekPrihlaseni.h"

#include <QDate>
#include <QString>

namespace db {
class Firebird;
}

namespace admin {

// The database side of the login dialog: the first-start test, the account
// look-up with the emergency administrator and the first-start user of an
// empty station, and the emission station number.
class Prihlaseni
{
public:
    static QString jmenoNouzovehoSpravce() { return QStringLiteral("ADMIN"); }

    explicit Prihlaseni(db::Firebird& firebird);
    Prihlaseni(db::Firebird& firebird, NouzovyPristup nouzovy);

    // Row 0 of User_ with platne 0 marks a station where nobody chose the
    // administrator's login yet. Throws db::Error.
    bool jePrvniSpusteni();

    // name and password as typed (they are trimmed here); dnes decides which
    // emergency code is valid. On success the account's lastLogon is set.
    // Throws db::Error.
    VysledekPrihlaseni prihlasit(const QString& jmeno, const QString& heslo, const QDate& dnes);

    // The user setting "ETSNumber"; empty when missing.
    QString cisloEts();

    NouzovyPristup& nouzovyPristup() { return m_nouzovy; }

private:
    settings::Uzivatel vyhledat(const QString& jmeno, const QString& heslo, bool* nalezen);

    db::Firebird& m_firebird;
    NouzovyPristup m_nouzovy;
};

} // namespace admin
