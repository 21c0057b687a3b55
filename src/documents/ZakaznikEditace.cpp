/*
 * Reads a Customer row into a Zakaznik and saves the editor's result. ulozit chooses by comparing
 * the edited copy with the loaded one. Unchanged printed fields rewrite the row in place. Changed
 * ones retire the old row and write the new version under a freshly reserved id in one
 * transaction. nastavitHodnoty binds the same parameters for both UPDATE statements.
 */
#include "documents/ZakaznikEditace.h"

#include "common/Validators.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "db/Query.h"

namespace documents {

namespace {

// Name, address, city and e-mail are stored trimmed; postcode, IČO and DIČ as typed.
void nastavitHodnoty(db::Query& q, const Zakaznik& z, int id)
{
    q.setParam(QStringLiteral("lastName"), z.Nazev.trimmed());
    q.setParam(QStringLiteral("street"), z.Adresa.trimmed());
    q.setParam(QStringLiteral("city"), z.Obec.trimmed());
    q.setParam(QStringLiteral("postCode"), z.PSC);
    q.setParam(QStringLiteral("ico"), z.ICO);
    q.setParam(QStringLiteral("dic"), z.DIC);
    q.setParam(QStringLiteral("email"), z.Email.trimmed());
    q.setParam(QStringLiteral("id"), id);
}

} // namespace

ZakaznikEditace::ZakaznikEditace(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

Zakaznik ZakaznikEditace::nacist(int id)
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT * FROM Customer WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.open();
    // A missing id leaves every field empty, as for a new customer.
    Zakaznik z;
    if (!q.eof()) {
        z.Nazev = q.field(QStringLiteral("lastName")).asString();
        z.Adresa = q.field(QStringLiteral("street")).asString();
        z.PSC = q.field(QStringLiteral("postCode")).asString();
        z.Obec = q.field(QStringLiteral("city")).asString();
        z.ICO = q.field(QStringLiteral("ico")).asString();
        z.DIC = q.field(QStringLiteral("dic")).asString();
        z.Email = q.field(QStringLiteral("email")).asString();
    }
    q.close();
    return z;
}

ZakaznikEditace::Vysledek ZakaznikEditace::ulozit(int& customerId, const Zakaznik& nacteny, const Zakaznik& zadany)
{
    const bool zmenen = zadany.zmenenOproti(nacteny);
    db::Connection& spojeni = m_firebird.connection();

    // Only the e-mail can differ here. Every field is rewritten into the same row, with the
    // trimmed values nastavitHodnoty binds.
    if (customerId != 0 && !zmenen) {
        db::Query q(spojeni);
        q.add(QStringLiteral("UPDATE Customer SET"));
        q.add(QStringLiteral("lastName=:lastName, street=:street, city=:city, postCode=:postCode,"));
        q.add(QStringLiteral("ico=:ico, dic=:dic, email=:email WHERE id=:id"));
        q.prepare();
        nastavitHodnoty(q, zadany, customerId);
        q.execute();
        return Vysledek::Ulozeno;
    }
    // A new customer whose printed fields all equal the empty loaded copy is not stored at all.
    if (!zmenen)
        return Vysledek::Ulozeno;
    // IČO is checked only when a new version is about to be written.
    if (!common::isValidIco(zadany.ICO))
        return Vysledek::ChybneIco;

    db::Transaction transakce(spojeni);
    if (customerId != 0) {
        db::Query retire(spojeni);
        retire.setSql(QStringLiteral("UPDATE Customer SET active_=0 WHERE id=:id"));
        retire.prepare();
        retire.setParam(QStringLiteral("id"), customerId);
        retire.execute();
    }
    // The new version is an UPDATE of the row with the reserved id. A non-positive id becomes the
    // not-opened error before anything is committed.
    const int novy = m_firebird.reserveID(QStringLiteral("Customer"), 0);
    if (novy <= 0)
        throw db::Error(db::Firebird::errorText(db::Firebird::NotOpened));
    db::Query q(spojeni);
    q.add(QStringLiteral("UPDATE Customer SET"));
    q.add(QStringLiteral("lastName=:lastName, street=:street, city=:city, postCode=:postCode,"));
    q.add(QStringLiteral("ico=:ico, dic=:dic, email=:email, active_=:active_ WHERE id=:id"));
    q.prepare();
    nastavitHodnoty(q, zadany, novy);
    q.setParam(QStringLiteral("active_"), 1);
    q.execute();
    transakce.commit();
    // Set only after commit, so any throw above leaves the caller's id as it was.
    customerId = novy;
    return Vysledek::Ulozeno;
}

} // namespace documents
