/*
 * Reads and writes user accounts, the rights of this program and the supplier assignments in the
 * Firebird database through db::Query. nacist fills a UzivatelZaznam from one User_ row, while
 * pravaAplikace and dodavatele supply the choices the editor shows. slozitPrava and rokProUpravu
 * turn the editor's input into the values to store. ulozit writes the User_ row, then the ISTP
 * name, then the UctenkyUser2Dodavatel rows through ulozitDodavatele, all under one transaction
 * that is committed last. New ids come from rezervovat, which throws on any id below 1.
 */
#include "admin/UzivatelEditace.h"

#include "admin/Heslo.h"
#include "admin/UrovenUzivatele.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/Rows.h"

#include <QDateTime>

#include <map>

namespace admin {

namespace {

// The sme value that selects this program's rows of UserLevel for pravaAplikace.
constexpr int kSmeProgramu = 2;

} // namespace

UzivatelEditace::UzivatelEditace(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

UzivatelZaznam UzivatelEditace::nacist(int id)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT * FROM USER_ WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.open();
    UzivatelZaznam z;
    z.id = id;
    // With no matching row the record keeps only its id and defaults, so a missing account comes
    // back as an empty form rather than an error.
    if (!q.eof()) {
        z.titul = q.field(QStringLiteral("title")).asString();
        z.jmeno = q.field(QStringLiteral("firstName")).asString();
        z.prijmeni = q.field(QStringLiteral("lastName")).asString();
        z.email = q.field(QStringLiteral("email")).asString();
        const db::Field rok = q.field(QStringLiteral("birthYear"));
        // A null birthYear becomes empty text, so the editor shows an empty field rather than a
        // number.
        z.rokNarozeni = rok.isNull() ? QString() : rok.asString();
        z.poznamka = q.field(QStringLiteral("description")).asString();
        // Read as 64 bits and cut to 32, so every bit of the three rights ranges survives.
        z.uroven = static_cast<std::uint32_t>(q.field(QStringLiteral("userLevel")).asInt64());
        z.blokovan = q.field(QStringLiteral("locked")).asInt() != 0;
        const db::Field platne = q.field(QStringLiteral("platne"));
        // A null platne counts as active; only an explicit 0 marks the account retired.
        z.smazan = !platne.isNull() && platne.asInt() == 0;
        const db::Field posledni = q.field(QStringLiteral("lastLogon"));
        if (!posledni.isNull())
            z.posledniPrihlaseni = posledni.asDateTime();
        z.prihlasovaciJmeno = q.field(QStringLiteral("username")).asString();
        z.platnostOd = q.field(QStringLiteral("validFrom")).asDate();
        z.platnostDo = q.field(QStringLiteral("validTo")).asDate();
        // Read only when the result has this column, so loading also works where User_ lacks it.
        if (q.hasField(QStringLiteral("istpUsername")))
            z.istpJmeno = q.field(QStringLiteral("istpUsername")).asString();
    }
    q.close();
    return z;
}

std::vector<PravoAplikace> UzivatelEditace::pravaAplikace()
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT * FROM UserLevel WHERE sme=:sme ORDER BY userLevel"));
    q.prepare();
    q.setParam(QStringLiteral("sme"), kSmeProgramu);
    // Each row becomes one right, made of its bit from userLevel and its label from levelCode. The
    // ORDER BY keeps them in rising bit order.
    return db::readRows(q, [](db::Query& row) {
        return PravoAplikace{static_cast<std::uint32_t>(row.field(QStringLiteral("userLevel")).asInt64()),
                             row.field(QStringLiteral("levelCode")).asString()};
    });
}

