/*
 * Builds and runs the Firebird queries behind the issued-documents list. The payment filter is
 * folded into a code by kod(), which titulek() turns into the window title and podminkaPlatby()
 * into an SQL condition; podminkyDokladu() and podminkaHledani() add the supplier, period,
 * cancelled and search parts, and obdobi() binds every parameter they name. hledat() first takes
 * the count and total, then prepares the paged list in m_dotaz, which nacist() reads page by page
 * afterwards. The column order of that SELECT and the field indices in nacist() must stay in step.
 */
#include "documents/VydaneDoklady.h"

#include "db/Firebird.h"
#include "db/LikePattern.h"
#include "db/Query.h"

namespace documents {

namespace {

// titulek() compares its text with these two to tell whether anything has been written after the
// opening bracket.
const QString kNadpis = QStringLiteral("Seznam vydaných dokladů");
const QString kOtevreny = kNadpis + QStringLiteral(" [");

} // namespace

VydaneDoklady::VydaneDoklady(db::Firebird& firebird)
    : m_firebird(firebird)
    , m_dotaz(firebird.connection())
{
}

// Example: Faktura and NeuhrazeneFa give 2 + 8 = 10; all four flags give 15.
int VydaneDoklady::kod(const settings::ZobrazeniPlatba& platba)
{
    return (platba.Hotovost ? 1 : 0) + (platba.Faktura ? 2 : 0) + (platba.Karta ? 4 : 0)
        + (platba.NeuhrazeneFa ? 8 : 0);
}

QString VydaneDoklady::titulek(const settings::ZobrazeniVydaneDoklady& filtr)
{
    QString text;
    // Only the listed codes have their own text; 0, 8, 9, 12 and 13 fall to default and leave the
    // bracket empty.
    switch (kod(filtr.Platba)) {
    case 1:
        text = kOtevreny + QStringLiteral("hotovost");
        break;
    case 2:
        text = kOtevreny + QStringLiteral("faktura");
        break;
    case 3:
        text = kOtevreny + QStringLiteral("hotovost nebo faktura");
        break;
    case 4:
        text = kOtevreny + QStringLiteral("karta");
        break;
    case 5:
        text = kOtevreny + QStringLiteral("hotovost nebo karta");
        break;
    case 6:
        text = kOtevreny + QStringLiteral("faktura nebo karta");
        break;
    case 7:
        text = kNadpis;
        break;
    case 10:
        text = kOtevreny + QStringLiteral("neuhrazené faktury");
        break;
    case 11:
        text = kOtevreny + QStringLiteral("hotovost nebo neuhrazené faktury");
        break;
    case 14:
        text = kOtevreny + QStringLiteral("neuhrazené faktury nebo karta");
        break;
    case 15:
        text = kOtevreny + QStringLiteral("hotovost, karta, neuhrazené faktury");
        break;
    default:
        text = kOtevreny;
        break;
    }
    // Trace for code 7 with cancelled documents hidden: kNadpis becomes kOtevreny, no comma is
    // added because nothing follows the bracket yet, and the closing bracket gives "Seznam
    // vydaných dokladů [skrýt stornované]"; code 1 gives "Seznam vydaných dokladů [hotovost, skrýt
    // stornované]".
    if (!filtr.Stornovane) {
        if (text == kNadpis)
            text = kOtevreny;
        if (text != kOtevreny)
            text += QStringLiteral(", ");
        text += QStringLiteral("skrýt stornované");
    }
    // Only code 7 with cancelled documents shown keeps the plain title without brackets.
    if (text != kNadpis)
        text += u']';
    return text;
}

// The codes are those of kod(): platba 0 is cash, 1 account, 2 card, as the listing's CASE names
// them. Bit 8 swaps the plain account kind for account documents that are invoiced and not fully
// paid (faPlneUhrazeno other than 2). Code 7 returns nothing, so no payment kind is left out.
QString VydaneDoklady::podminkaPlatby(int kod)
{
    static const QString neuhrazena = QStringLiteral("(ud.platba=1 AND ud.fakturovano=1 AND ud.faPlneUhrazeno<>2)");
    switch (kod) {
    case 1:
        return QStringLiteral("AND ud.platba=0");
    case 2:
        return QStringLiteral("AND ud.platba=1");
    case 3:
        return QStringLiteral("AND (ud.platba=0 OR ud.platba=1)");
    case 4:
        return QStringLiteral("AND ud.platba=2");
    case 5:
        return QStringLiteral("AND (ud.platba=0 OR ud.platba=2)");
    case 6:
        return QStringLiteral("AND (ud.platba=1 OR ud.platba=2)");
    case 7:
        return {};
    case 10:
        return QStringLiteral("AND ") + neuhrazena;
    case 11:
        return QStringLiteral("AND (ud.platba=0 OR ") + neuhrazena + u')';
    case 14:
        return QStringLiteral("AND (") + neuhrazena + QStringLiteral(" OR ud.platba=2)");
    case 15:
        return QStringLiteral("AND (ud.platba=0 OR ud.platba=2 OR ") + neuhrazena + u')';
    // Any other code restricts platba to -1.
    default:
        return QStringLiteral("AND ud.platba=-1");
    }
}

// Besides giving the grid's order, this list is the set of names hledat() accepts as a sort key.
const QStringList& VydaneDoklady::sloupce()
{
    static const QStringList s{
        QStringLiteral("DATUM"),       QStringLiteral("DOKLAD"),        QStringLiteral("REGZNACKA"),
        QStringLiteral("ZAKAZNIK"),    QStringLiteral("ICO"),           QStringLiteral("CITY"),
        QStringLiteral("CELKEM"),      QStringLiteral("OPERATORNAME"),  QStringLiteral("PLATBA"),
        QStringLiteral("FAVYSTAVENA"), QStringLiteral("FADATUMPLNENI"), QStringLiteral("FASPLATNA"),
        QStringLiteral("FAUHRAZENA")};
    return s;
}

const QStringList& VydaneDoklady::nadpisy()
{
    static const QStringList n{QStringLiteral("Datum"),     QStringLiteral("Doklad"),    QStringLiteral("Reg.značka"),
                               QStringLiteral("Zákazník"),  QStringLiteral("IČO"),       QStringLiteral("Obec (město)"),
                               QStringLiteral("Celkem"),    QStringLiteral("Vystavil"),  QStringLiteral("Platba"),
                               QStringLiteral("Vystavena"), QStringLiteral("Datum UZP"), QStringLiteral("Splatnost"),
                               QStringLiteral("Uhrazena")};
    return n;
}

// Example: "  abc  " becomes "ABC"; a longer text is cut to kMaxDelkaHledani before uppercasing,
// so the condition and its binding both see at most 50 characters.
QString VydaneDoklady::hledanyText(const QString& hledat)
{
    return hledat.trimmed().left(kMaxDelkaHledani).toUpper();
}

// Each column is wrapped in UPPER to compare with the uppercased parameter, and the seven
// conditions are ORed, all on the one parameter :hledat. An empty search text gives no condition,
// and nastavitHledani() then binds nothing, so the SQL and its parameters agree.
QString VydaneDoklady::podminkaHledani(const QString& hledat)
{
    if (hledanyText(hledat).isEmpty())
        return {};
    static const QStringList sloupceHledani{QStringLiteral("ud.doklad"),   QStringLiteral("ud.celkem"),
                                            QStringLiteral("u.firstname"), QStringLiteral("c.lastname"),
                                            QStringLiteral("c.ico"),       QStringLiteral("c.city"),
                                            QStringLiteral("ud.regZnacka")};
    QStringList podminky;
    for (const QString& sloupec : sloupceHledani)
        podminky << db::LikePattern::condition(QStringLiteral("UPPER(%1)").arg(sloupec), QStringLiteral("hledat"));
    return QStringLiteral("AND (") + podminky.join(QStringLiteral(" OR ")) + u')';
}

void VydaneDoklady::nastavitHledani(db::Query& q, const QString& hledat)
{
    const QString text = hledanyText(hledat);
    if (!text.isEmpty())
        q.setParam(QStringLiteral("hledat"), db::LikePattern::startsWith(text));
}

// Binds every parameter podminkyDokladu() and podminkaHledani() can name; each caller here
// prepares the query first.
void VydaneDoklady::obdobi(db::Query& q, const ZadaniSeznamu& zadani)
{
    q.setParam(QStringLiteral("dodavatel"), zadani.dodavatel);
    q.setParam(QStringLiteral("datumOd"), zadani.od);
    q.setParam(QStringLiteral("datumDo"), zadani.do_);
    nastavitHledani(q, zadani.hledat);
}

// The joins are written as WHERE conditions, so a document without its customer or operator is not
// listed.
QString VydaneDoklady::podminkySeznamu(const ZadaniSeznamu& zadani)
{
    return QStringLiteral("FROM UctenkyDoklad ud, Customer c, User_ u WHERE c.id=ud.customer AND ud.operator=u.id AND ")
        + podminkyDokladu(zadani) + QLatin1Char(' ') + podminkaHledani(zadani.hledat);
}

// The trailing space keeps the leading AND of podminkaPlatby() apart; with code 7 the text just
// ends in that space.
QString VydaneDoklady::podminkyDokladu(const ZadaniSeznamu& zadani)
{
    QString sql = QStringLiteral("ud.dodavatel=:dodavatel AND ud.datum>=:datumOd AND ud.datum<=:datumDo"
                                 " AND ud.viditelne=1 ")
        + podminkaPlatby(kod(zadani.filtr.Platba));
    if (!zadani.filtr.Stornovane)
        sql += QStringLiteral(" AND ud.storno=0");
    return sql;
}

void VydaneDoklady::hledat(const ZadaniSeznamu& zadani)
{
    // Without a search, one pass over the period counts the rows and sums the
    // total: the documents are first added up per customer and operator, so
    // that both are looked up once per pair instead of once per document. A
    // search counts and sums its few rows in the listing itself (window
    // aggregates), so the search conditions are evaluated once, not twice.
    const bool hledani = !hledanyText(zadani.hledat).isEmpty();
    // Stays 0 with a search; the listing then carries the count in its own pocet column.
    int pocet = 0;
    if (!hledani) {
        db::Query q(m_firebird.connection());
        q.add(QStringLiteral("SELECT SUM(ud.pocet), SUM(ud.celkem) FROM (SELECT ud.customer, ud.operator,"));
        // A cancelled document yields NULL in the CASE, so SUM leaves it out of the total while
        // COUNT still counts it.
        q.add(QStringLiteral("COUNT(*) AS pocet, SUM(CASE WHEN ud.storno=0 THEN ud.celkemFloat END) AS celkem"));
        q.add(QStringLiteral("FROM UctenkyDoklad ud WHERE ") + podminkyDokladu(zadani));
        q.add(QStringLiteral("GROUP BY ud.customer, ud.operator) ud"));
        // These inner joins drop the groups whose customer or operator is missing, so the count
        // matches the rows the list shows.
        q.add(QStringLiteral("JOIN Customer c ON c.id=ud.customer JOIN User_ u ON u.id=ud.operator"));
        q.prepare();
        obdobi(q, zadani);
        q.open();
        // With no matching document, or only cancelled ones for the total, the sums are NULL and
        // are read as 0 and a default Money.
        pocet = q.field(0).isNull() ? 0 : q.field(0).asInt();
        m_celkem = q.field(1).isNull() ? common::Money() : q.field(1).asMoney();
        q.close();
    }
    db::Query& q = m_dotaz.dotaz();
    // The query of m_dotaz is reused by every listing, so the previous one is closed and its SQL
    // cleared first.
    q.close();
    q.clear();
    q.add(QStringLiteral("SELECT ud.id, ud.datum, ud.cas, ud.doklad, ud.storno, (ud.celkem || ' Kč') AS celkem,"));
    q.add(QStringLiteral("ud.operator, u.lastname || ' ' || u.firstname AS operatorName,"));
    q.add(QStringLiteral("CASE WHEN (c.firstname IS NULL) OR (c.firstname='') THEN c.lastname ELSE"));
    q.add(QStringLiteral("c.firstname || ' ' || c.lastname END AS zakaznik,"));
    q.add(QStringLiteral("c.ico, c.city, ud.platba AS druhPlatby, ud.fakturovano,"));
    q.add(QStringLiteral("CASE WHEN ud.platba=0 THEN 'Hotově' ELSE CASE WHEN ud.platba=1 THEN 'Faktura' ELSE"));
    q.add(QStringLiteral("'Kartou' END END AS platba, ud.kartaUhrazeno, ud.regZnacka, ud.faVystavena,"));
    q.add(QStringLiteral("ud.faDatumPlneni, ud.faSplatna, ud.faUhrazena, ud.faPlneUhrazeno"));
    if (hledani)
        q.add(QStringLiteral(", COUNT(*) OVER () AS pocet,"
                             " SUM(CASE WHEN ud.storno=0 THEN ud.celkemFloat END) OVER () AS celkemVsech"));
    // The date column orders by the number: numbers grow with the dates,
    // and a number tells apart the documents of one day.
    QString razeni = zadani.triditDle.toUpper();
    // razeni is pasted into ORDER BY, so only names in sloupce() get through; any other text, and
    // DATUM, become DOKLAD. The test runs on the uppercased text, so "regznacka" is taken as
    // REGZNACKA.
    if (razeni == QLatin1String("DATUM") || !sloupce().contains(razeni))
        razeni = QStringLiteral("DOKLAD");
    const QString smer = zadani.sestupne ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // Without a search, a sort by a column of the document sorts the ids of
    // the period's documents on that key alone, and the wide row of each is
    // joined only as the grid reads it. The joins from the left keep that
    // order; the conditions in WHERE still leave out a document without its
    // customer or operator, as the inner joins do. A search keeps the joined
    // query: it filters while joining and sorts the few rows found.
    static const QStringList sloupceDokladu{QStringLiteral("DOKLAD"),      QStringLiteral("REGZNACKA"),
                                            QStringLiteral("FAVYSTAVENA"), QStringLiteral("FADATUMPLNENI"),
                                            QStringLiteral("FASPLATNA"),   QStringLiteral("FAUHRAZENA")};
    if (!hledani && sloupceDokladu.contains(razeni)) {
        q.add(QStringLiteral("FROM (SELECT ud.id FROM UctenkyDoklad ud WHERE ") + podminkyDokladu(zadani));
        // razeni is here one of sloupceDokladu, all columns selected from UctenkyDoklad, so "ud."
        // + razeni names a column of that table.
        q.add(QStringLiteral("ORDER BY ud.") + razeni + smer + QStringLiteral(") s"));
        q.add(QStringLiteral("LEFT JOIN UctenkyDoklad ud ON ud.id=s.id LEFT JOIN Customer c ON c.id=ud.customer"));
        q.add(QStringLiteral("LEFT JOIN User_ u ON u.id=ud.operator"));
        q.add(QStringLiteral("WHERE c.id IS NOT NULL AND u.id IS NOT NULL"));
    } else {
        q.add(podminkySeznamu(zadani));
        // Here razeni names a column or alias of the SELECT, such as ZAKAZNIK or OPERATORNAME.
        q.add(QStringLiteral("ORDER BY ") + razeni + smer);
    }
    q.prepare();
    obdobi(q, zadani);
    // Without a search the count taken above is handed to the paged query.
    if (!hledani) {
        m_dotaz.otevrit(pocet);
        return;
    }
    m_dotaz.otevrit();
    // The window total is the same on every row, so the first row serves; no row or a NULL total
    // gives a default Money.
    const bool nic = m_dotaz.konec() || q.field(QStringLiteral("celkemVsech")).isNull();
    m_celkem = nic ? common::Money() : q.field(QStringLiteral("celkemVsech")).asMoney();
}

std::vector<DokladRadek> VydaneDoklady::nacist(int n)
{
    // Indices follow the SELECT of hledat(): 0 is ud.id up to 20 ud.faPlneUhrazeno; the window
    // columns of a search come after them and are not read.
    return m_dotaz.nacist<DokladRadek>(n, [](const db::Query& q) {
        DokladRadek r;
        r.id = q.field(0).asInt();
        r.datum = q.field(1).asDate();
        r.cas = q.field(2).asTime();
        r.doklad = q.field(3).asString();
        r.storno = q.field(4).asInt() == 1;
        r.celkem = q.field(5).asString();
        r.operatorId = q.field(6).asInt();
        r.operatorName = q.field(7).asString();
        r.zakaznik = q.field(8).asString();
        r.ico = q.field(9).asString();
        r.city = q.field(10).asString();
        r.druhPlatby = static_cast<DokladRadek::Platba>(q.field(11).asInt());
        r.fakturovano = q.field(12).asInt() == 1;
        r.platba = q.field(13).asString().trimmed(); // CASE pads its texts to the longest
        r.kartaUhrazeno = q.field(14).asInt() == 1;
        r.regZnacka = q.field(15).asString();
        r.faVystavena = q.field(16).asDate();
        r.faDatumPlneni = q.field(17).asDate();
        r.faSplatna = q.field(18).asDate();
        r.faUhrazena = q.field(19).asDate();
        r.faPlneUhrazeno = static_cast<DokladRadek::FaPlneUhrazeno>(q.field(20).asInt());
        return r;
    });
}

bool VydaneDoklady::cekaNaFakturu(int dodavatel)
{
    // Asked at every listing: stop at the first waiting document instead of
    // counting the supplier's account documents of all years.
    db::Query q(m_firebird.connection());
    // RDB$DATABASE has a single row, so the query yields one row when such a document exists and
    // none otherwise.
    q.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM UctenkyDoklad WHERE platba=1"
                            " AND fakturovano=0 AND storno=0 AND dodavatel=:dodavatel)"));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), dodavatel);
    q.open();
    const bool ceka = !q.eof();
    q.close();
    return ceka;
}

