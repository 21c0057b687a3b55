/*
 * Builds and fills the landscape list of issued documents. The constructor lays out a page header
 * with supplier, period, filter and page count, and a column header with a customer caption row
 * that prints only on condition. It also adds a detail band with customer and note child bands,
 * and a closing line with the print time. nactiData reads the supplier, then queries one row per
 * item of every matching document in the chosen order. It turns these into detail rows: a one-item
 * document gets one row, a longer one gets a summary row followed by its items. The before-print
 * hooks and print conditions read m_platceDPH and m_zakaznikUveden, which nactiData sets, so it
 * must run before printing.
 */
#include "printing/RptSeznamDokladu.h"

#include "printing/SpolecneTisku.h"

#include "common/Formats.h"
#include "db/Query.h"
#include "documents/VydaneDoklady.h"
#include "settings/DataModul.h"

#include <QDateTime>
#include <QHash>

namespace printing {

namespace {

// 8 points for list rows and captions, 9 for the page-header texts.
const TextStyle kZaklad{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 8}};
const TextStyle kHlavicka = kZaklad.withSize(9);

// The largest text each printed field holds.
const QHash<QString, int> kDelky{
    {"datumCas", 17},  {"uctenka", 25}, {"storno", 10}, {"popis", 80},   {"katVozidla", 8},
    {"rz", 8},         {"vin", 20},     {"celkem", 20}, {"sazbaDPH", 4}, {"operatorName", 40},
    {"zakaznik", 100}, {"adresa", 120}, {"ico", 8},     {"dic", 12},     {"poznamka", 45}};

// Order of the detail columns. pridat builds every row in this order and leaves any column a row
// lacks empty.
const QStringList kSloupce{"porCislo",   "novyDoklad", "datumCas", "uctenka", "stornoInt", "storno",       "popis",
                           "katVozidla", "rz",         "vin",      "celkem",  "sazbaDPH",  "operatorName", "zakaznik",
                           "adresa",     "ico",        "dic",      "platba",  "poznamka",  "poznamkaID",   "znacka"};

// The register's sort fields as columns of this query; anything else orders by number.
QString razeni(const QString& pole)
{
    // Keys are matched upper-cased, so "Zakaznik" and "ZAKAZNIK" both sort by c.lastname.
    // "operatorName" is the select-list alias, not a table column. Example: "ud.doklad" is no key
    // and falls back to ud.doklad.
    static const QHash<QString, QString> sloupce{{"DOKLAD", "ud.doklad"},
                                                 {"REGZNACKA", "ud.regZnacka"},
                                                 {"ZAKAZNIK", "c.lastname"},
                                                 {"ICO", "c.ico"},
                                                 {"CITY", "c.city"},
                                                 {"CELKEM", "ud.celkem"},
                                                 {"OPERATORNAME", "operatorName"},
                                                 {"PLATBA", "ud.platba"},
                                                 {"FAVYSTAVENA", "ud.faVystavena"},
                                                 {"FADATUMPLNENI", "ud.faDatumPlneni"},
                                                 {"FASPLATNA", "ud.faSplatna"},
                                                 {"FAUHRAZENA", "ud.faUhrazena"}};
    return sloupce.value(pole.toUpper(), QStringLiteral("ud.doklad"));
}

QString textFiltru(const settings::ZobrazeniVydaneDoklady& filtr)
{
    // Indexed by the low three bits of the payment code. Read off the texts, bit 1 is cash, 2 is
    // invoice and 4 is card. Both 0 and all three bits (7) give no payment text.
    static const QStringList texty{QString(),
                                   QStringLiteral("platba v hotovosti"),
                                   QStringLiteral("platba na faktura"),
                                   QStringLiteral("platba v hotovosti nebo na fakturu"),
                                   QStringLiteral("platba kartou"),
                                   QStringLiteral("platba v hotovosti nebo kartou"),
                                   QStringLiteral("platba kartou nebo na fakturu"),
                                   QString()};
    QString text = texty.at(documents::VydaneDoklady::kod(filtr.Platba) & 7);
    // Example: code 5 with cancelled documents hidden gives "platba v hotovosti nebo kartou, skrýt
    // stornované"; code 7 gives only "skrýt stornované".
    if (!filtr.Stornovane) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += QStringLiteral("skrýt stornované");
    }
    return text;
}

} // namespace