std::vector<DodavatelPristup> UzivatelEditace::dodavatele(int prihlasenyId, int upravovanyId)
{
    db::Query q(m_firebird.connection());
    // With a logged-in id, the join lists only active suppliers assigned to that user and carries
    // the assignment's platne as pristup. With 0, every active supplier is listed.
    if (prihlasenyId != 0) {
        q.add(QStringLiteral("SELECT u2d.platne AS pristup, ud.*"));
        q.add(QStringLiteral("FROM UctenkyDodavatel ud, UctenkyUser2Dodavatel u2d, User_ u"));
        q.add(QStringLiteral("WHERE ud.platne=1 AND u2d.dodavatel=ud.id AND u2d.user_=u.id AND u.id=:id"));
        q.add(QStringLiteral("ORDER BY ud.nazev"));
        q.prepare();
        q.setParam(QStringLiteral("id"), prihlasenyId);
    } else {
        q.add(QStringLiteral("SELECT * FROM UctenkyDodavatel WHERE platne=1 ORDER BY nazev"));
        q.prepare();
    }
    std::vector<DodavatelPristup> seznam = db::readRows(q, [prihlasenyId](db::Query& row) {
        DodavatelPristup d;
        d.dodavatel.id = row.field(QStringLiteral("id")).asInt();
        d.dodavatel.popis = row.field(QStringLiteral("popis")).asString();
        // For id 0 every supplier starts checked; otherwise only assignments with platne 1 are
        // checked.
        d.pristup = prihlasenyId != 0 ? row.field(QStringLiteral("pristup")).asInt() == 1 : true;
        return d;
    });

    // The check marks of an existing account are its own assignments; taking
    // those of the logged-in user would hand his suppliers to every account
    // he saves.
    if (upravovanyId != -1) {
        std::map<int, bool> vlastni;
        // The same query object is reused, so clear drops the first statement before the second is
        // built.
        q.clear();
        q.add(QStringLiteral("SELECT dodavatel, platne FROM UctenkyUser2Dodavatel WHERE user_=:user_"));
        q.prepare();
        q.setParam(QStringLiteral("user_"), upravovanyId);
        q.open();
        while (!q.eof()) {
            bool& pristup = vlastni[q.field(QStringLiteral("dodavatel")).asInt()];
            // Several rows for one supplier are OR-ed. For example, rows with platne 0 and platne
            // 1 for supplier 5 give access.
            pristup = pristup || q.field(QStringLiteral("platne")).asInt() == 1;
            q.next();
        }
        q.close();
        // The list still comes from the first query. A supplier the account has no row for ends up
        // unchecked, and the account's rows for suppliers outside that list are not added.
        for (DodavatelPristup& d : seznam) {
            const auto it = vlastni.find(d.dodavatel.id);
            d.pristup = it != vlastni.end() && it->second;
        }
    }
    return seznam;
}

std::uint32_t UzivatelEditace::slozitPrava(std::uint32_t ulozena, const std::vector<std::uint32_t>& zaskrtnute,
                                           bool pravaAplikaceViditelna)
{
    const UrovenUzivatele uroven{ulozena};
    // The stored inspection and emission bits are kept whatever the editor shows.
    std::uint32_t prava = uroven.stk() | uroven.sme();
    // When the list is hidden, no bit of this program's range is set, not even a stored one.
    if (pravaAplikaceViditelna) {
        // Each checked value is masked to this program's range, so a checked bit outside it adds
        // nothing.
        for (const std::uint32_t bit : zaskrtnute)
            prava |= bit & settings::pravo::kMaskaVaduvod;
    }
    return prava;
}

std::optional<int> UzivatelEditace::rokProUpravu(const QString& text)
{
    // "1985" gives 1985 and "19a5" gives 2000. Text such as "", "85" or "19850" gives nullopt, and
    // then the UPDATE leaves birthYear as stored.
    if (text.size() != 4)
        return std::nullopt;
    bool ok = false;
    const int rok = text.toInt(&ok);
    return ok ? rok : 2000;
}

