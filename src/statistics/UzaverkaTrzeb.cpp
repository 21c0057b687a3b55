#include "statistics/UzaverkaTrzeb.h"

#include "common/Formats.h"
#include "db/Query.h"
#include "db/Rows.h"
#include "settings/Uzivatel.h"

namespace statistics {

namespace {

// The width every amount text is cast to.
const QString kCastka = QStringLiteral("NUMERIC(18,2)");

QString soucetText(const QString& sloupec, const QString& alias)
{
    return QStringLiteral("CAST(SUM(%1) AS %2) || ' Kč' AS %3").arg(sloupec, kCastka, alias);
}

QString triSoucty()
{
    return soucetText(QStringLiteral("uu.cenaBezDPHFloat"), QStringLiteral("zaklad")) + QStringLiteral(", ")
        + soucetText(QStringLiteral("uu.DPHFloat"), QStringLiteral("DPH")) + QStringLiteral(", ")
        + soucetText(QStringLiteral("uu.cenaSDPHFloat"), QStringLiteral("celkem"));
}

QString filtrOperatora(const UzaverkaFiltr& f)
{
    return f.OperatorID != -1 ? QStringLiteral(" AND ud.operator=:operator") : QString();
}

QString filtrKategorie(const UzaverkaFiltr& f)
{
    return f.KategorieID != -1 ? QStringLiteral(" AND uu.kategorie=:kategorie") : QString();
}

QString podminkaPlatbyAObdobi(const UzaverkaFiltr& f)
{
    return QStringLiteral(" AND ") + UzaverkaFiltr::podminkaPlatby(f.kodPlatby())
        + QStringLiteral(" AND uu.datum>=:datumOd AND uu.datum<=:datumDO");
}

// Payment, period, operator and category: the filters of the breakdown and
// the daily overview, after their joins.
QString filtrySouctu(const UzaverkaFiltr& f)
{
    return podminkaPlatbyAObdobi(f) + filtrOperatora(f) + filtrKategorie(f);
}

QString druhPlatby(int platba, bool fakturovano)
{
    if (platba == 0)
        return QStringLiteral("Hotovost");
    if (platba == 2)
        return QStringLiteral("Platba kartou");
    return fakturovano ? QStringLiteral("Fakturace") : QStringLiteral("Nefakturované úkony");
}

bool jeSloupecOkna(const QString& triditDle)
{
    static const QStringList sloupce
        = {QStringLiteral("POPIS"),       QStringLiteral("KATEGORIE"),   QStringLiteral("POCET"),
           QStringLiteral("cenaFloat"),   QStringLiteral("celkemFloat"), QStringLiteral("SAZBADPH"),
           QStringLiteral("PLATBAPOPIS"), QStringLiteral("ud.platba"),   QStringLiteral("platbaIdx")};
    return sloupce.contains(triditDle);
}

QString smerRazeni(const QString& smer)
{
    return smer == QStringLiteral("DESC") ? smer : QStringLiteral("ASC");
}

} // namespace

QString DenPrehledu::text(common::Money castka)
{
    return castka.toText() + QStringLiteral(" Kč");
}

UzaverkaTrzeb::UzaverkaTrzeb(db::Connection& connection)
    : m_connection(connection)
{
}

std::vector<PolozkaVyberu> UzaverkaTrzeb::vyber(db::Query& q, const QString& sloupec, std::vector<PolozkaVyberu> seznam)
{
    for (PolozkaVyberu& p : db::readRows(q, [&sloupec](db::Query& r) {
             return PolozkaVyberu{r.field(QStringLiteral("id")).asInt(), r.field(sloupec).asString()};
         }))
        seznam.push_back(std::move(p));
    return seznam;
}

std::vector<PolozkaVyberu> UzaverkaTrzeb::kategorie()
{
    db::Query q(m_connection);
    q.setSql(QStringLiteral("SELECT * FROM UctenkyKategorie WHERE platne=1 ORDER BY popis"));
    q.prepare();
    return vyber(q, QStringLiteral("popis"), {{-1, QStringLiteral("-- všechny kategorie služeb --")}});
}

std::vector<PolozkaVyberu> UzaverkaTrzeb::operatori(int dodavatel, const settings::Uzivatel& uzivatel)
{
    const bool vsichni = uzivatel.ma(settings::pravo::kJinyUzivatelUzaverky);
    std::vector<PolozkaVyberu> seznam;
    if (vsichni)
        seznam.push_back({-1, QStringLiteral("-- všichni uživatelé --")});
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT u.id, u.lastname || ' ' || u.firstname AS jmeno"));
    q.add(QStringLiteral("FROM UctenkyDodavatel ud, User_ u, UctenkyUser2Dodavatel u2d"));
    q.add(QStringLiteral("WHERE ud.id=:dodavatel AND u2d.dodavatel=ud.id AND u2d.platne=1 AND u2d.user_=u.id"));
    if (!vsichni)
        q.add(QStringLiteral("AND u.id=:uzivatel"));
    q.add(QStringLiteral("ORDER BY u.lastname, u.firstname"));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), dodavatel);
    if (!vsichni)
        q.setParam(QStringLiteral("uzivatel"), uzivatel.ID);
    seznam = vyber(q, QStringLiteral("jmeno"), std::move(seznam));
    // A user without the right who is not linked to the supplier (the
    // administrator row, say) would get an empty list, and with it no filter
    // on the operator at all: the list names the user instead.
    if (seznam.empty()) {
        db::Query jmeno(m_connection);
        jmeno.setSql(QStringLiteral("SELECT lastname || ' ' || firstname AS jmeno FROM User_ WHERE id=:id"));
        jmeno.prepare();
        jmeno.setParam(QStringLiteral("id"), uzivatel.ID);
        jmeno.open();
        const QString text = jmeno.eof() ? QString() : jmeno.field(0).asString().trimmed();
        jmeno.close();
        seznam.push_back({uzivatel.ID, text.isEmpty() ? uzivatel.Jmeno : text});
    }
    return seznam;
}

