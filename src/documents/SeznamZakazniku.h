#pragma once

#include "documents/FiltrZakazniku.h"
#include "documents/StrankovanyDotaz.h"
#include "documents/ZakaznikRadek.h"

#include <QStringList>

#include <vector>

namespace db {
class Firebird;
}

namespace documents {

// The query of the customer list ("Seznam zákazníků") and of the customer
// chooser ("Výběr zákazníka"). The typed text is bound as a parameter.
class SeznamZakazniku
{
public:
    static constexpr int kMaxDelkaHledani = 50;
    static constexpr int kStranka = 100;

    explicit SeznamZakazniku(db::Firebird& firebird);

    // The field names the grid may be sorted by.
    static const QStringList& sloupceRazeni();

    // Throws db::Error.
    void hledat(const FiltrZakazniku& filtr);
    int pocet() const { return m_dotaz.pocet(); }
    bool dalsi() const { return !m_dotaz.konec(); }
    std::vector<ZakaznikRadek> nacist(int n = kStranka);

    // "Deleting": the row is retired (active_ 0), never removed. Throws db::Error.
    void odstranit(int id);

private:
    db::Firebird& m_firebird;
    StrankovanyDotaz m_dotaz;
};

} // namespace documents