int UzivatelEditace::ulozit(const UzivatelZaznam& z, std::uint32_t prava,
                            const std::vector<DodavatelPristup>& dodavatele, int prihlasenyId)
{
    // The User_ update, the ISTP name and the supplier rows all come before the single commit at
    // the end.
    db::Transaction transakce(m_firebird.connection());
    const QString rokText = z.rokNarozeni.trimmed();
    // One timestamp serves as both createdDate and modificationDate of a new account.
    const QDateTime ted = QDateTime::currentDateTime();
    int id = z.id;
    db::Query q(m_firebird.connection());

    if (id == -1) {
        // The new account is written as an UPDATE of the row with the reserved id, which is at
        // least kPrvniNoveId.
        id = rezervovat(QStringLiteral("User_"), kPrvniNoveId);
        bool cislo = false;
        const int rok = rokText.toInt(&cislo);
        // Text like "", "abc" or "0" leaves birthYear out of the statement.
        const bool zapsatRok = cislo && rok != 0;
        q.add(QStringLiteral("UPDATE User_ SET"));
        q.add(QStringLiteral("userName=:userName, password=:password, userLevel=:userLevel,"));
        q.add(QStringLiteral("title=:title, firstName=:firstName, lastName=:lastName, email=:email,"));
        if (zapsatRok)
            q.add(QStringLiteral("birthYear=:birthYear,"));
        q.add(QStringLiteral("description=:description, locked=:locked, validFrom=:validFrom,"));
        q.add(QStringLiteral("validTo=:validTo, editLocked=:editLocked, createdByID=:createdByID,"));
        q.add(QStringLiteral("createdDate=:createdDate, modifyByID=:modifyByID, modificationDate=:modificationDate,"));
        q.add(QStringLiteral("uctenky=:uctenky,"));
        q.add(QStringLiteral("platne=:platne WHERE id=:id"));
        q.prepare();
        q.setParam(QStringLiteral("userName"), z.prihlasovaciJmeno.trimmed());
        // A new account always gets its password written, whether zmenaHesla is set or not.
        q.setParam(QStringLiteral("password"), Heslo::ulozenyTvar(z.heslo));
        if (zapsatRok)
            q.setParam(QStringLiteral("birthYear"), rok);
        q.setParam(QStringLiteral("editLocked"), 0);
        q.setParam(QStringLiteral("createdByID"), prihlasenyId);
        q.setParam(QStringLiteral("createdDate"), ted);
        q.setParam(QStringLiteral("modifyByID"), prihlasenyId);
        q.setParam(QStringLiteral("modificationDate"), ted);
        q.setParam(QStringLiteral("uctenky"), 1);
    } else {
        // The year follows rokProUpravu: four characters overwrite it, and anything else keeps the
        // stored value.
        const std::optional<int> rok = rokProUpravu(rokText);
        q.add(QStringLiteral("UPDATE User_ SET"));
        q.add(QStringLiteral("username=:username,"));
        // Without zmenaHesla the column is not in the statement, so the stored password stays.
        if (z.zmenaHesla)
            q.add(QStringLiteral("password=:password,"));
        q.add(QStringLiteral("userLevel=:userLevel,"));
        q.add(QStringLiteral("title=:title, firstName=:firstName,"));
        q.add(QStringLiteral("lastName=:lastName, email=:email, description=:description,"));
        q.add(QStringLiteral("locked=:locked, validFrom=:validFrom, validTo=:validTo,"));
        if (rok)
            q.add(QStringLiteral("birthYear=:birthYear,"));
        q.add(QStringLiteral("uctenky=1,"));
        q.add(QStringLiteral("platne=:platne WHERE id=:id"));
        q.prepare();
        q.setParam(QStringLiteral("username"), z.prihlasovaciJmeno.trimmed());
        if (z.zmenaHesla)
            q.setParam(QStringLiteral("password"), Heslo::ulozenyTvar(z.heslo));
        if (rok)
            q.setParam(QStringLiteral("birthYear"), *rok);
    }
    // Both statement texts hold these parameters, so they are bound once after either branch has
    // prepared its statement.
    q.setParam(QStringLiteral("userLevel"), static_cast<int>(prava));
    q.setParam(QStringLiteral("title"), z.titul.trimmed());
    q.setParam(QStringLiteral("firstName"), z.jmeno.trimmed());
    q.setParam(QStringLiteral("lastName"), z.prijmeni.trimmed());
    q.setParam(QStringLiteral("email"), z.email.trimmed());
    q.setParam(QStringLiteral("description"), z.poznamka.trimmed());
    q.setParam(QStringLiteral("locked"), z.blokovan ? 1 : 0);
    q.setParam(QStringLiteral("validFrom"), z.platnostOd);
    q.setParam(QStringLiteral("validTo"), z.platnostDo);
    // A retired account is stored as platne 0; every other account as 1.
    q.setParam(QStringLiteral("platne"), z.smazan ? 0 : 1);
    q.setParam(QStringLiteral("id"), id);
    q.execute();

    // The editor insists on the ISTP login name, so it is kept where the
    // station application keeps it rather than dropped.
    if (!z.istpJmeno.trimmed().isEmpty()) {
        q.clear();
        q.add(QStringLiteral("UPDATE User_ SET istpUsername=:istpUsername WHERE id=:id"));
        q.prepare();
        // The name is stored trimmed and lower case. An empty name skips this statement, so saving
        // never clears a stored name.
        q.setParam(QStringLiteral("istpUsername"), z.istpJmeno.trimmed().toLower());
        q.setParam(QStringLiteral("id"), id);
        q.execute();
    }
    // The supplier rows use the final id, so a new account gets its assignments under its reserved
    // id.
    ulozitDodavatele(id, dodavatele);
    transakce.commit();
    return id;
}

