#pragma once

#include "documents/RadekFaktury.h"
#include "documents/TiskFakturyData.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Firebird;
}

namespace documents {

// Invoicing of one supplier: gathers the chosen lines of a customer's waiting
// invoice bases (account documents not yet invoiced) into an invoice. The
// choice, the order and the text lines of the invoice window are stored at
// once, so they survive closing the window; the invoice itself is made in
// one transaction. Knows no windows; throws db::Error.
class Fakturace
{
public:
    // The sortable columns of the window's grid; Poradi is the invoice order.
    enum class Sloupec { Poradi, Vyber, Datum, Popis, Doklad, RZ, VIN, Cena };

    struct Faktura
    {
        int id = 0;
        QString cislo;
        QString varSymbol;
        common::Money celkem;
    };

    // What the invoice window shows of the supplier before anything is drawn.
    struct Dodavatel
    {
        bool platceDPH = false;
        QString konstSymbol;  // ucetKonstSymbol
        int splatnost = 0;    // ucetSplatnost, days
        QString nahledCisla;  // the invoice number the series would draw now
        QString nahledCislic; // its padded digits: the variable symbol
    };

    // The eight steps of the creation, for the busy window's progress.
    using Prubeh = std::function<void(int krok, const QString& nazev)>;

    static constexpr int kPocetKroku = 8;
    static constexpr int kMaxDelkaTextu = 160;     // UctenkyFaTexty.popis
    static constexpr int kMaxDelkaObjednavky = 60; // UctenkyObjednavky.popis

    Fakturace(db::Firebird& firebird, int dodavatel);

    // Account documents of the supplier waiting for an invoice.
    int pocetCekajicich();

    Dodavatel dodavatel();
    // The customer block: name, street, postcode and town, IČO, DIČ.
    QStringList odberatel(int customer);

    // Opening the window: lines that never went into an invoice and have no
    // choice stored yet become chosen; a choice made earlier is kept.
    void oznacitRadky(int customer);
    // "Za období od … do … vám fakturujeme:" over the customer's line dates.
    QString textObdobi(int customer);
    // The lines of the customer's waiting bases. When any has no position
    // yet, or (in the invoice order) the positions are not 1, 2, 3 …, all are
    // numbered 1, 2, 3 … in the listed order first.
    std::vector<RadekFaktury> radky(int customer, Sloupec razeni = Sloupec::Poradi, bool vzestupne = true);

    void prepnoutVyber(int ukonId);
    // Swaps the positions of two lines (move up or down).
    void prohoditPoradi(int ukonA, int ukonB);
    // A text line before the line `pred` of the listing: it takes that line's
    // position and the lines from there on move one down. Equal texts share
    // one text row. Returns the new line's id; nothing for an empty text.
    std::optional<int> vlozitText(const std::vector<RadekFaktury>& radky, const RadekFaktury& pred,
                                  const QString& text);
    // Removes a text line; its text row goes only when no document and no
    // line uses it any more.
    void odebratText(int ukonId);

    // Makes the invoice of the chosen lines, all or nothing. Nothing is
    // written (and nullopt returned) when no line is chosen.
    std::optional<Faktura> vytvorit(const TiskFakturyData& data, int operatorId, const Prubeh& prubeh = {});

private:
    int textovyRadek(const QString& text);

    db::Firebird& m_firebird;
    int m_dodavatel;
};

} // namespace documents
