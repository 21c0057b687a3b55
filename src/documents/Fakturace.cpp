/*
 * Prepares and issues an invoice from the waiting bases of one customer at supplier m_dodavatel:
 * the account documents paid by invoice, neither invoiced nor cancelled. radky() lists their lines
 * and fixes their positions, while prepnoutVyber, prohoditPoradi, vlozitText and odebratText
 * change the tick, order and text lines stored in UctenkyUkon. vytvorit() moves the ticked lines
 * onto a new invoice row in one transaction. The tick and position live in the database, not in
 * this object, so a list held by the caller goes stale after each change. Most methods call reConn
 * first; odberatel and textovyRadek use the connection as it is.
 */
#include "documents/Fakturace.h"

#include "documents/CiselnaRada.h"
#include "documents/RezervaceRadku.h"

#include "common/Formats.h"
#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/Rows.h"
#include "db/schema/AmountColumns.h"
#include "db/schema/UctenkyDoklad.h"

#include <QDateTime>

#include <algorithm>

namespace documents {

namespace {

using db::schema::AmountColumns;
using db::schema::UctenkyDoklad;

// The waiting bases of the customer and supplier, as "ud".
const char* const kCekajiciPodklady = "ud.customer=:customer AND ud.dodavatel=:dodavatel AND ud.platba=1"
                                      " AND ud.fakturovano=0 AND ud.storno=0";

// Maps the sort column to its ORDER BY expression. popis, doklad and regZnacka are aliases of the
// select in radky(), and Poradi or any other value sorts by position.
QString razeniSql(Fakturace::Sloupec sloupec)
{
    switch (sloupec) {
    case Fakturace::Sloupec::Vyber:
        return QStringLiteral("uu.selected");
    case Fakturace::Sloupec::Datum:
        return QStringLiteral("uu.datum");
    case Fakturace::Sloupec::Popis:
        return QStringLiteral("popis");
    case Fakturace::Sloupec::Doklad:
        return QStringLiteral("doklad");
    case Fakturace::Sloupec::RZ:
        return QStringLiteral("regZnacka");
    case Fakturace::Sloupec::VIN:
        return QStringLiteral("v.vin");
    case Fakturace::Sloupec::Cena:
        return QStringLiteral("uu.cenaSDPHFloat");
    case Fakturace::Sloupec::Poradi:
        break;
    }
    return QStringLiteral("uu.poradi");
}

// Runs one statement with its parameters.
int provest(db::Connection& c, const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params)
{
    db::Query q(c);
    q.setSql(sql);
    q.prepare();
    for (const auto& [name, value] : params)
        q.setParam(QLatin1String(name), value);
    return q.execute();
}

} // namespace

Fakturace::Fakturace(db::Firebird& firebird, int dodavatel)
    : m_firebird(firebird)
    , m_dodavatel(dodavatel)
{
}

// Counts invoice-paid documents of the supplier not yet invoiced, over all customers. Unlike
// kCekajiciPodklady it filters neither customer nor storno.
int Fakturace::pocetCekajicich()
{
    m_firebird.reConn();
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT COUNT(*) AS pocet FROM UctenkyDoklad"
                            " WHERE dodavatel=:dodavatel AND platba=:platba AND fakturovano=0"));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), m_dodavatel);
    q.setParam(QStringLiteral("platba"), int(UctenkyDoklad::Platba::Faktura));
    q.open();
    const int pocet = q.field(QStringLiteral("pocet")).asInt();
    q.close();
    return pocet;
}