bool UzaverkaTrzeb::platneRazeni(const QString& triditDle, bool hotKarta)
{
    if (!jeSloupecOkna(triditDle))
        return false;
    return !(hotKarta && triditDle == QStringLiteral("ud.platba"));
}

QString UzaverkaTrzeb::razeni(const QString& triditDle, const QString& smer, bool hotKarta, bool sestava)
{
    if (!triditDle.isEmpty() && platneRazeni(triditDle, hotKarta))
        return QStringLiteral("ORDER BY ") + triditDle + (sestava ? QStringLiteral(" ") : QStringLiteral("\n"))
            + smerRazeni(smer);
    // The window's default order carries the direction on its own line, so it
    // applies to the vehicle category only; the report's has none.
    return sestava ? QStringLiteral("ORDER BY upu.popis, vc.name")
                   : QStringLiteral("ORDER BY upu.popis, vc.name\n") + smerRazeni(smer);
}

void UzaverkaTrzeb::nastavitFiltr(db::Query& q, const UzaverkaFiltr& f, int dodavatel)
{
    q.setParam(QStringLiteral("dodavatel"), dodavatel);
    q.setParam(QStringLiteral("datumOd"), f.DatumOd);
    q.setParam(QStringLiteral("datumDO"), f.DatumDo);
    if (f.OperatorID != -1)
        q.setParam(QStringLiteral("operator"), f.OperatorID);
    if (f.KategorieID != -1)
        q.setParam(QStringLiteral("kategorie"), f.KategorieID);
}

