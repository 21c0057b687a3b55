#pragma once

#include "documents/PodkladyDokladu.h"

#include <QDialog>

#include <vector>

class QListWidget;

namespace documents {

// "Výběr úkonu ceníku": an inspection that several price-list descriptions
// price; the operator must pick the one that fits it.
class FrmVyberUkonu : public QDialog
{
    Q_OBJECT
public:
    // vozidlo: the make and " (RZ: …)" or " (VIN: …)"; protokol: the protocol number.
    FrmVyberUkonu(const QString& vozidlo, const QString& protokol, std::vector<OceneniProhlidky::Popis> popisy,
                  QWidget* parent = nullptr);

    // The label of the vehicle: make, then the registration number unless it
    // is empty, "-" or "DOVOZ", else the VIN.
    static QString popisVozidla(const QString& znacka, const QString& rz, const QString& vin);

    // The chosen description (valid after exec()).
    OceneniProhlidky::Popis vybrany() const { return m_vybrany; }
    QListWidget* seznam() const { return m_lstUkony; }

protected:
    // The inspection cannot be added without a description: closing is no answer.
    void reject() override {}

private:
    void btnVybratClick();

    std::vector<OceneniProhlidky::Popis> m_popisy;
    OceneniProhlidky::Popis m_vybrany;
    QListWidget* m_lstUkony;
};

} // namespace documents