RptSeznamDokladu::RptSeznamDokladu(const KontextTisku& kontext)
    : Sestava(kontext)
{
    m_report.setPage(PageSetup::a4(QPageLayout::Landscape, 10.0));
    m_report.detail().setColumns(kSloupce);
    vytvoritHlavicku(m_report.band(BandKind::PageHeader));
    vytvoritZahlavi(m_report.band(BandKind::ColumnHeader));
    vytvoritRadek(m_report.band(BandKind::Detail));

    // Closing band: the program line at left and, at right, the print timestamp that nactiData
    // sets.
    Band& konec = m_report.band(BandKind::ReportEnd);
    konec.setHeight(5.7);
    konec.addLabel({0, 1.5, 140, 2.6}, kProgramovyRadek, kZaklad.withSize(6));
    konec.addHeaderField({88.4, 1.5, 100, 2.6}, "tisk", kZaklad.withSize(6).right());
}

void RptSeznamDokladu::vytvoritHlavicku(Band& band)
{
    band.setHeight(30.2);
    band.addLabel({153.3, 0, 120, 6}, "Seznam vydaných dokladů", kZaklad.withSize(12).bold().right());
    band.addFrame({0, 7.4, 275.4, 22.7});
    band.addLine({94.5, 7.4, 94.5, 30.1});
    band.addLabel({5.3, 9.1, 19, 4}, "Dodavatel:", kZaklad);
    const TextStyle tucne = kHlavicka.bold();
    band.addHeaderField({24.7, 9.3, 68, 4.5}, "dodavatelNazev", tucne);
    band.addHeaderField({24.7, 14.6, 68, 4.5}, "dodavatelAdresa", tucne);
    band.addHeaderField({24.7, 19.8, 68, 4.5}, "dodavatelObec", tucne);
    band.addHeaderField({24.7, 25.1, 68, 4.5}, "dodavatelICO", kHlavicka);
    band.addLabel({99.0, 9.4, 37, 4.5}, "Vybrané období:", kHlavicka);
    band.addHeaderField({136.5, 9.4, 84.5, 4.5}, "obdobi", kHlavicka);
    band.addLabel({99.0, 14.6, 37, 4.5}, "Vybrané doklady:", kHlavicka);
    band.addHeaderField({136.5, 14.6, 84.5, 4.5}, "filtr", kHlavicka);
    band.addPageNumber({99.0, 25.3, 60, 4.5}, QStringLiteral("List: %1 / %2"), kHlavicka);
}

void RptSeznamDokladu::vytvoritZahlavi(Band& band)
{
    band.setHeight(4.5);
    const TextStyle s = kZaklad.bold();
    band.addLabel({1.1, 0.3, 25, 4}, "Datum vystavení", s);
    band.addLabel({26.8, 0.3, 32, 4}, "Faktura / účtenka", s);
    band.addLabel({65.0, 0.3, 60, 4}, "Popis provedených úkonů", s);
    band.addLabel({127.0, 0.3, 8, 4}, "Kat.", s);
    band.addLabel({135.3, 0.3, 16.6, 4}, "Reg.značka", s.centred());
    band.addLabel({153.1, 0.3, 32.3, 4}, "VIN kód vozidla", s.centred());
    // Both captions are set for each print from m_platceDPH. The price caption switches its text,
    // and the VAT caption hides for non-payers, matching the row's sazbaDPH field.
    band.addLabel({186.7, 0.3, 22.1, 4}, {}, s.right()).name = QStringLiteral("nadpisCeny");
    band.addLabel({209.8, 0.3, 8.7, 4}, "DPH", s.centred()).name = QStringLiteral("nadpisDPH");
    band.addLabel({220.7, 0.3, 36, 4}, "Doklad vystavil", s);
    band.addLabel({259.9, 0.3, 15.5, 4}, "Uhrazeno", s.centred());
    band.setBeforePrint([this](BandPrint& p) {
        p.element(QStringLiteral("nadpisCeny")).text
            = m_platceDPH ? QStringLiteral("Cena s DPH") : QStringLiteral("Cena celkem");
        p.element(QStringLiteral("nadpisDPH")).visible = m_platceDPH;
    });

    // Caption row for the customer and note child bands. It prints only when some document carried
    // a customer or a note, which nactiData records in m_zakaznikUveden.
    Band& zakaznik = band.addChild(4.5);
    zakaznik.setPrintWhen([this](const PrintContext&) { return m_zakaznikUveden; });
    const TextStyle k = kZaklad.bold().italic();
    zakaznik.addLabel({9.1, 0.3, 49, 4}, "Zákazník / poznámka", k);
    zakaznik.addLabel({59.7, 0.3, 16, 4}, "IČO", k);
    zakaznik.addLabel({77.3, 0.3, 20, 4}, "DIČ", k);
    zakaznik.addLabel({99.0, 0.3, 60, 4}, "Adresa", k);
}