std::vector<RadekUzaverky> UzaverkaTrzeb::detail(const UzaverkaFiltr& f, int dodavatel, const QString& orderBy,
                                                 bool sPopisemPlatby)
{
    const QString platba = f.HotKarta ? QString() : QStringLiteral("ud.platba, ");
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT upu.id, COUNT(upu.id) AS pocet, upu.popis, vc.name AS kategorie, ") + platba
          + QStringLiteral("ud.fakturovano, CASE WHEN ud.platba=1 THEN 1 ELSE 0 END AS platbaIdx,"));
    if (sPopisemPlatby) {
        q.add(f.HotKarta ? QStringLiteral("CASE WHEN (ud.platba=0 OR ud.platba=2) THEN 'Hotovost' ELSE 'Faktura' END"
                                          " AS platbaPopis,")
                         : QStringLiteral("CASE WHEN ud.platba=0 THEN 'Hotově' ELSE CASE WHEN ud.platba=2 THEN"
                                          " 'Kartou' ELSE 'Faktura' END END AS platbaPopis,"));
    }
    q.add(QStringLiteral("CAST(uu.cenaSDPHFloat AS %1) || ' Kč' AS cena, ").arg(kCastka)
          + soucetText(QStringLiteral("uu.cenaSDPHFloat"), QStringLiteral("celkem")) + QStringLiteral(","));
    q.add(QStringLiteral("uu.cenaSDPHFloat AS cenaFloat, SUM(uu.cenaSDPHFloat) AS celkemFloat, usd.sazba AS sazbaDPH"));
    q.add(QStringLiteral("FROM UctenkyUkon uu, UctenkyPopisUkonu upu, UctenkyDoklad ud,"));
    q.add(QStringLiteral("VehicleCategory vc, Vehicle v, UctenkySazbaDPH usd"));
    q.add(QStringLiteral("WHERE uu.popisUkonu=upu.id AND uu.doklad=ud.id AND ud.dodavatel=:dodavatel"));
    q.add(QStringLiteral("AND uu.vehicle=v.id AND v.category=vc.id AND uu.sazbaDPH=usd.id AND ud.storno=0")
          + filtrKategorie(f) + podminkaPlatbyAObdobi(f) + filtrOperatora(f));
    q.add(QStringLiteral("GROUP BY upu.id, upu.popis, vc.name, ") + platba
          + (sPopisemPlatby ? QStringLiteral("platbaIdx, platbaPopis, usd.sazba, ud.fakturovano, uu.cenaSDPHFloat")
                            : QStringLiteral("platbaIdx, ud.fakturovano, usd.sazba, uu.cenaSDPHFloat")));
    q.add(orderBy);
    q.prepare();
    nastavitFiltr(q, f, dodavatel);
    const bool sPlatbou = !f.HotKarta;
    return db::readRows(q, [sPlatbou, sPopisemPlatby](db::Query& r) {
        RadekUzaverky radek;
        radek.popisId = r.field(QStringLiteral("id")).asInt();
        radek.pocet = r.field(QStringLiteral("pocet")).asInt();
        radek.popis = r.field(QStringLiteral("popis")).asString();
        radek.kategorie = r.field(QStringLiteral("kategorie")).asString();
        if (sPlatbou)
            radek.platba = r.field(QStringLiteral("platba")).asInt();
        radek.fakturovano = r.field(QStringLiteral("fakturovano")).asInt() != 0;
        radek.platbaIdx = r.field(QStringLiteral("platbaIdx")).asInt();
        if (sPopisemPlatby)
            radek.platbaPopis = r.field(QStringLiteral("platbaPopis")).asString().trimmed(); // CHAR: padded
        radek.cena = r.field(QStringLiteral("cena")).asString();
        radek.celkem = r.field(QStringLiteral("celkem")).asString();
        radek.cenaFloat = r.field(QStringLiteral("cenaFloat")).asMoney();
        radek.celkemFloat = r.field(QStringLiteral("celkemFloat")).asMoney();
        radek.sazbaDPH = r.field(QStringLiteral("sazbaDPH")).asInt();
        return radek;
    });
}

std::vector<RadekUzaverky> UzaverkaTrzeb::podrobnySeznam(const UzaverkaFiltr& filtr, int dodavatel,
                                                         const QString& triditDle, const QString& smer)
{
    return detail(filtr, dodavatel, razeni(triditDle, smer, filtr.HotKarta, false), true);
}