// A missing supplier row leaves Dodavatel at its defaults, though nahledCisla is still asked of
// CiselnaRada. platceDPH is true only for the stored value 1.
Fakturace::Dodavatel Fakturace::dodavatel()
{
    m_firebird.reConn();
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT platceDPH, ucetKonstSymbol, ucetSplatnost, fakCislo, fakCisloDelka"
                            " FROM UctenkyDodavatel WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), m_dodavatel);
    q.open();
    Dodavatel d;
    if (!q.eof()) {
        d.platceDPH = q.field(QStringLiteral("platceDPH")).asInt() == 1;
        d.konstSymbol = q.field(QStringLiteral("ucetKonstSymbol")).asString().trimmed();
        d.splatnost = q.field(QStringLiteral("ucetSplatnost")).asInt();
        d.nahledCislic = CiselnaRada::FormatujCislo(q.field(QStringLiteral("fakCislo")).asInt64(),
                                                    q.field(QStringLiteral("fakCisloDelka")).asInt());
    }
    q.close();
    d.nahledCisla = CiselnaRada(m_firebird.connection()).NahledCislaFaktury(m_dodavatel);
    return d;
}

// Gives the customer's address block as five lines: name, street, post code with city, then IČO
// and DIČ with their labels. It gives an empty list when no row matches, and it does not
// reconnect.
QStringList Fakturace::odberatel(int customer)
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT lastName, street, postCode || ' ' || city AS obec, ico, dic"
                            " FROM Customer WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), customer);
    q.open();
    QStringList radky;
    if (!q.eof()) {
        for (const char* s : {"lastName", "street", "obec"})
            radky << q.field(QLatin1String(s)).asString().trimmed();
        radky << QStringLiteral("IČO: ") + q.field(QStringLiteral("ico")).asString().trimmed()
              << QStringLiteral("DIČ: ") + q.field(QStringLiteral("dic")).asString().trimmed();
    }
    q.close();
    return radky;
}

// Ticks every line of the customer's documents whose tick was never set and that no invoice has
// taken. Lines already ticked or unticked keep their state, and supplier and payment are not
// checked.
void Fakturace::oznacitRadky(int customer)
{
    m_firebird.reConn();
    provest(
        m_firebird.connection(),
        QStringLiteral("UPDATE UctenkyUkon uu SET selected=1 WHERE uu.selected IS NULL AND uu.podkladFa IS NULL"
                       " AND EXISTS (SELECT 1 FROM UctenkyDoklad ud WHERE uu.doklad=ud.id AND ud.customer=:customer)"),
        {{"customer", customer}});
}

// The dates come sorted and distinct, so front and back are the first and last day with a line.
// Every document of the customer at this supplier counts, not only waiting bases, and no dated
// line gives an empty text.
QString Fakturace::textObdobi(int customer)
{
    m_firebird.reConn();
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT DISTINCT uu.datum FROM UctenkyUkon uu, UctenkyDoklad ud, Customer c"
                            " WHERE uu.doklad=ud.id AND ud.customer=c.id AND ud.dodavatel=:dodavatel"
                            " AND c.id=:customer AND uu.datum IS NOT NULL ORDER BY datum ASC"));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), m_dodavatel);
    q.setParam(QStringLiteral("customer"), customer);
    const std::vector<QDate> data
        = db::readRows(q, [](db::Query& r) { return r.field(QStringLiteral("datum")).asDate(); });
    if (data.empty())
        return {};
    return QStringLiteral("Za období od %1 do %2 vám fakturujeme:")
        .arg(common::formatDate(data.front()), common::formatDate(data.back()));
}

