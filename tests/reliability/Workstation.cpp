/*
 * Simulates one workstation with a seeded random generator, so the same seed gives the same run of
 * random choices against the supplier and customer fixed at construction. randomOperation picks
 * one of three operations: saving a document, making an invoice or cancelling a document. Each
 * operation writes its start letter through mark before the work and '.' after it.
 */
#include "Workstation.h"

#include "common/Money.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "documents/Fakturace.h"
#include "documents/StornoDokladu.h"
#include "documents/UlozeniDokladu.h"

#include <unistd.h>

Workstation::Workstation(db::Firebird& firebird, int supplier, int customer, quint32 seed)
    : m_firebird(firebird)
    , m_supplier(supplier)
    , m_customer(customer)
    , m_random(seed)
{
}

void Workstation::mark(char c)
{
    // ::write goes straight to the file descriptor and skips the stdio buffers, so the letter is
    // out even if the process is killed right after. A failed write is ignored.
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, &c, 1);
}

void Workstation::saveDocument(Platba platba)
{
    mark(platba == Platba::Faktura ? 'b' : 's');
    documents::UlozeniDokladu::Zadani zadani;
    zadani.dodavatel = m_supplier;
    zadani.operatorId = 10;
    zadani.platba = platba;
    // Only an account document (an invoice basis) names the customer. Cash and card documents get
    // 0.
    zadani.customer = platba == Platba::Faktura ? m_customer : 0;
    zadani.uhrazenoTerminalem = platba == Platba::Kartou;
    if (m_random.bounded(4) == 0)
        zadani.poznamka = QStringLiteral("Děkujeme za návštěvu.");
    // There are 1 + bounded(5), that is 1 to 5, items. Each price is 1000 to 300999 cents (10.00
    // to 3009.99), and the 21 % VAT is split out of that gross price.
    const int items = 1 + m_random.bounded(5);
    for (int i = 0; i < items; ++i) {
        documents::PolozkaDokladu p;
        p.vehicleID = 1 + m_random.bounded(9);
        p.datum = QDate::currentDate();
        p.popisUkonuID = 1 + m_random.bounded(10);
        p.sazbaID = 4;
        p.sazbaDPH = 21;
        p.cenaSDPH = common::Money::fromCents(1000 + m_random.bounded(300000));
        const common::VatSplit split = common::splitVat(p.cenaSDPH, 21);
        p.cenaBezDPH = split.withoutVat;
        p.dph = split.vat;
        p.kategorieCeniku = 3;
        zadani.polozky.push_back(p);
    }
    documents::UlozeniDokladu ulozeni(m_firebird.connection());
    int id = 0;
    // getDokladID fills id for the supplier, and uloz then saves the document under that id.
    ulozeni.getDokladID(id, m_supplier);
    ulozeni.uloz(id, zadani);
    mark('.');
}

bool Workstation::makeInvoice()
{
    mark('i');
    documents::Fakturace fakturace(m_firebird, m_supplier);
    fakturace.oznacitRadky(m_customer);
    fakturace.radky(m_customer);
    documents::TiskFakturyData data;
    data.DodavatelID = m_supplier;
    data.ZakaznikID = m_customer;
    data.KonstSymbol = QStringLiteral("0308");
    data.TextFaktury = fakturace.textObdobi(m_customer);
    data.DatumVystaveni = data.DatumPlneni = QDate::currentDate();
    data.DatumSplatnosti = data.DatumVystaveni.addDays(14);
    const bool made = fakturace.vytvorit(data, 11).has_value();
    mark('.');
    return made;
}

void Workstation::cancelDocument()
{
    mark('c');
    db::Query q(m_firebird.connection());
    // The query skips 0 to 19 rows from the newest, so it targets one of the supplier's twenty
    // latest numbered, uncancelled, visible documents. When fewer rows exist the result is empty
    // and id stays 0, so nothing is cancelled, but '.' is still written.
    q.setSql(QStringLiteral("SELECT FIRST 1 SKIP :skip id FROM UctenkyDoklad WHERE dodavatel=:dodavatel"
                            " AND doklad IS NOT NULL AND storno=0 AND viditelne=1 ORDER BY id DESC"));
    q.prepare();
    q.setParam(QStringLiteral("skip"), int(m_random.bounded(20)));
    q.setParam(QStringLiteral("dodavatel"), m_supplier);
    q.open();
    const int id = q.eof() ? 0 : q.field(0).asInt();
    q.close();
    if (id != 0)
        documents::StornoDokladu(m_firebird.connection()).stornovat(id);
    mark('.');
}

void Workstation::randomOperation()
{
    // The shares out of 100 are cash 30, card 15, account 25, invoice 18 and cancellation 12.
    const int choice = m_random.bounded(100);
    if (choice < 30)
        saveDocument(Platba::Hotove);
    else if (choice < 45)
        saveDocument(Platba::Kartou);
    else if (choice < 70)
        saveDocument(Platba::Faktura);
    else if (choice < 88)
        makeInvoice();
    else
        cancelDocument();
}
