/*
 * Loads the suppliers for the main window's choice, picking one of two queries by who is logged in
 * and copying a fixed set of columns from each row into a UctenkyDodavatel. Each call builds its
 * own query on the connection of the stored db::Firebird.
 */
#include "admin/DodavatelVyber.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "db/Rows.h"
#include "settings/Prava.h"
#include "settings/Uzivatel.h"

namespace admin {

DodavatelVyber::DodavatelVyber(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

std::vector<db::schema::UctenkyDodavatel> DodavatelVyber::nacist(const settings::Uzivatel& uzivatel)
{
    db::Query q(m_firebird.connection());
    // The unjoined query is taken only for ID 0 together with the full-rights level; ID 0 with a
    // lesser level still gets the joined query and so sees only its own assignments.
    const bool bezny = uzivatel.ID != 0 || uzivatel.Uroven != settings::pravo::kVsechna;
    if (bezny) {
        q.add(QStringLiteral("SELECT ud.*"));
        q.add(QStringLiteral("FROM UctenkyDodavatel ud, UctenkyUser2Dodavatel u2d, User_ u"));
        q.add(QStringLiteral("WHERE ud.platne=1 AND u2d.user_=u.id AND u2d.dodavatel=ud.id"));
        q.add(QStringLiteral("AND u2d.platne=1 AND u.id=:userID"));
        q.add(QStringLiteral("ORDER BY ud.nazev"));
        q.prepare();
        // Only the joined query has a parameter; the all-suppliers query is run as prepared.
        q.setParam(QStringLiteral("userID"), uzivatel.ID);
    } else {
        q.add(QStringLiteral("SELECT * FROM UctenkyDodavatel WHERE platne=1"));
        q.prepare();
    }
    // The fields of the choice; the rest of the record keeps its defaults.
    return db::readRows(q, [](db::Query& r) {
        db::schema::UctenkyDodavatel d;
        d.id = r.field(QStringLiteral("id")).asInt();
        d.popis = r.field(QStringLiteral("popis")).asString();
        d.nazev = r.field(QStringLiteral("nazev")).asString();
        d.adresa = r.field(QStringLiteral("adresa")).asString();
        d.psc = r.field(QStringLiteral("psc")).asString();
        d.obec = r.field(QStringLiteral("obec")).asString();
        d.ico = r.field(QStringLiteral("ico")).asString();
        d.barva = r.field(QStringLiteral("barva")).asString();
        // Both flags count as set only when the column holds exactly 1; 0 or any other number
        // reads as false.
        d.platceDPH = r.field(QStringLiteral("platceDPH")).asInt() == 1;
        d.hotCisloProtokol = r.field(QStringLiteral("hotCisloProtokol")).asInt() == 1;
        return d;
    });
}

} // namespace admin
