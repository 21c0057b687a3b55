/*
 * Holds the edited description's prices as a vector kept sorted by vehicle category. Edits change
 * a row's status instead of removing it, so whoever saves can tell added, changed and marked rows
 * apart. Rows added here get negative ids from a counter that nacist() resets.
 */
#include "pricelist/CenyPolozky.h"

#include <algorithm>

namespace pricelist {

void CenyPolozky::nacist(std::vector<CenaPolozky> radky)
{
    m_radky = std::move(radky);
    m_novaPolozkaID = 0;
    seradit();
}

int CenyPolozky::index(int id) const
{
    for (std::size_t i = 0; i < m_radky.size(); ++i) {
        if (m_radky[i].id == id)
            return int(i);
    }
    return -1;
}

int CenyPolozky::pridat(const QString& kategorie, const CastkyCeny& castky)
{
    // The counter goes up before use, so after nacist() the first added row gets id -1 and the
    // second -2. Id 0 is never handed out, which is why pouziteKategorie() can use 0 to mean
    // "leave out no row".
    ++m_novaPolozkaID;
    m_radky.push_back({-m_novaPolozkaID, kategorie, castky, CenaPolozky::Status::Pridana});
    seradit();
    return -m_novaPolozkaID;
}

void CenyPolozky::upravit(int id, const QString& kategorie, const CastkyCeny& castky)
{
    const int i = index(id);
    if (i < 0)
        return;
    CenaPolozky& r = m_radky[std::size_t(i)];
    r.kategorie = kategorie;
    r.castky = castky;
    // A row added in this session stays Pridana. Any other row, including one marked KeSmazani,
    // becomes Zmenena, so editing a marked row also drops its removal mark.
    if (r.status != CenaPolozky::Status::Pridana)
        r.status = CenaPolozky::Status::Zmenena;
    seradit();
}

void CenyPolozky::prepnoutSmazani(int id)
{
    const int i = index(id);
    if (i < 0)
        return;
    CenaPolozky& r = m_radky[std::size_t(i)];
    // Unmarking goes by the sign of the id: a negative id came from pridat(), so the row is
    // Pridana again. A loaded row comes back Zmenena even if it was unchanged before it was
    // marked.
    if (r.status != CenaPolozky::Status::KeSmazani)
        r.status = CenaPolozky::Status::KeSmazani;
    else
        r.status = r.id < 0 ? CenaPolozky::Status::Pridana : CenaPolozky::Status::Zmenena;
}

QStringList CenyPolozky::pouziteKategorie(int krome) const
{
    QStringList kategorie;
    for (const CenaPolozky& r : m_radky) {
        // With krome 0, every row counts, including rows marked KeSmazani.
        if (r.id != krome || krome == 0)
            kategorie << r.kategorie;
    }
    return kategorie;
}

void CenyPolozky::seradit()
{
    // stable_sort keeps rows with equal categories in their current order. QString's operator< is
    // case-sensitive.
    std::stable_sort(m_radky.begin(), m_radky.end(),
                     [](const CenaPolozky& a, const CenaPolozky& b) { return a.kategorie < b.kategorie; });
}

} // namespace pricelist
