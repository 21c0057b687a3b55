#pragma once

#include <QStringList>

namespace db {
class Firebird;
}

namespace pricelist {

// The station's vehicle categories as the price dialog offers and adds them.
// Throws db::Error.
class KategorieVozidel
{
public:
    // Categories the program adds are numbered from here up.
    static constexpr int kPrvniId = 9000000;

    explicit KategorieVozidel(db::Firebird& firebird);

    // The category names by name (the empty name of the placeholder row 0 left out).
    QStringList nazvy();
    // Whether a category of that name exists, in any letter case.
    bool existuje(const QString& nazev);
    // Adds a category (its code is the upper-case name, cut to the width of
    // the station's code column) in one transaction; returns its id.
    int pridat(const QString& nazev, const QString& popis);

private:
    int sirkaKodu();

    db::Firebird& m_firebird;
};

} // namespace pricelist
