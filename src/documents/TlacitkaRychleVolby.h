#pragma once

#include "settings/Nastaveni.h"

#include <QString>

#include <vector>

namespace documents {

// One quick-choice button of a user's panel: the description it chooses,
// its colours and the cells it covers (column and row from 0).
struct TlacitkoRychleVolby
{
    QString Name;             // "sbtn" + a 15-digit stamp
    QString Popis;            // the text on the button
    int Ukon = -1;            // UctenkyPopisUkonu.id; -1 none yet
    int KategorieCeniku = -1; // kept and stored, not used for pricing
    settings::BarvyMenu Barva;
    int sloupec = 0;
    int radek = 0;
    int sirka = 1;
    int vyska = 1;
};

// A user's arrangement: the grid's size and the buttons in creation order.
struct RozlozeniTlacitek
{
    int sloupcu = 1;
    int radku = 1;
    std::vector<TlacitkoRychleVolby> tlacitka;
};

// The file "Tlacitka.xml" of the program folder, which holds every user's
// arrangement under rychlaVolba/uzivatel[@id].
class TlacitkaRychleVolby
{
public:
    static inline const QString kSoubor = QStringLiteral("Tlacitka.xml");
    static inline const QString kPrefixJmena = QStringLiteral("sbtn");
    static inline const QString kVychoziPopis = QStringLiteral("Popis tlačítka");

    explicit TlacitkaRychleVolby(const QString& slozkaProgramu);

    QString cesta() const { return m_cesta; }

    // The user's arrangement. A missing file or user element gives the
    // empty 1 × 1 grid. Stored colours are not read back: every button gets
    // barvy (the configured menu colours). A value that is missing or not
    // an integer ends the loading there; the buttons read so far stay and
    // chyba() says what was wrong.
    RozlozeniTlacitek nacist(int uzivatel, const settings::BarvyMenu& barvy);
    QString chyba() const { return m_chyba; }

    // Replaces the user's element with the arrangement; other users'
    // elements stay as they are. False with chyba() when the file could not
    // be read or written.
    bool ulozit(int uzivatel, const RozlozeniTlacitek& rozlozeni);

    // A colour as the file writes it: the name of a standard colour
    // ("clWhite"), else "$" and eight upper-case hexadecimal digits.
    static QString textBarvy(std::uint32_t barva);

    // A new button's name suffix: the local time as yymmddhhnnsszzz.
    static QString novaPripona();

private:
    QString m_cesta;
    QString m_chyba;
};

} // namespace documents
