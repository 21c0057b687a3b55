/*
 * Declares the model of the vehicle choice list over HledaniVozidel results.
 */
#pragma once

#include "documents/HledaniVozidel.h"
#include "documents/StrankovanyModel.h"
#include "documents/VozidloRadek.h"

namespace documents {

// The rows of "Výběr vozidla".
class VozidlaModel : public StrankovanyModelRadku<VozidloRadek, HledaniVozidel>
{
    Q_OBJECT
public:
    // Column indices, matching the order of the header titles; Model shows the model's name.
    enum Sloupec { Rz, Vin, Znacka, Model, Kategorie };

    explicit VozidlaModel(HledaniVozidel& hledani, QObject* parent = nullptr);

protected:
    QString text(int row, int column) const override;
};

} // namespace documents
