#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace documents {

// The items of one issued document (invoice text lines left out) and their
// tick for invoicing.
class ProvedeneUkony
{
public:
    struct Ukon
    {
        int id = 0;
        bool selected = false;
        QDate datum;
        QString registrationNumber;
        QString popis;
        QString cenaBezDPH; // "826,45 Kč"
        QString sazbaDPH;   // "21%"
        QString dph;
        QString cenaSDPH;
    };
    struct Doklad
    {
        QString cislo;
        QDate datumVystaveni;
        bool podkladFakturace = false;   // an account document still waiting for its invoice
        bool uhrazenoTerminalem = false; // paid by card through the terminal
        std::vector<Ukon> ukony;
    };

    explicit ProvedeneUkony(db::Connection& connection);

    // The grid's field names, in the order of its columns.
    static const QStringList& sloupce();

    // triditDle: a field name of sloupce(); empty: the items' own order. Throws db::Error.
    Doklad nacist(int dokladId, const QString& triditDle, bool sestupne);
    // Flips the tick of an item. Throws db::Error.
    void prepnout(int ukonId);

private:
    db::Connection& m_connection;
};

} // namespace documents
