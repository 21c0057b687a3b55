#pragma once

#include "printing/Report.h"

#include "common/Money.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace printing {

// The price list as the browser shows it ("Tisk ceníku"): an A4 portrait
// list of the prices with their price-list category, description, vehicle
// category, price without and with VAT and the rate. A category and a
// description are printed once for the rows that follow them; prices of a
// retired description (shown by the display filter) are struck through.
class RptCenik
{
public:
    struct Radek
    {
        QString kategorie;
        QString popis;
        QString kategorieVozidla;
        common::Money cenaBezDPH;
        common::Money cenaSDPH;
        QString sazbaDPH; // the rate's label ("21 %")
        bool platne = true;
    };

    inline static const QString kTitulek = QStringLiteral("Ceník poskytnutých služeb");

    RptCenik();

    // dodavatel: the supplier's name, or empty when the list shows every
    // supplier's prices; kategorie: the category the list shows.
    void nactiData(const QString& dodavatel, const QString& kategorie, const std::vector<Radek>& radky,
                   const QDateTime& vytisteno);

    Report& report() { return m_report; }
    const Report& report() const { return m_report; }

private:
    Report m_report;
};

} // namespace printing
