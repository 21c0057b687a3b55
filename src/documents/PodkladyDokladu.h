#pragma once

#include "documents/SlozeniDokladu.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace db {
class Firebird;
class Query;
} // namespace db
namespace settings {
class DataModul;
}

namespace documents {

// A finished job of the station that has no document yet (Jobs), offered
// in the new-document window.
struct KandidatProhlidky
{
    int id = 0; // Jobs.id
    bool isSME = false;
    int inspectionID = 0; // Inspection or InspectionSME
    QString sme;          // "SME" / "STK"
    QString registrationNumber;
    QString vehicleMark;
    QString protocolNumber;
    QString vehicleCategory;
    QString vin;
    bool selected = false;
    int vehicleID = 0;
};

// What prices an inspection: its type, range and fuels, the vehicle seen
// through the inspection, and the price-list descriptions bound to them.
struct OceneniProhlidky
{
    struct Popis
    {
        int id = 0;
        QString popis;
    };

    int inspType = 0;
    int inspRange = 0;
    QString kategorie; // the vehicle's category name
    int vehicleID = 0;
    QString registrationNumber;
    QString vin;
    std::vector<Popis> popisy;
};

// One row of the list of all operations of the supplier.
struct UkonCeniku
{
    QString popisUkonu;
    QString cenikKategorie;
    QString fuelMain;
    QString fuelAlt;
    int id = 0;
};

// A vehicle chosen for price-list items.
struct VybraneVozidlo
{
    QString vin;
    QString registrationNumber;
    QString vehicleMark;
    QString vehicleType;
    QString vehicleCategory;
};

// A description of the price list for the quick-choice buttons' chooser.
struct CPopis
{
    int ID = 0;
    int KategorieCeniku = 0;
    QString Popis;
};

// The reading side of the new-document window: candidates, prices,
// descriptions, vehicles, customers and the supplier's switches. Every
// statement binds its values; the window never holds SQL.
class PodkladyDokladu
{
public:
    // Statuses of a job that may be billed: created (1) to finished (4).
    static constexpr int kVytvoreno = 1;
    static constexpr int kDokonceno = 4;

    // devLog: the settings module whose developer log gets the window's
    // lines (when it is on); may be null.
    PodkladyDokladu(db::Firebird& firebird, const settings::DataModul* devLog = nullptr);

    std::vector<KandidatProhlidky> nacistKandidaty();
    OceneniProhlidky oceneniProhlidky(const KandidatProhlidky& kandidat);
    // SeznamKategorii: the supplier's valid prices of a description.
    std::vector<CKategorie> nacistKategorie(int popisUkonu, int dodavatel);
    std::vector<UkonCeniku> vsechnyUkony(int dodavatel);
    // The description text and the price-list category of a description.
    std::pair<QString, int> popisUkonu(int popisUkonu);
    std::optional<VybraneVozidlo> vozidlo(int vozidloId);
    // "   lastName, city" + line break + "   IČO: ico"; empty when there is no such customer.
    QString popisZakaznika(int zakaznikId);
    // Every valid description of every supplier's price list.
    std::vector<CPopis> popisyUkonu();

    struct Dodavatel
    {
        bool hotCisloProtokol = false;
        bool tiskPodkladFa = false;
    };
    Dodavatel dodavatel(int dodavatelId);

    // One line of the developer log: steps with a time stamp, values without.
    void ladeni(const QString& text, bool casoveRazitko = true) const;

private:
    void ladeniDotazu(const db::Query& dotaz) const;

    db::Firebird& m_firebird;
    const settings::DataModul* m_devLog;
};

} // namespace documents
