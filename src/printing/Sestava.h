#pragma once

#include "printing/KontextTisku.h"
#include "printing/Report.h"

namespace db {
class Connection;
}

namespace printing {

// A report layout with its loading step: the bands are built when it is
// created, NactiData loads one document into them. A report lives for one
// print: created, loaded, printed and freed.
class Sestava
{
public:
    explicit Sestava(const KontextTisku& kontext) : m_kontext(kontext) {}
    virtual ~Sestava() = default;
    Sestava(const Sestava&) = delete;
    Sestava& operator=(const Sestava&) = delete;

    // NactiData: loads the document of that id and returns the number of print
    // runs the layout asks for (at least 1). Throws db::Error.
    virtual int nactiData(int dokladId) = 0;

    Report& report() { return m_report; }
    const Report& report() const { return m_report; }

protected:
    // The main connection, checked first (ReConn).
    db::Connection& pripojeni();

    const KontextTisku& m_kontext;
    Report m_report;
};

} // namespace printing
