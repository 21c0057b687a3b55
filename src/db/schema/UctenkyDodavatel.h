#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace db::schema {

// A row of UctenkyDodavatel: the issuer of documents with its number series
// and print settings, with the defaults of the table.
struct UctenkyDodavatel
{
    // The price rounding choice of the settings window.
    enum class Zaokrouhleni { NaCeleKoruny = 0, NaDveDesetinnaMista = 2 };

    int id = 0;
    QString popis;               // short name of the supplier choice
    QString nazev;               // name printed on documents
    QString adresa;
    QString obec;
    QString psc;
    QString ico;
    QString dic;
    QString telefon;
    QString email;
    bool platceDPH = false;
    QString neplatceDPHText;     // printed instead of the VAT number of a non-payer
    bool hotPovoleno = true;     // cash and card documents allowed
    QString hotPrefix;
    int hotCislo = 1;
    int hotCisloDelka = 3;
    QString hotSufix;
    Zaokrouhleni hotZaokrouhleni = Zaokrouhleni::NaCeleKoruny;
    bool hotCisloProtokol = false;   // inspections take the protocol number as document number
    bool fakPovoleno = true;
    QString podkladFaPrefix;
    int podkladFaCislo = 1;
    int podkladFaDelka = 3;
    QString podkladFaSufix;
    QString fakPrefix;
    int fakCislo = 1;
    int fakCisloDelka = 3;
    QString fakSufix;
    QString ucetUstav;
    QString ucetPrefix;
    QString ucetCislo;
    QString ucetBanka;
    QString ucetKonstSymbol;
    int ucetSplatnost = 14;      // days
    QString ucetTextOR;
    bool tisk2Doklady = true;
    int tiskPocetKopii = 1;
    bool tiskPodkladFa = true;
    bool tisk2PodkladyFa = true;
    bool tiskJmenoOperatora = true;
    bool zakaznikDupliCO = false;
    QString barva;               // RRGGBB
    QByteArray logo;
    QString logoExt;
    bool platne = true;
    std::optional<int> stk;
    std::optional<int> sme;
};

} // namespace db::schema
