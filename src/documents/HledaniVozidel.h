#pragma once

#include "documents/StrankovanyDotaz.h"
#include "documents/VozidloRadek.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace db {
class Firebird;
}

namespace documents {

// The query of "Výběr vozidla": vehicles whose make, model and category are
// kept for inspections, found by the beginning of the registration number,
// the VIN, the make, the model or the category.
class HledaniVozidel
{
public:
    static constexpr int kMaxDelkaHledani = 50;
    static constexpr int kStranka = 100;
    // Code-list rows whose ids a search passes on as a list; more are looked up by the server.
    static constexpr int kMaxKodu = 1000;

    explicit HledaniVozidel(db::Firebird& firebird);

    // The field names the list may be sorted by, one per grid column.
    static const QStringList& sloupceRazeni();

    // Runs the search: the text is trimmed and upper-cased, and matched as
    // the beginning of each column (its %, _ and \ match themselves). An
    // unknown sort column gives the default order by registration number.
    // Throws db::Error.
    void hledat(const QString& text, const QString& razeni = QString(), bool sestupne = false);

    int pocet() const { return m_dotaz.pocet(); }
    bool dalsi() const { return !m_dotaz.konec(); }
    // The next rows of the result, at most n.
    std::vector<VozidloRadek> nacist(int n = kStranka);

private:
    // The ids of the rows of a code list kept for inspections whose
    // upper-cased name matches the pattern.
    QList<int> kodyPodleNazvu(const QString& tabulka, const QString& vzor);

    StrankovanyDotaz m_dotaz;
};

} // namespace documents
