/*
 * Wraps the id reservation so that a result of 0 or less raises db::Error, carrying the not-opened
 * text and the connection's failure text.
 */
#include "pricelist/RezervaceId.h"

#include "db/Firebird.h"

namespace pricelist {

int rezervovatId(db::Firebird& firebird, const QString& tabulka, int minimum)
{
    const int id = firebird.reserveID(tabulka, minimum);
    if (id <= 0)
        throw db::Error(db::Firebird::errorText(db::Firebird::NotOpened) + QStringLiteral(": ")
                        + firebird.connectFailure().text());
    return id;
}

} // namespace pricelist
