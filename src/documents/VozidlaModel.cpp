/*
 * Presents the rows of the vehicle search page by page, with five text columns per row.
 */
#include "documents/VozidlaModel.h"

namespace documents {

// The header titles follow the Sloupec order; the sorting columns come from HledaniVozidel.
VozidlaModel::VozidlaModel(HledaniVozidel& hledani, QObject* parent)
    : StrankovanyModelRadku(hledani,
                            {QStringLiteral("RZ"), QStringLiteral("VIN"), QStringLiteral("Tovární značka"),
                             QStringLiteral("Obch. označení"), QStringLiteral("Kategorie")},
                            HledaniVozidel::sloupceRazeni(), parent)
{
}

QString VozidlaModel::text(int row, int column) const
{
    // row must address a row that radek can return, because the result is dereferenced directly.
    const VozidloRadek& r = *radek(row);
    switch (column) {
    case Rz: return r.registrationNumber;
    case Vin: return r.vin;
    case Znacka: return r.vehicleMark;
    case Model: return r.vehicleType;
    case Kategorie: return r.vehicleCategory;
    default: return QString();
    }
}

} // namespace documents