std::vector<RadekUzaverky> UzaverkaTrzeb::radkySestavy(UzaverkaFiltr& filtr, int dodavatel)
{
    // The report has no payment text: the payment column is the one it groups
    // by, and its order runs the other way round ('Faktura' sorts before
    // 'Hotovost' while its index is the larger).
    if (filtr.TriditDle == QStringLiteral("PLATBAPOPIS")) {
        filtr.TriditDle = filtr.HotKarta ? QStringLiteral("platbaIdx") : QStringLiteral("ud.platba");
        filtr.SmerTrideni = filtr.SmerTrideni == QStringLiteral("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    }
    return detail(filtr, dodavatel, razeni(filtr.TriditDle, filtr.SmerTrideni, filtr.HotKarta, true), false);
}

std::vector<RadekRozpisu> UzaverkaTrzeb::rozpisDph(const UzaverkaFiltr& f, int dodavatel)
{
    std::vector<RadekRozpisu> rozpis;
    const auto castky = [](db::Query& r, RadekRozpisu& radek) {
        radek.zaklad = r.field(QStringLiteral("zaklad")).asString();
        radek.dph = r.field(QStringLiteral("DPH")).asString();
        radek.celkem = r.field(QStringLiteral("celkem")).asString();
    };

    db::Query skupiny(m_connection);
    skupiny.add(QStringLiteral("SELECT ud.platba, ud.fakturovano, usd.popis AS sazba,"));
    skupiny.add(QStringLiteral("CASE WHEN ud.platba=0 THEN 0 ELSE CASE WHEN ud.platba=2 THEN"));
    skupiny.add(QStringLiteral("1 ELSE 2 END END AS idxPlatby, ") + triSoucty());
    skupiny.add(QStringLiteral("FROM UctenkyUkon uu, UctenkyDoklad ud, UctenkySazbaDPH usd"));
    skupiny.add(
        QStringLiteral("WHERE uu.doklad=ud.id AND ud.storno=0 AND uu.sazbaDPH=usd.id AND ud.dodavatel=:dodavatel")
        + filtrySouctu(f));
    skupiny.add(QStringLiteral("GROUP BY ud.platba, ud.fakturovano, usd.popis"));
    skupiny.add(QStringLiteral("ORDER BY idxPlatby, ud.fakturovano DESC, usd.popis"));
    skupiny.prepare();
    nastavitFiltr(skupiny, f, dodavatel);
    for (skupiny.open(); !skupiny.eof(); skupiny.next()) {
        RadekRozpisu radek;
        radek.typ = 0;
        radek.druhPlatby = druhPlatby(skupiny.field(QStringLiteral("platba")).asInt(),
                                      skupiny.field(QStringLiteral("fakturovano")).asInt() == 1);
        radek.sazba = skupiny.field(QStringLiteral("sazba")).asString();
        castky(skupiny, radek);
        rozpis.push_back(radek);
    }
    skupiny.close();

    // Subtotals and the grand total need no rate: they count every item of
    // the selection, also those the detailed list leaves out.
    const int kod = f.kodPlatby();
    db::Query souhrny(m_connection);
    souhrny.add(QStringLiteral("SELECT CASE WHEN ud.platba=1 THEN 1 ELSE 0 END AS idxPlatby, ") + triSoucty());
    souhrny.add(QStringLiteral("FROM UctenkyUkon uu, UctenkyDoklad ud"));
    souhrny.add(QStringLiteral("WHERE uu.doklad=ud.id AND ud.storno=0 AND ud.dodavatel=:dodavatel") + filtrySouctu(f));
    souhrny.add(QStringLiteral("GROUP BY idxPlatby ORDER BY idxPlatby"));
    souhrny.prepare();
    nastavitFiltr(souhrny, f, dodavatel);
    for (souhrny.open(); !souhrny.eof(); souhrny.next()) {
        const int idx = souhrny.field(QStringLiteral("idxPlatby")).asInt();
        RadekRozpisu radek;
        radek.typ = 1;
        if (idx == 0 && (kod & 3) == 3)
            radek.druhPlatby = kSouhrnHotove;
        else if (idx == 1 && f.Podklad)
            radek.druhPlatby = kSouhrnFakturace;
        else
            continue;
        castky(souhrny, radek);
        rozpis.push_back(radek);
    }
    souhrny.close();

    db::Query celkem(m_connection);
    celkem.add(QStringLiteral("SELECT ") + triSoucty());
    celkem.add(QStringLiteral("FROM UctenkyUkon uu, UctenkyDoklad ud"));
    celkem.add(QStringLiteral("WHERE uu.doklad=ud.id AND ud.storno=0 AND ud.dodavatel=:dodavatel") + filtrySouctu(f));
    celkem.prepare();
    nastavitFiltr(celkem, f, dodavatel);
    celkem.open();
    RadekRozpisu radek;
    radek.typ = 2;
    radek.druhPlatby = kCelkemTrzby;
    if (!celkem.eof())
        castky(celkem, radek);
    celkem.close();
    rozpis.push_back(radek);
    return rozpis;
}

DenniPrehled UzaverkaTrzeb::denniPrehled(const UzaverkaFiltr& f, int dodavatel)
{
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT ud.datum, ud.platba, ud.fakturovano,"));
    q.add(QStringLiteral("SUM(uu.cenaBezDPHFloat) AS zaklad,"));
    q.add(QStringLiteral("SUM(uu.DPHFloat) AS DPH,"));
    q.add(QStringLiteral("SUM(uu.cenaSDPHFloat) AS celkem"));
    q.add(QStringLiteral("FROM UctenkyUkon uu, UctenkyDoklad ud, UctenkySazbaDPH usd"));
    q.add(QStringLiteral("WHERE uu.doklad=ud.id AND ud.storno=0 AND uu.sazbaDPH=usd.id AND ud.dodavatel=:dodavatel")
          + filtrySouctu(f));
    q.add(QStringLiteral("GROUP BY ud.datum, ud.platba, ud.fakturovano"));
    q.add(QStringLiteral("ORDER BY ud.datum ASC, ud.fakturovano DESC"));
    q.prepare();
    nastavitFiltr(q, f, dodavatel);

    DenniPrehled prehled;
    prehled.soucty.datum = kCelkem;
    QDate predchozi;
    for (q.open(); !q.eof(); q.next()) {
        const QDate datum = q.field(QStringLiteral("datum")).asDate();
        const common::Money zaklad = q.field(QStringLiteral("zaklad")).asMoney();
        const common::Money dph = q.field(QStringLiteral("DPH")).asMoney();
        const common::Money celkem = q.field(QStringLiteral("celkem")).asMoney();
        if (prehled.dny.empty() || datum != predchozi) {
            prehled.dny.push_back(DenPrehledu{common::formatDate(datum), {}, {}, {}, {}, dph, celkem});
            predchozi = datum;
        } else {
            prehled.dny.back().dph += dph;
            prehled.dny.back().celkem += celkem;
        }
        DenPrehledu& den = prehled.dny.back();
        const int platba = q.field(QStringLiteral("platba")).asInt();
        const bool fakturovano = q.field(QStringLiteral("fakturovano")).asInt() == 1;
        common::Money DenPrehledu::*druh = &DenPrehledu::podklad;
        if (platba == 0)
            druh = &DenPrehledu::hotovost;
        else if (platba == 2)
            druh = &DenPrehledu::karta;
        else if (fakturovano)
            druh = &DenPrehledu::faktura;
        den.*druh += zaklad;
        prehled.soucty.*druh += zaklad;
        prehled.soucty.dph += dph;
        prehled.soucty.celkem += celkem;
    }
    q.close();
    return prehled;
}

} // namespace statistics
