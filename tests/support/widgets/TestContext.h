#pragma once

#include "db/Firebird.h"
#include "printing/Report.h"
#include "settings/DataModul.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"

#include <vector>

namespace testsupport {

// The main window's side of the windows under test: a database module on a
// test database, a settings module in a temporary program folder, the
// logged-in user, and a count of rights changes.
class TestContext : public ui::AppContext
{
public:
    explicit TestContext(const QString& programDir)
        : m_dataModul(programDir)
    {
    }

    db::Firebird& firebird() override { return m_firebird; }
    settings::DataModul& dataModul() override { return m_dataModul; }
    settings::Uzivatel& uzivatel() override { return m_uzivatel; }
    void reConn() override { m_firebird.checkDBConn(0); }
    bool exitConfirmed() const override { return false; }
    bool closingAll() const override { return false; }
    void rightsChanged() override { ++m_rightsChanges; }
    bool tiskDokladu(int dokladId) override
    {
        m_prints.push_back(dokladId);
        return true;
    }

    // The price list is printed as the dispatcher would lay it out; the
    // test keeps the detail rows of each print.
    bool tiskCeniku(printing::Report& cenik) override
    {
        m_priceListPrints.push_back(cenik.detail().rowCount());
        return true;
    }

    int rightsChanges() const { return m_rightsChanges; }
    const std::vector<int>& prints() const { return m_prints; }
    const std::vector<int>& priceListPrints() const { return m_priceListPrints; }

private:
    db::Firebird m_firebird;
    settings::DataModul m_dataModul;
    settings::Uzivatel m_uzivatel;
    int m_rightsChanges = 0;
    std::vector<int> m_prints;
    std::vector<int> m_priceListPrints;
};

} // namespace testsupport