// Lists the lines of the customer's waiting bases in the chosen order, renumbering positions when
// needed. Text lines are stored with vehicle 0 and popisUkonu 0, so the inner joins keep them only
// through rows with id 0 in Vehicle and UctenkyPopisUkonu. Their vehicle and price fields stay
// empty.
std::vector<RadekFaktury> Fakturace::radky(int customer, Sloupec razeni, bool vzestupne)
{
    m_firebird.reConn();
    db::Connection& c = m_firebird.connection();
    db::Query q(c);
    // The direction applies only to the chosen key; position and id then break ties ascending, so
    // equal keys keep a stable order.
    const QString smer = vzestupne ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    q.setSql(QStringLiteral("SELECT uu.id, uu.selected, uu.datum, uu.faText, uu.poradi, ud.id AS dokladID,"
                            " ud.doklad, COALESCE(uft.popis, upu.popis) AS popis,"
                            " v.registrationNumber AS regZnacka, v.vin, uu.cenaSDPH, uu.cenaSDPHFloat"
                            " FROM UctenkyUkon uu"
                            " JOIN UctenkyDoklad ud ON uu.doklad=ud.id"
                            " JOIN UctenkyPopisUkonu upu ON uu.popisUkonu=upu.id"
                            " JOIN Vehicle v ON uu.vehicle=v.id"
                            " LEFT JOIN UctenkyFaTexty uft ON uu.faText=uft.id AND uu.faText>0"
                            " WHERE %1"
                            " ORDER BY %2%3, uu.poradi, uu.id")
                 .arg(QLatin1String(kCekajiciPodklady), razeniSql(razeni), smer));
    q.prepare();
    q.setParam(QStringLiteral("customer"), customer);
    q.setParam(QStringLiteral("dodavatel"), m_dodavatel);
    std::vector<RadekFaktury> radky = db::readRows(q, [](db::Query& r) {
        RadekFaktury radek;
        radek.id = r.field(QStringLiteral("id")).asInt();
        radek.selected = r.field(QStringLiteral("selected")).asInt() == 1;
        radek.datum = r.field(QStringLiteral("datum")).asDate();
        radek.faText = r.field(QStringLiteral("faText")).asInt();
        radek.poradi = r.field(QStringLiteral("poradi")).asInt();
        radek.dokladId = r.field(QStringLiteral("dokladID")).asInt();
        radek.doklad = r.field(QStringLiteral("doklad")).asString();
        radek.popis = r.field(QStringLiteral("popis")).asString();
        if (!radek.jeText()) {
            radek.regZnacka = r.field(QStringLiteral("regZnacka")).asString();
            radek.vin = r.field(QStringLiteral("vin")).asString();
            radek.cena = r.field(QStringLiteral("cenaSDPH")).asString() + QStringLiteral(" Kč");
            radek.cenaSDPH = r.field(QStringLiteral("cenaSDPHFloat")).asMoney();
        }
        return radek;
    });

    // Lines without a position, and in the invoice order also lines of
    // several bases that share a position (each basis numbers its own lines
    // from 1), are numbered anew in the listed order: only distinct positions
    // let a line move or a text line go between two lines.
    bool cislovat = std::any_of(radky.begin(), radky.end(), [](const RadekFaktury& r) { return r.poradi == 0; });
    // Example in position order: two bases numbered 1, 2 and 1, 2 are listed 1, 1, 2, 2. At i = 1
    // the expected 2 meets 1, so the four lines become 1 to 4, interleaving the bases.
    for (std::size_t i = 0; razeni == Sloupec::Poradi && i < radky.size(); ++i)
        cislovat = cislovat || radky[i].poradi != int(i) + 1;
    if (!cislovat)
        return radky;
    // All positions are written in one transaction, so a failure part way changes none of them.
    db::Transaction t(c);
    db::Query cislovani(c);
    cislovani.setSql(QStringLiteral("UPDATE UctenkyUkon SET poradi=:poradi WHERE id=:id"));
    cislovani.prepare();
    for (std::size_t i = 0; i < radky.size(); ++i) {
        radky[i].poradi = int(i) + 1;
        cislovani.setParam(QStringLiteral("poradi"), radky[i].poradi);
        cislovani.setParam(QStringLiteral("id"), radky[i].id);
        cislovani.execute();
    }
    t.commit();
    return radky;
}

// A line never ticked (NULL) or unticked becomes ticked; only a ticked line becomes unticked.
void Fakturace::prepnoutVyber(int ukonId)
{
    m_firebird.reConn();
    provest(m_firebird.connection(),
            QStringLiteral("UPDATE UctenkyUkon SET selected=CASE WHEN selected=1 THEN 0 ELSE 1 END WHERE id=:id"),
            {{"id", ukonId}});
}

