/*
 * Inserts test rows into UctenkyDoklad, UctenkyUkon and Jobs with prepared queries, and clears all
 * three. DocumentWriter turns a Doc with its Items into one document row and its item rows. It
 * numbers both kinds of row from its own counters, works out the VAT split of each price and adds
 * the prices into the document total.
 */
#include "support/ReceiptsRecords.h"

#include "db/Connection.h"
#include "db/Query.h"

namespace testsupport::records {

namespace {

// Each amount fills two columns: its text under column and its Money value under column + "Float",
// for example celkem and celkemFloat.
void bindAmount(db::Query& q, const QString& column, common::Money amount)
{
    q.setParam(column, amount.toText());
    q.setParam(column + QStringLiteral("Float"), QVariant::fromValue(amount));
}

} // namespace

void insert(db::Connection& connection, const db::schema::UctenkyDoklad& d)
{
    db::Query q(connection);
    q.setSql(QStringLiteral(
        "INSERT INTO UctenkyDoklad (id, dodavatel, customer, operator, platba, kartaUhrazeno, fakturovano,"
        " formaUhrady, objednavka, viditelne, datum, cas, faText, doklad, celkem, celkemFloat, storno, regZnacka)"
        " VALUES (:id, :dodavatel, :customer, :operator, :platba, :kartaUhrazeno, :fakturovano,"
        " :formaUhrady, :objednavka, :viditelne, :datum, :cas, :faText, :doklad, :celkem, :celkemFloat, :storno,"
        " :regZnacka)"));
    q.prepare();
    q.setParam(QStringLiteral("id"), d.id);
    q.setParam(QStringLiteral("dodavatel"), d.dodavatel);
    q.setParam(QStringLiteral("customer"), d.customer);
    q.setParam(QStringLiteral("operator"), d.operator_);
    q.setParam(QStringLiteral("platba"), int(d.platba));
    q.setParam(QStringLiteral("kartaUhrazeno"), d.kartaUhrazeno ? 1 : 0);
    q.setParam(QStringLiteral("fakturovano"), d.fakturovano ? 1 : 0);
    q.setParam(QStringLiteral("formaUhrady"), int(d.formaUhrady));
    q.setParam(QStringLiteral("objednavka"), d.objednavka);
    q.setParam(QStringLiteral("viditelne"), d.viditelne ? 1 : 0);
    q.setParam(QStringLiteral("datum"), d.datum);
    q.setParam(QStringLiteral("cas"), d.cas);
    q.setParam(QStringLiteral("faText"), d.faText);
    q.setParam(QStringLiteral("doklad"), d.doklad);
    bindAmount(q, QStringLiteral("celkem"), d.celkem);
    q.setParam(QStringLiteral("storno"), d.storno ? 1 : 0);
    q.setParam(QStringLiteral("regZnacka"), d.regZnacka);
    q.execute();
}

void insert(db::Connection& connection, const db::schema::UctenkyUkon& u)
{
    db::Query q(connection);
    q.setSql(QStringLiteral(
        "INSERT INTO UctenkyUkon (id, selected, poradi, doklad, podkladFa, vehicle, datum, popisUkonu, sazbaDPH,"
        " cenaBezDPH, dph, cenaSDPH, cenaBezDPHFloat, dphFloat, cenaSDPHFloat, faText, kategorie)"
        " VALUES (:id, :selected, :poradi, :doklad, :podkladFa, :vehicle, :datum, :popis, :sazba,"
        " :cenaBezDPH, :dph, :cenaSDPH, :cenaBezDPHFloat, :dphFloat, :cenaSDPHFloat, :faText, :kategorie)"));
    q.prepare();
    q.setParam(QStringLiteral("id"), u.id);
    q.setParam(QStringLiteral("selected"), u.selected ? 1 : 0);
    q.setParam(QStringLiteral("poradi"), u.poradi);
    q.setParam(QStringLiteral("doklad"), u.doklad);
    // An empty optional binds a null QVariant.
    q.setParam(QStringLiteral("podkladFa"), u.podkladFa ? QVariant(*u.podkladFa) : QVariant());
    q.setParam(QStringLiteral("vehicle"), u.vehicle);
    q.setParam(QStringLiteral("datum"), u.datum);
    q.setParam(QStringLiteral("popis"), u.popisUkonu);
    q.setParam(QStringLiteral("sazba"), u.sazbaDPH);
    bindAmount(q, QStringLiteral("cenaBezDPH"), u.cenaBezDPH);
    bindAmount(q, QStringLiteral("dph"), u.dph);
    bindAmount(q, QStringLiteral("cenaSDPH"), u.cenaSDPH);
    q.setParam(QStringLiteral("faText"), u.faText);
    q.setParam(QStringLiteral("kategorie"), u.kategorie ? QVariant(*u.kategorie) : QVariant());
    q.execute();
}

void insert(db::Connection& connection, const Job& j)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("INSERT INTO Jobs (id, protocolNumber, registrationNumber, vehicleMark, technician,"
                            " inspectionStatus, beginDate, sme, ukonID)"
                            " VALUES (:id, :protocol, :rz, '', :technician, :status, :begin, :sme, 0)"));
    q.prepare();
    q.setParam(QStringLiteral("id"), j.id);
    q.setParam(QStringLiteral("protocol"), j.protocol);
    q.setParam(QStringLiteral("rz"), j.registration);
    q.setParam(QStringLiteral("technician"), j.technician);
    q.setParam(QStringLiteral("status"), j.status);
    q.setParam(QStringLiteral("begin"), j.begin);
    q.setParam(QStringLiteral("sme"), j.sme ? 1 : 0);
    q.execute();
}

