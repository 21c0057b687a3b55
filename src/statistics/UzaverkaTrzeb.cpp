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
    // One pass over the period's items, grouped by payment kind, invoicing
    // state and rate. The rate is joined from the left: the subtotals and the
    // grand total count every item of the selection, also those whose rate
    // is unknown and which the group rows and the detailed list leave out.
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT ud.platba, ud.fakturovano, usd.sazba, MAX(usd.popis) AS popis,"));
    q.add(
        QStringLiteral("SUM(uu.cenaBezDPHFloat) AS zaklad, SUM(uu.DPHFloat) AS DPH, SUM(uu.cenaSDPHFloat) AS celkem"));
    q.add(QStringLiteral("FROM UctenkyUkon uu JOIN UctenkyDoklad ud ON uu.doklad=ud.id"));
    q.add(QStringLiteral("LEFT JOIN UctenkySazbaDPH usd ON uu.sazbaDPH=usd.id"));
    q.add(QStringLiteral("WHERE ud.storno=0 AND ud.dodavatel=:dodavatel") + filtrySouctu(f));
    q.add(QStringLiteral("GROUP BY ud.platba, ud.fakturovano, usd.sazba"));
    // The rate by its number: "5 %" comes before "12 %".
    q.add(QStringLiteral("ORDER BY CASE WHEN ud.platba=0 THEN 0 ELSE CASE WHEN ud.platba=2 THEN 1 ELSE 2 END END,"
                         " ud.fakturovano DESC, usd.sazba"));
    q.prepare();
    nastavitFiltr(q, f, dodavatel);

    std::vector<RadekRozpisu> rozpis;
    SoucetRozpisu hotove;
    SoucetRozpisu fakturace;
    SoucetRozpisu celkem;
    for (q.open(); !q.eof(); q.next()) {
        SoucetRozpisu skupina;
        skupina.pricist(q);
        const int platba = q.field(QStringLiteral("platba")).asInt();
        (platba == 1 ? fakturace : hotove).pricist(skupina);
        celkem.pricist(skupina);
        if (q.field(QStringLiteral("sazba")).isNull())
            continue;
        RadekRozpisu radek;
        radek.typ = 0;
        radek.druhPlatby = druhPlatby(platba, q.field(QStringLiteral("fakturovano")).asInt() == 1);
        radek.sazba = q.field(QStringLiteral("popis")).asString();
        skupina.vyplnit(radek);
        rozpis.push_back(radek);
    }
    q.close();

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
