#pragma once

#include "common/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace documents {

// Payments of an issued invoice, recorded one at a time: each adds to what
// was paid so far, and the invoice counts as fully paid once the sum
// reaches its total.
class UhradaFaktury
{
public:
    // The invoice with its customer as the dialog shows them.
    struct Faktura
    {
        QString nazev;
        QString ulice;
        QString psc;
        QString obec;
        QString ico;
        common::Money celkem;
        common::Money zaplaceno;
    };

    explicit UhradaFaktury(db::Connection& connection);

    // Throws db::Error; nothing when there is no such invoice.
    std::optional<Faktura> nacist(int dokladId);
    // Adds this payment to the paid sum and returns the new sum. Throws db::Error.
    common::Money zaplatit(int dokladId, const QDate& datum, common::Money castka);

private:
    db::Connection& m_connection;
};

} // namespace documents