// Swaps the positions of two lines in one statement: IIF picks the other line's id, and the
// subquery reads that line's position.
void Fakturace::prohoditPoradi(int ukonA, int ukonB)
{
    m_firebird.reConn();
    db::Connection& c = m_firebird.connection();
    db::Transaction t(c);
    provest(c,
            QStringLiteral("UPDATE UctenkyUkon uu SET poradi=(SELECT o.poradi FROM UctenkyUkon o"
                           " WHERE o.id=IIF(uu.id=:a, :b, :a)) WHERE uu.id IN (:a, :b)"),
            {{"a", ukonA}, {"b", ukonB}});
    t.commit();
}

// Returns the lowest id above 0 holding exactly this text; otherwise reserves a new UctenkyFaTexty
// row and writes the text into it. It does not reconnect, as vlozitText and vytvorit call it
// inside their own transaction.
int Fakturace::textovyRadek(const QString& text)
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT id FROM UctenkyFaTexty WHERE popis=:popis AND id>0 ORDER BY id"));
    q.prepare();
    q.setParam(QStringLiteral("popis"), text);
    q.open();
    const int id = q.eof() ? 0 : q.field(QStringLiteral("id")).asInt();
    q.close();
    if (id > 0)
        return id;
    const int nove = RezervaceRadku(m_firebird.connection(), QStringLiteral("UctenkyFaTexty")).dalsi();
    provest(m_firebird.connection(), QStringLiteral("UPDATE UctenkyFaTexty SET popis=:popis WHERE id=:id"),
            {{"popis", text}, {"id", nove}});
    return nove;
}

std::optional<int> Fakturace::vlozitText(const std::vector<RadekFaktury>& radky, const RadekFaktury& pred,
                                         const QString& text)
{
    // Text is trimmed and cut to kMaxDelkaTextu; blank text returns nullopt before the database is
    // touched.
    const QString popis = text.trimmed().left(kMaxDelkaTextu);
    if (popis.isEmpty())
        return std::nullopt;
    m_firebird.reConn();
    db::Connection& c = m_firebird.connection();
    db::Transaction t(c);
    const int faText = textovyRadek(popis);
    db::Query posun(c);
    posun.setSql(QStringLiteral("UPDATE UctenkyUkon SET poradi=poradi+1 WHERE id=:id"));
    posun.prepare();
    // Every listed line at or after the position of pred moves down one, and the new line takes
    // pred's old position, landing just above it. Example: positions 1, 2, 3 with pred at 2 become
    // 1, 3, 4, and the new line gets 2. This needs the distinct positions that radky() leaves
    // after its renumbering.
    for (const RadekFaktury& r : radky) {
        if (r.poradi >= pred.poradi) {
            posun.setParam(QStringLiteral("id"), r.id);
            posun.execute();
        }
    }
    const int id = RezervaceRadku(c, QStringLiteral("UctenkyUkon")).dalsi();
    // The text line is ticked, belongs to pred's document and has vehicle and popisUkonu 0;
    // sazbaDPH=1 is stored as it stands.
    provest(c,
            QStringLiteral("UPDATE UctenkyUkon SET selected=1, poradi=:poradi, faText=:faText, doklad=:doklad,"
                           " vehicle=0, popisUkonu=0, sazbaDPH=1 WHERE id=:id"),
            {{"poradi", pred.poradi}, {"faText", faText}, {"doklad", pred.dokladId}, {"id", id}});
    t.commit();
    return id;
}