int UzivatelEditace::rezervovat(const QString& tabulka, int minimum)
{
    // An id of 0 or less throws below, which stops ulozit before its commit.
    const int id = m_firebird.reserveID(tabulka, minimum);
    // Without a connection the reservation answers -1, which is the id of a
    // real placeholder row of User_; never complete that row.
    if (id <= 0)
        throw db::Error(db::Firebird::errorText(db::Firebird::NotOpened) + QStringLiteral(": ")
                        + m_firebird.connectFailure().text());
    return id;
}

void UzivatelEditace::ulozitDodavatele(int userId, const std::vector<DodavatelPristup>& dodavatele)
{
    // The three statements are prepared once and rebound for each supplier.
    db::Query hledat(m_firebird.connection());
    hledat.add(QStringLiteral("SELECT * FROM UctenkyUser2Dodavatel"));
    hledat.add(QStringLiteral("WHERE user_=:user_ AND dodavatel=:dodavatel"));
    hledat.prepare();
    db::Query zmenit(m_firebird.connection());
    zmenit.add(QStringLiteral("UPDATE UctenkyUser2Dodavatel SET platne=:platne"));
    zmenit.add(QStringLiteral("WHERE user_=:user_ AND dodavatel=:dodavatel"));
    zmenit.prepare();
    db::Query doplnit(m_firebird.connection());
    doplnit.add(QStringLiteral("UPDATE UctenkyUser2Dodavatel SET"));
    doplnit.add(QStringLiteral("user_=:user_, dodavatel=:dodavatel, platne=:platne WHERE id=:id"));
    doplnit.prepare();

    for (const DodavatelPristup& d : dodavatele) {
        hledat.setParam(QStringLiteral("user_"), userId);
        hledat.setParam(QStringLiteral("dodavatel"), d.dodavatel.id);
        hledat.open();
        // Only the existence of the row is checked; its values are not read.
        const bool existuje = !hledat.eof();
        hledat.close();
        if (existuje) {
            // An unchecked supplier keeps its row with platne 0 instead of having it deleted.
            zmenit.setParam(QStringLiteral("platne"), d.pristup ? 1 : 0);
            zmenit.setParam(QStringLiteral("user_"), userId);
            zmenit.setParam(QStringLiteral("dodavatel"), d.dodavatel.id);
            zmenit.execute();
        } else {
            // Minimum 0 accepts any positive id for the new assignment row, which is then written
            // as an UPDATE of that id.
            const int id = rezervovat(QStringLiteral("UctenkyUser2Dodavatel"), 0);
            doplnit.setParam(QStringLiteral("user_"), userId);
            doplnit.setParam(QStringLiteral("dodavatel"), d.dodavatel.id);
            doplnit.setParam(QStringLiteral("platne"), d.pristup ? 1 : 0);
            doplnit.setParam(QStringLiteral("id"), id);
            doplnit.execute();
        }
    }
}

} // namespace admin
