#pragma once

#include "documents/ZadaneVozidlo.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Firebird;
}

namespace documents {

// The queries of "Zadání vozidla": the contents of its four selectors, the
// look-up of a vehicle by registration number or VIN, and the creation of
// the entered vehicle.
class ZadaniVozidla
{
public:
    static constexpr int kMaxDelkaRz = 8;
    static constexpr int kMaxDelkaVin = 17;
    // A make or model typed in as new (VehicleMark.name, VehicleMarkType.name).
    static constexpr int kMaxDelkaNazvu = 40;
    // A registration number is looked up only when it is longer than this.
    static constexpr int kMinDelkaRzHledani = 5;

    // An entry of a selector.
    struct Polozka
    {
        int id = 0;
        QString nazev;
        int emise = 0;   // kinds only: VehicleType.emissionRequired
    };

    // A registered vehicle as the form takes it over.
    struct Nalezene
    {
        int id = 0;
        int druh = 0;          // type_
        int kategorie = 0;     // category
        int znacka = 0;        // mark
        int model = 0;         // markType
        QString vin;
        QString registrationNumber;
    };

    enum class Podle { RegistracniZnacka, Vin };

    explicit ZadaniVozidla(db::Firebird& firebird);

    // Vehicle kinds, sorted by name as the Czech alphabet orders them.
    std::vector<Polozka> druhy();
    // The categories of a kind, by code.
    std::vector<Polozka> kategorie(int druh);
    // Makes, sorted by name as the Czech alphabet orders them.
    std::vector<Polozka> znacky();
    // The models of a make by name; a name equal to the one before it is skipped.
    std::vector<Polozka> modely(int znacka);

    // Vehicles with exactly this registration number or VIN whose make,
    // model and category belong to both the inspection and the emission side.
    int pocet(Podle podle, const QString& hodnota);
    // The first of them.
    std::optional<Nalezene> nacist(Podle podle, const QString& hodnota);

    // Creates the vehicle (with a new make or model when typed); its id.
    int vytvorit(const ZadaneVozidlo& vozidlo);

    // The character a key typed into the VIN field gives: digits and letters
    // (upper case), the Czech number row as its digits (é 0, + 1, ě 2 … í 9),
    // I as 1 and O and Q as 0; a null character for anything else.
    static QChar znakVin(QChar znak);
    // A whole text through znakVin, refused characters left out.
    static QString textVin(const QString& text);

private:
    static const char* podminka(Podle podle);

    db::Firebird& m_firebird;
};

} // namespace documents
