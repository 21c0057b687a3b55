#pragma once

#include "documents/VyctenaDataOrvix.h"
#include "documents/ZadaneVozidlo.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace db {
class Firebird;
}

namespace documents {

// The station's Vehicle row of a vehicle read from ISTP (found by its eight
// values or created) or entered by the operator (created), with its make and
// model when the code lists lack them.
class VozidloIstp
{
public:
    explicit VozidloIstp(db::Firebird& firebird);

    // Returns the id of the vehicle. Everything it writes (make, model,
    // vehicle) is written in one transaction. Throws db::Error.
    //
    // Type and make are looked up by name (as on the page, then trimmed and
    // upper-cased), the model by name among the models of that make, the
    // category by its name and the type's name. A make or model that is not
    // found is added (upper-case name, stk 1, sme as the type's
    // emissionRequired); an empty name, and a model without a make, give 0.
    // The vehicle is the first with the same type, category, make, model,
    // VIN, engine type, registration date and registration number; without
    // one a new row gets these eight values.
    int prevzit(const VyctenaDataOrvix& data);

    // Creates the vehicle entered in "Zadání vozidla" and returns its id.
    // A make or model given by name is found or added as above, so a name
    // typed in another case or with blanks around it finds the existing row
    // instead of adding a second one. The vehicle gets the kind, category,
    // make, model, trimmed VIN and registration number and design 0.
    // Everything is written in one transaction. Throws db::Error.
    int zadat(const ZadaneVozidlo& vozidlo);

private:
    int najitNeboPridatZnacku(const QString& nazev, int sme);
    int najitNeboPridatModel(int znacka, const QString& nazev, int sme);
    // The row found by najit under the name as given, then as stored; else a
    // new row of tabulka completed by the statement doplnit (:name, :id and
    // the parameters given).
    int najitNeboPridat(const QString& nazev, const QString& tabulka, const std::function<int(const QString&)>& najit,
                        const QString& doplnit, QVariantMap parametry);
    int kategorie(const QString& druh, const QString& kategorie);
    int emise(int druh);
    // The first column of the first row as a number; 0 without rows.
    int cislo(const QString& sql, const QVariantMap& parametry);
    void provest(const QString& sql, const QVariantMap& parametry);
    int rezervovat(const QString& tabulka);

    db::Firebird& m_firebird;
};

} // namespace documents
