/*
 * Cancels a document in one transaction. It first notes the items that came from a basis
 * (podkladFa set), then marks the document cancelled, moves those items back to their basis, and
 * finally recomputes each basis's total and makes it visible again. Items must be read before they
 * are moved, and totals summed only after all of them are back.
 */
#include "documents/StornoDokladu.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/schema/AmountColumns.h"

#include <QList>

#include <set>

namespace documents {

namespace {

void proved(db::Connection& connection, const QString& sql, int id)
{
    db::Query q(connection);
    q.setSql(sql);
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.execute();
}

} // namespace

StornoDokladu::StornoDokladu(db::Connection& connection)
    : m_connection(connection)
{
}

void StornoDokladu::stornovat(int dokladId)
{
    db::Transaction transakce(m_connection);

    struct Polozka
    {
        int id;
        int podklad;
    };
    std::vector<Polozka> vracene;
    {
        db::Query q(m_connection);
        q.setSql(QStringLiteral("SELECT id, podkladFa FROM UctenkyUkon WHERE doklad=:doklad"));
        q.prepare();
        q.setParam(QStringLiteral("doklad"), dokladId);
        // Only items with podkladFa set are given back; other items stay on the cancelled
        // document.
        for (q.open(); !q.eof(); q.next()) {
            if (!q.field(1).isNull())
                vracene.push_back({q.field(0).asInt(), q.field(1).asInt()});
        }
        q.close();
    }

    proved(m_connection, QStringLiteral("UPDATE UctenkyDoklad SET storno=1, fakturovano=0 WHERE id=:id"), dokladId);

    // A set recomputes each basis once, in ascending id, even when several items return to it.
    std::set<int> podklady;
    for (const Polozka& p : vracene) {
        proved(m_connection, QStringLiteral("UPDATE UctenkyUkon SET doklad=podkladFa, podkladFa=NULL WHERE id=:id"),
               p.id);
        podklady.insert(p.podklad);
    }

    // Invoicing part of a basis lowered its total by what it took; with the
    // items back, the basis is worth what its items are worth again.
    db::Query soucet(m_connection);
    soucet.setSql(
        QStringLiteral("SELECT COALESCE(SUM(cenaSDPHFloat), 0) FROM UctenkyUkon WHERE doklad=:id AND faText=0"));
    soucet.prepare();
    // Both statements are prepared once, outside the loop, and only re-bound for each basis.
    db::Query podklad(m_connection);
    podklad.setSql(QStringLiteral("UPDATE UctenkyDoklad SET fakturovano=0, viditelne=1, ")
                   + db::schema::AmountColumns::assignment(QStringLiteral("celkem")) + QStringLiteral(" WHERE id=:id"));
    podklad.prepare();
    for (const int id : podklady) {
        soucet.setParam(QStringLiteral("id"), id);
        soucet.open();
        const common::Money celkem = soucet.field(0).asMoney();
        soucet.close();
        podklad.setParam(QStringLiteral("id"), id);
        // assignment and bind must use the same name, here "celkem", so the placeholders match.
        db::schema::AmountColumns::bind(podklad, QStringLiteral("celkem"), celkem);
        podklad.execute();
    }

    transakce.commit();
}

} // namespace documents
