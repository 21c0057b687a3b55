#pragma once

#include "printing/Sestava.h"

#include <QDate>
#include <QString>

namespace printing {

class Band;

// The list of issued documents (A4 landscape): the documents of a period with
// their items, customers and notes, one running number and one background
// per document. The page text carries the page count, which the engine
// fills in once all pages are laid out, so one layout pass is enough.
class RptSeznamDokladu : public Sestava
{
public:
    struct Zadani
    {
        QDate datumOd;
        QDate datumDo;
        QString vyhledani;
        QString triditDle; // a field name of the register's grid, "ud.doklad" for the default
        bool sestupne = false;
    };

    explicit RptSeznamDokladu(const KontextTisku& kontext);

    void setZadani(const Zadani& zadani) { m_zadani = zadani; }
    // Loads the list (the argument is not used) and returns 1. Throws db::Error.
    int nactiData(int dokladId) override;

    bool zakaznikUveden() const { return m_zakaznikUveden; }
    int pocetDokladu() const { return m_pocetDokladu; }

private:
    void vytvoritHlavicku(Band& band);
    void vytvoritZahlavi(Band& band);
    void vytvoritRadek(Band& band);

    Zadani m_zadani;
    bool m_platceDPH = true;
    bool m_zakaznikUveden = false;
    int m_pocetDokladu = 0;
};

} // namespace printing