void RptSeznamDokladu::vytvoritRadek(Band& band)
{
    const settings::BarvyTabulky& barvy = m_kontext.dataModul.nastaveni().Color.DBGrid;
    const QColor licha = barvaNastaveni(barvy.OddRow);
    const QColor suda = barvaNastaveni(barvy.EvenRow);
    band.setHeight(4.5);
    // Colouring by porCislo, the document's running number, gives a document's summary and item
    // rows one shared background, and documents alternate.
    band.setBackground([licha, suda](const PrintContext& c) { return c.integer("porCislo") % 2 == 1 ? licha : suda; });
    // Separator above a document's first row only.
    band.addLine({0, 0, 275.4, 0}).name = QStringLiteral("cara");
    struct Pole
    {
        const char* jmeno;
        double x;
        double sirka;
        Qt::Alignment zarovnani;
    };
    // Each field is named after its column so the before-print hook can find it. The storno column
    // holds STORNO or the paid date, under the Uhrazeno caption.
    static const Pole pole[]
        = {{"datumCas", 1.1, 24.6, Qt::AlignLeft},       {"uctenka", 26.8, 31.8, Qt::AlignLeft},
           {"popis", 64.6, 61.2, Qt::AlignLeft},         {"katVozidla", 127.0, 7.2, Qt::AlignLeft},
           {"rz", 135.3, 16.6, Qt::AlignLeft},           {"vin", 153.1, 32.3, Qt::AlignLeft},
           {"celkem", 186.7, 22.1, Qt::AlignRight},      {"sazbaDPH", 209.8, 8.7, Qt::AlignRight},
           {"operatorName", 220.7, 36.5, Qt::AlignLeft}, {"storno", 259.9, 15.5, Qt::AlignHCenter}};
    for (const Pole& p : pole)
        band.addField({p.x, 0.3, p.sirka, 4}, QLatin1String(p.jmeno), kZaklad.aligned(p.zarovnani)).name
            = QLatin1String(p.jmeno);
    // The K or F marker sits in the gap between the document number and the description, and shows
    // only on a document's first row.
    band.addField({59.7, 0.3, 4.5, 4}, "znacka", kZaklad.bold()).name = QStringLiteral("znacka");
    // A document's first row (novyDoklad 1) is bold and gets the separator and marker; item rows
    // stay plain.
    band.setBeforePrint([this](BandPrint& p) {
        const bool prvni = p.context().integer("novyDoklad") == 1;
        const bool storno = p.context().integer("stornoInt") == 1;
        p.element(QStringLiteral("cara")).visible = prvni;
        p.element(QStringLiteral("sazbaDPH")).visible = m_platceDPH;
        p.element(QStringLiteral("znacka")).visible = prvni;
        for (Element& e : p.elements()) {
            if (e.name == QLatin1String("cara"))
                continue;
            e.style.font.bold = prvni;
            // On a cancelled document every element except the date, the operator and the Uhrazeno
            // column is struck out; these three stay readable.
            const bool preskrtnout = e.name != QLatin1String("operatorName") && e.name != QLatin1String("storno")
                && e.name != QLatin1String("datumCas");
            e.style.font.strikeOut = storno && preskrtnout;
        }
    });

    Band& zakaznik = band.addChild(4.5);
    // Only first rows get a zakaznik value, so the customer line prints once per document, under
    // its first row.
    zakaznik.setPrintWhen([](const PrintContext& c) { return !c.field("zakaznik").isEmpty(); });
    const TextStyle k = kZaklad.italic();
    zakaznik.addField({9.1, 0.3, 49.5, 4}, "zakaznik", k);
    zakaznik.addField({59.7, 0.3, 16.4, 4}, "ico", k);
    zakaznik.addField({77.3, 0.3, 20.6, 4}, "dic", k);
    zakaznik.addField({99.0, 0.3, 176.3, 4}, "adresa", k);

    Band& poznamka = band.addChild(4.5);
    // poznamkaID is set on every row of a document from faText, so a nonzero id prints the note
    // line under each of them.
    poznamka.setPrintWhen([](const PrintContext& c) { return c.integer("poznamkaID") != 0; });
    poznamka.addField({9.1, 0.3, 266.3, 4}, "poznamka", k);
}

