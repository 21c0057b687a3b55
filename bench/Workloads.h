#pragma once

// The pieces of work the benchmarks time in more than one program: a composed
// cash document of ten items, a customer with invoice bases, the invoice
// asked for, and a supplier that prints a logo and a QR payment code.

#include "common/Money.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "documents/TiskFakturyData.h"
#include "documents/UlozeniDokladu.h"
#include "support/TestDocuments.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <algorithm>

namespace bench {

// A cash document of supplier 1 with `items` items of the demo's price list.
inline documents::UlozeniDokladu::Zadani cashDocument(int items = 10)
{
    documents::UlozeniDokladu::Zadani zadani;
    zadani.dodavatel = 1;
    zadani.operatorId = 10;
    zadani.poznamka = QStringLiteral("Děkujeme za Vaši návštěvu.");
    for (int i = 0; i < items; ++i) {
        documents::PolozkaDokladu p;
        p.vehicleID = 1 + i % 3;
        p.datum = QDate::currentDate();
        p.popisUkonuID = 1 + i % 10;
        p.sazbaID = 4;
        p.sazbaDPH = 21;
        p.cenaSDPH = common::Money::fromCrowns(150 + 100 * i);
        const common::VatSplit split = common::splitVat(p.cenaSDPH, 21);
        p.cenaBezDPH = split.withoutVat;
        p.dph = split.vat;
        p.kategorieCeniku = 3;
        zadani.polozky.push_back(p);
    }
    return zadani;
}

// A customer of its own under id.
inline int customer(db::Firebird& firebird, int id)
{
    db::Query q(firebird.connection());
    q.setSql(QStringLiteral("INSERT INTO Customer (id, lastName, street, city, postCode, active_)"
                            " VALUES (:id, 'Odběratel', 'Dlouhá 1', 'Brno', '60200', 1)"));
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.execute();
    return id;
}

// Ten account documents of the customer (fewer for fewer lines), with
// `lines` items in all, waiting for their invoice.
inline void invoiceBases(db::Firebird& firebird, int customerId, int lines)
{
    const int perBasis = std::max(1, lines / 10);
    for (int b = 0; b < lines / perBasis; ++b) {
        testsupport::DocumentSpec doc;
        doc.customer = customerId;
        doc.payment = 1;
        doc.items.clear();
        for (int i = 0; i < perBasis; ++i)
            doc.items.push_back({.vehicle = 1 + i % 9, .description = 1 + i % 10, .price = QStringLiteral("500,00")});
        testsupport::insertDocument(firebird.connection(), doc);
    }
}

// The invoice of supplier 1 to the customer, as the invoicing window fills it in.
inline documents::TiskFakturyData invoiceRequest(int customerId)
{
    documents::TiskFakturyData d;
    d.DodavatelID = 1;
    d.ZakaznikID = customerId;
    d.TextFaktury = QStringLiteral("Za období od 14.3.2026 do 14.3.2026 vám fakturujeme:");
    d.DatumVystaveni = d.DatumPlneni = QDate(2026, 3, 20);
    d.DatumSplatnosti = QDate(2026, 4, 3);
    return d;
}

// Supplier 1 with a bank account (so its invoices carry a QR code) and a logo.
inline void supplierWithLogoAndAccount(db::Firebird& firebird)
{
    QImage logo(240, 240, QImage::Format_RGB32);
    logo.fill(QColor(0x1F, 0x4E, 0x9A));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "JPEG");
    db::Query q(firebird.connection());
    q.setSql(QStringLiteral("UPDATE UctenkyDodavatel SET ucetPrefix='19', ucetCislo='2000145399', ucetBanka='0800',"
                            " logo=:logo, logoExt='.jpg' WHERE id=1"));
    q.prepare();
    q.setParam(QStringLiteral("logo"), jpeg);
    q.execute();
}

} // namespace bench
