#pragma once

#include <QString>

namespace pricelist {

// A fuel of the emission station's licences (a row of ETSLicence).
struct Palivo
{
    static constexpr int kZadne = 0; // "---": any fuel
    inline static const QString kKodZadne = QStringLiteral("---");
    inline static const QString kKodNafta = QStringLiteral("NM"); // a diesel engine takes no alternative fuel
    // ETSLicence.type_ of the two selectors.
    inline static const QString kTypHlavni = QStringLiteral("FuelMain");
    inline static const QString kTypAlternativni = QStringLiteral("FuelAlternative");

    int id = kZadne;
    QString name = kKodZadne;
    QString code = kKodZadne;
};

} // namespace pricelist