// Counts item lines of UctenkyUkon joined to their document, operator, description, vehicle,
// category, VAT rate, customer and invoice text; a line missing any of these is not counted. Only
// supplier, period, visibility and the search apply.
int VydaneDoklady::radkuKTisku(const ZadaniSeznamu& zadani)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT COUNT(*)"));
    q.add(QStringLiteral("FROM UctenkyDoklad ud, UctenkyUkon uu, User_ u, UctenkyPopisUkonu upu,"));
    q.add(QStringLiteral("Vehicle v, VehicleCategory vc, UctenkySazbaDPH udph, Customer c, UctenkyFaTexty up"));
    q.add(QStringLiteral("WHERE uu.doklad=ud.id AND ud.operator=u.id AND ud.dodavatel=:dodavatel"));
    q.add(QStringLiteral("AND uu.popisUkonu=upu.id AND uu.vehicle=v.id AND v.category=vc.id"));
    q.add(QStringLiteral("AND uu.sazbaDPH=udph.id AND ud.customer=c.id AND ud.viditelne=1"));
    q.add(QStringLiteral("AND ud.datum>=:datumOd AND ud.datum<=:datumDo AND ud.faText=up.id"));
    // Empty without a search text; obdobi() then binds no :hledat either.
    q.add(podminkaHledani(zadani.hledat));
    q.prepare();
    obdobi(q, zadani);
    q.open();
    const int n = q.field(0).asInt();
    q.close();
    return n;
}

} // namespace documents
