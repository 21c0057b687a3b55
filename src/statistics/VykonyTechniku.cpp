/*
 * Builds the technician performance from completed technical inspections and billed items.
 * prohlidky() and doklady() read the period's jobs and priced items, sparovat() pairs them by
 * normalised registration number, and zapsat() stores each pairing in Jobs.ukonID. vykony() and
 * celkem() then add up only the items reached through that link, per technician, operation and
 * unit price. The two share their FROM/WHERE text through pridatPodminky() and their parameters
 * through nastavitParametry(). The text must be added before prepare() and the parameters set
 * after it.
 */
#include "statistics/VykonyTechniku.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/Rows.h"

#include <QDateTime>

namespace statistics {

namespace {

// The inspectionStatus value read both by prohlidky() and by the grid's conditions; the two must
// agree, or jobs paired by one are not counted by the other.
constexpr int kDokoncena = 4;

QDateTime zacatekDne(const QDate& d)
{
    // Jobs.beginDate is compared with date-times, so a day is bounded by its first and last
    // second.
    return QDateTime(d, QTime(0, 0, 0));
}

QDateTime konecDne(const QDate& d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

QString klicRz(const QString& rz)
{
    // Blanks are dropped and case folded so that differently typed plates meet, e.g. " 1ab 2345"
    // gives "1AB2345".
    return rz.simplified().remove(QLatin1Char(' ')).toUpper();
}

} // namespace

VykonyTechniku::VykonyTechniku(db::Connection& connection)
    : m_connection(connection)
{
}

std::vector<PolozkaVyberu> VykonyTechniku::technici()
{
    // The -1 entry is the value pridatPodminky() and nastavitParametry() take as "no technician
    // filter".
    std::vector<PolozkaVyberu> seznam{{-1, kVsichniTechnici}};
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT u.id, u.lastname || ' ' || u.firstname AS jmeno"));
    q.add(QStringLiteral("FROM User_ u"));
    q.add(QStringLiteral("WHERE ((u.technicianCode<>'' AND u.stk=1) OR (u.mechanicCode<>'' AND u.sme=1))"));
    q.add(QStringLiteral("AND u.locked=0 AND platne=1"));
    q.add(QStringLiteral("ORDER BY u.lastname, u.firstname"));
    q.prepare();
    return UzaverkaTrzeb::vyber(q, QStringLiteral("jmeno"), std::move(seznam));
}

std::vector<SeznamDokladu> VykonyTechniku::doklady(const QDate& od, const QDate& do_)
{
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT uu.id, ud.doklad, ud.regZnacka AS rz"));
    q.add(QStringLiteral("FROM UctenkyDoklad ud, UctenkyUkon uu"));
    q.add(QStringLiteral("WHERE ud.datum>=:datumOd AND ud.datum<=:datumDo"));
    // Only priced items are offered for pairing, the same condition the grid applies, so both
    // sides see one set of items.
    q.add(QStringLiteral("AND ud.storno=0 AND uu.doklad=ud.id AND uu.cenaSDPHFloat>0"));
    // The item id keeps the order of one document's items the same every time.
    q.add(QStringLiteral("ORDER BY ud.doklad, uu.id"));
    q.prepare();
    q.setParam(QStringLiteral("datumOd"), od);
    q.setParam(QStringLiteral("datumDo"), do_);
    return db::readRows(q, [](db::Query& r) {
        return SeznamDokladu{r.field(QStringLiteral("id")).asInt(), r.field(QStringLiteral("doklad")).asString(),
                             r.field(QStringLiteral("rz")).asString(), false};
    });
}

std::vector<SeznamProhlidek> VykonyTechniku::prohlidky(const QDate& od, const QDate& do_)
{
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT j.id, j.protocolNumber, j.ukonID, u.id AS technikID,"));
    q.add(QStringLiteral("u.lastName || ' ' || u.firstName AS technik, j.registrationNumber AS rz"));
    q.add(QStringLiteral("FROM Jobs j, User_ u"));
    q.add(QStringLiteral("WHERE j.inspectionStatus=:inspectionStatus AND j.sme=0 AND j.technician=u.id"));
    q.add(QStringLiteral("AND j.beginDate>=:datumOd AND j.beginDate<=:datumDo"));
    q.add(QStringLiteral("ORDER BY j.protocolNumber, j.id"));
    q.prepare();
    q.setParam(QStringLiteral("inspectionStatus"), kDokoncena);
    q.setParam(QStringLiteral("datumOd"), zacatekDne(od));
    q.setParam(QStringLiteral("datumDo"), konecDne(do_));
    return db::readRows(q, [](db::Query& r) {
        SeznamProhlidek p;
        p.ID = r.field(QStringLiteral("id")).asInt();
        p.TechnikID = r.field(QStringLiteral("technikID")).asInt();
        p.Protokol = r.field(QStringLiteral("protocolNumber")).asString();
        p.Technik = r.field(QStringLiteral("technik")).asString();
        p.RZ = r.field(QStringLiteral("rz")).asString();
        return p;
    });
}

void VykonyTechniku::sparovat(std::vector<SeznamDokladu>& doklady, std::vector<SeznamProhlidek>& prohlidky)
{
    // UkonID is reset first, so a job that finds no item is written back as 0 by zapsat() and
    // loses any earlier link.
    for (SeznamProhlidek& p : prohlidky) {
        p.UkonID = 0;
        const QString rz = klicRz(p.RZ);
        // An empty key would otherwise match every item whose document has no registration number.
        if (rz.isEmpty())
            continue;
        for (SeznamDokladu& d : doklady) {
            // Items are taken in the list's order (document number, then item id), and each is
            // given to at most one job. The first job in protocol order wins an item that several
            // jobs share.
            if (!d.IDPouzito && klicRz(d.RZ) == rz) {
                d.IDPouzito = true;
                p.UkonID = d.ID;
                break;
            }
        }
    }
}

void VykonyTechniku::zapsat(const std::vector<SeznamProhlidek>& prohlidky, const std::function<void(int)>& prubeh)
{
    // With no jobs, no transaction is opened.
    if (prohlidky.empty())
        return;
    // The commit comes only after the last UPDATE, so the new links are committed together.
    db::Transaction transakce(m_connection);
    db::Query q(m_connection);
    q.setSql(QStringLiteral("UPDATE Jobs SET ukonID=:ukonID WHERE id=:id"));
    q.prepare();
    int pozice = 0;
    for (const SeznamProhlidek& p : prohlidky) {
        q.setParam(QStringLiteral("ukonID"), p.UkonID);
        q.setParam(QStringLiteral("id"), p.ID);
        q.execute();
        if (prubeh)
            prubeh(++pozice);
    }
    transakce.commit();
}

void VykonyTechniku::pridatPodminky(db::Query& q, int technik)
{
    // j.ukonID=uu.id limits the grid to jobs that zapsat() linked to an item.
    q.add(QStringLiteral("FROM Jobs j, User_ u, UctenkyDoklad ud, UctenkyUkon uu, UctenkyPopisUkonu upu"));
    q.add(QStringLiteral("WHERE j.inspectionStatus=:inspectionStatus AND j.sme=0 AND j.technician=u.id"));
    if (technik != -1)
        q.add(QStringLiteral("AND u.id=:userID"));
    q.add(QStringLiteral("AND j.beginDate>=:datumOd AND j.beginDate<=:datumDo"));
    q.add(QStringLiteral("AND ud.storno=0 AND uu.doklad=ud.id AND uu.cenaSDPHFloat>0"));
    // The jobs are filtered by date-time (datumOd/datumDo) and the documents by date
    // (dateOd/dateDo). nastavitParametry() must set all four.
    q.add(QStringLiteral("AND ud.datum>=:dateOd AND ud.datum<=:dateDo AND j.ukonID=uu.id AND uu.popisUkonu=upu.id"));
}

void VykonyTechniku::nastavitParametry(db::Query& q, const QDate& od, const QDate& do_, int technik)
{
    // userID is bound only when pridatPodminky() added its condition; binding an absent name would
    // not match the SQL.
    q.setParam(QStringLiteral("inspectionStatus"), kDokoncena);
    if (technik != -1)
        q.setParam(QStringLiteral("userID"), technik);
    q.setParam(QStringLiteral("datumOd"), zacatekDne(od));
    q.setParam(QStringLiteral("datumDo"), konecDne(do_));
    q.setParam(QStringLiteral("dateOd"), od);
    q.setParam(QStringLiteral("dateDo"), do_);
}

std::vector<RadekVykonu> VykonyTechniku::vykony(const QDate& od, const QDate& do_, int technik)
{
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT u.lastName, u.firstname, upu.popis,"));
    q.add(QStringLiteral("COUNT(uu.cenaSDPHFloat) AS pocetUkonu,"));
    q.add(QStringLiteral("CAST(uu.cenaSDPHFloat AS NUMERIC(18,2)) || ' Kč' AS jednCena,"));
    q.add(QStringLiteral("CAST(SUM(uu.cenaSDPHFloat) AS NUMERIC(18,2)) || ' Kč' AS vydelekCelkem,"));
    q.add(QStringLiteral("u.lastName || ' ' || u.firstName AS technik, u.id"));
    pridatPodminky(q, technik);
    // The unit price is part of the group, so an operation billed at 1210 and at 1000 gives two
    // rows for one technician.
    q.add(QStringLiteral("GROUP BY u.lastName, u.firstname, popis, uu.cenaSDPHFloat, u.id"));
    q.prepare();
    nastavitParametry(q, od, do_, technik);
    return db::readRows(q, [](db::Query& r) {
        RadekVykonu radek;
        radek.technik = r.field(QStringLiteral("technik")).asString();
        radek.popis = r.field(QStringLiteral("popis")).asString();
        radek.pocetUkonu = r.field(QStringLiteral("pocetUkonu")).asInt();
        radek.jednCena = r.field(QStringLiteral("jednCena")).asString();
        radek.vydelekCelkem = r.field(QStringLiteral("vydelekCelkem")).asString();
        radek.userId = r.field(QStringLiteral("id")).asInt();
        return radek;
    });
}

QString VykonyTechniku::celkem(const QDate& od, const QDate& do_, int technik)
{
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT CAST(SUM(uu.cenaSDPHFloat) AS NUMERIC(18,2)) || ' Kč' AS celkem"));
    pridatPodminky(q, technik);
    q.prepare();
    nastavitParametry(q, od, do_, technik);
    q.open();
    // Without GROUP BY the aggregate returns one row. When nothing is linked its SUM is NULL, and
    // so is the concatenation with ' Kč'.
    const QString text = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return text;
}

QString VykonyTechniku::textNesouhlasu(int dokladu, int prohlidek)
{
    // For 12 documents and 10 jobs this gives "Ve vybraném období je evidováno 12 účetních dokladů
    // a 10 provedených úkonů. Kontaktujte autora."
    return QStringLiteral("Ve vybraném období je evidováno ") + QString::number(dokladu)
        + QStringLiteral(" účetních dokladů a ") + QString::number(prohlidek) + QStringLiteral(" provedených úkonů.")
        + QStringLiteral(" Kontaktujte autora.");
}

} // namespace statistics
