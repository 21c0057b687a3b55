/*
 * Reads an invoice's customer and amounts and records a payment against it. zaplatit calls nacist
 * inside its own transaction, so reading the paid sum and updating faZaplaceno, faUhrazena and
 * faPlneUhrazeno belong to one unit.
 */
#include "documents/UhradaFaktury.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/schema/AmountColumns.h"
#include "db/schema/UctenkyDoklad.h"

namespace documents {

UhradaFaktury::UhradaFaktury(db::Connection& connection)
    : m_connection(connection)
{
}

std::optional<UhradaFaktury::Faktura> UhradaFaktury::nacist(int dokladId)
{
    db::Query q(m_connection);
    // Inner join: an invoice whose customer row is missing reads as no invoice.
    q.setSql(QStringLiteral("SELECT c.lastname, c.street, c.postCode, c.city, c.ico, u.celkemFloat, u.faZaplacenoFloat"
                            " FROM Customer c, UctenkyDoklad u WHERE u.customer=c.id AND u.id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    q.open();
    std::optional<Faktura> f;
    if (!q.eof()) {
        f = Faktura{};
        f->nazev = q.field(0).asString();
        f->ulice = q.field(1).asString();
        f->psc = q.field(2).asString();
        f->obec = q.field(3).asString();
        f->ico = q.field(4).asString();
        // A NULL amount counts as zero Money, so an invoice never paid starts from nothing.
        f->celkem = q.field(5).isNull() ? common::Money() : q.field(5).asMoney();
        f->zaplaceno = q.field(6).isNull() ? common::Money() : q.field(6).asMoney();
    }
    q.close();
    return f;
}

common::Money UhradaFaktury::zaplatit(int dokladId, const QDate& datum, common::Money castka)
{
    using db::schema::AmountColumns;
    using Stav = db::schema::UctenkyDoklad::FaPlneUhrazeno;
    db::Transaction transakce(m_connection);
    // Read inside the transaction, so that a payment recorded meanwhile at
    // another station is added to, not overwritten.
    const std::optional<Faktura> f = nacist(dokladId);
    if (!f) {
        // No such invoice: nothing is written and the default Money is returned.
        transakce.commit();
        return {};
    }
    const common::Money zaplaceno = f->zaplaceno + castka;
    // Overpayment also counts as full: total 1000, paid 400, payment 600 gives 1000 and
    // PlneUhrazeno; payment 500 gives 900 and CastecneUhrazeno.
    const Stav stav = zaplaceno >= f->celkem ? Stav::PlneUhrazeno : Stav::CastecneUhrazeno;
    db::Query q(m_connection);
    q.setSql(QStringLiteral("UPDATE UctenkyDoklad SET faUhrazena=:datum, ")
             + AmountColumns::assignment(QStringLiteral("faZaplaceno"))
             + QStringLiteral(", faPlneUhrazeno=:plneUhrazeno WHERE id=:id"));
    q.prepare();
    // faUhrazena takes the date of this latest payment, not the first one.
    q.setParam(QStringLiteral("datum"), datum);
    AmountColumns::bind(q, QStringLiteral("faZaplaceno"), zaplaceno);
    q.setParam(QStringLiteral("plneUhrazeno"), static_cast<int>(stav));
    q.setParam(QStringLiteral("id"), dokladId);
    q.execute();
    transakce.commit();
    return zaplaceno;
}

} // namespace documents
