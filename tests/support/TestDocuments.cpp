/*
 * Writes receipt documents, items, vehicles and supplier print flags straight into the tables for
 * tests. New ids are the table's largest plus one, so rows written here follow what the database
 * already holds. insertDocument parses each item price, splits VAT by the rate's percent read from
 * UctenkySazbaDPH, and writes the items before the document with its summed total. invoiceItems
 * builds on it: it inserts an empty invoice, moves items onto it and recomputes the totals of
 * every document involved.
 */
#include "support/TestDocuments.h"

#include "support/ReceiptsRecords.h"

#include "common/Money.h"
#include "db/Connection.h"
#include "db/Query.h"

#include <stdexcept>

namespace testsupport {

namespace {

int nextId(db::Connection& connection, const QString& table)
{
    db::Query q(connection);
    // COALESCE makes an empty table give 1.
    q.setSql(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM ") + table);
    q.prepare();
    q.open();
    const int id = q.field(0).asInt();
    q.close();
    return id;
}

int ratePercent(db::Connection& connection, int rate)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("SELECT sazba FROM UctenkySazbaDPH WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), rate);
    q.open();
    // An unknown rate id gives 0 percent.
    const int percent = q.eof() ? 0 : q.field(0).asInt();
    q.close();
    return percent;
}

common::Money money(const QString& text)
{
    const auto m = common::Money::parse(text);
    // Text that Money::parse rejects throws std::invalid_argument with the text in its message.
    if (!m)
        throw std::invalid_argument("not an amount: " + text.toStdString());
    return *m;
}

void bindAmount(db::Query& q, const QString& column, common::Money amount)
{
    // Each amount is bound twice: as text under the column name, and as a value under that name
    // with Float appended. For example, celkem binds :celkem and :celkemFloat.
    q.setParam(column, amount.toText());
    q.setParam(column + QStringLiteral("Float"), QVariant::fromValue(amount));
}

} // namespace

int insertDocument(db::Connection& connection, const DocumentSpec& d)
{
    db::schema::UctenkyDoklad doc;
    doc.id = nextId(connection, QStringLiteral("UctenkyDoklad"));
    doc.dodavatel = d.supplier;
    doc.customer = d.customer;
    doc.operator_ = d.operatorId;
    doc.platba = db::schema::UctenkyDoklad::Platba(d.payment);
    doc.fakturovano = d.invoiced;
    doc.datum = d.date;
    doc.cas = d.time;
    doc.faText = d.note;
    doc.doklad = d.number;
    doc.storno = d.cancelled;
    // Item ids are read once and then counted up, so the items of one call get consecutive ids and
    // positions 1, 2, … in spec order.
    int itemId = nextId(connection, QStringLiteral("UctenkyUkon"));
    int position = 0;
    for (const ItemSpec& i : d.items) {
        db::schema::UctenkyUkon item;
        item.id = itemId++;
        item.poradi = ++position;
        item.doklad = doc.id;
        item.vehicle = i.vehicle;
        item.datum = d.date;
        item.popisUkonu = i.description;
        item.sazbaDPH = i.vatRate;
        item.cenaSDPH = money(i.price);
        const common::VatSplit split = common::splitVat(item.cenaSDPH, ratePercent(connection, i.vatRate));
        item.cenaBezDPH = split.withoutVat;
        item.dph = split.vat;
        item.kategorie = 1;
        records::insert(connection, item);
        // The total is the sum of the prices with VAT: items of 1210,00 and 500,00 give 1710,00.
        doc.celkem += item.cenaSDPH;
    }
    // The document row is written after its items, once its total is known.
    records::insert(connection, doc);
    return doc.id;
}

std::vector<int> itemIds(db::Connection& connection, int document)
{
    db::Query q(connection);
    // id breaks ties between items with the same position.
    q.setSql(QStringLiteral("SELECT id FROM UctenkyUkon WHERE doklad=:doklad ORDER BY poradi, id"));
    q.prepare();
    q.setParam(QStringLiteral("doklad"), document);
    std::vector<int> ids;
    for (q.open(); !q.eof(); q.next())
        ids.push_back(q.field(0).asInt());
    q.close();
    return ids;
}

int invoiceItems(db::Connection& connection, DocumentSpec invoice, const std::vector<int>& items)
{
    // The spec is a copy, so clearing its items and forcing payment 1 and invoiced leaves the
    // caller's spec unchanged.
    invoice.items.clear();
    invoice.payment = 1;
    invoice.invoiced = true;
    const int id = insertDocument(connection, invoice);
    for (const int item : items) {
        db::Query q(connection);
        // podkladFa is assigned before doklad, so it takes the item's old document.
        q.setSql(QStringLiteral("UPDATE UctenkyUkon SET podkladFa=doklad, doklad=:doklad, selected=0 WHERE id=:id"));
        q.prepare();
        q.setParam(QStringLiteral("doklad"), id);
        q.setParam(QStringLiteral("id"), item);
        q.execute();
    }
    std::vector<int> bases;
    {
        db::Query q(connection);
        q.setSql(QStringLiteral("SELECT DISTINCT podkladFa FROM UctenkyUkon WHERE doklad=:id"));
        q.prepare();
        q.setParam(QStringLiteral("id"), id);
        for (q.open(); !q.eof(); q.next())
            bases.push_back(q.field(0).asInt());
        q.close();
    }
    db::Query sum(connection);
    sum.setSql(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(cenaSDPHFloat), 0) FROM UctenkyUkon WHERE doklad=:id"));
    sum.prepare();
    db::Query total(connection);
    total.setSql(QStringLiteral("UPDATE UctenkyDoklad SET celkem=:celkem, celkemFloat=:celkemFloat WHERE id=:id"));
    total.prepare();
    db::Query hidden(connection);
    hidden.setSql(QStringLiteral("UPDATE UctenkyDoklad SET fakturovano=1, viditelne=0 WHERE id=:id"));
    hidden.prepare();
    // The invoice itself is appended, so its total, zero when inserted, becomes the sum of the
    // moved items.
    bases.push_back(id);
    for (const int document : bases) {
        sum.setParam(QStringLiteral("id"), document);
        sum.open();
        // Example: a basis with items of 1210,00 and 500,00 gives the 500,00 item to the invoice.
        // The basis then counts 1 and its total becomes 1210,00, and the invoice counts 1 with
        // 500,00.
        const int count = sum.field(0).asInt();
        const common::Money amount = sum.field(1).asMoney();
        sum.close();
        // A basis that gave everything keeps its total and leaves the register.
        db::Query& q = count == 0 ? hidden : total;
        q.setParam(QStringLiteral("id"), document);
        // Only the total statement takes amounts; the hidden one binds just the id.
        if (count > 0)
            bindAmount(q, QStringLiteral("celkem"), amount);
        q.execute();
    }
    return id;
}

int insertVehicle(db::Connection& connection, const QString& registration, const QString& vin)
{
    const int id = nextId(connection, QStringLiteral("Vehicle"));
    db::Query q(connection);
    // Make, type, category and the other reference columns are fixed, so vehicles inserted here
    // differ only in registration and VIN.
    q.setSql(QStringLiteral("INSERT INTO Vehicle (id, registrationNumber, vin, mark, markType, category, type_, design)"
                            " VALUES (:id, :rz, :vin, 1, 1, 1, 1, 0)"));
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.setParam(QStringLiteral("rz"), registration);
    q.setParam(QStringLiteral("vin"), vin);
    q.execute();
    return id;
}

void setSupplierPrint(db::Connection& connection, int supplier, const SupplierPrint& print)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("UPDATE UctenkyDodavatel SET tisk2Doklady=:dva, tiskPocetKopii=:runs,"
                            " platceDPH=:platce, tiskJmenoOperatora=:operator WHERE id=:id"));
    q.prepare();
    // The flags are stored as 0 or 1.
    q.setParam(QStringLiteral("dva"), print.twoPerSheet ? 1 : 0);
    q.setParam(QStringLiteral("runs"), print.runs);
    q.setParam(QStringLiteral("platce"), print.vatPayer ? 1 : 0);
    q.setParam(QStringLiteral("operator"), print.operatorName ? 1 : 0);
    q.setParam(QStringLiteral("id"), supplier);
    q.execute();
}

} // namespace testsupport
