#pragma once

#include "printing/DanovaRekapitulace.h"
#include "printing/DataRecord.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

namespace db {
class Connection;
}

namespace printing {

// One item line of a receipt.
struct PolozkaUctenky
{
    QString popis;     // the operation's description
    QString vozidlo;   // " (RZ: … - make type)" or " (VIN: … - make type)"; empty without a vehicle
    QString procDPH;   // the rate's description
    QString cenaSDPH;  // the price with VAT as stored
};

// What the three receipt layouts print of one document, read with the
// receipts' queries: the supplier's print settings, the items with their VAT
// recapitulation, and the header with supplier, customer, operator and note.
class DataUctenky
{
public:
    // Reads everything; throws db::Error.
    DataUctenky(db::Connection& connection, int dokladId);

    bool platceDPH() const { return m_platceDPH; }
    bool tisk2Doklady() const { return m_tisk2Doklady; }
    int tiskPocetKopii() const { return m_tiskPocetKopii; }
    bool tiskJmenoOperatora() const { return m_tiskJmenoOperatora; }
    bool storno() const { return m_storno; }

    const std::vector<PolozkaUctenky>& polozky() const { return m_polozky; }
    const DanovaRekapitulace& rekapitulace() const { return m_rekapitulace; }

    // Supplier and customer fields, druhPlatby and dokladVystavil, cut to their
    // widths; the layouts add number, date and note in their own forms.
    const DataRecord& hlavicka() const { return m_hlavicka; }
    const QString& cisloDokladu() const { return m_cisloDokladu; }
    const QDate& datum() const { return m_datum; }
    const QTime& cas() const { return m_cas; }
    const QString& poznamka() const { return m_poznamka; }

private:
    void nactiNastaveni(db::Connection& connection, int dokladId);
    void nactiPolozky(db::Connection& connection, int dokladId);
    void nactiHlavicku(db::Connection& connection, int dokladId);

    bool m_platceDPH = false;
    bool m_tisk2Doklady = false;
    int m_tiskPocetKopii = 1;
    bool m_tiskJmenoOperatora = false;
    bool m_storno = false;
    std::vector<PolozkaUctenky> m_polozky;
    DanovaRekapitulace m_rekapitulace;
    DataRecord m_hlavicka;
    QString m_cisloDokladu;
    QDate m_datum;
    QTime m_cas;
    QString m_poznamka;
};

} // namespace printing
