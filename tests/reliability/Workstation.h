#pragma once

#include "db/schema/UctenkyDoklad.h"

#include <QRandomGenerator>

namespace db {
class Firebird;
}

// One workstation at the counter, driving the program's own services (save,
// invoicing, cancellation) on slot 0 of its database module. Each operation
// writes its letter to the standard output before it starts and '.' once it
// has come back, unbuffered: the test that kills the process reads from the
// last character whether the kill fell inside an operation.
class Workstation
{
public:
    using Platba = db::schema::UctenkyDoklad::Platba;

    Workstation(db::Firebird& firebird, int supplier, int customer, quint32 seed);

    // A receipt (cash or card) or an invoice basis (account) of 1 to 5 items.
    void saveDocument(Platba platba);
    // An invoice of all waiting bases of the customer; false when none waits.
    bool makeInvoice();
    // Cancels one of the supplier's issued documents the register shows.
    void cancelDocument();
    // One of the above, chosen at random.
    void randomOperation();

private:
    void mark(char c);

    db::Firebird& m_firebird;
    int m_supplier;
    int m_customer;
    QRandomGenerator m_random;
};
