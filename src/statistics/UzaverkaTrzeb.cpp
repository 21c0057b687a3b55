#include "statistics/UzaverkaTrzeb.h"

#include "common/Formats.h"
#include "db/Query.h"
#include "db/Rows.h"
#include "settings/Uzivatel.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace statistics {

namespace {

// The width every amount text is cast to.
const QString kCastka = QStringLiteral("NUMERIC(18,2)");

QString soucetText(const QString& sloupec, const QString& alias)
{
    return QStringLiteral("CAST(SUM(%1) AS %2) || ' Kč' AS %3").arg(sloupec, kCastka, alias);
}

// The items with their documents. Joined from the left so that the period's
// items drive the join: the other way round the server walks every document
// of the supplier, of all years. The conditions on the document in WHERE
// still leave out an item without one.
QString polozkyObdobi()
{
    return QStringLiteral("UctenkyUkon uu LEFT JOIN UctenkyDoklad ud ON uu.doklad=ud.id");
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

// An amount as the database writes a NUMERIC: "1234.50 Kč", every digit kept.
QString textCastky(const std::optional<common::Money>& castka)
{
    return castka ? castka->toText().replace(QLatin1Char(','), QLatin1Char('.')) + QStringLiteral(" Kč") : QString();
}

void pricistCastku(std::optional<common::Money>& soucet, const std::optional<common::Money>& castka)
{
    if (castka)
        soucet = soucet.value_or(common::Money()) + *castka;
}

std::optional<common::Money> castka(const db::Query& q, const QString& sloupec)
{
    const db::Field pole = q.field(sloupec);
    return pole.isNull() ? std::nullopt : std::optional(pole.asMoney());
}

// The sums of a part of the VAT breakdown. An amount stays empty while no
// item of the part had one, as a SUM of no rows does.
struct SoucetRozpisu
{
    bool polozky = false;
    std::optional<common::Money> zaklad;
    std::optional<common::Money> dph;
    std::optional<common::Money> celkem;

    void pricist(const db::Query& q)
    {
        polozky = true;
        zaklad = castka(q, QStringLiteral("zaklad"));
        dph = castka(q, QStringLiteral("DPH"));
        celkem = castka(q, QStringLiteral("celkem"));
    }
    void pricist(const SoucetRozpisu& s)
    {
        polozky = polozky || s.polozky;
        pricistCastku(zaklad, s.zaklad);
        pricistCastku(dph, s.dph);
        pricistCastku(celkem, s.celkem);
    }
    void vyplnit(RadekRozpisu& radek) const
    {
        radek.zaklad = textCastky(zaklad);
        radek.dph = textCastky(dph);
        radek.celkem = textCastky(celkem);
    }
};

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
    q.add(QStringLiteral("SELECT upu.id, SUM(ud.pocet) AS pocet, upu.popis, vc.name AS kategorie, ") + platba
          + QStringLiteral("ud.fakturovano, CASE WHEN ud.platba=1 THEN 1 ELSE 0 END AS platbaIdx,"));
    if (sPopisemPlatby) {
        q.add(f.HotKarta ? QStringLiteral("CASE WHEN (ud.platba=0 OR ud.platba=2) THEN 'Hotovost' ELSE 'Faktura' END"
                                          " AS platbaPopis,")
                         : QStringLiteral("CASE WHEN ud.platba=0 THEN 'Hotově' ELSE CASE WHEN ud.platba=2 THEN"
                                          " 'Kartou' ELSE 'Faktura' END END AS platbaPopis,"));
    }
    q.add(QStringLiteral("CAST(ud.cenaSDPHFloat AS %1) || ' Kč' AS cena, ").arg(kCastka)
          + soucetText(QStringLiteral("ud.celkem"), QStringLiteral("celkem")) + QStringLiteral(","));
    q.add(QStringLiteral("ud.cenaSDPHFloat AS cenaFloat, SUM(ud.celkem) AS celkemFloat, usd.sazba AS sazbaDPH"));
    // The period's items are first added up by ids and price; the names are
    // joined to those groups only. The derived table keeps the name ud, so
    // that the payment columns and sorts read as they do on the documents.
    q.add(QStringLiteral("FROM (SELECT uu.popisUkonu, v.category, uu.sazbaDPH, ud.platba, ud.fakturovano,"));
    q.add(QStringLiteral("uu.cenaSDPHFloat, COUNT(*) AS pocet, SUM(uu.cenaSDPHFloat) AS celkem"));
    q.add(QStringLiteral("FROM ") + polozkyObdobi() + QStringLiteral(" LEFT JOIN Vehicle v ON uu.vehicle=v.id"));
    q.add(QStringLiteral("WHERE ud.dodavatel=:dodavatel AND ud.storno=0") + filtrKategorie(f) + podminkaPlatbyAObdobi(f)
          + filtrOperatora(f));
    q.add(QStringLiteral("GROUP BY uu.popisUkonu, v.category, uu.sazbaDPH, ud.platba, ud.fakturovano,"
                         " uu.cenaSDPHFloat) ud"));
    q.add(QStringLiteral("JOIN UctenkyPopisUkonu upu ON ud.popisUkonu=upu.id"));
    q.add(QStringLiteral("JOIN VehicleCategory vc ON ud.category=vc.id"));
    q.add(QStringLiteral("JOIN UctenkySazbaDPH usd ON ud.sazbaDPH=usd.id"));
    q.add(QStringLiteral("GROUP BY upu.id, upu.popis, vc.name, ") + platba
          + (sPopisemPlatby ? QStringLiteral("platbaIdx, platbaPopis, usd.sazba, ud.fakturovano, ud.cenaSDPHFloat")
                            : QStringLiteral("platbaIdx, ud.fakturovano, usd.sazba, ud.cenaSDPHFloat")));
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
    return soucty(f, dodavatel).rozpis;
}

DenniPrehled UzaverkaTrzeb::denniPrehled(const UzaverkaFiltr& f, int dodavatel)
{
    return soucty(f, dodavatel).prehled;
}

SouctyUzaverky UzaverkaTrzeb::soucty(const UzaverkaFiltr& f, int dodavatel)
{
    // One pass over the period's items gives the VAT breakdown and the daily
    // overview: sums by document date, payment kind, invoicing state and rate
    // id, the rate joined to those groups from the left. The subtotals and the
    // grand total count every item of the selection; the group rows and the
    // daily overview only those of a known rate.
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT ud.datum, ud.platba, ud.fakturovano, usd.id AS sazbaId, usd.sazba, usd.popis,"));
    q.add(QStringLiteral("ud.zaklad, ud.DPH, ud.celkem"));
    q.add(QStringLiteral("FROM (SELECT ud.datum, ud.platba, ud.fakturovano, uu.sazbaDPH,"));
    q.add(
        QStringLiteral("SUM(uu.cenaBezDPHFloat) AS zaklad, SUM(uu.DPHFloat) AS DPH, SUM(uu.cenaSDPHFloat) AS celkem"));
    q.add(QStringLiteral("FROM ") + polozkyObdobi());
    q.add(QStringLiteral("WHERE ud.storno=0 AND ud.dodavatel=:dodavatel") + filtrySouctu(f));
    q.add(QStringLiteral("GROUP BY ud.datum, ud.platba, ud.fakturovano, uu.sazbaDPH) ud"));
    q.add(QStringLiteral("LEFT JOIN UctenkySazbaDPH usd ON ud.sazbaDPH=usd.id"));
    q.prepare();
    nastavitFiltr(q, f, dodavatel);

    // The group rows run cash, card, account; invoiced before not invoiced;
    // then by the rate's number, so that "5 %" comes before "12 %".
    struct Skupina
    {
        QString sazba;
        SoucetRozpisu soucet;
    };
    std::map<std::tuple<int, int, int, int>, Skupina> skupiny;
    std::map<QDate, DenPrehledu> dny;
    SoucetRozpisu hotove;
    SoucetRozpisu fakturace;
    SoucetRozpisu celkem;
    SouctyUzaverky vysledek;
    DenPrehledu& soucty = vysledek.prehled.soucty;
    soucty.datum = kCelkem;
    for (q.open(); !q.eof(); q.next()) {
        SoucetRozpisu radek;
        radek.pricist(q);
        const int platba = q.field(QStringLiteral("platba")).asInt();
        const bool fakturovano = q.field(QStringLiteral("fakturovano")).asInt() == 1;
        (platba == 1 ? fakturace : hotove).pricist(radek);
        celkem.pricist(radek);
        if (q.field(QStringLiteral("sazbaId")).isNull())
            continue;

        const int poradiPlatby = platba == 0 ? 0 : platba == 2 ? 1 : 2;
        Skupina& skupina
            = skupiny[{poradiPlatby, fakturovano ? 0 : 1, q.field(QStringLiteral("sazba")).asInt(), platba}];
        skupina.sazba = std::max(skupina.sazba, q.field(QStringLiteral("popis")).asString());
        skupina.soucet.pricist(radek);

        const QDate datum = q.field(QStringLiteral("datum")).asDate();
        DenPrehledu& den = dny[datum];
        const common::Money zaklad = radek.zaklad.value_or(common::Money());
        const common::Money dph = radek.dph.value_or(common::Money());
        const common::Money sDph = radek.celkem.value_or(common::Money());
        common::Money DenPrehledu::*druh = &DenPrehledu::podklad;
        if (platba == 0)
            druh = &DenPrehledu::hotovost;
        else if (platba == 2)
            druh = &DenPrehledu::karta;
        else if (fakturovano)
            druh = &DenPrehledu::faktura;
        den.*druh += zaklad;
        den.dph += dph;
        den.celkem += sDph;
        soucty.*druh += zaklad;
        soucty.dph += dph;
        soucty.celkem += sDph;
    }
    q.close();

    std::vector<RadekRozpisu>& rozpis = vysledek.rozpis;
    for (const auto& [klic, skupina] : skupiny) {
        RadekRozpisu radek;
        radek.typ = 0;
        radek.druhPlatby = druhPlatby(std::get<3>(klic), std::get<1>(klic) == 0);
        radek.sazba = skupina.sazba;
        skupina.soucet.vyplnit(radek);
        rozpis.push_back(radek);
    }
    const int kod = f.kodPlatby();
    const auto souhrn = [&rozpis](const SoucetRozpisu& soucet, int typ, const QString& text) {
        RadekRozpisu radek;
        radek.typ = typ;
        radek.druhPlatby = text;
        soucet.vyplnit(radek);
        rozpis.push_back(radek);
    };
    if (hotove.polozky && (kod & 3) == 3)
        souhrn(hotove, 1, kSouhrnHotove);
    if (fakturace.polozky && f.Podklad)
        souhrn(fakturace, 1, kSouhrnFakturace);
    souhrn(celkem, 2, kCelkemTrzby);

    for (auto& [datum, den] : dny) {
        den.datum = common::formatDate(datum);
        vysledek.prehled.dny.push_back(den);
    }
    return vysledek;
}

} // namespace statistics