// Only a line holding a text (faText above 0) is deleted. For any other id nothing is changed and
// the method returns before commit.
void Fakturace::odebratText(int ukonId)
{
    m_firebird.reConn();
    db::Connection& c = m_firebird.connection();
    db::Transaction t(c);
    db::Query q(c);
    q.setSql(QStringLiteral("SELECT faText FROM UctenkyUkon WHERE id=:id AND faText>0"));
    q.prepare();
    q.setParam(QStringLiteral("id"), ukonId);
    q.open();
    const int faText = q.eof() ? 0 : q.field(QStringLiteral("faText")).asInt();
    q.close();
    if (faText == 0)
        return;
    // The line goes first, so the NOT EXISTS test below no longer sees it as a user of the text.
    provest(c, QStringLiteral("DELETE FROM UctenkyUkon WHERE id=:id"), {{"id", ukonId}});
    // Equal texts share one row: a note of a document or another line may
    // still print it.
    provest(c,
            QStringLiteral("DELETE FROM UctenkyFaTexty t WHERE t.id=:id"
                           " AND NOT EXISTS (SELECT 1 FROM UctenkyUkon uu WHERE uu.faText=t.id)"
                           " AND NOT EXISTS (SELECT 1 FROM UctenkyDoklad ud WHERE ud.faText=t.id)"),
            {{"id", faText}});
    t.commit();
}

