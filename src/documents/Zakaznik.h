#pragma once

#include <QString>

namespace documents {

// The customer editor's copy of a Customer row as loaded (all texts; empty
// for a new customer).
struct Zakaznik
{
    QString Nazev;   // lastName
    QString Adresa;  // street
    QString PSC;     // postCode
    QString Obec;    // city
    QString ICO;     // ico
    QString DIC;     // dic
    QString Email;   // email

    // The six printed fields differ (exact texts; the e-mail takes no part).
    bool zmenenOproti(const Zakaznik& jiny) const;
};

} // namespace documents
