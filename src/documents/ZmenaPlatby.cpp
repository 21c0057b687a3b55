/*
 * Reads and changes the payment kind of an UctenkyDoklad row. zapsat re-reads the row inside its
 * transaction and, through zakazana, refuses a document already paid by card through the terminal.
 */
#include "documents/ZmenaPlatby.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"

namespace documents {

ZmenaPlatby::ZmenaPlatby(db::Connection& connection)
    : m_connection(connection)
{
}

ZmenaPlatby::Doklad ZmenaPlatby::nacist(int dokladId)
{
    db::Query q(m_connection);
    q.add(QStringLiteral("SELECT platba, kartaUhrazeno, celkemFloat"));
    q.add(QStringLiteral("FROM UctenkyDoklad WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    q.open();
    Doklad doklad;
    if (!q.eof()) {
        doklad.nalezen = true;
        // Columns are read by position, in the order of the SELECT; kartaUhrazeno counts only when
        // it is exactly 1.
        doklad.platba = Platba(q.field(0).asInt());
        doklad.kartaUhrazeno = q.field(1).asInt() == 1;
        doklad.celkem = q.field(2).asMoney();
    }
    q.close();
    return doklad;
}

void ZmenaPlatby::zapsat(int dokladId, Platba platba, int customer, bool terminalem)
{
    db::Transaction transakce(m_connection);
    // Another workstation may have taken the card payment meanwhile.
    if (zakazana(nacist(dokladId)))
        throw db::Error(QStringLiteral("Platba kartou byla provedena. Změnu platby nelze provést."));

    db::Query q(m_connection);
    q.add(QStringLiteral("UPDATE UctenkyDoklad SET platba=:platba, customer=:customer"));
    // kartaUhrazeno is only ever set here, never cleared.
    if (terminalem)
        q.add(QStringLiteral(", kartaUhrazeno=1"));
    q.add(QStringLiteral("WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("platba"), int(platba));
    // Any kind but Faktura detaches the customer by writing 0.
    q.setParam(QStringLiteral("customer"), platba == Platba::Faktura ? customer : 0);
    q.setParam(QStringLiteral("id"), dokladId);
    q.execute();
    transakce.commit();
}

} // namespace documents
