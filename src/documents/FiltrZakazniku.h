#pragma once

#include <QString>

namespace documents {

// Which customers the list or the chooser shows and in which order.
struct FiltrZakazniku
{
    // Only customers with account documents of this supplier that wait for
    // their invoice (the chooser of the invoicing); 0: every valid customer.
    int proFakturaciDodavatele = 0;
    bool hledatEmail = false;   // the list also searches the e-mail
    QString hledat;             // matched in upper case: the name anywhere, the rest from the start
    QString razeni;             // a field name of the grid; empty: lastname
    bool sestupne = false;
};

} // namespace documents
