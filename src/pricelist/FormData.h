#pragma once

#include <QString>

namespace pricelist {

// The item editor's state: for each value it edits, the value loaded
// (Puvodni) and the value chosen (Novy). Ids start at -1, texts empty, no
// inspection and any fuel.
struct FormData
{
    struct KategorieHodnota
    {
        int ID = -1;
        QString Popis;
    };
    struct KategorieData
    {
        KategorieHodnota Puvodni;
        KategorieHodnota Novy;
        int PosledniVyber = -1; // the category chosen last in the selector
    };

    struct PopisHodnota
    {
        int ID = -1;
        QString Popis;
    };
    struct PopisData
    {
        PopisHodnota Puvodni;
        PopisHodnota Novy;
    };

    struct UkonHodnota
    {
        int InspType = 0;
        int InspRange = 0;
        bool IsSME = false;
        friend bool operator==(const UkonHodnota&, const UkonHodnota&) = default;
    };
    struct UkonData
    {
        UkonHodnota Puvodni;
        UkonHodnota Novy;
    };

    struct PalivoHodnota
    {
        int Main = 0;
        int Alternative = 0;
        friend bool operator==(const PalivoHodnota&, const PalivoHodnota&) = default;
    };
    struct PalivoData
    {
        PalivoHodnota Puvodni;
        PalivoHodnota Novy;
    };

    struct SazbaHodnota
    {
        int ID = -1;
        int Sazba = 0; // percent
    };
    struct SazbaData
    {
        SazbaHodnota Puvodni;
        SazbaHodnota Novy;
    };

    KategorieData Kategorie;
    PopisData Popis;
    UkonData UkonOrvix;
    PalivoData Palivo;
    SazbaData SazbaDPH;

    // The editor's inputs set both halves.
    void setKategorieID(int id) { Kategorie.Puvodni.ID = Kategorie.Novy.ID = id; }
    void setPopisID(int id) { Popis.Puvodni.ID = Popis.Novy.ID = id; }
};

} // namespace pricelist
