#include "admin/DodavatelVyber.h"

#include "common/Prava.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/Uzivatel.h"

namespace admin {

DodavatelVyber::DodavatelVyber(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

std::vector<DodavatelPolozka> DodavatelVyber::nacist(const settings::Uzivatel& uzivatel)
{
    db::Query q(m_firebird.connection());
    const bool bezny = uzivatel.ID != 0 || uzivatel.Uroven != common::prava::kVsechna;
    if (bezny) {
        q.add(QStringLiteral("SELECT ud.*"));
        q.add(QStringLiteral("FROM UctenkyDodavatel ud, UctenkyUser2Dodavatel u2d, User_ u"));
        q.add(QStringLiteral("WHERE ud.platne=1 AND u2d.user_=u.id AND u2d.dodavatel=ud.id"));
        q.add(QStringLiteral("AND u2d.platne=1 AND u.id=:userID"));
        q.add(QStringLiteral("ORDER BY ud.nazev"));
        q.prepare();
        q.setParam(QStringLiteral("userID"), uzivatel.ID);
    } else {
        q.add(QStringLiteral("SELECT * FROM UctenkyDodavatel WHERE platne=1"));
        q.prepare();
    }
    q.open();
    std::vector<DodavatelPolozka> seznam;
    while (!q.eof()) {
        DodavatelPolozka d;
        d.ID = q.field(QStringLiteral("id")).asInt();
        d.Popis = q.field(QStringLiteral("popis")).asString();
        d.Nazev = q.field(QStringLiteral("nazev")).asString();
        d.Adresa = q.field(QStringLiteral("adresa")).asString();
        d.PSC = q.field(QStringLiteral("psc")).asString();
        d.Obec = q.field(QStringLiteral("obec")).asString();
        d.ICO = q.field(QStringLiteral("ico")).asString();
        d.Barva = q.field(QStringLiteral("barva")).asString();
        d.PlatceDPH = q.field(QStringLiteral("platceDPH")).asInt() == 1;
        d.CisloProtokol = q.field(QStringLiteral("hotCisloProtokol")).asInt() == 1;
        seznam.push_back(std::move(d));
        q.next();
    }
    q.close();
    return seznam;
}

} // namespace admin
