#pragma once

#include <QDate>
#include <QString>

namespace documents {

// What the invoice window hands over to the creation of the invoice.
struct TiskFakturyData
{
    int DodavatelID = 0;
    int ZakaznikID = 0;
    int FormaUhrady = 0; // 0 "Bankovním převodem", 1 "Hotově"
    QString KonstSymbol;
    QString Objednavka;  // the customer's order number; empty for none
    QString TextFaktury; // the line above the invoice lines
    QDate DatumVystaveni;
    QDate DatumSplatnosti;
    QDate DatumPlneni; // taxable supply
};

} // namespace documents
