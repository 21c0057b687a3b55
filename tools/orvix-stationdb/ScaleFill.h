#pragma once

#include <QString>

#include <functional>

namespace db {
class Firebird;
}

namespace stationdb {

// A busy station's history in bulk: documents of both demo suppliers over the
// days before the demo's own (cash, card, account; invoices made from the
// account documents at the end of each month; some cancelled), about three
// items each, with the customers, vehicles, inspections and jobs they belong
// to. The rows are written as the services write them, but through statements
// prepared once and in a few large transactions, so that 100 000 documents
// take a minute rather than an hour. The series counters of the suppliers end
// on the next number free, so the next saved document continues each series.
//
// Needs the demo's code lists, users, suppliers and price list (slot 0).
class ScaleFill
{
public:
    // Documents written per transaction, and per line of the progress log.
    static constexpr int kDokladuNaTransakci = 10000;

    explicit ScaleFill(db::Firebird& firebird, std::function<void(const QString&)> log = {});

    // Writes exactly `documents` documents (invoices included). Throws db::Error.
    void fill(int documents);

private:
    db::Firebird& m_firebird;
    std::function<void(const QString&)> m_log;
};

} // namespace stationdb