int RptSeznamDokladu::nactiData(int)
{
    db::Connection& spojeni = pripojeni();
    const settings::Nastaveni& nastaveni = m_kontext.dataModul.nastaveni();
    const settings::ZobrazeniVydaneDoklady& filtr = nastaveni.Zobrazeni.VydaneDoklady;
    // Reset so that each load starts fresh. The VAT-payer default holds when the supplier row is
    // missing.
    m_platceDPH = true;
    m_zakaznikUveden = false;
    m_pocetDokladu = 0;

    DataRecord& h = m_report.header();
    {
        db::Query q(spojeni);
        // dICO adds the "IČO: " prefix only when the number exists, so a supplier without one
        // prints an empty line.
        q.setSql(QStringLiteral("SELECT nazev, adresa, psc || ' ' || obec AS dObec,"
                                " CASE WHEN (ico IS NULL) OR (ico='') THEN '' ELSE 'IČO: ' || ico END AS dICO,"
                                " platceDPH FROM UctenkyDodavatel WHERE id=:id"));
        q.prepare();
        q.setParam(QStringLiteral("id"), nastaveni.Dodavatel);
        q.open();
        if (!q.eof()) {
            h.set(QStringLiteral("dodavatelNazev"), q.field(0).asString());
            h.set(QStringLiteral("dodavatelAdresa"), q.field(1).asString());
            h.set(QStringLiteral("dodavatelObec"), q.field(2).asString());
            h.set(QStringLiteral("dodavatelICO"), q.field(3).asString());
            m_platceDPH = q.field(4).asInt() != 0;
        }
        q.close();
    }
    h.set(QStringLiteral("obdobi"),
          common::formatDate(m_zadani.datumOd) + QStringLiteral(" - ") + common::formatDate(m_zadani.datumDo));
    h.set(QStringLiteral("filtr"), textFiltru(filtr));
    h.set(QStringLiteral("tisk"),
          QStringLiteral("Tisk: ") + QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy  hh:mm:ss")));

    db::Query q(spojeni);
    // One result row per item of each document; the document's values repeat on each of its rows.
    q.add(QStringLiteral("SELECT ud.id, ud.datum, ud.cas, ud.doklad, ud.storno, upu.popis,"));
    q.add(QStringLiteral("vc.name AS katVozidla, v.registrationNumber AS rz, v.vin,"));
    q.add(QStringLiteral("uu.datum AS datUkonu, ud.celkem || ' Kč' AS celkem,"));
    q.add(QStringLiteral("uu.cenaSDPH || ' Kč' AS cenaUkonu, udph.popis AS sazbaDPH,"));
    q.add(QStringLiteral("ud.operator, u.lastname || ' ' || u.firstname AS operatorName,"));
    q.add(QStringLiteral("c.lastname AS zakaznik, c.street, c.postCode, c.city, c.ico, c.dic, ud.platba,"));
    q.add(QStringLiteral("ud.faUhrazena, ud.faPlneUhrazeno, ud.faText, up.popis AS poznamka"));
    // Inner joins, so a document is listed only when all joined rows exist. The conditions keep
    // visible documents of the configured supplier within the inclusive date range.
    q.add(QStringLiteral("FROM UctenkyDoklad ud, UctenkyUkon uu, User_ u, UctenkyPopisUkonu upu,"));
    q.add(QStringLiteral("Vehicle v, VehicleCategory vc, UctenkySazbaDPH udph, Customer c, UctenkyFaTexty up"));
    q.add(QStringLiteral("WHERE uu.doklad=ud.id AND ud.operator=u.id AND ud.dodavatel=:dodavatel"));
    q.add(QStringLiteral("AND uu.popisUkonu=upu.id AND uu.vehicle=v.id AND v.category=vc.id"));
    q.add(QStringLiteral("AND uu.sazbaDPH=udph.id AND ud.customer=c.id AND ud.viditelne=1"));
    q.add(QStringLiteral("AND ud.datum>=:datumOd AND ud.datum<=:datumDo AND ud.faText=up.id"));
    // The unpaid-invoices choice of the register does not narrow the printed list.
    q.add(documents::VydaneDoklady::podminkaPlatby(documents::VydaneDoklady::kod(filtr.Platba) & 7));
    q.add(documents::VydaneDoklady::podminkaHledani(m_zadani.vyhledani));
    if (!filtr.Stornovane)
        q.add(QStringLiteral("AND ud.storno=0"));
    const QString smer = m_zadani.sestupne ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // ud.id after the chosen key keeps each document's items adjacent even when several documents
    // tie on that key, which the grouping loop below relies on. uu.poradi orders the items within
    // a document.
    q.add(QStringLiteral("ORDER BY ") + razeni(m_zadani.triditDle) + smer + QStringLiteral(", ud.id, uu.poradi"));
    q.prepare();
    q.setParam(QStringLiteral("dodavatel"), nastaveni.Dodavatel);
    q.setParam(QStringLiteral("datumOd"), m_zadani.datumOd);
    q.setParam(QStringLiteral("datumDo"), m_zadani.datumDo);
    documents::VydaneDoklady::nastavitHledani(q, m_zadani.vyhledani);

    // One query row: t holds its texts trimmed and by name, and the other fields keep the values
    // the grouping needs.
    struct Zaznam
    {
        QHash<QString, QString> t;
        int id = 0;
        int platba = 0;
        bool storno = false;
        int faText = 0;
    };
    std::vector<Zaznam> zaznamy;
    for (q.open(); !q.eof(); q.next()) {
        Zaznam z;
        z.id = q.field(QStringLiteral("id")).asInt();
        z.platba = q.field(QStringLiteral("platba")).asInt();
        z.storno = q.field(QStringLiteral("storno")).asInt() == 1;
        z.faText = q.field(QStringLiteral("faText")).asInt();
        for (const char* jmeno : {"doklad", "popis", "katVozidla", "rz", "vin", "celkem", "cenaUkonu", "sazbaDPH",
                                  "operatorName", "zakaznik", "street", "postCode", "city", "ico", "dic", "poznamka"})
            z.t.insert(QLatin1String(jmeno), q.field(QLatin1String(jmeno)).asString().trimmed());
        z.t.insert(QStringLiteral("datumCas"),
                   common::formatDate(q.field(QStringLiteral("datum")).asDate()) + QStringLiteral("  ")
                       + common::formatTime(q.field(QStringLiteral("cas")).asTime()));
        z.t.insert(QStringLiteral("datUkonu"), common::formatDate(q.field(QStringLiteral("datUkonu")).asDate()));
        // Paid column: STORNO for a cancelled document, otherwise the payment date only when
        // faPlneUhrazeno is 2, otherwise empty.
        QString uhrazeno;
        if (z.storno)
            uhrazeno = QStringLiteral("STORNO");
        else if (q.field(QStringLiteral("faPlneUhrazeno")).asInt() == 2)
            uhrazeno = common::formatDate(q.field(QStringLiteral("faUhrazena")).asDate());
        z.t.insert(QStringLiteral("uhrazeno"), uhrazeno);
        zaznamy.push_back(std::move(z));
    }
    q.close();

    DataTable& detail = m_report.detail();
    detail.clear();
    // Takes a row by column name, lays it out in kSloupce order and cuts each value to its kDelky
    // limit, or 1000 characters for unlisted columns.
    const auto pridat = [&detail](QHash<QString, QString> radek) {
        QStringList hodnoty;
        for (const QString& sloupec : kSloupce)
            hodnoty << radek.value(sloupec).left(kDelky.value(sloupec, 1000));
        detail.append(hodnoty);
    };
    for (size_t i = 0; i < zaznamy.size(); ++i) {
        const Zaznam& z = zaznamy[i];
        // Consecutive rows with the same id belong to one document; the first of them starts a new
        // running number.
        const bool novy = i == 0 || zaznamy[i - 1].id != z.id;
        if (novy)
            ++m_pocetDokladu;
        // True only on the first row of a document whose next row has the same id, that is, a
        // document with two or more items.
        const bool viceUkonu = novy && i + 1 < zaznamy.size() && zaznamy[i + 1].id == z.id;
        const bool naUcet = z.platba == 1;
        // Values that every row of the document carries: running number, payment, cancellation
        // flag and text, and note id.
        QHash<QString, QString> spolecne{{"porCislo", QString::number(m_pocetDokladu)},
                                         {"platba", QString::number(z.platba)},
                                         {"stornoInt", z.storno ? "1" : "0"},
                                         {"storno", z.t.value("uhrazeno")},
                                         {"poznamkaID", QString::number(z.faText)}};
        // Note text only for payment 0 or 2 with a note attached; the note also makes the caption
        // row print.
        if ((z.platba == 0 || z.platba == 2) && z.faText != 0) {
            spolecne.insert(QStringLiteral("poznamka"), z.t.value("poznamka"));
            m_zakaznikUveden = true;
        }
        // First-row fields: date and time, number, operator, K for payment 2 or F for payment 1,
        // and the customer with ICO, DIC and the address "street, postcode city". The comma is
        // dropped without a street, and a customer sets m_zakaznikUveden.
        const auto prvniRadek = [&](QHash<QString, QString> r) {
            r.insert(QStringLiteral("novyDoklad"), QStringLiteral("1"));
            r.insert(QStringLiteral("datumCas"), z.t.value("datumCas"));
            r.insert(QStringLiteral("uctenka"), z.t.value("doklad"));
            r.insert(QStringLiteral("operatorName"), z.t.value("operatorName"));
            r.insert(QStringLiteral("znacka"),
                     z.platba == 2 ? QStringLiteral("K")
                         : naUcet  ? QStringLiteral("F")
                                   : QString());
            if (!z.t.value("zakaznik").isEmpty()) {
                r.insert(QStringLiteral("zakaznik"), z.t.value("zakaznik"));
                r.insert(QStringLiteral("ico"), z.t.value("ico"));
                r.insert(QStringLiteral("dic"), z.t.value("dic"));
                const QString ulice = z.t.value("street");
                r.insert(QStringLiteral("adresa"),
                         ulice + (ulice.isEmpty() ? QString() : QStringLiteral(", ")) + z.t.value("postCode") + u' '
                             + z.t.value("city"));
                m_zakaznikUveden = true;
            }
            return r;
        };
        // Adds the item's own fields and the given amount.
        const auto ukon = [&](QHash<QString, QString> r, const QString& castka) {
            for (const char* jmeno : {"popis", "katVozidla", "rz", "vin", "sazbaDPH"})
                r.insert(QLatin1String(jmeno), z.t.value(QLatin1String(jmeno)));
            r.insert(QStringLiteral("celkem"), castka);
            return r;
        };
        // Example: a one-item document gives one bold row with the item and the document total.
        if (novy && !viceUkonu) {
            pridat(ukon(prvniRadek(spolecne), z.t.value("celkem")));
            continue;
        }
        // Example: a three-item document gives four rows: a bold summary with "viz rozpis úkonů"
        // and the document total, then each item with its own price. The first item also reaches
        // the code below, so it gets its own row too.
        if (viceUkonu) {
            QHash<QString, QString> r = prvniRadek(spolecne);
            r.insert(QStringLiteral("popis"), QStringLiteral("viz rozpis úkonů"));
            r.insert(QStringLiteral("celkem"), z.t.value("celkem"));
            pridat(r);
        }
        QHash<QString, QString> r = ukon(spolecne, z.t.value("cenaUkonu"));
        r.insert(QStringLiteral("novyDoklad"), QStringLiteral("0"));
        // For payment 1, item rows show the item's date and the operator; otherwise their date
        // column stays empty.
        if (naUcet) {
            r.insert(QStringLiteral("datumCas"), z.t.value("datUkonu"));
            r.insert(QStringLiteral("operatorName"), z.t.value("operatorName"));
        }
        pridat(r);
    }
    // The list always prints in a single run.
    return 1;
}

} // namespace printing
