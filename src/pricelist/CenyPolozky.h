#pragma once

#include "pricelist/CenaPolozky.h"

#include <QStringList>

#include <vector>

namespace pricelist {

// The prices of the edited description in memory (memTable), kept sorted by
// vehicle category. Nothing reaches the database before the editor saves.
class CenyPolozky
{
public:
    // Takes the loaded rows and starts counting added rows again (NovaPolozkaID).
    void nacist(std::vector<CenaPolozky> radky);

    const std::vector<CenaPolozky>& radky() const { return m_radky; }
    bool prazdne() const { return m_radky.empty(); }
    int pocet() const { return int(m_radky.size()); }
    // The row with that id, -1 when there is none.
    int index(int id) const;

    // Appends a row (id -NovaPolozkaID, status Pridana); returns its id.
    int pridat(const QString& kategorie, const CastkyCeny& castky);
    // A new category and amounts for a row; a loaded row becomes Zmenena.
    void upravit(int id, const QString& kategorie, const CastkyCeny& castky);
    // Marks a row for removal, or takes the mark back: a row added here is
    // Pridana again, a loaded one Zmenena.
    void prepnoutSmazani(int id);

    // The vehicle categories of every row but the one with that id, which the
    // price dialog does not offer again.
    QStringList pouziteKategorie(int krome = 0) const;

private:
    void seradit();

    std::vector<CenaPolozky> m_radky;
    int m_novaPolozkaID = 0;
};

} // namespace pricelist
