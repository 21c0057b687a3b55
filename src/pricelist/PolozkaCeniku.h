#pragma once

#include "pricelist/CenaPolozky.h"
#include "pricelist/FormData.h"
#include "pricelist/Palivo.h"
#include "pricelist/UkonOrvix.h"

#include "db/schema/UctenkySazbaDPH.h"

#include <functional>
#include <vector>

namespace db {
class Firebird;
}

namespace pricelist {

class CenyPolozky;

// The queries and the save of the price item editor. Throws db::Error.
class PolozkaCeniku
{
public:
    // The save's warnings, in the order it checks them.
    inline static const QString kVyberteKategorii = QStringLiteral("Vyberte kategorii ceníku.");
    inline static const QString kZadejtePopis = QStringLiteral("Zadejte popis úkonu / služby.");
    inline static const QString kVyberteSazbu = QStringLiteral("Vyberte sazbu DPH.");
    inline static const QString kZadnaCena = QStringLiteral("Není zadána žádná položková cena.");

    // Told before each of the save's five steps (an empty text for a step
    // with nothing to do) and before each price row.
    using Prubeh = std::function<void(const QString& text)>;
    static constexpr int kKrokuMimoRadky = 5;

    explicit PolozkaCeniku(db::Firebird& firebird);

    // The valid VAT rates by rate.
    std::vector<db::schema::UctenkySazbaDPH> sazby();
    // "---" followed by the fuels of that ETSLicence type.
    std::vector<Palivo> paliva(const QString& typ);
    // "Není vybráno...", the emission measurements (range 1), then the
    // inspection types (range 1, the type "NARI" with each of its ranges).
    std::vector<UkonOrvix> ukony();

    // Reads the description (Popis.Puvodni.ID) in its category
    // (Kategorie.Puvodni.ID) into both halves of the form data. Prices
    // stored without an inspection load too. False when the description has
    // no price in that category: then only its text and the category's are read.
    bool nacist(FormData& data);
    // The description's prices in the category, of every supplier, by
    // vehicle category: valid ones unchanged, retired ones marked for removal.
    std::vector<CenaPolozky> ceny(int kategorieID, int popisID);

    // Writes a new price-list category (valid) and returns its id.
    int pridatKategorii(const QString& popis);

    // The warning that stops a save, empty when it may go on.
    // kategorieNapsana: the operator typed into the category selector, which
    // then has no chosen entry and renames the category chosen last.
    static QString kontrola(const FormData& data, bool kategorieNapsana, const CenyPolozky& ceny);

    // Writes everything the editor changed in one transaction: the category
    // rename, the move to another category, the description (a new one, or a
    // retired one of the same text revived), fuels, VAT rate and inspection of
    // every price of the description in the category, and the price rows.
    // A failure leaves the price list and the form data as they were. Sets
    // Popis.Novy.ID to the description the prices ended with. kontrola() must
    // have passed.
    void ulozit(FormData& data, bool kategorieNapsana, const CenyPolozky& ceny, int dodavatel,
                const Prubeh& prubeh = {});

private:
    int ulozitPopis(const FormData& data);
    void ulozitRadky(const FormData& data, const CenyPolozky& ceny, int dodavatel, const Prubeh& prubeh);

    db::Firebird& m_firebird;
};

} // namespace pricelist
