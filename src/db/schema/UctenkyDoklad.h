#pragma once

#include "common/Money.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace db::schema {

// A row of UctenkyDoklad: a receipt (platba Hotove or Kartou), an invoice
// basis (platba Faktura, open while fakturovano is 0) or an invoice (platba
// Faktura, fakturovano 1, viditelne 1, invoice dates and symbols filled).
struct UctenkyDoklad
{
    enum class Platba { Hotove = 0, Faktura = 1, Kartou = 2 };
    enum class FaPlneUhrazeno { Neuhrazeno = 0, CastecneUhrazeno = 1, PlneUhrazeno = 2 };
    // Any stored value other than 0 means cash.
    enum class FormaUhrady { BankovnimPrevodem = 0, Hotove = 1 };

    int id = 0;
    int dodavatel = 0;           // UctenkyDodavatel.id
    int customer = 0;            // Customer.id; 0 = the unregistered customer
    int operator_ = 0;           // User_.id of the issuing user
    Platba platba = Platba::Hotove;
    bool kartaUhrazeno = false;  // paid through the terminal: the payment kind may no longer change
    bool fakturovano = false;
    FormaUhrady formaUhrady = FormaUhrady::BankovnimPrevodem;
    int objednavka = 0;          // UctenkyObjednavky.id; 0 = none
    QString varSymbol;
    QString konstSymbol;
    bool viditelne = true;
    QDate datum;
    QTime cas;
    QDate faDatumPlneni;
    QDate faVystavena;
    QDate faSplatna;
    int faText = 0;              // UctenkyFaTexty.id; 0 = none
    QString doklad;              // the document number as printed
    common::Money celkem;        // celkem / celkemFloat
    bool storno = false;
    QString regZnacka;
    QDate faUhrazena;
    common::Money faZaplaceno;   // faZaplaceno / faZaplacenoFloat
    FaPlneUhrazeno faPlneUhrazeno = FaPlneUhrazeno::Neuhrazeno;

    static QString platbaText(Platba platba);           // "Hotově", "Faktura", "Kartou"
    static FormaUhrady formaUhradyZUlozene(int stored);
    static QString formaUhradyText(FormaUhrady forma);  // "Bankovním převodem", "Hotově"
};

} // namespace db::schema