// Builds the invoice in eight steps, each announced through prubeh when one is given. It returns
// nullopt before commit when no ticked line could be moved. Otherwise it returns the new row's id,
// cislo, varSymbol and total.
std::optional<Fakturace::Faktura> Fakturace::vytvorit(const TiskFakturyData& data, int operatorId, const Prubeh& prubeh)
{
    const auto krok = [&](int cislo, const QString& nazev) {
        if (prubeh)
            prubeh(cislo, nazev);
    };
    m_firebird.reConn();
    db::Connection& c = m_firebird.connection();
    // Every step below belongs to one invoice: a failure anywhere leaves no
    // moved line, no reduced basis, no half-written invoice and no drawn number.
    // Its rows are reserved as a save reserves them: another workstation may
    // be saving a document at the same moment.
    db::Transaction t(c);
    Faktura faktura;
    // The invoice row is reserved first so the moved lines can point at its id before step 8 fills
    // it in.
    faktura.id = RezervaceRadku(c, QStringLiteral("UctenkyDoklad")).dalsi();

    krok(1, QStringLiteral("Seznam provedených úkonů"));
    // The ticked items move basis by basis, through the index on their
    // document: one statement over all items would read every item of the
    // station to find the few of this customer.
    int presunuto = 0;
    {
        db::Query podklady(c);
        podklady.setSql(
            QStringLiteral("SELECT ud.id FROM UctenkyDoklad ud WHERE %1").arg(QLatin1String(kCekajiciPodklady)));
        podklady.prepare();
        podklady.setParam(QStringLiteral("customer"), data.ZakaznikID);
        podklady.setParam(QStringLiteral("dodavatel"), data.DodavatelID);
        const std::vector<int> ids = db::readRows(podklady, [](db::Query& r) { return r.field(0).asInt(); });
        db::Query presun(c);
        // podkladFa keeps the basis each line came from, which step 2 uses to sum the moved lines
        // per basis. presunuto adds up the counts that execute returns.
        presun.setSql(QStringLiteral("UPDATE UctenkyUkon SET podkladFa=doklad, doklad=:doklad"
                                     " WHERE doklad=:podklad AND selected=1"));
        presun.prepare();
        presun.setParam(QStringLiteral("doklad"), faktura.id);
        for (const int podklad : ids) {
            presun.setParam(QStringLiteral("podklad"), podklad);
            presunuto += presun.execute();
        }
    }
    if (presunuto == 0)
        return std::nullopt;

    krok(2, QStringLiteral("Zjišťování cen"));
    {
        db::Query q(c);
        // Each waiting basis keeps its total minus the lines it just gave up. Example: a basis of
        // 1210 whose moved lines cost 1000 keeps 210 and stays waiting; a basis whose moved lines
        // cost its whole total reaches zero.
        q.setSql(QStringLiteral("SELECT ud.id, ud.celkemFloat, (SELECT SUM(uu.cenaSDPHFloat) FROM UctenkyUkon uu"
                                " WHERE uu.podkladFa=ud.id AND uu.doklad=:doklad) AS soucetUkonu"
                                " FROM UctenkyDoklad ud WHERE %1")
                     .arg(QLatin1String(kCekajiciPodklady)));
        q.prepare();
        q.setParam(QStringLiteral("doklad"), faktura.id);
        q.setParam(QStringLiteral("customer"), data.ZakaznikID);
        q.setParam(QStringLiteral("dodavatel"), data.DodavatelID);
        struct Podklad
        {
            int id;
            common::Money zbytek;
        };
        const std::vector<Podklad> podklady = db::readRows(q, [](db::Query& r) {
            return Podklad{r.field(QStringLiteral("id")).asInt(),
                           r.field(QStringLiteral("celkemFloat")).asMoney()
                               - r.field(QStringLiteral("soucetUkonu")).asMoney()};
        });
        db::Query vyfakturovany(c);
        vyfakturovany.setSql(QStringLiteral("UPDATE UctenkyDoklad SET fakturovano=1, viditelne=0 WHERE id=:id"));
        vyfakturovany.prepare();
        db::Query snizeny(c);
        snizeny.setSql(QStringLiteral("UPDATE UctenkyDoklad SET %1 WHERE id=:id")
                           .arg(AmountColumns::assignment(QStringLiteral("celkem"))));
        snizeny.prepare();
        for (const Podklad& p : podklady) {
            // A zero remainder closes the basis as invoiced and hides it; any other remainder is
            // rewritten into celkem through AmountColumns.
            db::Query& u = p.zbytek.isZero() ? vyfakturovany : snizeny;
            if (!p.zbytek.isZero())
                AmountColumns::bind(u, QStringLiteral("celkem"), p.zbytek);
            u.setParam(QStringLiteral("id"), p.id);
            u.execute();
        }
    }

    krok(3, QStringLiteral("Celková cena"));
    {
        db::Query q(c);
        q.setSql(QStringLiteral("SELECT SUM(cenaSDPHFloat) AS celkovaCena FROM UctenkyUkon WHERE doklad=:doklad"));
        q.prepare();
        q.setParam(QStringLiteral("doklad"), faktura.id);
        q.open();
        // The total is the sum of cenaSDPHFloat over all lines now on the invoice.
        faktura.celkem = q.field(QStringLiteral("celkovaCena")).asMoney();
        q.close();
    }

    krok(4, QStringLiteral("Zjišťování RZ vozidel"));
    QString regZnacka;
    {
        db::Query q(c);
        q.setSql(QStringLiteral("SELECT DISTINCT v.registrationNumber AS regZnacka FROM UctenkyUkon uu, Vehicle v"
                                " WHERE uu.vehicle=v.id AND v.id<>0 AND uu.doklad=:doklad"));
        q.prepare();
        q.setParam(QStringLiteral("doklad"), faktura.id);
        const std::vector<QString> znacky
            = db::readRows(q, [](db::Query& r) { return r.field(QStringLiteral("regZnacka")).asString(); });
        // The plate is filled only when the lines cover exactly one vehicle. Several plates or
        // none leave it empty, and v.id<>0 keeps text lines out.
        if (znacky.size() == 1)
            regZnacka = znacky.front();
    }

    krok(5, QStringLiteral("Číslo dokladu"));
    // varSymbol is the cislice part of the drawn number.
    const CiselnaRada::Faktura cislo = CiselnaRada(c).CisloFaktury(data.DodavatelID);
    faktura.cislo = cislo.cislo;
    faktura.varSymbol = cislo.cislice;

    krok(6, QStringLiteral("Objednávka"));
    int objednavka = 0;
    // An order is stored only when text remains after trimming and cutting to kMaxDelkaObjednavky;
    // otherwise the invoice gets 0.
    const QString textObjednavky = data.Objednavka.trimmed().left(kMaxDelkaObjednavky);
    if (!textObjednavky.isEmpty()) {
        objednavka = RezervaceRadku(c, QStringLiteral("UctenkyObjednavky")).dalsi();
        provest(c, QStringLiteral("UPDATE UctenkyObjednavky SET popis=:popis WHERE id=:id"),
                {{"popis", textObjednavky}, {"id", objednavka}});
    }

    krok(7, QStringLiteral("Dokončení dokladu"));
    const QString textFaktury = data.TextFaktury.trimmed().left(kMaxDelkaTextu);
    // An empty invoice text stores 0; an equal text already saved is reused by textovyRadek.
    const int faText = textFaktury.isEmpty() ? 0 : textovyRadek(textFaktury);
    // Clears the tick the move relied on, so the invoice's lines no longer carry it.
    provest(c, QStringLiteral("UPDATE UctenkyUkon SET selected=0 WHERE doklad=:doklad"), {{"doklad", faktura.id}});

    krok(8, QStringLiteral("Dokončení faktury"));
    // datum and cas record the workstation clock at issue, apart from the invoice dates taken from
    // data.
    const QDateTime ted = QDateTime::currentDateTime();
    db::Query q(c);
    // Fills the reserved row as an invoiced, visible, uncancelled document paid by invoice, with
    // kartaUhrazeno and faPlneUhrazeno 0, so the register's jeFaktura holds for it.
    q.setSql(QStringLiteral("UPDATE UctenkyDoklad SET dodavatel=:dodavatel, platba=:platba, customer=:customer,"
                            " operator=:operator, fakturovano=1, formaUhrady=:formaUhrady, objednavka=:objednavka,"
                            " faDatumPlneni=:faDatumPlneni, faVystavena=:faVystavena, faSplatna=:faSplatna,"
                            " faText=:faText, varSymbol=:varSymbol, konstSymbol=:konstSymbol, viditelne=1,"
                            " datum=:datum, cas=:cas, doklad=:cislo, %1, storno=0, regZnacka=:regZnacka,"
                            " kartaUhrazeno=0, faPlneUhrazeno=0"
                            " WHERE id=:id")
                 .arg(AmountColumns::assignment(QStringLiteral("celkem"))));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), data.DodavatelID);
    q.setParam(QStringLiteral("platba"), int(UctenkyDoklad::Platba::Faktura));
    q.setParam(QStringLiteral("customer"), data.ZakaznikID);
    q.setParam(QStringLiteral("operator"), operatorId);
    q.setParam(QStringLiteral("formaUhrady"), data.FormaUhrady);
    q.setParam(QStringLiteral("objednavka"), objednavka);
    q.setParam(QStringLiteral("faDatumPlneni"), data.DatumPlneni);
    q.setParam(QStringLiteral("faVystavena"), data.DatumVystaveni);
    q.setParam(QStringLiteral("faSplatna"), data.DatumSplatnosti);
    q.setParam(QStringLiteral("faText"), faText);
    q.setParam(QStringLiteral("varSymbol"), faktura.varSymbol);
    q.setParam(QStringLiteral("konstSymbol"), data.KonstSymbol.trimmed());
    q.setParam(QStringLiteral("datum"), ted.date());
    q.setParam(QStringLiteral("cas"), ted.time());
    q.setParam(QStringLiteral("cislo"), faktura.cislo);
    AmountColumns::bind(q, QStringLiteral("celkem"), faktura.celkem);
    q.setParam(QStringLiteral("regZnacka"), regZnacka);
    q.setParam(QStringLiteral("id"), faktura.id);
    q.execute();
    // Only here do the moved lines, reduced bases, order, text and number become visible to other
    // workstations.
    t.commit();
    return faktura;
}

} // namespace documents