void clear(db::Connection& connection)
{
    // Items, which name their document in doklad, are deleted before the documents.
    connection.executeImmediate(QStringLiteral("DELETE FROM UctenkyUkon"));
    connection.executeImmediate(QStringLiteral("DELETE FROM UctenkyDoklad"));
    connection.executeImmediate(QStringLiteral("DELETE FROM Jobs"));
}

int DocumentWriter::write(const Doc& d, std::vector<int>* itemIds)
{
    db::schema::UctenkyDoklad doklad;
    // Ids come from the writer's counters, so rows from one writer never repeat an id.
    doklad.id = m_nextDoc++;
    doklad.dodavatel = d.dodavatel;
    doklad.operator_ = d.operatorId;
    doklad.platba = d.platba;
    doklad.fakturovano = d.fakturovano;
    doklad.datum = d.datum;
    doklad.cas = QTime(10, 0);
    // Without a cislo the number is built from the id: id 7 gives "P00007/26".
    doklad.doklad = d.cislo.isEmpty() ? QStringLiteral("P%1/26").arg(doklad.id, 5, 10, QLatin1Char('0')) : d.cislo;
    doklad.storno = d.storno;
    doklad.regZnacka = d.rz;
    int poradi = 0;
    for (const Item& i : d.items) {
        db::schema::UctenkyUkon ukon;
        ukon.id = m_nextItem++;
        // poradi counts from 1 in the order of d.items.
        ukon.poradi = ++poradi;
        ukon.doklad = doklad.id;
        ukon.vehicle = i.vehicle;
        // An item without a valid date takes the document's date.
        ukon.datum = i.datum.isValid() ? i.datum : d.datum;
        ukon.popisUkonu = i.popis;
        ukon.sazbaDPH = i.sazba;
        // The precondition is that cena is text Money::parse accepts, such as "300,00".
        ukon.cenaSDPH = *common::Money::parse(i.cena);
        // Rate 4 means 21 %, rate 3 means 15 %, and any other rate means 0 %.
        const int procento = i.sazba == 4 ? 21 : i.sazba == 3 ? 15 : 0;
        const common::VatSplit split = common::splitVat(ukon.cenaSDPH, procento);
        ukon.cenaBezDPH = split.withoutVat;
        ukon.dph = split.vat;
        ukon.kategorie = i.kategorie;
        insert(m_connection, ukon);
        // celkem is the sum of the prices including VAT, so a document without items has the total
        // of a default Money.
        doklad.celkem += ukon.cenaSDPH;
        if (itemIds)
            itemIds->push_back(ukon.id);
    }
    // The document row goes in last, once its total is known. The return value is its id.
    insert(m_connection, doklad);
    return doklad.id;
}

} // namespace testsupport::records
