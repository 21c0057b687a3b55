/*
 * Runs the login checks against the station database in a fixed order. The emergency administrator
 * comes first, then the first-start user of a station without accounts, then the ordinary account
 * look-up. When no path matches, the default-constructed VysledekPrihlaseni is returned. The
 * look-up compares the stored password form from Heslo and, on a unique match, stamps lastLogon.
 */
#include "admin/Prihlaseni.h"

#include "admin/Heslo.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/Prava.h"

#include <QDateTime>

namespace admin {

Prihlaseni::Prihlaseni(db::Firebird& firebird)
    : Prihlaseni(firebird, NouzovyPristup(firebird))
{
}

Prihlaseni::Prihlaseni(db::Firebird& firebird, NouzovyPristup nouzovy)
    : m_firebird(firebird)
    , m_nouzovy(std::move(nouzovy))
{
}

bool Prihlaseni::jePrvniSpusteni()
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT * FROM User_ WHERE id=0"));
    q.prepare();
    q.open();
    // A missing row 0, or a NULL platne, counts as not a first start.
    const bool prvni = !q.eof() && !q.field(QStringLiteral("platne")).isNull()
        && q.field(QStringLiteral("platne")).asInt() == 0;
    q.close();
    return prvni;
}

VysledekPrihlaseni Prihlaseni::prihlasit(const QString& jmenoZadane, const QString& hesloZadane,
                                         const QDate& dnes)
{
    const QString jmeno = Heslo::orezat(jmenoZadane);
    const QString heslo = Heslo::orezat(hesloZadane);
    VysledekPrihlaseni vysledek;

    // After trimming, the name must equal "ADMIN" with case respected. Only then is the emergency
    // code checked, and accepting it also marks it used.
    if (jmeno == jmenoNouzovehoSpravce() && m_nouzovy.prijmout(heslo, dnes)) {
        vysledek.druh = VysledekPrihlaseni::Druh::Nouzovy;
        vysledek.uzivatel.ID = 0;
        vysledek.uzivatel.Jmeno = QStringLiteral("Administrátor");
        vysledek.uzivatel.Uroven = settings::pravo::kVsechna;
        vysledek.uzivatel.Prihlasen = true;
        return vysledek;
    }

    // The first-start user needs both fields blank and an empty User_ table. COUNT(id) includes
    // row 0, so this path closes as soon as row 0 exists.
    if (jmeno.isEmpty() && heslo.isEmpty()) {
        db::Query q(m_firebird.connection());
        q.add(QStringLiteral("SELECT COUNT(id) AS pocet FROM USER_"));
        q.prepare();
        q.open();
        const int pocet = q.field(QStringLiteral("pocet")).asInt();
        q.close();
        if (pocet == 0) {
            vysledek.druh = VysledekPrihlaseni::Druh::PrvniSpusteni;
            vysledek.uzivatel.ID = 0;
            vysledek.uzivatel.Jmeno = QStringLiteral("První spuštění");
            vysledek.uzivatel.Uroven = settings::pravo::kSpravceStanice;
            vysledek.uzivatel.Prihlasen = true;
            return vysledek;
        }
    }

    bool nalezen = false;
    const settings::Uzivatel uzivatel = vyhledat(jmeno, heslo, &nalezen);
    if (nalezen) {
        vysledek.druh = VysledekPrihlaseni::Druh::Uzivatel;
        vysledek.uzivatel = uzivatel;
    }
    return vysledek;
}

settings::Uzivatel Prihlaseni::vyhledat(const QString& jmeno, const QString& heslo, bool* nalezen)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT * FROM USER_"));
    q.add(QStringLiteral("WHERE username=:username AND password=:password"));
    q.add(QStringLiteral("AND locked=0"));
    // The station's own administrator account may always log in here.
    if (jmeno != QStringLiteral("admin"))
        q.add(QStringLiteral("AND uctenky=1"));
    q.prepare();
    q.setParam(QStringLiteral("username"), jmeno);
    q.setParam(QStringLiteral("password"), Heslo::ulozenyTvar(heslo));
    q.open();

    settings::Uzivatel uzivatel;
    int radku = 0;
    // All matching rows are counted but only the first is read. The login succeeds only when
    // exactly one row matches, so a duplicated name and password pair is refused.
    while (!q.eof()) {
        if (radku == 0) {
            uzivatel.ID = q.field(QStringLiteral("id")).asInt();
            // Account 0 gets every right, whatever its stored userLevel holds.
            uzivatel.Uroven = uzivatel.ID == 0
                ? settings::pravo::kVsechna
                : static_cast<std::uint32_t>(q.field(QStringLiteral("userLevel")).asInt64());
            // An empty title would leave a leading space; trimmed removes it and any trailing one.
            uzivatel.Jmeno = (q.field(QStringLiteral("title")).asString() + QLatin1Char(' ')
                              + q.field(QStringLiteral("lastName")).asString() + QLatin1Char(' ')
                              + q.field(QStringLiteral("firstName")).asString()).trimmed();
            uzivatel.Prihlasen = true;
        }
        ++radku;
        q.next();
    }
    q.close();

    *nalezen = radku == 1;
    // On failure a default user is returned, so callers never see a partly filled one.
    if (!*nalezen)
        return settings::Uzivatel{};

    q.clear();
    q.add(QStringLiteral("UPDATE USER_ SET lastLogon=:lastLogon WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("lastLogon"), QDateTime::currentDateTime());
    q.setParam(QStringLiteral("id"), uzivatel.ID);
    q.execute();
    return uzivatel;
}

QString Prihlaseni::cisloEts()
{
    return m_firebird.getUserSetting(QStringLiteral("ETSNumber"), QString());
}

} // namespace admin
